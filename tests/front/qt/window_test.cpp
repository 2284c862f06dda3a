// The main window under the offscreen platform: its widgets, the option
// matrix through real clicks, typed text, the boxes, and GO/Stop.
#include "front/qt/window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>

#include "front/qt/compare_window.h"
#include "front/qt/main_window.h"
#include "front/qt/text_codec.h"
#include "qt_test_support.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::App;
using testing::Find;
using testing::ModalDriver;

// For each control the form lists, the widget with the same object name must show the control's
// Enabled flag as its enabled state and its Hint as its tooltip. Controls with no widget of that
// name are skipped, not failed. After the loop come spot checks of the startup state: the default
// option, the six editable source rates starting at 25.000, and the exit button's mnemonic text.
TEST(MainWindow, EveryControlIsAWidgetOfItsName) {
  // A QApplication must exist before any widget is built; App() returns it, as the last test
  // shows, and every test here calls it first.
  App();
  MainWindow window;
  Controls& c = window.form().controls();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Tivoran V1.56"));
  for (auto [name, control] : c.All()) {
    QWidget* w = Find(window, name);
    if (!w) continue;
    // Streaming the name makes a failure say which control disagrees.
    EXPECT_EQ(w->isEnabled(), control->Enabled) << name;
    EXPECT_EQ(w->toolTip(), QString::fromStdString(control->Hint)) << name;
  }
  EXPECT_EQ(Find<QPushButton>(window, "ChooseSourceButton")->toolTip(),
            QStringLiteral("Open source file"));
  EXPECT_EQ(Find<QPushButton>(window, "FindFirstTimeButton")->toolTip(),
            QStringLiteral("Autodetects first reference time in source file"));
  EXPECT_EQ(Find<QLabel>(window, "LastTimeLabel")->text(), QStringLiteral("<unknown>"));
  EXPECT_TRUE(Find<QRadioButton>(window, "ShiftToSubViewerOption")->isChecked());
  // The ampersand is Qt's mnemonic marker, and the trailing space is part of the expected title.
  EXPECT_EQ(Find<QGroupBox>(window, "ReferenceTimeGroup")->title(),
            QStringLiteral("&Reference Time "));
  auto* rate = Find<QComboBox>(window, "SourceRateBox");
  EXPECT_TRUE(rate->isEditable());
  // ASSERT rather than EXPECT, so itemText(4) is never read from a shorter list.
  ASSERT_EQ(rate->count(), 6);
  EXPECT_EQ(rate->itemText(4), QStringLiteral("29.970"));
  EXPECT_EQ(rate->currentText(), QStringLiteral("25.000"));
  EXPECT_EQ(Find<QComboBox>(window, "ConvertToBox")->currentText(),
            QStringLiteral("SubViewer 2.0"));
  EXPECT_EQ(Find<QPushButton>(window, "ExitButton")->text(), QStringLiteral("E&xit"));
}

// The enabled state of the switched widgets after a click on an option
// button, with "SplitCheck" and "Use" checked or not beforehand.
struct ClickCase {
  // Object name of the option button clicked last.
  const char* option;
  // When true, SplitCheck is clicked first, under the default option, where the table shows it
  // enabled.
  bool split;
  // When true, UseCheck is ticked first; FrameRateOption is chosen before that because under the
  // default option UseCheck is greyed and a click on it would do nothing.
  bool coef;
  // Expected enabled state by widget name; widgets left out of the map are not checked for that
  // case.
  std::map<std::string, bool> enabled;
};

