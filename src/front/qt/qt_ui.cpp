/*
 * Puts the job's Ui on screen with Qt: message boxes, a one-line input box, open and save dialogs,
 * event pumping during jobs, the desktop's text editor and the Avi Compare window. Each box and
 * dialog first calls RefreshAll, so the owner window given to SetOwner and the compare window are
 * redrawn before a modal loop starts, and the box is parented to that owner. Texts go from the
 * job's bytes to Qt strings through Translation, ShowBytes and ShowFileName, and come back through
 * TypedBytes and FileNameBytes. The compare window is held in a QPointer, so once it is deleted it
 * reads as null.
 */
#include "front/qt/qt_ui.h"

#include <time.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "front/qt/compare_window.h"
#include "front/qt/text_codec.h"
#include "front/qt/translation.h"
#include "platform/text_editor.h"

namespace tivoran {

// Plain, and any kind not listed, takes the program's name as its caption.
QString BoxCaption(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error:
      return QCoreApplication::translate("Boxes", "Error");
    case BoxKind::Information:
      return QCoreApplication::translate("Boxes", "Information");
    case BoxKind::Confirmation:
      return QCoreApplication::translate("Boxes", "Confirm");
    default:
      return QStringLiteral("Tivoran");
  }
}

namespace {

// Whole milliseconds of the coarse monotonic clock: 12 s and 345678901 ns give 12000 + 345 =
// 12345.
long long CoarseMilliseconds() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

// The clock starts at construction, so a ProcessMessages call within the first kPumpInterval
// milliseconds pumps nothing.
QtUi::QtUi() : lastPump_(CoarseMilliseconds()) {}

// If the compare window is already gone, the QPointer holds null, and deleting null does nothing.
QtUi::~QtUi() { delete compare_.data(); }

void QtUi::SetOwner(QWidget* owner, std::function<void()> refresh) {
  owner_ = owner;
  refresh_ = std::move(refresh);
}

void QtUi::RefreshAll() {
  if (refresh_) refresh_();
  if (compare_) compare_->Refresh();
}

// Without a title the box takes its kind's caption; otherwise the title's "Messages" translation,
// or its bytes shown as they are.
Answer QtUi::Box(BoxKind kind, Buttons buttons, const std::string& text, const std::string& title) {
  return ShowBox(kind, buttons, TranslatedBoxText(text),
                 title.empty() ? BoxCaption(kind)
                               : Translation("Messages", title).value_or(ShowBytes(title).text));
}

void QtUi::JobDone(const std::string& text, const std::vector<std::string>& written) {
  QString shown = TranslatedBoxText(text);
  // The end texts of the jobs differ in their trailing blanks and breaks.
  while (!shown.isEmpty() && shown.back().isSpace()) shown.chop(1);
  // Only exactly one written target takes the singular heading; none or several take the plural.
  shown += QStringLiteral("\n\n") +
           (written.size() == 1 ? QCoreApplication::translate("Boxes", "Target written:")
                                : QCoreApplication::translate("Boxes", "Targets written:"));
  for (const std::string& path : written) shown += QChar('\n') + ShowFileName(path);
  ShowBox(BoxKind::Information, Buttons::Ok, shown, BoxCaption(BoxKind::Information));
}

Answer QtUi::ShowBox(BoxKind kind, Buttons buttons, const QString& text, const QString& title) {
  RefreshAll();
  QMessageBox box(owner_);
  box.setTextFormat(Qt::PlainText);
  box.setText(text);
  box.setWindowTitle(title);
  switch (kind) {
    case BoxKind::Error:
      box.setIcon(QMessageBox::Critical);
      break;
    case BoxKind::Information:
      box.setIcon(QMessageBox::Information);
      break;
    case BoxKind::Confirmation:
      box.setIcon(QMessageBox::Question);
      break;
    case BoxKind::Plain:
      box.setIcon(QMessageBox::NoIcon);
      break;
  }
  QPushButton* first = nullptr;
  QPushButton* second = nullptr;
  // These defaults serve OkCancel, which sets no answers of its own.
  Answer firstAnswer = Answer::Ok, secondAnswer = Answer::Cancel;
  switch (buttons) {
    case Buttons::Ok:
      first = box.addButton(QCoreApplication::translate("Boxes", "OK"), QMessageBox::AcceptRole);
      // With OK as its only button, Escape presses OK, and the box answers Ok however it is
      // closed.
      box.setEscapeButton(first);
      break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      first = box.addButton(QCoreApplication::translate("Boxes", "Yes"), QMessageBox::YesRole);
      second = box.addButton(QCoreApplication::translate("Boxes", "No"), QMessageBox::NoRole);
      firstAnswer = Answer::Yes;
      secondAnswer = Answer::No;
      break;
    case Buttons::OkCancel:
      first = box.addButton(QCoreApplication::translate("Boxes", "OK"), QMessageBox::AcceptRole);
      second =
          box.addButton(QCoreApplication::translate("Boxes", "Cancel"), QMessageBox::RejectRole);
      break;
  }
  first->setObjectName(QStringLiteral("first"));
  if (second) {
    second->setObjectName(QStringLiteral("second"));
    // Escape chooses the second button, so dismissing a two-button box answers No or Cancel.
    box.setEscapeButton(second);
  }
  // YesNoDefaultNo makes Enter answer No, for questions whose Yes should need a deliberate click.
  box.setDefaultButton(buttons == Buttons::YesNoDefaultNo ? second : first);
  // A box with a short text is as narrow as the text, and the title bar
  // then cuts its title: it is made wide enough for the title (in the bold
  // font title bars use) and the title bar's icon and buttons.
  QFont bold = box.font();
  bold.setBold(true);
  const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
  // For a 100 px title and a 30 px title bar the box is at least 100 + 5 × 30 = 250 px wide.
  const int titleWidth = QFontMetrics(bold).horizontalAdvance(title) + 5 * titleBar;
  // The spacer fills a new last row across every column; a layout that is not a grid gets no
  // spacer.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
  box.exec();
  if (buttons == Buttons::Ok) return Answer::Ok;
  // Any outcome other than a click on the first button gives the second button's answer.
  return box.clickedButton() == first ? firstAnswer : secondAnswer;
}

std::string QtUi::InputBox(const std::string& caption, const std::string& prompt,
                           const std::string& defaultText) {
  RefreshAll();
  QDialog dialog(owner_);
  dialog.setObjectName(QStringLiteral("InputBox"));
  dialog.setWindowTitle(Translation("Messages", caption).value_or(ShowBytes(caption).text));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(TranslatedBoxText(prompt), &dialog);
  label->setTextFormat(Qt::PlainText);
  layout->addWidget(label);
  ShownText shown = ShowBytes(defaultText);
  auto* edit = new QLineEdit(shown.text, &dialog);
  edit->setMinimumWidth(360);
  layout->addWidget(edit);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QCoreApplication::translate("Boxes", "OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QCoreApplication::translate("Boxes", "Cancel"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  // Cancelling returns the default text unchanged rather than an empty one.
  if (dialog.exec() != QDialog::Accepted) return defaultText;
  // An unedited text keeps its bytes exactly.
  if (edit->text() == shown.text) return defaultText;
  // Edited text is turned back into bytes in the encoding the default text was shown in.
  return TypedBytes(edit->text(), shown.encoding);
}

// Returns nothing when the dialog is cancelled or nothing is selected; otherwise the first
// selected name, as file-name bytes.
std::optional<std::string> QtUi::FileDialog(const FileDialogSpec& request, bool save) {
  RefreshAll();
  QFileDialog dialog(owner_);
  dialog.setObjectName(save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
  if (!request.Title.empty()) {
    dialog.setWindowTitle(
        Translation("FileDialog", request.Title).value_or(ShowBytes(request.Title).text));
  }
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // The chosen file need not exist; the job's own checks judge it.
  dialog.setFileMode(QFileDialog::AnyFile);
  // Saving onto an existing file asks no question here either.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  QString filter = QtFilter(request.Filter);
  // An empty filter sets no name filter at all.
  if (!filter.isEmpty()) dialog.setNameFilter(filter);
  if (!request.Folder.empty()) dialog.setDirectory(ShowFileName(request.Folder));
  if (!request.DefaultName.empty()) dialog.selectFile(ShowFileName(request.DefaultName));
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return FileNameBytes(chosen.first());
}

std::optional<std::string> QtUi::OpenDialog(const FileDialogSpec& dialog) {
  return FileDialog(dialog, false);
}

std::optional<std::string> QtUi::SaveDialog(const FileDialogSpec& dialog) {
  return FileDialog(dialog, true);
}

// With the last pump at 1000 ms, a call at 1020 returns at once and one at 1030 pumps. lastPump_
// is read again after processing, so the time spent redrawing does not count toward the next
// interval.
void QtUi::ProcessMessages() {
  const long long now = CoarseMilliseconds();
  if (now - lastPump_ < kPumpInterval) return;
  RefreshAll();
  QApplication::processEvents();
  lastPump_ = CoarseMilliseconds();
}

void QtUi::Pause(int milliseconds) {
  RefreshAll();
  // The windows stay drawn while the program waits (the Avi Compare window
  // shows its result during this pause); the user's clicks and keys wait
  // until it is over.
  if (compare_) compare_->repaint();
  // The loop pumps at least once, even for a pause of 0 ms.
  QElapsedTimer waited;
  waited.start();
  do {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    qint64 left = milliseconds - waited.elapsed();
    // Sleeps of at most 15 ms keep the windows redrawn often: a 40 ms pause sleeps about 15, 15
    // and 10 ms.
    if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 15)));
  } while (waited.elapsed() < milliseconds);
}

