// The main window as a desktop meets it: every caption fits at each font
// size (and, run with QT_SCALE_FACTOR, at each scale), the keyboard, files
// dropped on it, 8-bit text in boxes, and the Avi Compare window's pause.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QUrl>
#include <filesystem>
#include <set>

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

// The width a widget needs for its caption and the width it got.
struct Cut {
  QString name;
  int needed;
  int got;
};

std::vector<Cut> CutCaptions(QWidget& window) {
  std::vector<Cut> cut;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    int needed = 0;
    if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) {
      needed = w->sizeHint().width();
    } else if (qobject_cast<QGroupBox*>(w)) {
      needed = w->minimumSizeHint().width();  // holds the title
    } else {
      continue;
    }
    if (w->isVisible() && needed > w->width()) cut.push_back({w->objectName(), needed, w->width()});
  }
  return cut;
}

// The languages the window is drawn in; German captions are the longest.
constexpr const char* kLocales[] = {"C", "de_DE.UTF-8"};

// The window follows the desktop's style: it must fit in every style.
TEST(WindowFit, EveryCaptionFitsAtEveryFontSize) {
  QApplication& app = App();
  const QString originalStyle = app.style()->name();
  const QFont original = QApplication::font();
  const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
  const bool unscaled = scale.isEmpty() || scale == "1";
  for (const char* locale : kLocales)
    for (const QString& style : QStyleFactory::keys())
      for (int points = 8; points <= 14; ++points) {
        testing::ScopedLocale language(locale);
        app.setStyle(QStyleFactory::create(style));
        SCOPED_TRACE(QStringLiteral("LANG=%1, %2, %3 pt, scale %4")
                         .arg(QString::fromLatin1(locale), style)
                         .arg(points)
                         .arg(scale)
                         .toStdString());
        QFont font = original;
        font.setPointSize(points);
        QApplication::setFont(font);
        MainWindow window;
        // Texts that grow while the program runs.
        Controls& c = window.form().controls();
        c.LinesReadLabel.SetText("1234567");
        c.LinesCaption.SetText("Decoding sound :");
        c.LastTimeLabel.SetText("01:23:45.67");
        c.FirstTimeLabel.SetText("01:23:45.67");
        c.CutFoundLabel.Enabled = true;
        window.Refresh();
        window.show();
        // The texts set after the window was built reach the scroll area's
        // content only in a later round of events.
        for (int round = 0; round < 3; ++round) QApplication::processEvents();
        for (const Cut& k : CutCaptions(window)) {
          ADD_FAILURE() << k.name.toStdString() << " needs " << k.needed << " px, got " << k.got;
        }
        // The Synchronize group, shown in the reference time's place, with
        // the texts it shows while a job runs.
        c.SelectOption(c.SynchronizeOption);
        window.form().SynchronizeClicked();
        c.PointTimesLabel.SetText("#1 now 1:23:45.678");
        window.Refresh();
        for (int round = 0; round < 3; ++round) QApplication::processEvents();
        EXPECT_TRUE(Find(window, "SoundSyncButton")->isVisible());
        EXPECT_FALSE(Find(window, "HoursEdit")->isVisible());
        for (const Cut& k : CutCaptions(window)) {
          ADD_FAILURE() << "Synchronize: " << k.name.toStdString() << " needs " << k.needed
                        << " px, got " << k.got;
        }
        // The Avi Compare window with its longest texts.
        CompareControls compare;
        compare.SearchFrameLabel.SetText("1234567");
        compare.OutcomeLabel.SetText("NOT FOUND !");
        window.ui().ShowCompareWindow(compare);
        for (const Cut& k : CutCaptions(*window.ui().compareWindow())) {
          ADD_FAILURE() << "Avi Compare: " << k.name.toStdString() << " needs " << k.needed
                        << " px, got " << k.got;
        }
        window.ui().CloseCompareWindow(compare);
        if (unscaled) {
          // All the controls show without scrolling on a 1024x600 screen, with
          // room left for a title bar.
          EXPECT_LE(window.sizeHint().width(), 1024);
          EXPECT_LE(window.sizeHint().height(), 600 - 40);
        }
      }
  QApplication::setFont(original);
  app.setStyle(QStyleFactory::create(originalStyle));
}

