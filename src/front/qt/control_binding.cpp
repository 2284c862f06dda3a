/*
 * Ties each Control, a plain record of text, state, items and hint, to one Qt widget. Make creates
 * the widget and connects its signals, and each user action writes into the Control and then runs
 * the shared after-action, which redraws. RefreshOne draws the Control's present state and sets
 * only what differs from what each Bound entry last showed. Texts are raw bytes: they are shown
 * through the text codec, and captions, labels and list items also through the translation of the
 * binding's context.
 */
#include "front/qt/control_binding.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "front/qt/text_codec.h"
#include "front/qt/translation.h"
#include "window/up_down.h"

namespace tivoran {

// Layout units to pixels, rounded half away from zero: at a scale of 1.5, Scaled(7) is
// lround(10.5), which is 11.
int Scaled(int pixels) { return static_cast<int>(std::lround(pixels * kLayoutScale)); }

ControlBinding::ControlBinding(std::function<void()> afterAction, const char* context)
    : afterAction_(std::move(afterAction)), context_(context) {
  // Handlers capture indexes, not pointers, so growth past this is allowed; the reservation only
  // spares copies.
  bound_.reserve(80);
}

namespace {

// Two arrow buttons that step the bound edit box.
QWidget* MakeUpDown(QWidget* parent, const std::function<void(int)>& step) {
  auto* box = new QWidget(parent);
  // As tall as the edit box beside it.
  box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Up steps +1 and down steps -1. Auto-repeat keeps stepping while held, and NoFocus leaves the
  // keyboard focus in the edit box.
  for (int delta : {+1, -1}) {
    auto* arrow = new QToolButton(box);
    arrow->setObjectName(delta > 0 ? QStringLiteral("up") : QStringLiteral("down"));
    arrow->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
    arrow->setAutoRepeat(true);
    arrow->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    arrow->setFocusPolicy(Qt::NoFocus);
    QObject::connect(arrow, &QToolButton::clicked, box, [step, delta] { step(delta); });
    layout->addWidget(arrow);
  }
  return box;
}

// A caption as Qt draws it: '&' stands for itself, and the mnemonic letter
// is marked.
QString CaptionText(QString text, QChar mnemonic) {
  // Each '&' is doubled first so it shows as itself. Then an '&' goes before the first case-blind
  // match of the mnemonic: "Save & Exit" with 'e' gives "Sav&e && Exit".
  text.replace(QChar('&'), QStringLiteral("&&"));
  if (!mnemonic.isNull()) {
    qsizetype at = text.indexOf(mnemonic, 0, Qt::CaseInsensitive);
    if (at >= 0) text.insert(at, QChar('&'));
  }
  return text;
}

}  // namespace

QSize NarrowEdit::sizeHint() const {
  QSize hint = QLineEdit::sizeHint();
  if (digits <= 0) return hint;
  // Qt's hint is seventeen 'x' wide plus the frame; keep the frame.
  const QFontMetrics fm = fontMetrics();
  // With 'x' 7 px wide and a hint of 130, the frame is 130 - 119 = 11; five digits with '0' 8 px
  // wide then give 11 + 40 = 51.
  int frame = hint.width() - fm.horizontalAdvance(QChar('x')) * 17;
  hint.setWidth(frame + fm.horizontalAdvance(QString(digits, QChar('0'))));
  return hint;
}

QSize CompactButton::sizeHint() const {
  QSize hint = QPushButton::sizeHint();
  const QString caption = text();
  // Only captions of at most three characters with no '&' are narrowed: to the text plus margin
  // and frame on both sides, but never narrower than the button is tall.
  if (caption.size() > 3 || caption.contains(QChar('&'))) return hint;
  QStyle* s = style();
  int margins = 2 * (s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) +
                     s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
  int width = fontMetrics().horizontalAdvance(caption) + margins;
  hint.setWidth(std::max(width, hint.height()));
  return hint;
}

QWidget* ControlBinding::Add(const char* name, Control& control, WidgetKind kind, QWidget* parent,
                             int x, int y, int width, int height, std::function<void()> onClick,
                             Control* buddy) {
  QWidget* w = Make(name, control, kind, parent, std::move(onClick), buddy);
  // Only placed labels later widen themselves to fit a longer text (see RefreshOne).
  bound_.back().placed = true;
  // Without both a width and a height, only the position is set and the widget keeps its own size.
  if (width > 0 && height > 0) {
    w->setGeometry(Scaled(x), Scaled(y), Scaled(width), Scaled(height));
  } else {
    w->move(Scaled(x), Scaled(y));
  }
  return w;
}

QWidget* ControlBinding::Add(const char* name, Control& control, WidgetKind kind, QWidget* parent,
                             std::function<void()> onClick, Control* buddy) {
  return Make(name, control, kind, parent, std::move(onClick), buddy);
}

// Every entry bound to widget takes the letter and is redrawn in full, so its caption is marked at
// once even though its text has not changed.
void ControlBinding::SetMnemonic(QWidget* widget, char letter) {
  for (Bound& b : bound_) {
    if (b.widget != widget) continue;
    b.mnemonic = QChar(letter);
    b.first = true;
    RefreshOne(b);
  }
}

QWidget* ControlBinding::Make(const char* name, Control& control, WidgetKind kind, QWidget* parent,
                              std::function<void()> onClick, Control* buddy) {
  bound_.push_back({&control, nullptr, kind, buddy, {}, {}, {}, false, {}, {}, true});
  // The handlers below capture this index, since later push_backs may move the entries.
  std::size_t index = bound_.size() - 1;
  auto after = [this] {
    if (afterAction_) afterAction_();
  };
  QWidget* w = nullptr;
  switch (kind) {
    case WidgetKind::Group:
      w = new QGroupBox(parent);
      break;
    case WidgetKind::Label:
    case WidgetKind::BoldLabel: {
      auto* label = new QLabel(parent);
      label->setTextFormat(Qt::PlainText);
      if (kind == WidgetKind::BoldLabel) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
      }
      w = label;
      break;
    }
    case WidgetKind::Edit:
    case WidgetKind::PathEdit: {
      QLineEdit* edit = kind == WidgetKind::Edit ? new NarrowEdit(parent) : new QLineEdit(parent);
      // textEdited comes only from typing, not from setText, so a refresh never writes back into
      // the Control.
      QObject::connect(edit, &QLineEdit::textEdited, edit, [this, index, after](const QString& t) {
        UserEdited(bound_[index], t);
        after();
      });
      w = edit;
      break;
    }
    case WidgetKind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      combo->setInsertPolicy(QComboBox::NoInsert);
      QObject::connect(combo, &QComboBox::editTextChanged, combo,
                       [this, index, after](const QString& t) {
                         // editTextChanged also fires when a refresh sets the text or refills the
                         // list; those calls must not write back.
                         if (refreshing_) return;
                         UserEdited(bound_[index], t);
                         after();
                       });
      w = combo;
      break;
    }
    case WidgetKind::Button: {
      auto* button = new CompactButton(parent);
      // Enter on a focused button presses that button, not the window's
      // default one.
      button->setAutoDefault(true);
      // The handler runs before the after-action, so the redraw shows what the handler changed.
      QObject::connect(button, &QPushButton::clicked, button, [onClick, after] {
        if (onClick) onClick();
        after();
      });
      w = button;
      break;
    }
    case WidgetKind::Check: {
      auto* check = new QCheckBox(parent);
      // Checked is stored before the handler runs, so the handler reads the box as the user left
      // it.
      QObject::connect(check, &QCheckBox::clicked, check, [this, index, onClick, after](bool on) {
        bound_[index].control->Checked = on;
        if (onClick) onClick();
        after();
      });
      w = check;
      break;
    }
    case WidgetKind::Radio: {
      auto* radio = new QRadioButton(parent);
      // Unlike a check box, a radio button writes nothing into its Control; only onClick and the
      // redraw follow the click.
      QObject::connect(radio, &QRadioButton::clicked, radio, [onClick, after] {
        if (onClick) onClick();
        after();
      });
      w = radio;
      break;
    }
    case WidgetKind::UpDown:
      w = MakeUpDown(parent, [this, index, after](int delta) {
        Bound& b = bound_[index];
        // Without a buddy nothing is stepped, but the after-action still runs.
        if (b.buddy) StepUpDown(*b.control, *b.buddy, delta);
        after();
      });
      break;
    case WidgetKind::Progress: {
      auto* bar = new QProgressBar(parent);
      bar->setTextVisible(false);
      w = bar;
      break;
    }
  }
  w->setObjectName(QString::fromLatin1(name));
  // The first RefreshOne draws the new widget in full.
  bound_[index].widget = w;
  RefreshOne(bound_[index]);
  return w;
}

