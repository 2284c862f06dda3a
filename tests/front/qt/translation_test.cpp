// The window in the language of the session's locale: German under a German
// locale (captions, hints, lists, menus and the boxes of the jobs), English
// under C, and the controls keep their English texts either way.
#include "front/qt/translation.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <set>

#include "front/qt/main_window.h"
#include "qt_test_support.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::App;
using testing::Find;
using testing::ModalDriver;
using testing::ScopedLocale;

TEST(Translation, TheLocaleVariablesChooseTheLanguage) {
  App();
  struct Case {
    const char* lang;
    std::map<std::string, std::string> more;
    const char* language;
  };
  const Case cases[] = {
      {"de_DE.UTF-8", {}, "de_DE"},
      {"de_AT.UTF-8@euro", {}, "de_DE"},
      {"C", {}, ""},
      {"fr_FR.UTF-8", {}, ""},
      // LC_ALL, then LC_MESSAGES, wins over LANG.
      {"de_DE.UTF-8", {{"LC_ALL", "C"}}, ""},
      {"en_GB.UTF-8", {{"LC_MESSAGES", "de_CH.UTF-8"}}, "de_DE"},
      // LANGUAGE's list comes first, but never turns the C locale German.
      {"fr_FR.UTF-8", {{"LANGUAGE", "pl:de"}}, "de_DE"},
      {"C.UTF-8", {{"LANGUAGE", "de"}}, ""},
      {"POSIX", {{"LANGUAGE", "de"}}, ""},
  };
  for (const Case& c : cases) {
    ScopedLocale locale(c.lang, c.more);
    EXPECT_EQ(locale.language, QString::fromLatin1(c.language)) << "LANG=" << c.lang;
  }
}

TEST(Translation, GermanWindowUnderAGermanLocaleEnglishUnderC) {
  App();
  std::size_t englishLetters = 0;
  {
    ScopedLocale locale("C");
    MainWindow window;
    EXPECT_EQ(Find<QGroupBox>(window, "SourceGroup")->title(), QStringLiteral("&Source File"));
    englishLetters = testing::Mnemonics(window).size();
    ModalDriver driver;
    Find<QPushButton>(window, "GoButton")->click();
    ASSERT_EQ(driver.seen.size(), 1u);
    EXPECT_EQ(driver.seen[0].text, QStringLiteral("Please choose source and target files !"));
    EXPECT_EQ(driver.seen[0].title, QStringLiteral("Error"));
  }

  ScopedLocale locale("de_DE.UTF-8");
  MainWindow window;
  Controls& c = window.form().controls();
  EXPECT_EQ(Find<QGroupBox>(window, "SourceGroup")->title(), QStringLiteral("&Quelldatei"));
  EXPECT_EQ(Find<QPushButton>(window, "ExitButton")->text(), QStringLiteral("B&eenden"));
  EXPECT_EQ(Find<QLabel>(window, "LastTimeLabel")->text(), QStringLiteral("<unbekannt>"));
  EXPECT_EQ(Find<QPushButton>(window, "ChooseTargetButton")->toolTip(),
            QStringLiteral("Ziel 1 wählen"));
  EXPECT_EQ(Find<QMenuBar>(window, "MenuBar")->actions().first()->text(), QStringLiteral("Datei"));
  // Every caption that has an Alt letter in English has one in German, and
  // no two share it.
  const auto letters = testing::Mnemonics(window);
  EXPECT_EQ(letters.size(), englishLetters);
  std::set<QChar> seen;
  for (const auto& [letter, text] : letters) {
    EXPECT_TRUE(seen.insert(letter).second) << "mnemonic " << text.toStdString();
  }
  // A list shows its items in German; the one chosen is the English item.
  auto* mode = Find<QComboBox>(window, "ShiftModeBox");
  ASSERT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->currentText(), QStringLiteral("Beginn bei"));
  mode->setCurrentIndex(1);
  EXPECT_EQ(c.ShiftModeBox.Text(), "shift by");
  window.Refresh();
  EXPECT_EQ(mode->currentText(), QStringLiteral("verschieben um"));

  ModalDriver driver;
  Find<QPushButton>(window, "GoButton")->click();
  // A box made with a value in it: its fixed line is translated, the line
  // naming the file stays as it is.
  window.ui().Box(BoxKind::Confirmation, Buttons::YesNo,
                  "/tmp/a.srt already exists\r\nDo you want to continue ?");
  // A line that only begins like a known text is not that text.
  window.ui().Box(BoxKind::Error, Buttons::Ok, std::string("Job done.\0 and more", 19));
  // The box that ends a job, with the files it wrote.
  window.ui().JobDone("Job finished :) \r\n", {"/tmp/a.srt"});
  ASSERT_EQ(driver.seen.size(), 4u);
  EXPECT_EQ(driver.seen[0].text, QStringLiteral("Bitte wählen Sie Quell- und Zieldatei!"));
  EXPECT_EQ(driver.seen[0].title, QStringLiteral("Fehler"));
  EXPECT_EQ(driver.seen[0].buttons, QStringList{QStringLiteral("OK")});
  EXPECT_EQ(driver.seen[1].text,
            QStringLiteral("/tmp/a.srt already exists\nMöchten Sie fortfahren?"));
  EXPECT_EQ(driver.seen[1].buttons, (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
  EXPECT_TRUE(driver.seen[2].text.startsWith(QStringLiteral("Job done.")))
      << driver.seen[2].text.toStdString();
  EXPECT_EQ(driver.seen[3].text,
            QStringLiteral("Auftrag abgeschlossen :)\n\nGeschriebene Zieldatei:\n/tmp/a.srt"));
}

}  // namespace
}  // namespace tivoran

