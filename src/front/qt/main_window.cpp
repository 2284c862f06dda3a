#include "front/qt/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <utility>

#include "front/qt/help.h"
#include "front/qt/text_codec.h"
#include "front/qt/window_icon.h"
#include "platform/files.h"

namespace tivoran {

namespace {

// The head of a file, enough for its code page to show.
std::string FileHead(const std::string& path) {
  constexpr std::size_t kSample = 64 * 1024;
  std::ifstream in(path, std::ios::binary);
  std::string head(kSample, '\0');
  in.read(head.data(), static_cast<std::streamsize>(kSample));
  head.resize(static_cast<std::size_t>(in ? kSample : in.gcount()));
  return head;
}

// The local file of a drag, if it carries exactly one.
std::optional<QString> DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().first();
  if (!url.isLocalFile()) return std::nullopt;
  return url.toLocalFile();
}

// Widgets side by side; a stretch at the end keeps them at their size.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, bool stretch = true) {
  auto* row = new QHBoxLayout;
  for (QWidget* w : widgets) row->addWidget(w);
  if (stretch) row->addStretch(1);
  return row;
}

// An edit box with its up-down arrows, touching.
QHBoxLayout* Stepped(QWidget* edit, QWidget* upDown) {
  auto* pair = new QHBoxLayout;
  pair->setSpacing(0);
  pair->addWidget(edit);
  pair->addWidget(upDown);
  return pair;
}

}  // namespace

MainWindow::MainWindow() : QWidget(nullptr, Qt::Window), form_(ui_) {
  setObjectName(QStringLiteral("MainWindow"));
  binding_ = std::make_unique<ControlBinding>([this] { Refresh(); });
  ui_.SetOwner(this, [this] {
    binding_->Refresh();
    ShowTimeOrSync();
    // Opening a source is greyed with the source's button (while a job runs).
    if (openSource_) openSource_->setEnabled(form_.controls().ChooseSourceButton.Enabled);
  });
  form_.OnClose = [this] { close(); };
  // Texts of the source in an 8-bit code page are shown in the code page
  // found in the file, before its change handling shows any of them.
  Control& source = form_.controls().SourcePathEdit;
  source.OnChange = [this, next = std::move(source.OnChange)] {
    SetTextSample(FileHead(form_.controls().SourcePathEdit.Text()));
    if (next) next();
  };
  setWindowTitle(QString::fromLatin1(form_.controls().Caption.c_str()));
  setWindowIcon(WindowIcon());
  setAcceptDrops(true);
  Build();
  BuildMenu();
  PlaceOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::Refresh() { ui_.RefreshAll(); }

void MainWindow::ShowTimeOrSync() {
  if (!timeOrSync_) return;
  const bool sync = form_.controls().SynchronizeOption.Checked;
  QWidget* shown = timeOrSync_->widget(sync ? 1 : 0);
  if (timeOrSync_->currentWidget() != shown) timeOrSync_->setCurrentWidget(shown);
}

void MainWindow::OpenSource(const std::string& path) {
  form_.controls().SourcePathEdit.SetText(path);
  Refresh();
  NoteSource();
}

void MainWindow::OpenSourceArgument(const std::string& path) {
  form_.TakeSourceArgument(path);
  Refresh();
  NoteSource();
}

void MainWindow::ChooseSource() {
  // Greyed while a job runs, and so is its menu entry with its key.
  if (!form_.controls().ChooseSourceButton.Enabled) return;
  const std::string before = form_.controls().SourcePathEdit.Text();
  form_.ChooseSourceClicked();
  Refresh();
  if (form_.controls().SourcePathEdit.Text() != before) NoteSource();
}

void MainWindow::NoteSource() {
  if (!settings_) return;
  const std::string& source = form_.controls().SourcePathEdit.Text();
  if (FileExists(source)) settings_->AddRecentSource(source);
}

void MainWindow::UseSettings(std::unique_ptr<WindowSettings> settings) {
  settings_ = std::move(settings);
  settings_->RestoreControls(form_);
  Refresh();
  // A place on a screen that has gone is moved onto one that is there.
  if (const QByteArray geometry = settings_->Geometry(); !geometry.isEmpty()) {
    restoreGeometry(geometry);
  }
}

void MainWindow::Go() {
  RunWindowJob([this] { form_.GoClicked(); });
}

void MainWindow::RunWindowJob(const std::function<void()>& start) {
  start();
  if (form_.LastJobAccepted()) NoteSource();
  if (closeAfterJob_ && !form_.JobRunning()) close();
  // After a refusal the user goes on where the fault is.
  Controls& c = form_.controls();
  if (Control* refused = std::exchange(c.RefusedField, nullptr)) {
    Refresh();
    if (QWidget* field = binding_->WidgetOf(refused); field && field->isEnabled()) {
      field->setFocus(Qt::OtherFocusReason);
      if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
      if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
      }
    }
  }
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (form_.JobRunning()) {
    // Closing inside a running job would pull the window from under it:
    // stop the job and close when it has returned.
    closeAfterJob_ = true;
    form_.StopClicked();
    event->ignore();
    return;
  }
  if (settings_) {
    settings_->SaveControls(form_);
    settings_->SaveGeometry(saveGeometry());
  }
  event->accept();
}