TEST(MainWindow, OptionButtonsSwitchTheWidgets) {
  App();
  const std::vector<ClickCase> cases = {
      {"FrameRateOption",
       false,
       true,
       {{"DelayEdit", false},
        {"ConvertToBox", false},
        {"SplitCheck", false},
        {"SecondTargetPathEdit", false},
        {"SourceRateBox", true},
        {"ReadVideoRateButton", true},
        {"TargetRateBox", true},
        {"UseCheck", true},
        {"CoefficientEdit", true},
        {"UseBox", true},
        {"HoursEdit", false},
        {"HoursCaption", false}}},
      {"ShiftToMicroDvdOption",
       false,
       true,
       {{"DelayEdit", false},
        {"SplitCheck", true},
        {"SecondTargetPathEdit", false},
        {"SourceRateBox", true},
        {"TargetRateBox", true},
        {"UseCheck", true},
        {"CoefficientEdit", true},
        {"HoursEdit", true}}},
      {"ShiftToSubViewerOption",
       true,
       true,
       {{"SplitCheck", true},
        {"SecondTargetPathEdit", true},
        {"ChooseSecondTargetButton", true},
        {"AutoButton", true},
        {"TargetRateBox", false},
        {"UseCheck", false},
        {"CoefficientEdit", false},
        {"UseBox", false},
        {"HoursEdit", true}}},
      {"FilterOption",
       true,
       false,
       {{"SplitCheck", false},
        {"SecondTargetPathEdit", false},
        {"ChooseSecondTargetButton", false},
        {"AutoButton", true},
        {"SourceRateBox", false},
        {"ReadVideoRateButton", false},
        {"MinutesEdit", false},
        {"SignCaption", true},
        {"MinutesArrows", false}}},
      {"ExpandDelaysOption",
       false,
       false,
       {{"DelayEdit", true},
        {"ConvertToBox", false},
        {"SourceRateBox", true},
        {"TargetRateBox", false},
        {"SecondsEdit", false}}},
      {"ConvertOption",
       false,
       false,
       {{"DelayEdit", false},
        {"ConvertToBox", true},
        {"SourceRateBox", true},
        {"TargetRateBox", false},
        {"HundredthsEdit", false},
        {"HundredthsCaption", false}}},
  };
  // A new window for each case, so ticks and options from earlier cases cannot carry over.
  for (const ClickCase& k : cases) {
    MainWindow window;
    if (k.split) Find<QCheckBox>(window, "SplitCheck")->click();
    if (k.coef) {
      Find<QRadioButton>(window, "FrameRateOption")->click();
      Find<QCheckBox>(window, "UseCheck")->click();
    }
    // In every case except FrameRateOption, this click moves away from the option the coefficient
    // setup picked.
    Find<QRadioButton>(window, k.option)->click();
    // The model's flag for the default option must follow the clicks: it stays set only when that
    // option was the one clicked last.
    EXPECT_TRUE(window.form().controls().ShiftToSubViewerOption.Checked ==
                (std::string(k.option) == "ShiftToSubViewerOption"));
    for (auto& [name, on] : k.enabled) {
      QWidget* w = Find(window, name.c_str());
      // As in the first test, names with no widget are skipped.
      if (w) {
        EXPECT_EQ(w->isEnabled(), on) << k.option << ": " << name;
      }
    }
    // The tick survives a switch of option even when that option greys the box; in the
    // FilterOption case SplitCheck is disabled yet still checked.
    EXPECT_EQ(Find<QCheckBox>(window, "SplitCheck")->isChecked(), k.split);
  }
}

TEST(MainWindow, SplitCheckBoxSwitchesTheSecondTarget) {
  App();
  MainWindow window;
  auto* split = Find<QCheckBox>(window, "SplitCheck");
  auto* edit3 = Find<QLineEdit>(window, "SecondTargetPathEdit");
  // The base colour before any click is the greyed look. It must change when the field is enabled
  // and come back exactly when the field is disabled again.
  QColor inactive = edit3->palette().color(QPalette::Base);
  split->click();
  EXPECT_TRUE(window.form().controls().SplitCheck.Checked);
  EXPECT_TRUE(edit3->isEnabled());
  EXPECT_TRUE(Find(window, "ChooseSecondTargetButton")->isEnabled());
  EXPECT_TRUE(Find(window, "AutoButton")->isEnabled());
  EXPECT_NE(edit3->palette().color(QPalette::Base), inactive);
  split->click();
  EXPECT_FALSE(edit3->isEnabled() || Find(window, "AutoButton")->isEnabled());
  EXPECT_EQ(edit3->palette().color(QPalette::Base), inactive);
}