namespace tivoran {
namespace {

// A refusal made from a sentence and a file name reads as one sentence in
// German, with the name where German puts it; under C it is the English text
// the engine made.
TEST(Translation, ComposedBoxTextsAreTranslatedWhole) {
  App();
  testing::TempDir dir;
  const std::string source =
      dir.Write("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n");
  const std::string target = dir.Write("b.srt", "old");
  const std::string folder = dir.path();
  struct Case {
    std::string source, target;
    const char* lang;
    QString no;  // the answer to a question
    QString text;
  };
  const QString t = QString::fromStdString(target);
  const QString f = QString::fromStdString(folder);
  const Case cases[] = {
      {source, target, "C", QStringLiteral("No"),
       t + QStringLiteral(" already exists\nDo you want to continue ?")},
      {source, target, "de_DE.UTF-8", QStringLiteral("Nein"),
       t + QStringLiteral(" existiert bereits\nMöchten Sie fortfahren?")},
      {folder,
       target,
       "C",
       {},
       QChar('"') + f + QStringLiteral("\" is a folder, not a subtitle file")},
      {folder,
       target,
       "de_DE.UTF-8",
       {},
       QStringLiteral("„") + f + QStringLiteral("“ ist ein Ordner, keine Untertiteldatei")},
  };
  for (const Case& c : cases) {
    ScopedLocale locale(c.lang);
    MainWindow window;
    ModalDriver driver;
    Controls& controls = window.form().controls();
    controls.SourcePathEdit.SetText(c.source);
    controls.TargetPathEdit.SetText(c.target);
    window.Refresh();
    driver.seen.clear();
    if (!c.no.isEmpty()) driver.press.push_back(c.no);
    Find<QPushButton>(window, "GoButton")->click();
    ASSERT_FALSE(driver.seen.empty()) << c.lang;
    EXPECT_EQ(driver.seen[0].text, c.text) << c.lang;
    EXPECT_EQ(testing::ReadFile(target), "old") << c.lang;
  }
}

}  // namespace
}  // namespace tivoran