// On a small screen at a large scale every control can still be reached.
// The screen is a 1366x768 one with a 48-pixel panel and a 32-pixel title
// bar, in the logical pixels of the scale this runs at (683x344 at 2): the
// window must take that size (its minimum size is no larger), and each
// control must come fully into view when scrolled to.
TEST(WindowFit, ASmallScreenAtTheScaleReachesEveryControl) {
  App();
  const double scale = qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")
                           ? 1.0
                           : qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
  const QSize room(static_cast<int>(1366 / scale), static_cast<int>((768 - 48 - 32) / scale));
  for (const char* locale : kLocales) {
    testing::ScopedLocale language(locale);
    SCOPED_TRACE(QStringLiteral("LANG=%1, scale %2")
                     .arg(QString::fromLatin1(locale))
                     .arg(scale)
                     .toStdString());
    MainWindow window;
    window.form().controls().SplitCheck.Checked = true;
    window.form().SplitClicked();
    window.Refresh();
    // It opens no larger than the screen it opens on.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_LE(window.width(), area.width());
    EXPECT_LE(window.height(), area.height());
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
    EXPECT_LE(minimum.width(), room.width());
    EXPECT_LE(minimum.height(), room.height());
    window.resize(room);
    window.show();
    QApplication::processEvents();
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
    auto* scroll = Find<QScrollArea>(window, "scroll");
    ASSERT_NE(scroll, nullptr);
    // Once as the window opens, once with the Synchronize group in the
    // reference time's place.
    for (bool sync : {false, true}) {
      if (sync) {
        Controls& c = window.form().controls();
        c.SelectOption(c.SynchronizeOption);
        window.form().SynchronizeClicked();
        window.Refresh();
        QApplication::processEvents();
      }
      for (auto [name, control] : window.form().controls().All()) {
        auto* w = window.findChild<QWidget*>(QString::fromLatin1(name));
        if (!w || !w->isVisible() || qobject_cast<QGroupBox*>(w)) continue;
        // Scrolled as far as it takes to show the whole widget (the scroll
        // area's own call shows only an edit box's cursor).
        const QRect place(w->mapTo(scroll->widget(), QPoint()), w->size());
        auto bring = [](QScrollBar* bar, int start, int size, int room) {
          if (start < bar->value()) bar->setValue(start);
          if (start + size > bar->value() + room) bar->setValue(start + size - room);
        };
        bring(scroll->horizontalScrollBar(), place.x(), place.width(), scroll->viewport()->width());
        bring(scroll->verticalScrollBar(), place.y(), place.height(), scroll->viewport()->height());
        QApplication::processEvents();
        const QRect shown(w->mapTo(scroll->viewport(), QPoint()), w->size());
        EXPECT_TRUE(scroll->viewport()->rect().contains(shown))
            << name << " at " << shown.x() << "," << shown.y() << " " << shown.width() << "x"
            << shown.height() << " in " << scroll->viewport()->width() << "x"
            << scroll->viewport()->height();
      }
    }
  }
}

