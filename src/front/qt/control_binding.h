#pragma once
// Draws Controls as Qt widgets and writes the user's actions back: each
// widget carries the control's name as its object name, Refresh() copies the
// controls' state onto the widgets, and a user's edit or click updates the
// control and runs its handler.
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "window/controls.h"

namespace tivoran {

enum class WidgetKind {
  Group,
  Label,
  BoldLabel,
  Edit,
  PathEdit,
  Combo,
  Button,
  Check,
  Radio,
  UpDown,
  Progress
};

// The places of a fixed layout are those of a 96 dpi window with an 8 pt
// font; they are scaled by this factor for today's fonts.
constexpr double kLayoutScale = 1.25;
int Scaled(int pixels);

// A button as wide as its caption needs, where the style would make every
// button at least a word wide ("...", "?").
class CompactButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

// An edit box that asks for room for a given number of digits rather than
// the usual seventeen characters (the reference time fields, the delay).
class NarrowEdit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  int digits = 0;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

class ControlBinding {
 public:
  // afterAction runs after every user action (for instance to redraw).
  // Captions, hints and the fixed items of lists are shown in the user's
  // language, looked up in the window's translation context; the controls
  // keep their English texts.
  explicit ControlBinding(std::function<void()> afterAction, const char* context = "MainWindow");

  // Makes the widget of one control at a place given in unscaled pixels.
  // onClick runs for a button, check box or radio button after the control
  // was updated; buddy is the edit box of an up-down control.
  QWidget* Add(const char* name, Control& control, WidgetKind kind, QWidget* parent, int x, int y,
               int width, int height, std::function<void()> onClick = {}, Control* buddy = nullptr);
  // The same widget for a layout to place.
  QWidget* Add(const char* name, Control& control, WidgetKind kind, QWidget* parent,
               std::function<void()> onClick = {}, Control* buddy = nullptr);

  // Underlines this letter of the widget's caption (the first one, in either
  // case) so that Alt and the letter reaches it, or its buddy for a label.
  void SetMnemonic(QWidget* widget, char letter);

  // Copies the state of every control onto its widget.
  void Refresh();

  // The widget drawn for a control; nullptr when it has none.
  QWidget* WidgetOf(const Control* control) const;

 private:
  struct Bound {
    Control* control;
    QWidget* widget;
    WidgetKind kind;
    Control* buddy;
    std::string shownText;
    std::string shownEncoding;
    QChar mnemonic;
    bool placed = false;
    std::vector<std::string> shownItems;
    std::string shownHint;
    bool first = true;
  };
  QWidget* Make(const char* name, Control& control, WidgetKind kind, QWidget* parent,
                std::function<void()> onClick, Control* buddy);
  void RefreshOne(Bound& b);
  void UserEdited(Bound& b, const QString& text);

  std::function<void()> afterAction_;
  const char* context_;
  std::vector<Bound> bound_;
  bool refreshing_ = false;
};

}  // namespace tivoran