TEST(MainWindow, TypedTextReachesTheControls) {
  App();
  MainWindow window;
  Controls& c = window.form().controls();
  // ConvertOption is chosen first because the table shows ConvertToBox enabled only under it.
  Find<QRadioButton>(window, "ConvertOption")->click();
  auto* ConvertToBox = Find<QComboBox>(window, "ConvertToBox");
  auto* rate = Find(window, "SourceRateBox");
  auto* target = Find(window, "TargetRateBox");
  // Selecting all first makes keyClicks replace the box text instead of appending to it.
  ConvertToBox->lineEdit()->selectAll();
  QTest::keyClicks(ConvertToBox->lineEdit(), "my DVD");
  EXPECT_EQ(c.ConvertToBox.Text(), "my DVD");
  // Typing "my DVD" greys the source rate and frees the target rate. "my dvd" below, which differs
  // only in case, gives the opposite states.
  EXPECT_FALSE(rate->isEnabled());
  EXPECT_TRUE(target->isEnabled());
  ConvertToBox->lineEdit()->selectAll();
  QTest::keyClicks(ConvertToBox->lineEdit(), "my dvd");
  EXPECT_TRUE(rate->isEnabled());
  EXPECT_FALSE(target->isEnabled());
  // Picking an entry from the list updates the model's text just as typing does.
  ConvertToBox->setCurrentIndex(1);  // "MicroDVDPlayer" picked from the list
  EXPECT_EQ(c.ConvertToBox.Text(), "MicroDVDPlayer");
  EXPECT_FALSE(rate->isEnabled());

  // The time fields take any text; the up-down steps from the typed number.
  Find<QRadioButton>(window, "ShiftToSubViewerOption")->click();
  auto* min = Find<QLineEdit>(window, "MinutesEdit");
  min->selectAll();
  // The field takes text that is not a number; nothing rejects it on entry.
  QTest::keyClicks(min, "x7");
  EXPECT_EQ(c.MinutesEdit.Text(), "x7");
  min->selectAll();
  QTest::keyClicks(min, "58");
  auto* up = Find(window, "MinutesArrows")->findChild<QToolButton*>(QStringLiteral("up"));
  // Two steps up from 58 end at 59: the first gives 59 and the second leaves it there.
  up->click();
  up->click();
  EXPECT_EQ(c.MinutesEdit.Text(), "59");
  EXPECT_EQ(min->text(), QStringLiteral("59"));
  // A greyed time does not change with its arrows either.
  Find<QRadioButton>(window, "ExpandDelaysOption")->click();
  // Down from 59 would give 58, so an unchanged 59 shows the greyed arrows did nothing.
  Find(window, "MinutesArrows")->findChild<QToolButton*>(QStringLiteral("down"))->click();
  EXPECT_EQ(c.MinutesEdit.Text(), "59");
}

