/*
 * Tests the repair of line ends in subtitle sources and how the source check reacts to them.
 * RepairLineEnds turns every lone CR or LF into a CR LF pair and counts them, and FixedCopyName
 * places "_fix" before the extension of the file name. TForm2 runs the check when Edit1's text is
 * set: it may ask whether to save a repaired copy and, on Yes, takes that copy as the source.
 * ScriptedUi records every box and answers questions from its answers list in order, so each test
 * fills answers before setting Edit1.
 */
#include "inspect/line_end_repair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "platform/files.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "ui/tform2.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::PlainBox;
using testing::Question;
using testing::ReadFile;
using testing::RecordedBox;
using testing::ScriptedUi;
using testing::TempDir;

// LF CR counts as one pair, so "\n\n\r\r" splits as lone LF, pair LF CR, lone CR: the two lone
// bytes gain a partner and 4 bytes become 6.
TEST(RepairLineEnds, LoneBytesGetTheirPartner) {
  struct {
    const char* what;
    std::string in;
    std::string out;
    std::size_t lone;
  } cases[] = {
      {"CR LF everywhere", "a\r\nb\r\n", "a\r\nb\r\n", 0},
      {"LF only", "a\nb\n", "a\r\nb\r\n", 2},
      {"last line without an end", "a\nb", "a\r\nb", 1},
      {"CR only", "a\rb\r", "a\r\nb\r\n", 2},
      {"CR CR LF", "a\r\r\nb", "a\r\n\r\nb", 1},
      {"CR LF LF", "a\r\n\nb", "a\r\n\r\nb", 1},
      {"LF CR is a pair", "a\n\rb", "a\n\rb", 0},
      {"leading LF", "\nab", "\r\nab", 1},
      {"trailing CR", "ab\r", "ab\r\n", 1},
      {"an LF CR pair between two lone bytes", "\n\n\r\r", "\r\n\n\r\r\n", 2},
      {"other bytes untouched", std::string("\xe9\0\x1a\n", 4), std::string("\xe9\0\x1a\r\n", 5),
       1},
      {"empty", "", "", 0},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    RepairedLineEnds r = RepairLineEnds(k.in);
    EXPECT_EQ(r.bytes, k.out);
    EXPECT_EQ(r.loneCount, k.lone);
    // CountLoneLineEnds finds the same lone bytes without building the repaired copy.
    EXPECT_EQ(CountLoneLineEnds(k.in), k.lone);
    EXPECT_EQ(r.bytes.size(), k.in.size() + k.lone);
    EXPECT_EQ(RepairLineEnds(r.bytes).loneCount, 0u) << "a repaired copy needs no repair";
  }
}

// Only a dot in the last path part counts: "/a.b/movie" has none and gets "_fix" at the end, and
// in "movie.en.sub" only ".sub" is the extension.
TEST(FixedCopyName, FixGoesBeforeTheExtensionOfTheFileName) {
  struct {
    const char* path;
    const char* fixed;
  } cases[] = {
      {"/subs/movie.srt", "/subs/movie_fix.srt"},
      {"/a/old.srt/part.srt", "/a/old.srt/part_fix.srt"},
      {"/subs/movie", "/subs/movie_fix"},
      {"/a.b/movie", "/a.b/movie_fix"},
      {"/subs/movie.en.sub", "/subs/movie.en_fix.sub"},
      {"movie.sub", "movie_fix.sub"},
  };
  for (const auto& k : cases) EXPECT_EQ(FixedCopyName(k.path), k.fixed) << k.path;
}

// The expected question must match byte for byte, CR LF and the blank before "?" included.
const char* const kAsk =
    "Tivoran encountered format errors in the source file and fixed them.\r\n"
    "Do you want to save the file ?";

// The question comes as an error box with Yes and No buttons.
RecordedBox Ask() { return Question(BoxKind::Error, Buttons::YesNo, kAsk); }

// A source with CR LF everywhere raises no question and writes no copy.
TEST(Checkcrlf, CleanSourceShowsNothing) {
  TempDir dir;
  std::string src = dir.Write("movie.sub", CrLf({"00:00:01.00,00:00:02.00", "Hi"}));
  ScriptedUi ui;
  TForm2 form(ui);
  form.controls().Edit1.SetText(src);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_FALSE(FileExists(dir.File("movie_fix.sub")));
}

// An LF-only source loads as one long line, so its last time is that of the
// first subtitle; the repaired copy, taken as the source, shows the real one.
TEST(Checkcrlf, SavedCopyBecomesTheSource) {
  TempDir dir;
  const std::string content = "00:00:01.00,00:00:02.00\nHello\n00:00:03.00,00:00:04.00\nBye\n";
  std::string src = dir.Write("movie.sub", content);
  std::string fixed = dir.File("movie_fix.sub");
  ScriptedUi ui;
  ui.answers = {Answer::Yes};
  TForm2 form(ui);
  form.controls().Edit1.SetText(src);

  // On Yes, the question is followed by a plain box naming the full path of the copy.
  EXPECT_EQ(ui.boxes, (std::vector<RecordedBox>{Ask(), PlainBox("Saved as : " + fixed)}));
  EXPECT_EQ(ReadFile(fixed),
            CrLf({"00:00:01.00,00:00:02.00", "Hello", "00:00:03.00,00:00:04.00", "Bye"}));
  // The original keeps its LF-only bytes; only the copy is repaired.
  EXPECT_EQ(ReadFile(src), content);
  EXPECT_EQ(form.controls().Edit1.Text(), fixed);
  EXPECT_EQ(form.job().SourcePath, fixed);
  // Read from the repaired copy, the source has four lines.
  EXPECT_EQ(form.job().SourceCount, 4);
  EXPECT_EQ(form.controls().slrt.Text(), "00:00:03.00");
  EXPECT_EQ(form.controls().coefedit.Text(), "00:00:03.00");
}

TEST(Checkcrlf, DeclinedCopyIsNotSaved) {
  TempDir dir;
  // With no extension the copy would be named "movie_fix".
  std::string src = dir.Write("movie", "{1}{2}a\r{3}{4}b\r");
  ScriptedUi ui;
  ui.answers = {Answer::No};
  TForm2 form(ui);
  form.controls().Edit1.SetText(src);
  EXPECT_EQ(ui.boxes, std::vector<RecordedBox>{Ask()});
  EXPECT_FALSE(FileExists(dir.File("movie_fix")));
  EXPECT_EQ(form.controls().Edit1.Text(), src);
  // After No, the original source is still the one loaded.
  EXPECT_EQ(form.controls().slrt.Text(), "00:00:00.12");
}

TEST(Checkcrlf, CopyThatCannotBeWrittenLeavesTheSource) {
  TempDir dir;
  std::string src = dir.Write("movie.sub", "a\nb\n");
  // A folder under the copy's name makes creating the copy fail.
  std::filesystem::create_directory(dir.File("movie_fix.sub"));
  ScriptedUi ui;
  ui.answers = {Answer::Yes};
  TForm2 form(ui);
  form.controls().Edit1.SetText(src);
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0], Ask());
  EXPECT_EQ(ui.boxes[1].kind, BoxKind::Error);
  // rfind from position 0 returning 0 means the text starts with the expected prefix.
  EXPECT_EQ(ui.boxes[1].text.rfind("I/O error: cannot create", 0), 0u) << ui.boxes[1].text;
  // A failed save leaves Edit1 on the original path.
  EXPECT_EQ(form.controls().Edit1.Text(), src);
}

}  // namespace
}  // namespace tivoran