// Enter anywhere but on another button starts the job, as in a dialog.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* go = findChild<QPushButton*>(QStringLiteral("GoButton"));
  if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0 && go) {
    if (go->isEnabled()) go->click();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

Control* MainWindow::DropTarget(QPoint at) {
  Controls& c = form_.controls();
  for (QWidget* w = childAt(at); w && w != this; w = w->parentWidget()) {
    const QString name = w->objectName();
    if (name == QStringLiteral("TargetPathEdit") || name == QStringLiteral("ChooseTargetButton"))
      return &c.TargetPathEdit;
    if (name == QStringLiteral("SecondTargetPathEdit") ||
        name == QStringLiteral("ChooseSecondTargetButton")) {
      return c.SecondTargetPathEdit.Enabled ? &c.SecondTargetPathEdit : nullptr;
    }
  }
  return &c.SourcePathEdit;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (DraggedFile(event->mimeData())) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
  if (DraggedFile(event->mimeData()) && DropTarget(event->position().toPoint())) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  auto file = DraggedFile(event->mimeData());
  Control* target = DropTarget(event->position().toPoint());
  if (!file || !target) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  if (target == &form_.controls().SourcePathEdit) {
    OpenSource(FileNameBytes(*file));
  } else {
    target->SetText(FileNameBytes(*file));
    Refresh();
  }
}

QSize MainWindow::sizeHint() const {
  // All the controls at their size, under the menu; a scroll area would
  // offer less.
  if (!content_) return QWidget::sizeHint();
  QSize hint = content_->sizeHint();
  if (menuBar_ && !menuBar_->isNativeMenuBar()) {
    hint.rheight() +=
        std::max(menuBar_->sizeHint().height(), menuBar_->heightForWidth(hint.width()));
  }
  return hint;
}

void MainWindow::BuildMenu() {
  menuBar_ = new QMenuBar(this);
  menuBar_->setObjectName(QStringLiteral("MenuBar"));
  // The menus have no Alt letter: every letter of "File" and "Help" already
  // reaches a control. F10 opens the menu bar, as on most desktops.
  QMenu* file = menuBar_->addMenu(QCoreApplication::translate("MainWindow", "File"));
  file->setObjectName(QStringLiteral("FileMenu"));
  openSource_ = file->addAction(QCoreApplication::translate("MainWindow", "&Open source..."), this,
                                [this] { ChooseSource(); });
  openSource_->setObjectName(QStringLiteral("OpenSourceAction"));
  openSource_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  recentMenu_ = file->addMenu(QCoreApplication::translate("MainWindow", "&Recent sources"));
  recentMenu_->setObjectName(QStringLiteral("RecentMenu"));
  file->addSeparator();
  QAction* quit = file->addAction(QCoreApplication::translate("MainWindow", "&Quit"), this,
                                  [this] { close(); });
  quit->setObjectName(QStringLiteral("QuitAction"));
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  QObject::connect(file, &QMenu::aboutToShow, this, [this] { FillRecentMenu(); });

  QMenu* help = menuBar_->addMenu(QCoreApplication::translate("MainWindow", "Help"));
  help->setObjectName(QStringLiteral("HelpMenu"));
  QAction* usage = help->addAction(QCoreApplication::translate("MainWindow", "&Usage"), this,
                                   [this] { ShowUsageWindow(this); });
  usage->setObjectName(QStringLiteral("UsageAction"));
  usage->setShortcut(QKeySequence(Qt::Key_F1));
  QAction* about =
      help->addAction(QCoreApplication::translate("MainWindow", "&About Tivoran"), this, [this] {
        ui_.Box(BoxKind::Information, Buttons::Ok, AboutText().toStdString(),
                QCoreApplication::translate("MainWindow", "About Tivoran").toStdString());
      });
  about->setObjectName(QStringLiteral("AboutAction"));

  auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
  QObject::connect(menuKey, &QShortcut::activated, this,
                   [this, file] { menuBar_->setActiveAction(file->menuAction()); });
  FillRecentMenu();
  static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
}

void MainWindow::FillRecentMenu() {
  recentMenu_->clear();
  const std::vector<std::string> recent =
      settings_ ? settings_->RecentSources() : std::vector<std::string>{};
  const bool enabled = form_.controls().ChooseSourceButton.Enabled;
  int number = 0;
  for (const std::string& path : recent) {
    QString name = ShowFileName(path);
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString text = QStringLiteral("&%1  %2").arg(++number).arg(name);
    QAction* entry = recentMenu_->addAction(text, this, [this, path] {
      if (form_.controls().ChooseSourceButton.Enabled) OpenSourceArgument(path);
    });
    entry->setEnabled(enabled);
  }
  recentMenu_->setEnabled(!recent.empty());
}

void MainWindow::PlaceOnScreen() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    resize(sizeHint());
    return;
  }
  const QRect area = screen->availableGeometry();
  // The window manager's frame and title bar come on top of the window.
  const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 4;
  const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
  const QSize room = area.size() - QSize(frame, frame + titleBar);
  resize(sizeHint().boundedTo(room).expandedTo(minimumSizeHint()));
  QRect place(QPoint(), size());
  place.moveCenter(area.center());
  // A window larger than the screen starts at its top left corner, so that
  // its title bar can be reached.
  place.moveLeft(std::max(place.left(), area.left()));
  place.moveTop(std::max(place.top(), area.top()));
  move(place.topLeft());
}