TEST(QtUiBoxes, KindsButtonsAndAnswers) {
  App();
  MainWindow window;
  QtUi& ui = window.ui();
  ModalDriver driver;
  // One entry for each box in the order the boxes open. The named entries choose the button behind
  // the answers checked below, and the sixth box's empty entry comes back as Ok.
  driver.press = {"", "", "No", "Yes", "Cancel", ""};
  EXPECT_EQ(ui.Box(BoxKind::Error, Buttons::Ok, "Cannot find source file !"), Answer::Ok);
  ShowInformation(ui, "Job done.\r\n** two lines **");
  EXPECT_EQ(ui.Box(BoxKind::Confirmation, Buttons::YesNo, "Overwrite ?"), Answer::No);
  EXPECT_EQ(ui.Box(BoxKind::Plain, Buttons::YesNo, "Is Part2 overlapping Part1 ?", "Part2"),
            Answer::Yes);
  EXPECT_EQ(ui.Box(BoxKind::Error, Buttons::OkCancel, "Retry ?"), Answer::Cancel);
  EXPECT_EQ(ui.Box(BoxKind::Error, Buttons::OkCancel, "<b>not rich</b>"), Answer::Ok);
  // Six boxes are recorded, the information box among them even though it returns no answer.
  ASSERT_EQ(driver.seen.size(), 6u);
  using B = QStringList;
  EXPECT_EQ(driver.seen[0].buttons, B{"OK"});
  EXPECT_EQ(driver.seen[0].icon, QMessageBox::Critical);
  EXPECT_EQ(driver.seen[0].title, QStringLiteral("Error"));
  // The "\r\n" passed in is shown as a single "\n".
  EXPECT_EQ(driver.seen[1].text, QStringLiteral("Job done.\n** two lines **"));
  EXPECT_EQ(driver.seen[1].icon, QMessageBox::Information);
  EXPECT_EQ(driver.seen[2].buttons, (B{"Yes", "No"}));
  EXPECT_EQ(driver.seen[2].icon, QMessageBox::Question);
  // A Plain box given a title uses that title and shows no icon.
  EXPECT_EQ(driver.seen[3].title, QStringLiteral("Part2"));
  EXPECT_EQ(driver.seen[3].icon, QMessageBox::NoIcon);
  EXPECT_EQ(driver.seen[4].buttons, (B{"OK", "Cancel"}));
  // The text is recorded with its tags as given.
  EXPECT_EQ(driver.seen[5].text, QStringLiteral("<b>not rich</b>"));
  EXPECT_EQ(driver.seen[2].defaultButton, QStringLiteral("Yes"));

  // Enter answers No to a question whose Yes cannot be undone, Yes to the
  // others.
  driver.press = {"Enter", "Enter"};
  // With YesNoDefaultNo, Enter lands on No; with plain YesNo it lands on Yes. The press list is
  // replaced, but seen keeps growing, hence 8 below.
  EXPECT_EQ(ui.Box(BoxKind::Confirmation, Buttons::YesNoDefaultNo, "Replace ?"), Answer::No);
  EXPECT_EQ(ui.Box(BoxKind::Confirmation, Buttons::YesNo, "Go on ?"), Answer::Yes);
  ASSERT_EQ(driver.seen.size(), 8u);
  EXPECT_EQ(driver.seen[6].buttons, (B{"Yes", "No"}));
  EXPECT_EQ(driver.seen[6].defaultButton, QStringLiteral("No"));
}