TEST(WindowKeyboard, TabFollowsTheWorkAndEnterPressesGo) {
  App();
  MainWindow window;
  Controls& c = window.form().controls();
  // Every switchable control on, so that Tab reaches it.
  c.SplitCheck.Checked = true;
  window.form().SplitClicked();
  for (auto [name, control] : c.All()) control->Enabled = true;
  window.Refresh();
  window.show();

  const QStringList order = {"SourcePathEdit",
                             "ChooseSourceButton",
                             "FindFirstTimeButton",
                             "EditSourceButton",
                             "TargetPathEdit",
                             "ChooseTargetButton",
                             "SecondTargetPathEdit",
                             "ChooseSecondTargetButton",
                             "SplitCheck",
                             "AutoButton",
                             "SignBox",
                             "HoursEdit",
                             "MinutesEdit",
                             "SecondsEdit",
                             "HundredthsEdit",
                             "SourceRateBox",
                             "ReadVideoRateButton",
                             "TargetRateBox",
                             "UseCheck",
                             "UseBox",
                             "CoefficientEdit",
                             "ShiftToSubViewerOption",
                             "DelayEdit",
                             "ConvertToBox",
                             "GoButton",
                             "StopButton",
                             "ExitButton"};
  QStringList seen;
  QWidget* start = Find(window, "SourcePathEdit");
  QWidget* w = start;
  do {
    // A combo box's edit field stands for the combo box.
    QString name = w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget()->objectName()
                                                                  : w->objectName();
    if (order.contains(name) && (seen.isEmpty() || seen.last() != name)) seen << name;
    w = w->nextInFocusChain();
  } while (w != start);
  EXPECT_EQ(seen, order);

  // A screen reader has a name for every control that takes the focus.
  for (QWidget* child : window.findChildren<QWidget*>()) {
    if (child->focusPolicy() == Qt::NoFocus || child->objectName().isEmpty()) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << child->objectName().toStdString();
  }
  // No two captions share a mnemonic letter.
  std::set<QChar> letters;
  for (const auto& [letter, text] : testing::Mnemonics(window)) {
    EXPECT_TRUE(letters.insert(letter).second) << "mnemonic " << text.toStdString();
  }

  auto* go = Find<QPushButton>(window, "GoButton");
  EXPECT_TRUE(go->isDefault());
  ModalDriver driver;
  // Enter on another button presses that one; elsewhere it presses GO.
  QTest::keyClick(Find(window, "StopButton"), Qt::Key_Return);
  EXPECT_TRUE(driver.seen.empty());
  QTest::keyClick(Find(window, "TargetPathEdit"), Qt::Key_Return);
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(driver.seen[0].text, QStringLiteral("Please choose source and target files !"));
}

TEST(WindowDrop, AFileDroppedOnATargetBoxIsThatTargetElseTheSource) {
  App();
  testing::TempDir dir;
  const std::string file = dir.Write("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n");
  struct {
    const char* on;
    bool split;
    const char* control;  // the control that takes the file; nullptr: refused
  } cases[] = {
      {"TargetPathEdit", false, "TargetPathEdit"},
      {"ChooseTargetButton", false, "TargetPathEdit"},
      {"SecondTargetPathEdit", true, "SecondTargetPathEdit"},
      {"SecondTargetPathEdit", false, nullptr},
      {"GoButton", false, "SourcePathEdit"},
      {"SourcePathEdit", false, "SourcePathEdit"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.on);
    MainWindow window;
    ModalDriver driver;
    Controls& c = window.form().controls();
    if (k.split) Find<QAbstractButton>(window, "SplitCheck")->click();
    window.show();
    QWidget* on = Find(window, k.on);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(file))});
    const QPointF at(on->mapTo(&window, on->rect().center()));
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    EXPECT_EQ(drop.isAccepted(), k.control != nullptr);
    const std::pair<const char*, Control*> boxes[] = {
        {"SourcePathEdit", &c.SourcePathEdit},
        {"TargetPathEdit", &c.TargetPathEdit},
        {"SecondTargetPathEdit", &c.SecondTargetPathEdit}};
    for (auto [name, control] : boxes) {
      bool wanted = k.control && std::string(k.control) == name;
      EXPECT_EQ(control->Text() == file, wanted) << name;
    }
  }
}

