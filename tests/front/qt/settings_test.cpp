// What the window remembers between two runs, and its menu: the window is
// opened as the program opens it, used through its widgets, closed, and
// opened again on the same settings.
#include "front/qt/settings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextBrowser>
#include <filesystem>

#include "front/qt/help.h"
#include "front/qt/main_window.h"
#include "front/qt/window.h"
#include "qt_test_support.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::App;
using testing::Find;
using testing::ModalDriver;

// The user's settings are looked for under a folder of the test's while it
// lives, as they would be with XDG_CONFIG_HOME set there.
class SettingsPlace {
 public:
  explicit SettingsPlace(const std::string& folder) {
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, QString::fromStdString(folder));
    }
  }
  ~SettingsPlace() {
    const QString home = qEnvironmentVariable("XDG_CONFIG_HOME", QDir::homePath() + "/.config");
    for (auto format : {QSettings::NativeFormat, QSettings::IniFormat}) {
      QSettings::setPath(format, QSettings::UserScope, home);
    }
  }
};

QStringList MenuTexts(QMenu* menu) {
  QStringList texts;
  for (QAction* action : menu->actions()) {
    if (!action->isSeparator()) texts << action->text();
  }
  return texts;
}

const char kSubRip[] = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n";

TEST(RememberedSettings, TheSecondStartShowsWhatTheFirstLeft) {
  App();
  testing::TempDir dir;
  SettingsPlace place(dir.File("config"));
  for (const char* folder : {"films", "out"}) std::filesystem::create_directories(dir.File(folder));
  const std::string first = dir.Write("films/first.srt", kSubRip);
  const std::string gone = dir.Write("films/gone.srt", kSubRip);
  const std::string last = dir.Write("films/last.srt", kSubRip);
  {
    std::unique_ptr<MainWindow> window = OpenMainWindow();
    window->show();
    ModalDriver driver;
    window->OpenSource(first);
    window->OpenSource(gone);
    window->OpenSource(last);
    auto* target = Find<QLineEdit>(*window, "TargetPathEdit");
    QTest::keyClicks(target, QString::fromStdString(dir.File("out/last.sub")));
    Find<QAbstractButton>(*window, "ConvertOption")->click();
    Find<QComboBox>(*window, "ConvertToBox")->setCurrentIndex(3);
    Find<QAbstractButton>(*window, "ExpandDelaysOption")->click();
    auto* delay = Find<QLineEdit>(*window, "DelayEdit");
    delay->selectAll();
    QTest::keyClicks(delay, QStringLiteral("2,5"));
    // The last option chosen is the one remembered; the values of the
    // others stay as they were left.
    Find<QAbstractButton>(*window, "FrameRateOption")->click();
    Find<QAbstractButton>(*window, "UseCheck")->click();
    Find<QComboBox>(*window, "UseBox")->setCurrentIndex(1);
    Find<QComboBox>(*window, "SourceRateBox")->setEditText(QStringLiteral("23.976"));
    window->setGeometry(40, 30, 700, 450);
    window->close();
    EXPECT_TRUE(driver.seen.empty()) << driver.Texts().join('|').toStdString();
  }
  EXPECT_TRUE(std::filesystem::exists(dir.File("config/Tivoran/Tivoran.conf")));
  std::filesystem::remove(gone);

  std::unique_ptr<MainWindow> window = OpenMainWindow();
  window->show();
  ModalDriver driver;
  Controls& c = window->form().controls();
  EXPECT_TRUE(c.FrameRateOption.Checked);
  EXPECT_TRUE(Find<QAbstractButton>(*window, "FrameRateOption")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>(*window, "UseCheck")->isChecked());
  EXPECT_EQ(Find<QComboBox>(*window, "UseBox")->currentText(), QStringLiteral("last ref. time"));
  // As after the user's clicks: the coefficient box on, the target rate off.
  EXPECT_TRUE(Find(*window, "CoefficientEdit")->isEnabled());
  EXPECT_FALSE(Find(*window, "TargetRateBox")->isEnabled());
  EXPECT_EQ(Find<QComboBox>(*window, "SourceRateBox")->currentText(), QStringLiteral("23.976"));
  EXPECT_EQ(Find<QComboBox>(*window, "ConvertToBox")->currentText(),
            QStringLiteral("SSA-substation alpha"));
  EXPECT_EQ(Find<QLineEdit>(*window, "DelayEdit")->text(), QStringLiteral("2,5"));
  EXPECT_EQ(window->geometry(), QRect(40, 30, 700, 450));
  // No source, nor target: a job's files are never taken over.
  EXPECT_EQ(c.SourcePathEdit.Text(), "");
  EXPECT_EQ(c.TargetPathEdit.Text(), "");

  // The dialogs open in the last folders.
  Find<QAbstractButton>(*window, "ChooseSourceButton")->click();
  Find<QAbstractButton>(*window, "ChooseTargetButton")->click();
  ASSERT_EQ(driver.seen.size(), 2u);
  EXPECT_EQ(driver.seen[0].text, QString::fromStdString(dir.File("films")));
  EXPECT_EQ(driver.seen[1].text, QString::fromStdString(dir.File("out")));

  // The recent sources, the last one first; the one that has gone is
  // dropped, and stays dropped.
  auto* recent = Find<QMenu>(*window, "RecentMenu");
  Find<QMenu>(*window, "FileMenu")->aboutToShow();
  EXPECT_EQ(MenuTexts(recent), (QStringList{"&1  " + QString::fromStdString(last),
                                            "&2  " + QString::fromStdString(first)}));
  EXPECT_EQ(WindowSettings().RecentSources(), (std::vector<std::string>{last, first}));
  recent->actions().at(1)->trigger();
  EXPECT_EQ(c.SourcePathEdit.Text(), first);
  EXPECT_EQ(WindowSettings().RecentSources(), (std::vector<std::string>{first, last}));
}