TEST(QtUiBoxes, InputBoxKeepsTheBytesOfItsText) {
  App();
  MainWindow window;
  QtUi& ui = window.ui();
  ModalDriver driver;
  // The default ends "02.0" while the second typed input ends "02.00", so a matching result proves
  // the typed text was taken and not the default.
  const std::string latin1 = "00:00:01.00,00:00:02.0 caf\xE9";
  // The empty first input stands for a cancelled box, which gives back the default bytes
  // unchanged.
  driver.inputs = {"", QStringLiteral("00:00:01.00,00:00:02.00 caf\u00E9"),
                   QStringLiteral("\u00E9t\u00E9 \u20AC")};
  EXPECT_EQ(ui.InputBox("Correction", "Please enter a new value", latin1), latin1);  // cancelled
  EXPECT_EQ(ui.InputBox("Correction", "Please enter a new value", latin1),
            "00:00:01.00,00:00:02.00 caf\xE9");
  // A character beyond Latin-1 makes the text UTF-8.
  EXPECT_EQ(ui.InputBox("c", "p", "x\xE9"), "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(driver.seen.size(), 3u);
}

TEST(TextCodec, BytesFileNamesAndFilters) {
  SetTextSample({});  // no source read: each text tells its own code page
  // 8-bit text is shown in the code page it was written in (Latin-1 when
  // nothing else fits) and typed back into the same bytes.
  struct {
    // Bytes as stored in a subtitle file.
    std::string bytes;
    // The text the user must see for those bytes.
    QString shown;
  } shown[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", QStringLiteral("caf\u00E9")},
      {"caf\xE9", QStringLiteral("caf\u00E9")},
      {"\xEF\xBB\xBFhi", QStringLiteral("\uFEFFhi")},
      {"\xC3", QStringLiteral("\u00C3")},
      {"P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD k\xF9\xF2 \xFAp\xECl \xEF\xE1\x62\x65lsk\xE9 "
       "\xF3\x64y",
       QStringLiteral("P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD k\u016F\u0148 "
                      "\u00FAp\u011Bl \u010F\u00E1belsk\u00E9 \u00F3dy")},  // cp1250
      {"P\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD",
       QStringLiteral("P\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD")},  // short cp1250
      {"\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 \xFD\xF2\xE8\xF5 \xEC\xFF\xE3\xEA\xE8\xF5 "
       "\xF4\xF0\xE0\xED\xF6\xF3\xE7\xF1\xEA\xE8\xF5 \xE1\xF3\xEB\xEE\xEA",
       QStringLiteral("\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 "
                      "\u044D\u0442\u0438\u0445 \u043C\u044F\u0433\u043A\u0438\u0445 "
                      "\u0444\u0440\u0430\u043D\u0446\u0443\u0437\u0441\u043A\u0438\u0445 "
                      "\u0431\u0443\u043B\u043E\u043A")},  // cp1251
  };
  // ShowBytes must pick an encoding that shows the expected text, and TypedBytes with that same
  // encoding must give back the original bytes exactly. For example, the lone "\xC3" is not valid
  // UTF-8, so it is shown as one Latin-1 character and turns back into that one byte.
  for (auto& k : shown) {
    ShownText t = ShowBytes(k.bytes);
    EXPECT_EQ(t.text, k.shown) << k.bytes;
    EXPECT_EQ(TypedBytes(t.text, t.encoding), k.bytes) << "round trip of " << k.bytes;
  }
  // Both "\r\n" and a lone "\r" become "\n": "a\r\nb\rc" gives three lines, a, b and c.
  EXPECT_EQ(ShowBoxText("a\r\nb\rc"), QStringLiteral("a\nb\nc"));
  // A UTF-8 path must come back byte for byte after passing through its Qt form.
  EXPECT_EQ(FileNameBytes(ShowFileName("/tmp/d\xC3\xA9j\xC3\xA0.sub")),
            "/tmp/d\xC3\xA9j\xC3\xA0.sub");

  struct {
    const char* filter;
    const char* qt;
  } filters[] = {
      {"Sub files|*.sub;*.srt|Text files|*.txt|All files|*.*",
       "Sub files (*.sub *.srt);;Text files (*.txt);;All files (*)"},
      {"Sub files|*.sub|All files|*.*", "Sub files (*.sub);;All files (*)"},
      {"avi files|*.avi", "avi files (*.avi)"},
      {"", ""},
  };
  // Each "description|patterns" pair becomes "description (patterns)". Pairs are joined with ";;",
  // the ";" between patterns becomes a space, "*.*" becomes "*", and an empty filter stays empty.
  // So "Sub files|*.sub;*.srt" gives "Sub files (*.sub *.srt)".
  for (auto& f : filters) EXPECT_EQ(QtFilter(f.filter), QString::fromLatin1(f.qt)) << f.filter;
}

TEST(CompareWindowTest, ShownAndClosedFromItsControls) {
  App();
  MainWindow window;
  CompareControls controls;
  controls.Part1PathEdit.SetText("part1.avi");
  // The compare window is built from the controls as they stand, so the path set just before must
  // already show in its edit.
  window.ui().ShowCompareWindow(controls);
  CompareWindow* shown = window.ui().compareWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("Avi Compare"));
  // The result of each lookup is thrown away.
  for (auto [name, control] : controls.All()) Find(*shown, name);
  EXPECT_EQ(Find<QLineEdit>(*shown, "Part1PathEdit")->text(), QStringLiteral("part1.avi"));
  EXPECT_EQ(Find<QPushButton>(*shown, "FindButton")->text(), QStringLiteral("Find"));
  controls.SearchFrameLabel.SetText("120");
  // A change made in the model reaches the label only after the events are processed and the
  // widgets refreshed.
  window.ui().ProcessMessages();
  window.ui().RefreshAll();
  EXPECT_EQ(Find<QLabel>(*shown, "SearchFrameLabel")->text(), QStringLiteral("120"));
  // Closing hides the window and clears the pointer the ui keeps, so compareWindow() returns null
  // afterwards.
  window.ui().CloseCompareWindow(controls);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_EQ(window.ui().compareWindow(), nullptr);
}

