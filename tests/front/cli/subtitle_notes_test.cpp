// Sources whose subtitles are not all as they should be (times before 0,
// short SubRip fractions, an end before the start, a header before the
// first MicroDVD subtitle, a time line that cannot be read, frame numbers
// no time can hold): what each road writes, what the end message says and
// the exit status a script sees.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::CrLf;

// Lines as a target holds them: joined by CR LF, no line end after the last.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string text = CrLf(lines);
  return text.substr(0, text.size() - 2);
}

// Three subtitles, the same in each of the three sources below: the first lies wholly before 0,
// ending at -2.85 s; the second runs across 0, from -1.471 s to 0.946 s; the third lies wholly
// after 0. Each road should then keep two subtitles and print the same two notes.
const std::string kNegativeSrt =
    CrLf({"1", "-00:00:06,843 --> -00:00:02,850", "Gone", "", "2", "-00:00:01,471 --> 00:00:00,946",
          "France", "", "3", "00:00:01,000 --> 00:00:03,364", "Paris"});
// The same three subtitles in SubViewer's hundredths, after the colour and style line that a
// SubViewer subtitle section opens with.
const std::string kNegativeSub = CrLf(
    {"[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial", "", "-00:00:06.84,-00:00:02.85",
     "Gone", "", "-00:00:01.47,00:00:00.95", "France", "", "00:00:01.00,00:00:03.36", "Paris"});
// The same three subtitles in frames at 25 a second, the rate the rows below bear out: {25} is
// written as 1,000 and {81} as 3,240. So {-164} is -6.56 s, and {-35}{23} runs across 0.
const std::string kNegativeMdvd = CrLf({"{-164}{-68}Gone", "{-35}{23}France", "{25}{81}Paris"});
// The "error:" kind matches the status 1 that every road except times gives when a subtitle was
// clamped or dropped. Roads that check or convert add a blank line after this box.
const std::string kBeforeZero =
    "error: Job done.\n"
    "1 subtitle started before 0 and now starts at 0.\n"
    "1 subtitle ended before 0 and was left out.\n";