// Values that are not the control's (a settings file edited by hand, or one
// of another version) leave the control as it starts; the controls an
// option greys stay those of the option the window starts with.
TEST(RememberedSettings, AValueTheControlDoesNotOfferIsLeftOut) {
  App();
  testing::TempDir dir;
  const QString file = QString::fromStdString(dir.File("t.conf"));
  auto open = [&file](std::initializer_list<std::pair<const char*, QVariant>> values) {
    QFile::remove(file);
    {
      QSettings s(file, QSettings::IniFormat);
      for (const auto& [key, value] : values) s.setValue(QString::fromLatin1(key), value);
    }
    auto window = std::make_unique<MainWindow>();
    window->UseSettings(
        std::make_unique<WindowSettings>(std::make_unique<QSettings>(file, QSettings::IniFormat)));
    return window;
  };
  {
    auto window = open({{"controls/option", "NoSuchOption"},
                        {"controls/convertTo", "TTML"},
                        {"controls/useWith", "both"},
                        {"controls/sourceRate", "23.976\n25"},
                        {"controls/targetRate", QByteArray(200, '9')},
                        {"folders/source", "/no/such/folder"}});
    Controls& c = window->form().controls();
    EXPECT_TRUE(c.ShiftToSubViewerOption.Checked);
    EXPECT_EQ(c.ConvertToBox.Text(), "SubViewer 2.0");
    EXPECT_EQ(c.UseBox.Text(), "coefficient");
    EXPECT_EQ(c.SourceRateBox.Text(), "25.000");
    EXPECT_EQ(c.TargetRateBox.Text(), "25.000");
    EXPECT_EQ(c.SourceFileDialog.Folder, "");
  }
  {
    // A conversion format that switches the rates, without its option.
    auto window =
        open({{"controls/option", "NoSuchOption"}, {"controls/convertTo", "MicroDVDPlayer"}});
    Controls& c = window->form().controls();
    EXPECT_TRUE(c.ShiftToSubViewerOption.Checked);
    EXPECT_TRUE(c.SourceRateBox.Enabled);
    EXPECT_FALSE(c.TargetRateBox.Enabled);
    EXPECT_FALSE(c.ConvertToBox.Enabled);
  }
  {
    // Synchronize comes back with its group in the reference time's place.
    auto window = open({{"controls/option", "SynchronizeOption"}});
    window->show();
    Controls& c = window->form().controls();
    EXPECT_TRUE(c.SynchronizeOption.Checked);
    EXPECT_TRUE(c.SoundSyncButton.Enabled);
    EXPECT_TRUE(Find(*window, "SoundSyncButton")->isVisible());
    EXPECT_FALSE(Find(*window, "HoursEdit")->isVisible());
  }
}

// The chosen conversion greys the rate it does not read, as choosing it does.
TEST(RememberedSettings, AConversionToMicroDvdReadsTheTargetRate) {
  App();
  testing::TempDir dir;
  const QString file = QString::fromStdString(dir.File("t.conf"));
  {
    MainWindow window;
    window.UseSettings(
        std::make_unique<WindowSettings>(std::make_unique<QSettings>(file, QSettings::IniFormat)));
    Find<QAbstractButton>(window, "ConvertOption")->click();
    Find<QComboBox>(window, "ConvertToBox")->setCurrentIndex(1);
    window.close();
  }
  MainWindow window;
  window.UseSettings(
      std::make_unique<WindowSettings>(std::make_unique<QSettings>(file, QSettings::IniFormat)));
  Controls& c = window.form().controls();
  EXPECT_TRUE(c.ConvertOption.Checked);
  EXPECT_EQ(c.ConvertToBox.Text(), "MicroDVDPlayer");
  EXPECT_TRUE(c.ConvertToBox.Enabled);
  EXPECT_FALSE(c.SourceRateBox.Enabled);
  EXPECT_TRUE(c.TargetRateBox.Enabled);
}

