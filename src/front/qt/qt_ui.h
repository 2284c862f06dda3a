#pragma once
// The Ui of the window: real modal boxes and dialogs, event pumping during
// jobs (throttled, so that a large job is not slowed by redrawing), the
// text editor and the Avi Compare window.
#include <QPointer>
#include <functional>

#include "front/qt/compare_window.h"
#include "window/ui.h"

class QWidget;

namespace tivoran {

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;

  Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
             const std::string& title = {}) override;
  void JobDone(const std::string& text, const std::vector<std::string>& written) override;
  std::string InputBox(const std::string& caption, const std::string& prompt,
                       const std::string& defaultText) override;
  std::optional<std::string> OpenDialog(const FileDialogSpec& dialog) override;
  std::optional<std::string> SaveDialog(const FileDialogSpec& dialog) override;
  void ProcessMessages() override;
  void Pause(int milliseconds) override;
  void OpenInEditor(const std::string& path) override;
  void ShowCompareWindow(CompareControls& window) override;
  void CloseCompareWindow(CompareControls& window) override;

  // The window that owns the boxes, and how its controls are redrawn.
  void SetOwner(QWidget* owner, std::function<void()> refresh);
  // Redraws the controls of both windows now.
  void RefreshAll();
  CompareWindow* compareWindow() const { return compare_; }

  // Events are processed at most once per this many milliseconds.
  static constexpr int kPumpInterval = 30;

 private:
  std::optional<std::string> FileDialog(const FileDialogSpec& dialog, bool save);
  Answer ShowBox(BoxKind kind, Buttons buttons, const QString& text, const QString& title);

  QWidget* owner_ = nullptr;
  std::function<void()> refresh_;
  // When the events were last processed, in milliseconds of a coarse clock:
  // a job asks at every line, and a precise clock costs more than a line.
  long long lastPump_ = 0;
  QPointer<CompareWindow> compare_;
};

// The caption of a box of each kind when it has no title of its own.
QString BoxCaption(BoxKind kind);

}  // namespace tivoran
