// The command line's boxes in the language the locale asks for, as the
// window shows them; what scripts read stays as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "front/cli/cli_translation.h"
#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::Outcome;
using testing::TempDir;
using testing::Tivoran;

TEST(CommandLineLanguage, BoxesFollowTheLocaleAndStayEnglishUnderC) {
  if (kBuiltInTranslationCount == 0) GTEST_SKIP() << "built without the translations";
  TempDir dir;
  const std::string source =
      dir.Write("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n");
  const std::string target = dir.Write("b.sub", "old");
  const std::string english =
      "question: " + target + " already exists\nDo you want to continue ?\n-> No\n";
  const std::string german =
      "question: " + target + " existiert bereits\nMöchten Sie fortfahren?\n-> No\n";
  struct {
    std::vector<std::string> environment;
    const std::string& err;
  } cases[] = {
      {{}, english},
      {{"LANG=de_DE.UTF-8"}, german},
      {{"LANG=C", "LC_MESSAGES=de_AT.UTF-8"}, german},
      {{"LANG=fr_FR.UTF-8", "LANGUAGE=pl:de"}, german},
      // C and POSIX keep English whatever else asks for German.
      {{"LANG=de_DE.UTF-8", "LC_ALL=C"}, english},
      {{"LANG=POSIX", "LANGUAGE=de"}, english},
      // A language the program does not speak is English.
      {{"LANG=fr_FR.UTF-8"}, english},
  };
  for (const auto& c : cases) {
    const std::string said = c.environment.empty() ? "" : c.environment.back();
    const Outcome run =
        Tivoran({"convert", "--to", "microdvd", "--fps", "25", "-n", source, target}, std::nullopt,
                c.environment);
    EXPECT_EQ(run.err, c.err) << said;
    EXPECT_EQ(testing::ReadFile(target), "old") << said;
  }
}

TEST(CommandLineLanguage, WhatScriptsReadStaysAsItIs) {
  TempDir dir;
  const std::string source =
      dir.Write("a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\n");
  const std::vector<std::vector<std::string>> commands = {
      {"times", source}, {"--help"}, {"convert", "--help"}, {"bogus"}};
  for (const auto& args : commands) {
    const Outcome english = Tivoran(args);
    const Outcome german = Tivoran(args, std::nullopt, {"LANG=de_DE.UTF-8"});
    EXPECT_EQ(german.out, english.out) << args[0];
    EXPECT_EQ(german.err, english.err) << args[0];
    EXPECT_EQ(german.status, english.status) << args[0];
  }
}

// The translation built into the program reads whole; a file cut short or
// not of this kind reads as none rather than as part of one.
TEST(CommandLineLanguage, BuiltInTranslationReadsAndDamagedBytesAreRefused) {
  if (kBuiltInTranslationCount == 0) GTEST_SKIP() << "built without the translations";
  const BuiltInTranslation& german = kBuiltInTranslations[0];
  ASSERT_STREQ(german.language, "de");
  const std::string qm(reinterpret_cast<const char*>(german.bytes), german.size);
  const std::optional<Catalogue> read = Catalogue::Read(qm);
  ASSERT_TRUE(read);
  ASSERT_NE(read->Find("Messages", "Job done."), nullptr);
  EXPECT_EQ(*read->Find("Messages", "Job done."), "Auftrag erledigt.");
  EXPECT_EQ(*read->Find("Messages", "%1 already exists"), "%1 existiert bereits");
  EXPECT_EQ(read->Find("MainWindow", "Job done."), nullptr);
  for (const std::string& damaged : {std::string(), qm.substr(0, 15), qm.substr(0, 40),
                                     qm.substr(0, qm.size() - 1), "x" + qm.substr(1)}) {
    EXPECT_FALSE(Catalogue::Read(damaged)) << damaged.size();
  }
}

}  // namespace
}  // namespace tivoran