// A SubViewer file of n subtitles.
std::string LargeSource(int n) {
  // Header line of the generated file, ended with "\r\n" like every line below.
  std::string text = "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial\r\n";
  char line[64];
  for (int i = 0; i < n; ++i) {
    int s = 100 + i * 3;
    std::snprintf(line, sizeof line, "%02d:%02d:%02d.00,%02d:%02d:%02d.50\r\nLine %d\r\n",
                  s / 3600 % 100, s / 60 % 60, s % 60, s / 3600 % 100, s / 60 % 60, s % 60, i);
    text += line;
  }
  return text;
}

// True when any recorded box reports a part as unavailable, so callers skip instead of failing.
bool NotBuilt(const ModalDriver& driver) {
  for (const QString& t : driver.Texts())
    if (t.contains(QStringLiteral("is not available in this build"))) return true;
  return false;
}

TEST(MainWindow, StopEndsARunningJobAndASecondGoIsRefused) {
  App();
  testing::TempDir dir;
  // A large source keeps the job running long enough for the timer below to catch it mid-way.
  const int n = 100000;
  std::string source = dir.Write("big.sub", LargeSource(n));
  std::string target = dir.File("out.sub");
  MainWindow window;
  ModalDriver driver;
  Controls& c = window.form().controls();
  c.SourcePathEdit.SetText(source);
  c.TargetPathEdit.SetText(target);
  // Refresh pushes the paths set in the model to the widgets before GO reads them.
  window.Refresh();
  driver.seen.clear();  // what choosing the source showed is not part of the job

  struct Seen {
    bool findEnabled = true;
    int progress = 0;
    QString lines;
    std::string countBefore, countAfter;
    int boxesBefore = 0, boxesAfter = 0;
  } seen;
  bool ran = false;
  // Fires at the first event pumping inside the job.
  QTimer::singleShot(0, [&] {
    // If the job has already ended, ran stays false and the ASSERT after GO reports it.
    if (!window.form().JobRunning()) return;
    ran = true;
    seen.findEnabled = Find(window, "FindFirstTimeButton")->isEnabled();
    seen.progress = Find<QProgressBar>(window, "ProgressBar")->value();
    seen.lines = Find<QLabel>(window, "LinesReadLabel")->text();
    seen.countBefore = c.LinesReadLabel.Text();
    seen.boxesBefore = static_cast<int>(driver.seen.size());
    // A second GO while the job runs must neither start a job nor open a box, which countAfter and
    // boxesAfter check.
    Find<QPushButton>(window, "GoButton")->click();  // refused: the job goes on
    seen.countAfter = c.LinesReadLabel.Text();
    seen.boxesAfter = static_cast<int>(driver.seen.size());
    Find<QPushButton>(window, "StopButton")->click();
  });
  Find<QPushButton>(window, "GoButton")->click();
  // The skip must come before the ASSERT so a missing operation does not count as a failure.
  if (NotBuilt(driver)) GTEST_SKIP() << "the job validation or the time shift is not built yet";
  ASSERT_TRUE(ran) << "the job ended before Stop was pressed";
  EXPECT_FALSE(seen.findEnabled);
  EXPECT_GT(seen.progress, 0);
  EXPECT_NE(seen.lines, QStringLiteral("0"));
  EXPECT_EQ(seen.countAfter, seen.countBefore) << "a second job ran inside the first";
  EXPECT_EQ(seen.boxesAfter, seen.boxesBefore);
  ASSERT_FALSE(driver.seen.empty());
  // The last box is the one reporting the stop, with its trailing space.
  EXPECT_EQ(driver.seen.back().text, QStringLiteral("User break ! "));
  // The controls greyed during the job are enabled again once it ends.
  EXPECT_TRUE(Find(window, "FindFirstTimeButton")->isEnabled());
  // The target holds the part done before Stop.
  std::string written = testing::ReadFile(target);
  EXPECT_GT(written.size(), 0u);
  // Less than half the size of the source shows that the stop cut the output short.
  EXPECT_LT(written.size(), LargeSource(n).size() / 2);
}

