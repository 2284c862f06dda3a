#include "front/qt/main_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <utility>

#include "front/qt/text_codec.h"
#include "front/qt/window_icon.h"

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
  setObjectName(QStringLiteral("TForm2"));
  binding_ = std::make_unique<ControlBinding>([this] { Refresh(); });
  ui_.SetOwner(this, [this] { binding_->Refresh(); });
  form_.OnClose = [this] { close(); };
  // Texts of the source in an 8-bit code page are shown in the code page
  // found in the file, before its change handling shows any of them.
  Control& source = form_.controls().Edit1;
  source.OnChange = [this, next = std::move(source.OnChange)] {
    SetTextSample(FileHead(form_.controls().Edit1.Text()));
    if (next) next();
  };
  setWindowTitle(QString::fromLatin1(form_.controls().Caption.c_str()));
  setWindowIcon(WindowIcon());
  setAcceptDrops(true);
  Build();
  PlaceOnScreen();
}

MainWindow::~MainWindow() = default;

void MainWindow::Refresh() { ui_.RefreshAll(); }

void MainWindow::OpenSource(const std::string& path) {
  form_.controls().Edit1.SetText(path);
  Refresh();
}

void MainWindow::OpenSourceArgument(const std::string& path) {
  form_.TakeSourceArgument(path);
  Refresh();
}

void MainWindow::Go() {
  form_.GOClick();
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
    form_.StopClick();
    event->ignore();
    return;
  }
  event->accept();
}

// Enter anywhere but on another button starts the job, as in a dialog.
void MainWindow::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* go = findChild<QPushButton*>(QStringLiteral("GO"));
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
    if (name == QStringLiteral("Edit2") || name == QStringLiteral("Button2")) return &c.Edit2;
    if (name == QStringLiteral("Edit3") || name == QStringLiteral("Button3")) {
      return c.Edit3.Enabled ? &c.Edit3 : nullptr;
    }
  }
  return &c.Edit1;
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
  if (target == &form_.controls().Edit1) {
    OpenSource(FileNameBytes(*file));
  } else {
    target->SetText(FileNameBytes(*file));
    Refresh();
  }
}