TEST(RecentSources, AtMostEightTheLastFirstEachOnce) {
  App();
  testing::TempDir dir;
  WindowSettings settings(std::make_unique<QSettings>(QString::fromStdString(dir.File("t.conf")),
                                                      QSettings::IniFormat));
  std::vector<std::string> files;
  for (int i = 0; i < 10; ++i)
    files.push_back(dir.Write("f" + std::to_string(i) + ".srt", kSubRip));
  // A name in an 8-bit code page is kept byte for byte, or it would name
  // no file when read back.
  files[3] = dir.Write("f\xE9t\xE9.srt", kSubRip);
  for (const std::string& f : files) settings.AddRecentSource(f);
  settings.AddRecentSource(files[4]);
  settings.AddRecentSource(dir.File("missing.srt"));
  settings.AddRecentSource(dir.path());  // a folder is no source
  EXPECT_EQ(settings.RecentSources(),
            (std::vector<std::string>{files[4], files[9], files[8], files[7], files[6], files[5],
                                      files[3], files[2]}));
}

TEST(WindowMenu, EntriesKeysAndAbout) {
  App();
  MainWindow window;
  window.show();
  auto* bar = Find<QMenuBar>(window, "MenuBar");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(MenuTexts(bar->findChild<QMenu*>("FileMenu")),
            (QStringList{"&Open source...", "&Recent sources", "&Quit"}));
  EXPECT_EQ(MenuTexts(bar->findChild<QMenu*>("HelpMenu")),
            (QStringList{"&Usage", "&About Tivoran"}));
  EXPECT_EQ(Find<QAction>(window, "OpenSourceAction")->shortcut(),
            QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(Find<QAction>(window, "UsageAction")->shortcut(), QKeySequence(QStringLiteral("F1")));
  // Nothing remembered: no recent source to offer.
  EXPECT_FALSE(Find<QMenu>(window, "RecentMenu")->isEnabled());
  // No source is opened while a job runs (which greys the source's button).
  Controls& c = window.form().controls();
  c.ChooseSourceButton.Enabled = false;
  window.Refresh();
  EXPECT_FALSE(Find<QAction>(window, "OpenSourceAction")->isEnabled());
  c.ChooseSourceButton.Enabled = true;
  window.Refresh();

  {
    ModalDriver driver;
    Find<QAction>(window, "AboutAction")->trigger();
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].title, QStringLiteral("About Tivoran"));
    // The version the window's caption names.
    const std::string caption = window.form().controls().Caption;
    const QString version = QString::fromStdString(caption.substr(caption.find('V') + 1));
    EXPECT_TRUE(driver.seen[0].text.startsWith("Tivoran " + version + "\n"))
        << driver.seen[0].text.toStdString();
    EXPECT_TRUE(driver.seen[0].text.contains(QStringLiteral("GPL-3.0-or-later")));
  }
  // The keys, each in the window made active again (the offscreen platform
  // does not give the focus back when a modal box closes).
  auto key = [&window](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, key, modifiers);
  };
  {
    ModalDriver driver;
    key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(driver.seen.size(), 1u) << "the source dialog";
  }
  auto* file = Find<QMenu>(window, "FileMenu");
  key(Qt::Key_F10);
  EXPECT_TRUE(file->isVisible()) << "F10 opens the menu";
  file->close();
  key(Qt::Key_F1);
  auto* usage = Find<QTextBrowser>(window, "UsageText");
  ASSERT_NE(usage, nullptr);
  EXPECT_TRUE(usage->isVisible());
  EXPECT_TRUE(usage->toPlainText().contains(QStringLiteral("Keyboard and mouse")));
  EXPECT_FALSE(usage->toPlainText().contains(QStringLiteral("Using the command line")));

  key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
}

TEST(WindowMenu, UsageIsTheWindowSectionOfTheReadme) {
  const struct {
    const char* readme;
    const char* section;
  } cases[] = {
      {"# T\n\n## Using the window\n\nClick.\n\n## Other\nx\n", "## Using the window\n\nClick."},
      {"## Using the window\nA\n### Sub\nB\n# Top\n", "## Using the window\nA\n### Sub\nB"},
      // A "#" line of a block of code is no heading.
      {"## Using the window\n```\n# a comment\n## more\n```\nafter\n## Next\n",
       "## Using the window\n```\n# a comment\n## more\n```\nafter"},
      {"# T\n\n## Using the command line\nx\n", ""},
  };
  for (const auto& k : cases) {
    EXPECT_EQ(UsageSection(QString::fromLatin1(k.readme)), QString::fromLatin1(k.section))
        << k.readme;
  }
  EXPECT_TRUE(UsageText().startsWith(QStringLiteral("## Using the window")));
}

}  // namespace
}  // namespace tivoran