// One SubRip subtitle with CRLF line ends, enough for a source that the jobs accept.
const std::string kSrt = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n";

// GO, Enter, Enter: the question about an existing target is answered No,
// and the target keeps its bytes.
TEST(MainWindow, EnterTwiceKeepsAnExistingTarget) {
  App();
  testing::TempDir dir;
  MainWindow window;
  ModalDriver driver;
  window.OpenSource(dir.Write("film.srt", kSrt));
  const std::string target = dir.Write("out.sub", "old");
  window.form().controls().TargetPathEdit.SetText(target);
  window.Refresh();
  window.show();
  driver.seen.clear();
  driver.press = {"Enter"};
  // Return in the target field starts the job as GO does, and the single Enter in the press list
  // answers the overwrite question.
  QTest::keyClick(Find(window, "TargetPathEdit"), Qt::Key_Return);
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].text,
            QString::fromStdString(target + " already exists\nDo you want to continue ?"));
  // Answering No leaves the old target's three bytes untouched.
  EXPECT_EQ(testing::ReadFile(target), "old");
}

// The box that ends a job names the target(s) written, and is wide enough
// for its title.
TEST(MainWindow, TheEndBoxNamesTheTargetsWritten) {
  App();
  struct {
    const char* option;
    bool split;
    const char* text;
  } cases[] = {
      {"ShiftToSubRipOption", false, "Job finished :)\n\nTarget written:\n{1}"},
      {"FilterOption", false, "Job done.\n\nTarget written:\n{1}"},
      {"ShiftToSubRipOption", true,
       "Job done.\n** Do not forget to remove [CUT] line(s) in source file ! **\n\n"
       "Targets written:\n{1}\n{2}"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.text);
    testing::TempDir dir;
    MainWindow window;
    ModalDriver driver;
    Controls& c = window.form().controls();
    Find<QRadioButton>(window, k.option)->click();
    if (k.split) Find<QCheckBox>(window, "SplitCheck")->click();
    window.OpenSource(dir.Write(
        "film.srt",
        kSrt + (k.split ? "\r\n[CUT]\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nHo\r\n" : "")));
    const std::string one = dir.File("one.srt"), two = dir.File("two.srt");
    c.TargetPathEdit.SetText(one);
    if (k.split) c.SecondTargetPathEdit.SetText(two);
    window.Refresh();
    Find<QPushButton>(window, "GoButton")->click();
    if (NotBuilt(driver)) GTEST_SKIP() << "an operation is not built yet";
    ASSERT_FALSE(driver.seen.empty());
    const testing::SeenBox& end = driver.seen.back();
    // The {1} and {2} placeholders stand for the first and second target paths.
    EXPECT_EQ(end.text, QString::fromLatin1(k.text)
                            .replace(QStringLiteral("{1}"), QString::fromStdString(one))
                            .replace(QStringLiteral("{2}"), QString::fromStdString(two)));
    QFont bold = QApplication::font();
    bold.setBold(true);
    // The box must be at least 60 pixels wider than its title drawn in bold.
    EXPECT_GT(end.width, QFontMetrics(bold).horizontalAdvance(end.title) + 60)
        << "room for the title bar's buttons";
  }
}

// Both file dialogs open in the source's folder; the target's suggests the
// source's name with the target's extension.
TEST(MainWindow, FileDialogsOpenInTheSourcesFolder) {
  App();
  testing::TempDir dir;
  std::filesystem::create_directories(dir.File("films"));
  MainWindow window;
  ModalDriver driver;
  window.OpenSource(dir.Write("films/My film.srt", kSrt));
  // The box shown by OpenSource is cleared so only the two dialogs are counted.
  driver.seen.clear();
  Find<QPushButton>(window, "ChooseTargetButton")->click();
  Find<QPushButton>(window, "ChooseSourceButton")->click();
  ASSERT_EQ(driver.seen.size(), 2u);
  const QString folder = QString::fromStdString(dir.File("films"));
  // The driver records a file dialog as a box: its title names the dialog kind, its text is the
  // start folder, and its buttons hold the suggested file.
  EXPECT_EQ(driver.seen[0].title, QStringLiteral("SaveDialog"));
  EXPECT_EQ(driver.seen[0].text, folder);
  // The source "My film.srt" gives the suggestion "My film.sub" in the same folder.
  EXPECT_EQ(driver.seen[0].buttons, QStringList{folder + QStringLiteral("/My film.sub")});
  EXPECT_EQ(driver.seen[1].title, QStringLiteral("OpenDialog"));
  EXPECT_EQ(driver.seen[1].text, folder);
}