QSize MainWindow::sizeHint() const {
  // All the controls at their size; a scroll area would offer less.
  return content_ ? content_->sizeHint() : QWidget::sizeHint();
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
  auto* g1 = static_cast<QGroupBox*>(b.Add("GroupBox1", c.GroupBox1, K::Group, content_));
  QWidget* edit1 = b.Add("Edit1", c.Edit1, K::PathEdit, g1);
  QWidget* button1 = b.Add("Button1", c.Button1, K::Button, g1, [&f] { f.Button1Click(); });
  QWidget* findFrt = b.Add("FindFRT", c.FindFRT, K::Button, g1, [&f] { f.FindFRTClick(); });
  QWidget* oriRt = b.Add("OriRT", c.OriRT, K::Label, g1);
  QWidget* dispfilert = b.Add("dispfilert", c.dispfilert, K::Label, g1);
  QWidget* editSource =
      b.Add("EditSource", c.EditSource, K::Button, g1, [&f] { f.EditSourceClick(); });
  auto* source = new QVBoxLayout(g1);
  source->addLayout(Row({edit1, button1}, false));
  source->addLayout(Row({findFrt, oriRt, dispfilert, editSource}, false));
  static_cast<QHBoxLayout*>(source->itemAt(1)->layout())->setStretchFactor(dispfilert, 1);

  // Group "Target File(s)"
  auto* g2 = static_cast<QGroupBox*>(b.Add("GroupBox2", c.GroupBox2, K::Group, content_));
  QWidget* edit2 = b.Add("Edit2", c.Edit2, K::PathEdit, g2);
  QWidget* button2 = b.Add("Button2", c.Button2, K::Button, g2, [&f] { f.Button2Click(); });
  QWidget* edit3 = b.Add("Edit3", c.Edit3, K::PathEdit, g2);
  QWidget* button3 = b.Add("Button3", c.Button3, K::Button, g2, [&f] { f.Button3Click(); });
  QWidget* split = b.Add("Split", c.Split, K::Check, g2, [&f] { f.SplitClick(); });
  QWidget* autoCut = b.Add("Auto", c.Auto, K::Button, g2, [&f] { f.AutoClick(); });
  auto* targets = new QVBoxLayout(g2);
  targets->addLayout(Row({edit2, button2}, false));
  targets->addLayout(Row({split, autoCut}));
  targets->addLayout(Row({edit3, button3}, false));
  targets->addStretch(1);

  // Group "Reference Time ": captions above the fields.
  auto* g3 = static_cast<QGroupBox*>(b.Add("NexTime", c.NexTime, K::Group, content_));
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
  field("Label9", c.Label9, "Sign", c.Sign, nullptr, nullptr);
  ++column;
  b.SetMnemonic(field("Label4", c.Label4, "Hour", c.Hour, "UpDownHour", &c.UpDownHour), 'H');
  separator("Label1", c.Label1);
  b.SetMnemonic(field("Label5", c.Label5, "Min", c.Min, "UpDownMin", &c.UpDownMin), 'M');
  separator("Label2", c.Label2);
  b.SetMnemonic(field("Label7", c.Label7, "Sec", c.Sec, "UpDownSec", &c.UpDownSec), 'c');
  separator("Label3", c.Label3);
  b.SetMnemonic(field("Label6", c.Label6, "mSec", c.mSec, "UpDownmSec", &c.UpDownmSec), '1');
  time->setColumnStretch(column + 1, 1);

  // Group "Frame Rates"
  auto* g6 = static_cast<QGroupBox*>(b.Add("GroupBox5", c.GroupBox5, K::Group, content_));
  QWidget* label10 = b.Add("Label10", c.Label10, K::Label, g6);
  QWidget* framerate = b.Add("framerate", c.framerate, K::Combo, g6);
  QWidget* openavi = b.Add("openavi", c.openavi, K::Button, g6, [&f] { f.openaviClick(); });
  QWidget* label11 = b.Add("Label11", c.Label11, K::Label, g6);
  QWidget* tframerate = b.Add("tframerate", c.tframerate, K::Combo, g6);
  QWidget* coefchk = b.Add("coefchk", c.coefchk, K::Check, g6, [&f] { f.coefchkClick(); });
  QWidget* use = b.Add("use", c.use, K::Combo, g6);
  QWidget* label12 = b.Add("Label12", c.Label12, K::Label, g6);
  QWidget* coefedit = b.Add("coefedit", c.coefedit, K::Edit, g6);
  QWidget* label13 = b.Add("Label13", c.Label13, K::Label, g6);
  QWidget* slrt = b.Add("slrt", c.slrt, K::Label, g6);
  static_cast<QLabel*>(label10)->setBuddy(framerate);
  static_cast<QLabel*>(label11)->setBuddy(tframerate);
  static_cast<QLabel*>(label12)->setBuddy(coefedit);
  static_cast<NarrowEdit*>(coefedit)->digits = 11;
  auto* rates = new QGridLayout(g6);
  rates->addWidget(label10, 0, 0);
  rates->addWidget(framerate, 0, 1);
  rates->addWidget(openavi, 0, 2);
  rates->addWidget(label11, 1, 0);
  rates->addWidget(tframerate, 1, 1);
  rates->addWidget(coefchk, 2, 0);
  rates->addWidget(use, 2, 1, 1, 2);
  auto* last = new QVBoxLayout;
  for (QWidget* w : {label12, coefedit, label13, slrt}) last->addWidget(w);
  last->addStretch(1);
  rates->addLayout(last, 0, 3, 3, 1);
  rates->setColumnStretch(3, 1);

  // Group "Options": one row for each option.
  auto* g5 = static_cast<QGroupBox*>(b.Add("GroupBox4", c.GroupBox4, K::Group, content_));
  auto* options = new QVBoxLayout(g5);
  options->setSpacing(2);
  auto radio = [&](const char* name, Control& control, void (MainWindowLogic::*handler)()) {
    return b.Add(name, control, K::Radio, g5, option(control, handler));
  };
  options->addWidget(radio("SubV", c.SubV, &MainWindowLogic::SubVClick));
  // The two other adjust options share a row, so the window keeps its height.
  options->addLayout(Row({radio("MiniD", c.MiniD, &MainWindowLogic::MiniDClick),
                          radio("SubR", c.SubR, &MainWindowLogic::SubRClick)}));
  QWidget* delexp = radio("delexp", c.delexp, &MainWindowLogic::delexpClick);
  QWidget* label14 = b.Add("Label14", c.Label14, K::Label, g5);
  QWidget* delay = b.Add("delay", c.delay, K::Edit, g5);
  QWidget* label15 = b.Add("Label15", c.Label15, K::Label, g5);
  static_cast<NarrowEdit*>(delay)->digits = 4;
  static_cast<QLabel*>(label14)->setBuddy(delay);
  options->addLayout(Row({delexp, label14, delay, label15}));
  options->addWidget(radio("deaffilter", c.deaffilter, &MainWindowLogic::deaffilterClick));
  options->addWidget(radio("frchng", c.frchng, &MainWindowLogic::frchngClick));
  QWidget* mdp2sv2 = radio("MDP2SV2", c.MDP2SV2, &MainWindowLogic::MDP2SV2Click);
  options->addLayout(Row({mdp2sv2, b.Add("convto", c.convto, K::Combo, g5)}));
  options->addStretch(1);

  // Command buttons
  QWidget* go = b.Add("GO", c.GO, K::Button, content_, [this] { Go(); });
  QWidget* stop = b.Add("Stop", c.Stop, K::Button, content_, [&f] { f.StopClick(); });
  QWidget* exit = b.Add("_Exit", c._Exit, K::Button, content_, [&f] { f._ExitClick(); });
  static_cast<QPushButton*>(go)->setDefault(true);
  auto* commands = new QVBoxLayout;
  commands->addWidget(go);
  commands->addStretch(1);
  commands->addWidget(stop);
  commands->addWidget(exit);

  // Group "Processing"
  auto* g4 = static_cast<QGroupBox*>(b.Add("GroupBox3", c.GroupBox3, K::Group, content_));
  QWidget* pb = b.Add("PB", c.PB, K::Progress, g4);
  QWidget* label8 = b.Add("Label8", c.Label8, K::Label, g4);
  QWidget* cpl = b.Add("cpl", c.cpl, K::Label, g4);
  QWidget* cutFound = b.Add("CutFound", c.CutFound, K::Label, g4);
  auto* processing = new QVBoxLayout(g4);
  processing->addWidget(pb);
  auto* counts = Row({label8, cpl}, false);
  counts->addStretch(1);
  counts->addWidget(cutFound);
  processing->addLayout(counts);

  // The two columns of the window.
  auto* left = new QVBoxLayout;
  left->addWidget(g1);
  left->addWidget(g2, 1);
  left->addWidget(g3);
  auto* middle = new QHBoxLayout;
  middle->addLayout(commands);
  middle->addWidget(g5, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(g6);
  right->addLayout(middle, 1);
  right->addWidget(g4);
  auto* window = new QHBoxLayout(content_);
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
      {stop, 'p'}, {exit, 'x'}, {editSource, 'E'}, {autoCut, 'A'}, {split, 'l'}, {coefchk, 'U'}};
  for (auto [widget, letter] : mnemonics) b.SetMnemonic(widget, letter);
  // The options.
  const std::pair<const char*, char> optionLetters[] = {{"SubV", 'V'},   {"MiniD", 'D'},
                                                        {"SubR", 'j'},
                                                        {"delexp", 'y'}, {"deaffilter", 'b'},
                                                        {"frchng", 'n'}, {"MDP2SV2", 'i'}};
  for (auto [name, letter] : optionLetters) {
    b.SetMnemonic(findChild<QWidget*>(QString::fromLatin1(name)), letter);
  }

  // Names for a screen reader where the caption says too little or there is
  // none.
  const std::pair<const char*, const char*> names[] = {
      {"Edit1", "Source file"},
      {"Button1", "Choose the source file"},
      {"FindFRT", "Detect the first reference time"},
      {"dispfilert", "First reference time of the file"},
      {"EditSource", "Edit the source file"},
      {"Edit2", "Target file"},
      {"Button2", "Choose the target file"},
      {"Edit3", "Second target file"},
      {"Button3", "Choose the second target file"},
      {"Auto", "Place the cut automatically"},
      {"UpDownHour", "Step the hours"},
      {"UpDownMin", "Step the minutes"},
      {"UpDownSec", "Step the seconds"},
      {"UpDownmSec", "Step the hundredths"},
      {"openavi", "Detect the frame rate from a video"},
      {"use", "Use a coefficient or a last reference time"},
      {"slrt", "Detected last reference time"},
      {"convto", "Format to convert to"},
      {"PB", "Progress"},
      {"cpl", "Lines read"},
  };
  for (auto [name, text] : names) {
    if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) {
      w->setAccessibleName(QString::fromLatin1(text));
    }
  }
  // A path dropped on the window lands where the window puts it, not as
  // text inside a box.
  for (QWidget* w : {edit1, edit2, edit3}) w->setAcceptDrops(false);
}

}  // namespace tivoran