void MainWindow::Build() {
  Controls& c = form_.controls();
  MainWindowLogic& f = form_;
  ControlBinding& b = *binding_;
  using K = WidgetKind;
  auto option = [&c, &f](Control& radio, void (MainWindowLogic::*handler)()) {
    return [&c, &f, &radio, handler] {
      c.SelectOption(radio);
      (f.*handler)();
    };
  };
  // The controls scroll inside the window when the screen is too small for
  // them (a large scale on a small screen), so every one stays reachable.
  content_ = new QWidget(this);
  content_->setObjectName(QStringLiteral("content"));
  // The widgets are made in the order of the work (source, targets, split,
  // reference time, frame rates, option, GO, Stop, Exit), which is the order
  // Tab follows.

  // Group "Source File"
  auto* g1 = static_cast<QGroupBox*>(b.Add("SourceGroup", c.SourceGroup, K::Group, content_));
  QWidget* edit1 = b.Add("SourcePathEdit", c.SourcePathEdit, K::PathEdit, g1);
  QWidget* button1 =
      b.Add("ChooseSourceButton", c.ChooseSourceButton, K::Button, g1, [this] { ChooseSource(); });
  QWidget* findFrt = b.Add("FindFirstTimeButton", c.FindFirstTimeButton, K::Button, g1,
                           [&f] { f.FindFirstTimeClicked(); });
  QWidget* oriRt = b.Add("FirstTimeCaption", c.FirstTimeCaption, K::Label, g1);
  QWidget* FirstTimeLabel = b.Add("FirstTimeLabel", c.FirstTimeLabel, K::Label, g1);
  QWidget* editSource =
      b.Add("EditSourceButton", c.EditSourceButton, K::Button, g1, [&f] { f.EditSourceClicked(); });
  // The join's part 2: a source too, read after part 1.
  QWidget* part2Caption = b.Add("JoinPart2Caption", c.JoinPart2Caption, K::Label, g1);
  QWidget* part2 = b.Add("JoinPart2Edit", c.JoinPart2Edit, K::PathEdit, g1);
  QWidget* choosePart2 = b.Add("ChooseJoinPart2Button", c.ChooseJoinPart2Button, K::Button, g1,
                               [&f] { f.ChooseJoinPart2Clicked(); });
  static_cast<QLabel*>(part2Caption)->setBuddy(part2);
  auto* source = new QVBoxLayout(g1);
  source->addLayout(Row({edit1, button1}, false));
  source->addLayout(Row({findFrt, oriRt, FirstTimeLabel, editSource}, false));
  static_cast<QHBoxLayout*>(source->itemAt(1)->layout())->setStretchFactor(FirstTimeLabel, 1);
  source->addLayout(Row({part2Caption, part2, choosePart2}, false));
  static_cast<QHBoxLayout*>(source->itemAt(2)->layout())->setStretchFactor(part2, 1);

  // Group "Target File(s)"
  auto* g2 = static_cast<QGroupBox*>(b.Add("TargetGroup", c.TargetGroup, K::Group, content_));
  QWidget* edit2 = b.Add("TargetPathEdit", c.TargetPathEdit, K::PathEdit, g2);
  QWidget* button2 = b.Add("ChooseTargetButton", c.ChooseTargetButton, K::Button, g2,
                           [&f] { f.ChooseTargetClicked(); });
  QWidget* edit3 = b.Add("SecondTargetPathEdit", c.SecondTargetPathEdit, K::PathEdit, g2);
  QWidget* button3 = b.Add("ChooseSecondTargetButton", c.ChooseSecondTargetButton, K::Button, g2,
                           [&f] { f.ChooseSecondTargetClicked(); });
  QWidget* split = b.Add("SplitCheck", c.SplitCheck, K::Check, g2, [&f] { f.SplitClicked(); });
  QWidget* autoCut = b.Add("AutoButton", c.AutoButton, K::Button, g2, [&f] { f.AutoClicked(); });
  // What part 2 of a join moves by sits beside Split, the join's reverse.
  QWidget* offsetCaption = b.Add("JoinOffsetCaption", c.JoinOffsetCaption, K::Label, g2);
  QWidget* offset = b.Add("JoinOffsetEdit", c.JoinOffsetEdit, K::Edit, g2);
  QWidget* readOffset =
      b.Add("JoinOffsetButton", c.JoinOffsetButton, K::Button, g2, [&f] { f.JoinOffsetClicked(); });
  static_cast<NarrowEdit*>(offset)->digits = 9;
  static_cast<QLabel*>(offsetCaption)->setBuddy(offset);
  auto* targets = new QVBoxLayout(g2);
  targets->addLayout(Row({edit2, button2}, false));
  QHBoxLayout* splitRow = Row({split, autoCut}, false);
  splitRow->addStretch(1);
  for (QWidget* w : {offsetCaption, offset, readOffset}) splitRow->addWidget(w);
  targets->addLayout(splitRow);
  targets->addLayout(Row({edit3, button3}, false));
  targets->addStretch(1);

  // Group "Reference Time ": captions above the fields.
  auto* g3 = static_cast<QGroupBox*>(
      b.Add("ReferenceTimeGroup", c.ReferenceTimeGroup, K::Group, content_));
  auto* time = new QGridLayout(g3);
  time->setHorizontalSpacing(4);
  int column = 0;
  auto field = [&](const char* labelName, Control& label, const char* editName, Control& edit,
                   const char* upDownName, Control* upDown) {
    QWidget* caption = b.Add(labelName, label, K::Label, g3);
    QWidget* box = b.Add(editName, edit, upDown ? K::Edit : K::Combo, g3);
    if (auto* narrow = dynamic_cast<NarrowEdit*>(box)) narrow->digits = 3;
    static_cast<QLabel*>(caption)->setBuddy(box);
    time->addWidget(caption, 0, column);
    if (upDown) {
      time->addLayout(Stepped(box, b.Add(upDownName, *upDown, K::UpDown, g3, {}, &edit)), 1,
                      column);
    } else {
      time->addWidget(box, 1, column);
    }
    return caption;
  };
  auto separator = [&](const char* name, Control& label) {
    time->addWidget(b.Add(name, label, K::BoldLabel, g3), 1, ++column);
    ++column;
  };
  // Sign is the group's first field: Alt with the group's letter reaches it.
  field("SignCaption", c.SignCaption, "SignBox", c.SignBox, nullptr, nullptr);
  ++column;
  b.SetMnemonic(field("HoursCaption", c.HoursCaption, "HoursEdit", c.HoursEdit, "HoursArrows",
                      &c.HoursArrows),
                'H');
  separator("HoursMinutesColon", c.HoursMinutesColon);
  b.SetMnemonic(field("MinutesCaption", c.MinutesCaption, "MinutesEdit", c.MinutesEdit,
                      "MinutesArrows", &c.MinutesArrows),
                'M');
  separator("MinutesSecondsColon", c.MinutesSecondsColon);
  b.SetMnemonic(field("SecondsCaption", c.SecondsCaption, "SecondsEdit", c.SecondsEdit,
                      "SecondsArrows", &c.SecondsArrows),
                'c');
  separator("SecondsDot", c.SecondsDot);
  b.SetMnemonic(field("HundredthsCaption", c.HundredthsCaption, "HundredthsEdit", c.HundredthsEdit,
                      "HundredthsArrows", &c.HundredthsArrows),
                '1');
  time->addWidget(b.Add("ShiftModeBox", c.ShiftModeBox, K::Combo, g3), 2, 0, 1, column + 1,
                  Qt::AlignLeft);
  time->setColumnStretch(column + 1, 1);

  // Group "Synchronize": the points typed, with the current times of the
  // #N ones, or the map found from a film's sound or another subtitle. The
  // window has no room for a group more, so it takes the reference time's
  // place while its option is chosen (a synchronisation reads no reference
  // time).
  auto* g7 = static_cast<QGroupBox*>(b.Add("SyncGroup", c.SyncGroup, K::Group, content_));
  QWidget* pointsCaption = b.Add("PointsCaption", c.PointsCaption, K::Label, g7);
  QWidget* points = b.Add("PointsEdit", c.PointsEdit, K::Edit, g7);
  static_cast<QLabel*>(pointsCaption)->setBuddy(points);
  // A long list of times is cut at the group's edge rather than widen the
  // window; the whole of it is the label's tip.
  QWidget* pointTimes = b.Add("PointTimesLabel", c.PointTimesLabel, K::Label, g7);
  pointTimes->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  auto* sync = new QVBoxLayout(g7);
  auto* pointsRow = Row({pointsCaption, points}, false);
  pointsRow->setStretchFactor(points, 1);
  sync->addLayout(pointsRow);
  sync->addWidget(pointTimes);
  sync->addLayout(Row({b.Add("SoundSyncButton", c.SoundSyncButton, K::Button, g7,
                             [this] { RunWindowJob([this] { form_.SoundSyncClicked(); }); }),
                       b.Add("ReferenceSyncButton", c.ReferenceSyncButton, K::Button, g7,
                             [this] { RunWindowJob([this] { form_.ReferenceSyncClicked(); }); })}));
  sync->addStretch(1);
  timeOrSync_ = new QStackedWidget(content_);
  timeOrSync_->setObjectName(QStringLiteral("TimeOrSync"));
  timeOrSync_->addWidget(g3);
  timeOrSync_->addWidget(g7);

  // Group "Frame Rates"
  auto* g6 =
      static_cast<QGroupBox*>(b.Add("FrameRatesGroup", c.FrameRatesGroup, K::Group, content_));
  QWidget* label10 = b.Add("SourceRateCaption", c.SourceRateCaption, K::Label, g6);
  QWidget* framerate = b.Add("SourceRateBox", c.SourceRateBox, K::Combo, g6);
  QWidget* ReadVideoRateButton = b.Add("ReadVideoRateButton", c.ReadVideoRateButton, K::Button, g6,
                                       [&f] { f.ReadVideoRateClicked(); });
  QWidget* label11 = b.Add("TargetRateCaption", c.TargetRateCaption, K::Label, g6);
  QWidget* TargetRateBox = b.Add("TargetRateBox", c.TargetRateBox, K::Combo, g6);
  QWidget* UseCheck = b.Add("UseCheck", c.UseCheck, K::Check, g6, [&f] { f.UseClicked(); });
  QWidget* use = b.Add("UseBox", c.UseBox, K::Combo, g6);
  QWidget* label12 = b.Add("CoefficientCaption", c.CoefficientCaption, K::Label, g6);
  QWidget* CoefficientEdit = b.Add("CoefficientEdit", c.CoefficientEdit, K::Edit, g6);
  QWidget* label13 = b.Add("LastTimeCaption", c.LastTimeCaption, K::Label, g6);
  QWidget* LastTimeLabel = b.Add("LastTimeLabel", c.LastTimeLabel, K::Label, g6);
  static_cast<QLabel*>(label10)->setBuddy(framerate);
  static_cast<QLabel*>(label11)->setBuddy(TargetRateBox);
  static_cast<QLabel*>(label12)->setBuddy(CoefficientEdit);
  static_cast<NarrowEdit*>(CoefficientEdit)->digits = 11;
  auto* rates = new QGridLayout(g6);
  rates->addWidget(label10, 0, 0);
  rates->addWidget(framerate, 0, 1);
  rates->addWidget(ReadVideoRateButton, 0, 2);
  rates->addWidget(label11, 1, 0);
  rates->addWidget(TargetRateBox, 1, 1);
  rates->addWidget(UseCheck, 2, 0);
  rates->addWidget(use, 2, 1, 1, 2);
  auto* last = new QVBoxLayout;
  for (QWidget* w : {label12, CoefficientEdit, label13, LastTimeLabel}) last->addWidget(w);
  last->addStretch(1);
  rates->addLayout(last, 0, 3, 3, 1);
  rates->setColumnStretch(3, 1);

  // Group "Options": one row for each option.
  auto* g5 = static_cast<QGroupBox*>(b.Add("OptionsGroup", c.OptionsGroup, K::Group, content_));
  auto* options = new QVBoxLayout(g5);
  options->setSpacing(2);
  auto radio = [&](const char* name, Control& control, void (MainWindowLogic::*handler)()) {
    return b.Add(name, control, K::Radio, g5, option(control, handler));
  };
  // Join shares the first adjust option's row, so the window keeps its size.
  options->addLayout(Row({radio("ShiftToSubViewerOption", c.ShiftToSubViewerOption,
                                &MainWindowLogic::ShiftToSubViewerClicked),
                          radio("JoinOption", c.JoinOption, &MainWindowLogic::JoinClicked)}));
  // The two other adjust options share a row, so the window keeps its height.
  options->addLayout(Row({radio("ShiftToMicroDvdOption", c.ShiftToMicroDvdOption,
                                &MainWindowLogic::ShiftToMicroDvdClicked),
                          radio("ShiftToSubRipOption", c.ShiftToSubRipOption,
                                &MainWindowLogic::ShiftToSubRipClicked)}));
  QWidget* ExpandDelaysOption =
      radio("ExpandDelaysOption", c.ExpandDelaysOption, &MainWindowLogic::ExpandDelaysClicked);
  QWidget* label14 = b.Add("DelayCaption", c.DelayCaption, K::Label, g5);
  QWidget* delay = b.Add("DelayEdit", c.DelayEdit, K::Edit, g5);
  QWidget* label15 = b.Add("DelayUnit", c.DelayUnit, K::Label, g5);
  static_cast<NarrowEdit*>(delay)->digits = 4;
  static_cast<QLabel*>(label14)->setBuddy(delay);
  options->addLayout(Row({ExpandDelaysOption, label14, delay, label15}));
  options->addWidget(radio("FilterOption", c.FilterOption, &MainWindowLogic::FilterClicked));
  // Synchronize shares the frame rate row, so the window keeps its size.
  options->addLayout(
      Row({radio("FrameRateOption", c.FrameRateOption, &MainWindowLogic::FrameRateClicked),
           radio("SynchronizeOption", c.SynchronizeOption, &MainWindowLogic::SynchronizeClicked)},
          false));
  QWidget* convertOption =
      radio("ConvertOption", c.ConvertOption, &MainWindowLogic::ConvertClicked);
  options->addLayout(Row({convertOption, b.Add("ConvertToBox", c.ConvertToBox, K::Combo, g5)}));
  options->addStretch(1);

  // Command buttons
  QWidget* go = b.Add("GoButton", c.GoButton, K::Button, content_, [this] { Go(); });
  QWidget* stop = b.Add("StopButton", c.StopButton, K::Button, content_, [&f] { f.StopClicked(); });
  QWidget* exit = b.Add("ExitButton", c.ExitButton, K::Button, content_, [&f] { f.ExitClicked(); });
  static_cast<QPushButton*>(go)->setDefault(true);
  auto* commands = new QVBoxLayout;
  commands->addWidget(go);
  commands->addStretch(1);
  commands->addWidget(stop);
  commands->addWidget(exit);

  // Group "Processing"
  auto* g4 =
      static_cast<QGroupBox*>(b.Add("ProcessingGroup", c.ProcessingGroup, K::Group, content_));
  QWidget* pb = b.Add("ProgressBar", c.ProgressBar, K::Progress, g4);
  QWidget* label8 = b.Add("LinesCaption", c.LinesCaption, K::Label, g4);
  QWidget* LinesReadLabel = b.Add("LinesReadLabel", c.LinesReadLabel, K::Label, g4);
  QWidget* cutFound = b.Add("CutFoundLabel", c.CutFoundLabel, K::Label, g4);
  auto* processing = new QVBoxLayout(g4);
  processing->addWidget(pb);
  auto* counts = Row({label8, LinesReadLabel}, false);
  counts->addStretch(1);
  counts->addWidget(cutFound);
  processing->addLayout(counts);

  // The two columns of the window.
  auto* left = new QVBoxLayout;
  left->addWidget(g1);
  left->addWidget(g2, 1);
  left->addWidget(timeOrSync_);
  auto* middle = new QHBoxLayout;
  middle->addLayout(commands);
  middle->addWidget(g5, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(g6);
  right->addLayout(middle, 1);
  right->addWidget(g4);
  auto* window = new QHBoxLayout(content_);
  // The menu bar above already parts the controls from the window's edge;
  // a margin there too would cost a small screen the room of a row.
  QMargins margins = window->contentsMargins();
  margins.setTop(0);
  window->setContentsMargins(margins);
  window->addLayout(left, 1);
  window->addLayout(right, 1);
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("scroll"));
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);
  scroll->setWidgetResizable(true);
  scroll->setWidget(content_);
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  whole->addWidget(scroll);

  // Alt and the underlined letter reaches a group or presses a button.
  const std::pair<QWidget*, char> mnemonics[] = {
      {g1, 'S'},   {g2, 'T'},   {g3, 'R'},         {g6, 'F'},      {g5, 'O'},    {go, 'G'},
      {stop, 'p'}, {exit, 'x'}, {editSource, 'E'}, {autoCut, 'A'}, {split, 'l'}, {UseCheck, 'U'}};
  for (auto [widget, letter] : mnemonics) b.SetMnemonic(widget, letter);
  // The options.
  const std::pair<const char*, char> optionLetters[] = {
      {"ShiftToSubViewerOption", 'V'}, {"ShiftToMicroDvdOption", 'D'}, {"ShiftToSubRipOption", 'j'},
      {"ExpandDelaysOption", 'y'},     {"FilterOption", 'b'},          {"FrameRateOption", 'n'},
      {"ConvertOption", 'i'},          {"SynchronizeOption", 'z'}};
  for (auto [name, letter] : optionLetters) {
    b.SetMnemonic(findChild<QWidget*>(QString::fromLatin1(name)), letter);
  }

  // Names for a screen reader where the caption says too little or there is
  // none.
  const std::pair<const char*, const char*> names[] = {
      {"SourcePathEdit", QT_TRANSLATE_NOOP("MainWindow", "Source file")},
      {"ChooseSourceButton", QT_TRANSLATE_NOOP("MainWindow", "Choose the source file")},
      {"FindFirstTimeButton", QT_TRANSLATE_NOOP("MainWindow", "Detect the first reference time")},
      {"FirstTimeLabel", QT_TRANSLATE_NOOP("MainWindow", "First reference time of the file")},
      {"EditSourceButton", QT_TRANSLATE_NOOP("MainWindow", "Edit the source file")},
      {"TargetPathEdit", QT_TRANSLATE_NOOP("MainWindow", "Target file")},
      {"ChooseTargetButton", QT_TRANSLATE_NOOP("MainWindow", "Choose the target file")},
      {"SecondTargetPathEdit", QT_TRANSLATE_NOOP("MainWindow", "Second target file")},
      {"ChooseSecondTargetButton",
       QT_TRANSLATE_NOOP("MainWindow", "Choose the second target file")},
      {"AutoButton", QT_TRANSLATE_NOOP("MainWindow", "Place the cut automatically")},
      {"HoursArrows", QT_TRANSLATE_NOOP("MainWindow", "Step the hours")},
      {"MinutesArrows", QT_TRANSLATE_NOOP("MainWindow", "Step the minutes")},
      {"SecondsArrows", QT_TRANSLATE_NOOP("MainWindow", "Step the seconds")},
      {"HundredthsArrows", QT_TRANSLATE_NOOP("MainWindow", "Step the hundredths")},
      {"ReadVideoRateButton",
       QT_TRANSLATE_NOOP("MainWindow", "Detect the frame rate from a video")},
      {"UseBox", QT_TRANSLATE_NOOP("MainWindow", "Use a coefficient or a last reference time")},
      {"LastTimeLabel", QT_TRANSLATE_NOOP("MainWindow", "Detected last reference time")},
      {"ConvertToBox", QT_TRANSLATE_NOOP("MainWindow", "Format to convert to")},
      {"JoinPart2Edit", QT_TRANSLATE_NOOP("MainWindow", "Subtitle file of part 2")},
      {"ChooseJoinPart2Button",
       QT_TRANSLATE_NOOP("MainWindow", "Choose the subtitle file of part 2")},
      {"JoinOffsetEdit", QT_TRANSLATE_NOOP("MainWindow", "Offset of part 2")},
      {"JoinOffsetButton", QT_TRANSLATE_NOOP("MainWindow", "Read the offset from part 1's video")},
      {"PointsEdit", QT_TRANSLATE_NOOP("MainWindow", "Synchronisation points")},
      {"PointTimesLabel", QT_TRANSLATE_NOOP("MainWindow", "Current times of the numbered points")},
      {"ProgressBar", QT_TRANSLATE_NOOP("MainWindow", "Progress")},
      {"LinesReadLabel", QT_TRANSLATE_NOOP("MainWindow", "Lines read")},
  };
  for (auto [name, text] : names) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) {
      w->setAccessibleName(QCoreApplication::translate("MainWindow", text));
    }
  }
  // A path dropped on the window lands where the window puts it, not as
  // text inside a box.
  for (QWidget* w : {edit1, edit2, edit3, part2}) w->setAcceptDrops(false);
}

}  // namespace tivoran