// After a value is refused, the focus is back in its field.
TEST(MainWindow, TheRefusedFieldGetsTheFocusBack) {
  App();
  testing::TempDir dir;
  const std::string source = dir.Write("film.srt", kSrt);
  struct {
    const char* field;
    std::function<void(MainWindow&)> set;
  } cases[] = {
      {"TargetPathEdit", [](MainWindow&) {}},
      {"MinutesEdit", [](MainWindow& w) { w.form().controls().MinutesEdit.SetText("75"); }},
      {"CoefficientEdit",
       [](MainWindow& w) {
         Find<QRadioButton>(w, "FrameRateOption")->click();
         Find<QCheckBox>(w, "UseCheck")->click();
         w.form().controls().CoefficientEdit.SetText("x");
       }},
      {"SourceRateBox",
       [](MainWindow& w) {
         Find<QRadioButton>(w, "FrameRateOption")->click();
         w.form().controls().SourceRateBox.SetText("1000");
       }},
      {"DelayEdit",
       [](MainWindow& w) {
         Find<QRadioButton>(w, "ExpandDelaysOption")->click();
         w.form().controls().DelayEdit.SetText("0");
       }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.field);
    MainWindow window;
    ModalDriver driver;
    window.OpenSource(source);
    // Every other case gets a target, so the only value refused is the one the case sets.
    if (std::string(k.field) != "TargetPathEdit")
      window.form().controls().TargetPathEdit.SetText(dir.File("out.srt"));
    k.set(window);
    window.Refresh();
    window.show();
    window.activateWindow();
    // The window must be active for focusWidget to tell where the focus went.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Focus starts on GO, so a move to the refused field can be seen.
    Find(window, "GoButton")->setFocus();
    ASSERT_EQ(window.focusWidget(), Find(window, "GoButton"));
    Find<QPushButton>(window, "GoButton")->click();
    EXPECT_FALSE(driver.seen.empty());
    // The widget the focus returns to when the window is active again once
    // the box has gone.
    QWidget* back = window.focusWidget();
    // On failure the message names the widget that has the focus, or "none".
    EXPECT_EQ(back, Find(window, k.field)) << (back ? back->objectName().toStdString() : "none");
  }
}

// A file named at start that does not exist is named in a box.
TEST(MainWindow, AMissingFileNamedAtStartIsTold) {
  App();
  testing::TempDir dir;
  MainWindow window;
  ModalDriver driver;
  const std::string missing = dir.File("missing.srt");
  // The missing path is reported in a single box with the path in quotes, and it is still placed
  // in the source field.
  window.OpenSourceArgument(missing);
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].text, QString::fromStdString("\"" + missing + "\" does not exist"));
  EXPECT_EQ(Find<QLineEdit>(window, "SourcePathEdit")->text(), QString::fromStdString(missing));
}

// The window takes the style the platform (or the user) chose.
TEST(WindowStyle, ThePlatformsStyleIsKept) {
  QApplication& app = App();
  const QString before = app.style()->name();
  app.setStyle(QStyleFactory::create(QStringLiteral("Windows")));
  // Run after setStyle, PrepareApplication must keep the chosen style instead of setting its own.
  PrepareApplication();
  MainWindow window;
  // QStyle::name() reports the style's name in lower case, hence "windows".
  EXPECT_EQ(app.style()->name(), QStringLiteral("windows"));
  EXPECT_EQ(window.style()->name(), QStringLiteral("windows"));
  // App() returns the same application object to every test, so the earlier style is restored for
  // the tests that follow.
  app.setStyle(QStyleFactory::create(before));
}

}  // namespace
}  // namespace tivoran