void ControlBinding::UserEdited(Bound& b, const QString& text) {
  // An item of a list chosen in the user's language is the item itself.
  if (b.kind == WidgetKind::Combo) {
    for (const std::string& item : b.control->Items) {
      if (Translation(context_, item) != text) continue;
      b.shownText = item;
      b.control->SetText(item);
      return;
    }
  }
  // Any other text becomes bytes: a path as a file name, other text in the encoding the box was
  // last shown in. shownText is set too, so the next refresh finds nothing to change.
  std::string bytes =
      b.kind == WidgetKind::PathEdit ? FileNameBytes(text) : TypedBytes(text, b.shownEncoding);
  b.shownText = bytes;
  b.control->SetText(std::move(bytes));
}

void ControlBinding::RefreshOne(Bound& b) {
  Control& c = *b.control;
  QWidget* w = b.widget;
  // Each property is set only when it differs, so refreshing an unchanged Control changes nothing
  // on screen.
  if (w->isEnabled() != c.Enabled) w->setEnabled(c.Enabled);
  if (b.first || b.shownHint != c.Hint) {
    b.shownHint = c.Hint;
    // A hint with no translation is shown through the byte codec.
    w->setToolTip(Translation(context_, c.Hint).value_or(ShowBytes(c.Hint).text));
  }
  bool textChanged = b.first || b.shownText != c.Text();
  QString text;
  if (textChanged) {
    b.shownText = c.Text();
    if (b.kind == WidgetKind::PathEdit) {
      text = ShowFileName(c.Text());
      // File names are shown by their own rule, so no encoding is kept for typing back.
      b.shownEncoding.clear();
    } else {
      ShownText shown = ShowBytes(c.Text());
      text = shown.text;
      b.shownEncoding = shown.encoding;
    }
    bool caption = b.kind == WidgetKind::Group || b.kind == WidgetKind::Button ||
                   b.kind == WidgetKind::Check || b.kind == WidgetKind::Radio;
    bool label = b.kind == WidgetKind::Label || b.kind == WidgetKind::BoldLabel;
    // Only captions and labels are translated; edit boxes show their bytes as they are.
    std::optional<QString> translated =
        caption || label ? Translation(context_, c.Text()) : std::nullopt;
    // A translated caption marks its own Alt letter with '&' (the English
    // letter would often be missing from it or taken), "&&" being an '&'.
    if (translated && translated->contains(QChar('&'))) {
      text = *translated;
    } else {
      if (translated) text = *translated;
      // An untranslated caption, or a label that was given a mnemonic, has its '&' doubled and its
      // letter marked. Other labels show '&' as it is, being plain text.
      if (caption || !b.mnemonic.isNull()) text = CaptionText(text, b.mnemonic);
    }
  }
  switch (b.kind) {
    case WidgetKind::Group:
      if (textChanged) static_cast<QGroupBox*>(w)->setTitle(text);
      break;
    case WidgetKind::Label:
    case WidgetKind::BoldLabel: {
      auto* label = static_cast<QLabel*>(w);
      if (textChanged) {
        label->setText(text);
        // A placed label widens to fit a longer text but never narrows.
        if (b.placed && label->width() < label->sizeHint().width()) label->adjustSize();
      }
      break;
    }
    case WidgetKind::Edit:
    case WidgetKind::PathEdit: {
      auto* edit = static_cast<QLineEdit*>(w);
      // setText would move the cursor to the end, so it is skipped when the box already shows this
      // text.
      if (textChanged && edit->text() != text) edit->setText(text);
      // SecondTargetPathEdit is drawn in the inactive-border colour while it is off.
      QPalette p = edit->palette();
      // While InactiveColour is set, the box takes its parent's window colour; otherwise it takes
      // the application's edit colour. The palette is set only when that colour changes.
      QColor base = c.InactiveColour ? w->parentWidget()->palette().color(QPalette::Window)
                                     : QApplication::palette(edit).color(QPalette::Base);
      if (p.color(QPalette::Base) != base) {
        p.setColor(QPalette::Base, base);
        edit->setPalette(p);
      }
      break;
    }
    case WidgetKind::Combo: {
      auto* combo = static_cast<QComboBox*>(w);
      // refreshing_ stays set across clear, addItem and setEditText, whose editTextChanged signals
      // the handler then ignores.
      refreshing_ = true;
      if (b.first || b.shownItems != c.Items) {
        b.shownItems = c.Items;
        combo->clear();
        for (const std::string& item : c.Items) {
          combo->addItem(Translation(context_, item).value_or(ShowBytes(item).text));
        }
        // Refilling the list may leave the edit text out of date, so the text is set again even
        // when the Control's text has not changed.
        textChanged = true;
      }
      // The chosen item in the user's language; a typed text as it is.
      if (textChanged && std::find(c.Items.begin(), c.Items.end(), c.Text()) != c.Items.end()) {
        text = Translation(context_, c.Text()).value_or(ShowBytes(c.Text()).text);
      } else if (textChanged) {
        text = ShowBytes(c.Text()).text;
      }
      if (textChanged && combo->currentText() != text) combo->setEditText(text);
      refreshing_ = false;
      break;
    }
    case WidgetKind::Button:
      if (textChanged) static_cast<QPushButton*>(w)->setText(text);
      break;
    case WidgetKind::Check: {
      auto* check = static_cast<QCheckBox*>(w);
      if (textChanged) check->setText(text);
      if (check->isChecked() != c.Checked) check->setChecked(c.Checked);
      break;
    }
    case WidgetKind::Radio: {
      auto* radio = static_cast<QRadioButton*>(w);
      if (textChanged) radio->setText(text);
      // Checking one radio button of the group unchecks the others.
      if (c.Checked && !radio->isChecked()) radio->setChecked(true);
      break;
    }
    case WidgetKind::UpDown:
      break;
    case WidgetKind::Progress: {
      auto* bar = static_cast<QProgressBar*>(w);
      // A range of 0 to 0 would draw a busy bar; an empty job shows an empty bar.
      int max = c.Max > c.Min ? c.Max : c.Min + 1;
      if (bar->minimum() != c.Min || bar->maximum() != max) bar->setRange(c.Min, max);
      int value = std::clamp(c.Position, c.Min, max);
      if (bar->value() != value) bar->setValue(value);
      break;
    }
  }
  b.first = false;
}

void ControlBinding::Refresh() {
  for (Bound& b : bound_) RefreshOne(b);
}

QWidget* ControlBinding::WidgetOf(const Control* control) const {
  for (const Bound& b : bound_) {
    // An up-down's arrows are never given as a Control's widget; the first other entry bound to
    // that Control is.
    if (b.control == control && b.kind != WidgetKind::UpDown) return b.widget;
  }
  return nullptr;
}

}  // namespace tivoran