void QtUi::OpenInEditor(const std::string& path) {
  // The program the desktop names for plain text, not the one for the
  // file's own type (a subtitle's is often a player); started directly with
  // the path as one argument, never through a shell.
  auto command = TextEditorCommand(XdgDirs::FromEnvironment(), path);
  // With no editor command the user is told how to set one, and nothing is started.
  if (!command) {
    ShowError(*this, QT_TRANSLATE_NOOP("Messages",
                                       "No text editor is set on this desktop: choose a default "
                                       "application for plain text (text/plain) in the "
                                       "desktop's settings."));
    return;
  }
  QStringList args;
  // The command's first element is the program; every later one is passed as its own argument,
  // converted as a file name.
  for (std::size_t i = 1; i < command->size(); ++i) args << ShowFileName((*command)[i]);
  if (!QProcess::startDetached(ShowFileName(command->front()), args)) {
    ShowError(*this, "Cannot start the text editor " + command->front());
  }
}

void QtUi::ShowCompareWindow(CompareControls& window) {
  // Only one compare window exists at a time: an earlier one is deleted before the new one is
  // made.
  delete compare_.data();
  compare_ = new CompareWindow(window, *this);
  compare_->show();
  // The search that follows keeps the event loop busy: the window must be
  // mapped and drawn before it starts.
  QElapsedTimer waited;
  waited.start();
  // Waits at most 2 seconds for the window to be exposed. compare_ is checked on each turn because
  // the pumped events may delete the window.
  while (compare_ && compare_->windowHandle() && !compare_->windowHandle()->isExposed() &&
         waited.elapsed() < 2000) {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(5);
  }
  // One more pump handles what the exposure queued before the window is repainted.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (compare_) compare_->repaint();
}

void QtUi::CloseCompareWindow(CompareControls& window) {
  // Only the window showing these controls is closed; a call for other controls does nothing.
  if (compare_ && compare_->controls() == &window) {
    compare_->hide();
    compare_->Detach();
    // The window is deleted later by the event loop, not at once; compare_ is cleared now, so
    // RefreshAll and Pause stop using it.
    compare_->deleteLater();
    compare_ = nullptr;
  }
}

}  // namespace tivoran