TEST(WindowText, EightBitLinesInBoxesAndTheSourcesCodePage) {
  App();
  MainWindow window;
  ModalDriver driver;
  // A cp1250 line, shown as the question of the filter would show it.
  ShowMessage(window.ui(), "Remove this line ?\r\nP\xF8\xEDli\x9A \x9Elu\x9Dou\xE8k\xFD");
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_EQ(
      driver.seen[0].text,
      QStringLiteral("Remove this line ?\nP\u0159\u00EDli\u0161 \u017Elu\u0165ou\u010Dk\u00FD"));

  // A word too short to tell its code page is read in that of the source.
  testing::TempDir dir;
  std::string cp1251 =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xD1\xFA\xE5\xF8\xFC \xE6\xE5 \xE5\xF9\xB8 "
      "\xFD\xF2\xE8\xF5 "
      "\xEC\xFF\xE3\xEA\xE8\xF5 \xF4\xF0\xE0\xED\xF6\xF3\xE7\xF1\xEA\xE8\xF5 "
      "\xE1\xF3\xEB\xEE\xEA\r\n";
  window.OpenSource(dir.Write("ru.srt", cp1251));
  EXPECT_EQ(ShowBytes("\xE6\xE5").text, QStringLiteral("\u0436\u0435"));
  window.OpenSource(dir.Write("plain.srt", "1\r\n"));
  EXPECT_NE(ShowBytes("\xE6\xE5").text, QStringLiteral("\u0436\u0435"));
}

TEST(CompareWindowPause, TheResultIsDrawnBeforeThePause) {
  App();
  MainWindow window;
  CompareControls controls;
  window.ui().ShowCompareWindow(controls);
  CompareWindow* shown = window.ui().compareWindow();
  ASSERT_NE(shown, nullptr);
  auto* result = Find<QLabel>(*shown, "OutcomeLabel");
  struct Counter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  result->installEventFilter(&counter);
  controls.OutcomeLabel.SetText("FOUND !");
  window.ui().Pause(30);
  EXPECT_EQ(result->text(), QStringLiteral("FOUND !"));
  EXPECT_GT(counter.paints, 0);
  EXPECT_GE(result->width(), result->sizeHint().width());
  window.ui().CloseCompareWindow(controls);
}

// Edit starts the desktop's plain-text editor with the path as one argument,
// and says so when the desktop has none.
TEST(EditSourceButton, StartsThePlainTextEditorWithThePathAsOneArgument) {
  App();
  testing::TempDir dir;
  const std::string source = dir.Write("my film; $(x).srt", "1\r\n");
  const std::string seen = dir.File("seen");
  const std::string editor = dir.Write("editor", "#!/bin/sh\nprintf '%s|' \"$@\" > " + seen + "\n");
  std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(dir.File("data/applications"));
  dir.Write("data/applications/ed.desktop", "[Desktop Entry]\nExec=" + editor + " --new %f\n");
  const std::pair<const char*, std::string> env[] = {{"XDG_DATA_HOME", dir.File("data")},
                                                     {"XDG_DATA_DIRS", dir.File("none")},
                                                     {"XDG_CONFIG_HOME", dir.File("config")},
                                                     {"XDG_CONFIG_DIRS", dir.File("none")}};
  std::vector<std::pair<const char*, QByteArray>> saved;
  for (auto& [name, value] : env) {
    saved.emplace_back(name, qgetenv(name));
    qputenv(name, QByteArray::fromStdString(value));
  }
  MainWindow window;
  ModalDriver driver;
  window.OpenSource(source);
  driver.seen.clear();
  window.form().EditSourceClicked();  // no application for plain text yet
  ASSERT_EQ(driver.seen.size(), 1u);
  EXPECT_TRUE(driver.seen[0].text.startsWith(QStringLiteral("No text editor is set")));

  std::filesystem::create_directories(dir.File("config"));
  dir.Write("config/mimeapps.list", "[Default Applications]\ntext/plain=ed.desktop\n");
  window.form().EditSourceClicked();
  EXPECT_EQ(driver.seen.size(), 1u) << "no further box";
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(seen) && waited.elapsed() < 5000) QTest::qWait(20);
  QTest::qWait(50);
  EXPECT_EQ(testing::ReadFile(seen), "--new|" + source + "|");
  for (auto& [name, value] : saved) qputenv(name, value);
}

}  // namespace
}  // namespace tivoran