// What a SubViewer target starts with.
const std::string kSubViewerHeader =
    CrLf({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]", "[CD TRACK]",
          "[COMMENT]", "[END INFORMATION]", "", "[SUBTITLE]",
          "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
const std::string kUnreadable =
    CrLf({"1", "00:00:01,000 --> 00:00:02,000", "One", "", "2", "99999:99:99,999 --> 00:00:03,000",
          "Bad", "", "3", "00:00:04,000 --> 00:00:05,000", "Three"});
// The integrity check's question is answered Cancel, yet the run still goes on and writes a
// target, as the converting row shows.
const std::string kCheckUnreadable =
    "info: Checking SubRip file integrity\n"
    "question: Error in SubRip times\n'99999:99:99,999 --> 00:00:03,000' cannot be read\n"
    " please check\n-> Cancel\n";

// One run of the program: the source to write, the arguments, and everything the run must give
// back.
struct Row {
  // Passed to SCOPED_TRACE, so a failing expectation names its row.
  const char* what;
  std::string source;             // written as source.txt
  std::vector<std::string> args;  // {SRC} and {OUT} stand for the files
  // The exit status a script sees.
  int status;
  // The whole of stderr, compared exactly, with each {SRC} replaced by the source's path.
  std::string err;
  std::optional<std::string> target;  // nothing: none written
  // Stdout, compared exactly; it is empty unless a row says otherwise.
  std::string out = "";
};

// Writes the source into a fresh temporary directory and runs the program with placeholders
// swapped in. It then checks the status, the full stderr, the stdout, and the target's bytes or
// that no target exists.
void Check(const Row& row) {
  SCOPED_TRACE(row.what);
  testing::TempDir dir;
  const std::string source = dir.Write("source.txt", row.source);
  const std::string out = dir.File("out");
  std::vector<std::string> args;
  for (const std::string& a : row.args)
    args.push_back(a == "{SRC}" ? source : a == "{OUT}" ? out : a);
  testing::Outcome run = testing::Tivoran(args);
  EXPECT_EQ(run.status, row.status);
  std::string err = row.err;
  // Replaces every {SRC}, each time searching again from the start; 5 is the length of "{SRC}".
  for (std::size_t at; (at = err.find("{SRC}")) != std::string::npos;) err.replace(at, 5, source);
  EXPECT_EQ(run.err, err);
  EXPECT_EQ(run.out, row.out);
  std::optional<std::string> written;
  // `written` stays empty when no target exists, so a row expecting std::nullopt fails if the run
  // wrote one anyway.
  if (std::filesystem::exists(out)) written = testing::ReadFile(out);
  EXPECT_EQ(written, row.target);
}

// For SubRip times two, France's -1.471 s doubles to -2.942 s and is clamped to 0, and its end
// becomes 0.946 × 2 = 1.892 s. Converting to MicroDVD at 25 frames a second gives France's end
// 0.946 × 25 = 23.65, so {23}, and Paris 3.364 × 25 = 84.1, so {84}. Adjusting puts the clamped
// France at the reference time 5 s, so Paris moves 1.00 → 6.00. Expanding moves Paris's end from
// {81} to {86}, five frames later, which is 0.2 s at 25 a second.
TEST(SubtitleNotes, TimesBeforeZeroAlikeOnEveryRoad) {
  const Row rows[] = {
      {"SubRip converted",
       kNegativeSrt,
       {"convert", "{SRC}", "{OUT}", "--to", "microdvd", "--target-fps", "25"},
       1,
       "info: Checking SubRip file integrity\n" + kBeforeZero + "\n",
       Lines({"{0}{23}France", "{25}{84}Paris"})},
      // Before, the doubled negative time came out as -1:59:57,000.
      {"SubRip times two",
       kNegativeSrt,
       {"framerate", "{SRC}", "{OUT}", "--coef", "2"},
       1,
       kBeforeZero,
       Lines({"1", "00:00:00,000 --> 00:00:01,892", "France", "", "2",
              "00:00:02,000 --> 00:00:06,728", "Paris"})},
      {"SubViewer adjusted: the first kept subtitle is the reference",
       kNegativeSub,
       {"adjust", "{SRC}", "{OUT}", "--ref", "0:00:05"},
       1,
       "error: Job finished :) \n"
       "1 subtitle started before 0 and now starts at 0.\n"
       "1 subtitle ended before 0 and was left out.\n",
       CrLf({"[SUBTITLE]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"}) +
           Lines({"00:00:05.00,00:00:05.95", "France", "", "00:00:06.00,00:00:08.36", "Paris"})},
      {"MicroDVD converted",
       kNegativeMdvd,
       {"convert", "{SRC}", "{OUT}", "--to", "subrip"},
       1,
       kBeforeZero + "\n",
       Lines({"1", "00:00:00,000 --> 00:00:00,920", "France", "", "2",
              "00:00:01,000 --> 00:00:03,240", "Paris"})},
      {"MicroDVD expanded",
       kNegativeMdvd,
       {"expand", "{SRC}", "{OUT}", "--delay", "0.2"},
       1,
       kBeforeZero,
       Lines({"{0}{19}France", "{25}{86}Paris"})},
      {"the first time of a MicroDVD file is its first kept subtitle's",
       kNegativeMdvd,
       {"times", "{SRC}"},
       0,
       "",
       std::nullopt,
       "first reference time: 00:00:00.00\nlast reference time: 00:00:01.00\n"},
  };
  // Each row runs in its own temporary directory, so no target from one row can be seen by the
  // next.
  for (const Row& row : rows) Check(row);
}

// At 23.976 frames a second, frame 100 is 4.1708 s and frame 200 is 8.3416 s; these are written as
// 4,170 and 8,340. The "{1}{1}23.976" line gives the rate and is not written as a subtitle. When
// the unreadable block is adjusted to the reference 0:00:10, everything moves by 9 s, so Three's 4
// s becomes 13 s. When rescaled by 2, Three's 4 s becomes 8 s. In both cases the bad block is
// copied unchanged.
TEST(SubtitleNotes, WhatTheSourceHoldsIsToldAtTheEnd) {
  const Row rows[] = {
      // ",97" is 97 ms: the subtitle no longer ends before it starts.
      {"short SubRip fractions, and an end before the start",
       CrLf({"00:11:01,97 --> 00:11:01,831", "Short", "", "00:11:05,000 --> 00:11:04,000", "Back"}),
       {"convert", "{SRC}", "{OUT}", "--to", "subviewer"},
       0,
       "info: Checking SubRip file integrity\n"
       "info: Job done.\n1 subtitle ends before it starts: line 4.\n\n",
       kSubViewerHeader +
           Lines({"00:11:01.09,00:11:01.83", "Short", "", "00:11:05.00,00:11:04.00", "Back"})},
      {"a web page's header before a MicroDVD rate line",
       CrLf({"Content-Type: text/plain", "", "{1}{1}23.976", "{100}{200}Hello"}),
       {"convert", "{SRC}", "{OUT}", "--to", "subrip"},
       0,
       "info: Job done.\n1 line before the first subtitle was not a subtitle and was skipped.\n\n",
       Lines({"1", "00:00:04,170 --> 00:00:08,340", "Hello"})},
      {"a SubRip subtitle that cannot be read, converted",
       kUnreadable,
       {"convert", "{SRC}", "{OUT}", "--to", "subviewer"},
       1,
       kCheckUnreadable +
           "error: Job done.\n"
           "1 subtitle could not be read and was left out: the time line on line 6.\n\n",
       kSubViewerHeader +
           Lines({"00:00:01.00,00:00:02.00", "One", "", "00:00:04.00,00:00:05.00", "Three"})},
      {"a SubRip subtitle that cannot be read, adjusted: copied with its blank line",
       kUnreadable,
       {"adjust", "{SRC}", "{OUT}", "--to", "subrip", "--ref", "0:00:10"},
       1,
       "error: Job finished :) \n"
       "1 subtitle could not be read and was copied as it stands: the time line on line 6.\n",
       Lines({"1", "00:00:10,000 --> 00:00:11,000", "One", "", "2",
              "99999:99:99,999 --> 00:00:03,000", "Bad", "", "2", "00:00:13,000 --> 00:00:14,000",
              "Three"})},
      {"a SubRip subtitle that cannot be read, rescaled",
       kUnreadable,
       {"framerate", "{SRC}", "{OUT}", "--coef", "2"},
       1,
       "error: Job done.\n"
       "1 subtitle could not be read and was copied as it stands: the time line on line 6.\n",
       Lines({"1", "00:00:02,000 --> 00:00:04,000", "One", "", "2",
              "99999:99:99,999 --> 00:00:03,000", "Bad", "", "2", "00:00:08,000 --> 00:00:10,000",
              "Three"})},
      // Before, the block ran into the text of the subtitle before it.
      {"a SubRip subtitle that cannot be read, filtered",
       kUnreadable,
       {"filter", "{SRC}", "{OUT}"},
       1,
       "question: Do you want to confirm each detection ? \n"
       "Warning choosing \"NO\" can lead to errors !\n-> No\n"
       "error: Job done.\n"
       "1 subtitle could not be read and was copied as it stands: the time line on line 6.\n",
       Lines({"1", "00:00:01,000 --> 00:00:02,000", "One", "", "2",
              "99999:99:99,999 --> 00:00:03,000", "Bad", "", "2", "00:00:04,000 --> 00:00:05,000",
              "Three"})},
      {"MicroDVD frame numbers no time can hold",
       CrLf({"{100}{200}Hello", "{9999999999}{99999999999}Big"}),
       {"framerate", "{SRC}", "{OUT}", "--coef", "2"},
       1,
       "error: Line 2 of {SRC}: the frame number 99999999999 is too large to be read.\n",
       std::nullopt},
      {"MicroDVD frame numbers no time can hold: no first time either",
       CrLf({"{9999999999}{99999999999}Big"}),
       {"times", "{SRC}"},
       1,
       "error: Line 1 of {SRC}: the frame number 99999999999 is too large to be read.\n",
       std::nullopt,
       "first reference time: <unknown>\nlast reference time: <unknown>\n"},
      // Before, the end was pulled back to {-5}.
      {"a MicroDVD file out of order, expanded",
       CrLf({"{40}{160}Late", "{1}{50}Early"}),
       {"expand", "{SRC}", "{OUT}"},
       0,
       "info: Job done.\n",
       Lines({"{40}{160}Late", "{1}{87}Early"})},
  };
  // The last row checks that Early, which comes after Late in the file though it starts earlier,
  // gets its end moved later to {87} and not before its start.
  for (const Row& row : rows) Check(row);
}

}  // namespace
}  // namespace tivoran
