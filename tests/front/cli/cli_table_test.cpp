// Every subcommand run end to end on small CR LF fixtures: its successful
// paths, the answers it gives to the window's questions, and the option
// values it refuses, checked by exit status, the exact boxes and the exact
// bytes of every target.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::Outcome;
using testing::Tivoran;

// Lines as a target holds them: joined by CR LF, no line end after the last.
std::string Lines(std::initializer_list<std::string_view> lines) {
  // CrLf ends every line with CR LF, so cutting the last two characters leaves the final line
  // without a terminator, as targets are written.
  std::string text = testing::CrLf(lines);
  return text.substr(0, text.size() - 2);
}

// The header exactly as the fixture film.sub holds it. Targets that keep the source's format reuse
// it byte for byte, and since each of its lines ends with CR LF, the cue lines from Lines can
// follow it directly.
const std::string kSourceHeader =
    testing::CrLf({"[INFORMATION]", "[TITLE]film", "[END INFORMATION]", "[SUBTITLE]",
                   "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
// The header of a SubViewer target made from another format or by a split.
const std::string kNewHeader =
    testing::CrLf({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]",
                   "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "", "[SUBTITLE]",
                   "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
// film.sub, film.srt and film.txt hold these subtitles.
const std::string kFilmSub =
    kSourceHeader + Lines({"00:00:01.00,00:00:02.50", "JOHN: Hello[br](door slams)", "",
                           "00:00:04.00,00:00:05.20", "Second line", "", "00:00:08.00,00:00:09.00",
                           "MARY: Third", "", "00:00:10.00,00:00:12.00", "Last"});
// The same cues in frames at 25 fps, with "|" where SubViewer has [br]. The frame is the time
// times 25, truncated: 1.00 s gives 25, and 2.50 s gives 62.5, which becomes 62. Going back, 62 /
// 25 = 2.48 s, which is why MicroDVD sources convert to an end of 02,480 or 02.48.
const std::string kFilmMicroDvd =
    Lines({"{25}{62}JOHN: Hello|(door slams)", "{100}{130}Second line", "{200}{225}MARY: Third",
           "{250}{300}Last"});
// SubRip splits the [br] into two text lines, numbers the cues from 1 and writes milliseconds
// after a comma.
const std::string kFilmSubRip =
    Lines({"1", "00:00:01,000 --> 00:00:02,500", "JOHN: Hello", "(door slams)", "", "2",
           "00:00:04,000 --> 00:00:05,200", "Second line", "", "3", "00:00:08,000 --> 00:00:09,000",
           "MARY: Third", "", "4", "00:00:10,000 --> 00:00:12,000", "Last"});
// Every time of kFilmSub doubled: 2.50 becomes 5.00 and 12.00 becomes 24.00. Both --coef 2 and
// --last-time 00:00:20.00 give it, since the last start of 10.00 must land on 20.00, a factor of
// 2.
const std::string kFilmTimesTwo =
    kSourceHeader + Lines({"00:00:02.00,00:00:05.00", "JOHN: Hello[br](door slams)", "",
                           "00:00:08.00,00:00:10.40", "Second line", "", "00:00:16.00,00:00:18.00",
                           "MARY: Third", "", "00:00:20.00,00:00:24.00", "Last"});

// In SSA the two text lines of the first cue are joined by a space, and each Dialogue line carries
// the cue's number, 1 to 4, in its Name field.
const std::string kFilmSsa =
    testing::CrLf(
        {"[Script Info]",
         "; This is a Sub Station Alpha v4 script.",
         "Title:",
         "Original Script:",
         "Original Translation:",
         "Original Editing:",
         "Original Timing:",
         "Original Script Checking:",
         "Synch Point:",
         "Script Updated By:",
         "Update Details:",
         "ScriptType: v4.00",
         "Collisions: Normal",
         "PlayResY: 864",
         "PlayDepth: 0",
         "Timer: 100.0000",
         "",
         "[V4 Styles]",
         "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
         "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
         "MarginV, AlphaLevel, Encoding",
         "Style: Default,Arial,50,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0",
         "",
         "[Events]",
         "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"}) +
    Lines({"Dialogue: Marked=0,0:00:01.00,0:00:02.50,*Default,1,0000,0000,0000,,JOHN: Hello "
           "(door slams)",
           "Dialogue: Marked=0,0:00:04.00,0:00:05.20,*Default,2,0000,0000,0000,,Second line",
           "Dialogue: Marked=0,0:00:08.00,0:00:09.00,*Default,3,0000,0000,0000,,MARY: Third",
           "Dialogue: Marked=0,0:00:10.00,0:00:12.00,*Default,4,0000,0000,0000,,Last"});

// Each question the window would ask appears on the error stream as "question: ..." text. In the
// rows below it is followed by a "-> Yes" or "-> No" line giving the answer taken.
const std::string kConfirmEach =
    "question: Do you want to confirm each detection ? \n"
    "Warning choosing \"NO\" can lead to errors !\n";
// The filter with --confirm asks this once for each labelled cue, in cue order, so JOHN is asked
// before MARY.
const std::string kAskJohn = "question: \"JOHN:\"  found in :\n\nJOHN: Hello\n\nDelete it ?\n";
const std::string kAskMary = "question: \"MARY:\"  found in :\n\nMARY: Third\n\nDelete it ?\n";
// Check replaces {OUT} here with the real target path before comparing the error stream.
const std::string kExists = "question: {OUT} already exists\nDo you want to continue ?\n";

// One run of the program, with everything it must print and leave on disk.
struct Row {
  // Passed to SCOPED_TRACE, so a failing expectation names its row.
  const char* what;
  // "@name" is a copy of the fixture cli/name or video/name; {OUT} and
  // {OUT2} are the targets.
  std::vector<std::string> args;
  // The exit status expected. In these tables 0 is success, 1 is a run stopped by keeping an
  // existing target, and 2 is a refused option.
  int status;
  std::string err;  // {OUT} stands for the target's path
  // The exact standard output; only the report commands (times, avi, compare) print there.
  std::string out;
  std::optional<std::string> target;  // nothing: no target written
  // The expected bytes of the second target; nullopt means out2 must not exist after the run.
  std::optional<std::string> target2 = std::nullopt;
  // When target is nullopt as well, this content must survive the run unchanged (see the
  // comparison in Check).
  std::optional<std::string> existing = std::nullopt;  // target 1 before the run
};

// Searches again from the start after each replacement, so every occurrence of the token is
// replaced, not just the first.
std::string Expand(std::string text, const std::string& token, const std::string& value) {
  for (std::size_t at; (at = text.find(token)) != std::string::npos;)
    text.replace(at, token.size(), value);
  return text;
}

// Builds a fresh directory for the row, copies in the "@" fixtures, runs the program and compares
// the status, both streams, both targets and every source.
void Check(const Row& row) {
  SCOPED_TRACE(row.what);
  // A directory per row, so a target left by one row is never an existing target in the next.
  testing::TempDir dir;
  // Only paths: neither file is created here, so a target exists after the run only if the program
  // wrote it or row.existing put it there.
  const std::string out = dir.File("out"), out2 = dir.File("out2");
  // Records each copied source with its bytes, so that after the run the program is shown to have
  // left every input untouched.
  std::vector<std::pair<std::string, std::string>> sources;  // path, bytes
  std::vector<std::string> args;
  for (const std::string& a : row.args) {
    // An "@name" argument becomes a copy under the same name inside the directory. Names ending in
    // .avi come from video/, the others from cli/.
    if (a.starts_with("@")) {
      std::string name = a.substr(1);
      std::string folder = name.ends_with(".avi") ? "video/" : "cli/";
      std::string bytes = testing::ReadFile(testing::Fixture(folder + name));
      sources.emplace_back(dir.Write(name, bytes), bytes);
      args.push_back(sources.back().first);
    } else {
      // Any other argument is passed on with the target tokens replaced wherever they occur; an
      // empty string stays empty, so tests can give an option an empty value.
      args.push_back(Expand(Expand(a, "{OUT2}", out2), "{OUT}", out));
    }
  }
  // Written after the arguments are built and before the run; it is always the file behind {OUT}.
  if (row.existing) dir.Write("out", *row.existing);
  Outcome run = Tivoran(args);
  EXPECT_EQ(run.status, row.status);
  // Only the error stream gets the {OUT} expansion; standard output and the targets are compared
  // literally.
  EXPECT_EQ(run.err, Expand(row.err, "{OUT}", out));
  EXPECT_EQ(run.out, row.out);
  // Returns nullopt for a missing file, so "nothing written" stays distinct from "an empty file
  // written".
  auto content = [](const std::string& path) -> std::optional<std::string> {
    if (!std::filesystem::exists(path)) return std::nullopt;
    return testing::ReadFile(path);
  };
  // Without an expected target, the file must equal its content before the run: the untouched
  // existing bytes, or no file at all when there were none.
  EXPECT_EQ(content(out), row.target ? row.target : row.existing);
  EXPECT_EQ(content(out2), row.target2);
  // The path is streamed on failure to show which source changed.
  for (const auto& [path, bytes] : sources) EXPECT_EQ(testing::ReadFile(path), bytes) << path;
}

// Each subcommand on its successful path, plus the overwrite question answered each way.
TEST(CommandLineTable, Subcommands) {
  // Each distinct message the rows expect; "converted" differs from "done" only by an extra blank
  // line.
  const std::string finished = "info: Job finished :) \n";
  const std::string done = "info: Job done.\n";
  const std::string converted = "info: Job done.\n\n";
  // Printed only when the source is SubRip, which is why it appears in just two convert rows.
  const std::string checked = "info: Checking SubRip file integrity\n";
  // For example, adjust --ref 0:00:10.5 moves the first start from 1.00 to 10.50, so every time
  // shifts by 9.50. At --target-fps 23.976 that start is then 10.50 × 23.976 = 251.7, truncated to
  // frame 251. The framerate rows truncate the same way: 25 × 23.976 / 25 = 23.976 becomes 23, and
  // 62 becomes 59. The --auto rows split after the first cue. With an overlapping part 2 the
  // second target repeats the first cue and shifts by −1.00; without one it drops it and shifts by
  // −3.00.
  const Row rows[] = {
      {"adjust",
       {"adjust", "@film.sub", "{OUT}", "--ref", "0:00:10.5"},
       0,
       finished,
       "",
       kSourceHeader +
           Lines({"00:00:10.50,00:00:12.00", "JOHN: Hello[br](door slams)", "",
                  "00:00:13.50,00:00:14.70", "Second line", "", "00:00:17.50,00:00:18.50",
                  "MARY: Third", "", "00:00:19.50,00:00:21.50", "Last"})},
      {"adjust to MicroDVD",
       {"adjust", "@film.sub", "{OUT}", "--mdvd", "--ref", "0:00:10.5", "--target-fps", "23.976"},
       0,
       finished,
       "",
       Lines({"{251}{287}JOHN: Hello|(door slams)", "{323}{352}Second line",
              "{419}{443}MARY: Third", "{467}{515}Last"})},
      {"adjust and split",
       {"adjust", "@cut.sub", "{OUT}", "{OUT2}", "--ref", "0:00:02"},
       0,
       done + "** Do not forget to remove [CUT] line(s) in source file ! **\n",
       "",
       kSourceHeader + Lines({"00:00:01.00,00:00:02.50", "Part one"}),
       kNewHeader + Lines({"00:00:02.00,00:00:03.00", "Part two"})},
      {"adjust --auto with an overlapping part 2",
       {"adjust", "@film.sub", "{OUT}", "{OUT2}", "--auto", "@part1.avi", "--part2", "@part2.avi"},
       0,
       "question: Is Part2 overlapping Part1 ?\n-> Yes\n"
       "message: CUT line(s) added - click on GO now !\n" +
           finished,
       "",
       kSourceHeader + Lines({"00:00:01.00,00:00:02.50", "JOHN: Hello[br](door slams)"}),
       kNewHeader + Lines({"00:00:00.00,00:00:01.50", "JOHN: Hello[br](door slams)", "",
                           "00:00:03.00,00:00:04.20", "Second line", "", "00:00:07.00,00:00:08.00",
                           "MARY: Third", "", "00:00:09.00,00:00:11.00", "Last"})},
      {"adjust --auto without part 2",
       {"adjust", "@film.sub", "{OUT}", "{OUT2}", "--auto", "@part1.avi"},
       0,
       "question: Is Part2 overlapping Part1 ?\n-> No\n"
       "message: CUT line(s) added - click on GO now !\n" +
           finished,
       "",
       kSourceHeader + Lines({"00:00:01.00,00:00:02.50", "JOHN: Hello[br](door slams)"}),
       kNewHeader + Lines({"00:00:01.00,00:00:02.20", "Second line", "", "00:00:05.00,00:00:06.00",
                           "MARY: Third", "", "00:00:07.00,00:00:09.00", "Last"})},
      {"convert SubRip to SubViewer",
       {"convert", "@film.srt", "{OUT}", "--to", "subviewer"},
       0,
       checked + converted,
       "",
       kNewHeader + kFilmSub.substr(kSourceHeader.size())},
      {"convert SubRip to MicroDVD",
       {"convert", "@film.srt", "{OUT}", "--to", "microdvd"},
       0,
       checked + converted,
       "",
       kFilmMicroDvd},
      {"convert MicroDVD to SubRip",
       {"convert", "@film.txt", "{OUT}", "--to", "subrip"},
       0,
       converted,
       "",
       Expand(kFilmSubRip, "00:00:02,500", "00:00:02,480")},
      {"convert SubViewer to SubRip",
       {"convert", "@film.sub", "{OUT}", "--to", "subrip"},
       0,
       converted,
       "",
       kFilmSubRip},
      {"convert SubViewer to SSA",
       {"convert", "@film.sub", "{OUT}", "--to", "ssa"},
       0,
       converted,
       "",
       kFilmSsa},
      {"framerate by the rates",
       {"framerate", "@film.txt", "{OUT}", "--fps", "25", "--target-fps", "23.976"},
       0,
       done,
       "",
       Lines({"{23}{59}JOHN: Hello|(door slams)", "{95}{124}Second line", "{191}{215}MARY: Third",
              "{239}{287}Last"})},
      {"framerate with a decimal comma",
       {"framerate", "@film.txt", "{OUT}", "--fps", "25", "--target-fps", "23,976"},
       0,
       done,
       "",
       Lines({"{23}{59}JOHN: Hello|(door slams)", "{95}{124}Second line", "{191}{215}MARY: Third",
              "{239}{287}Last"})},
      {"framerate --coef",
       {"framerate", "@film.sub", "{OUT}", "--coef", "2"},
       0,
       done,
       "",
       kFilmTimesTwo},
      {"framerate --last-time",
       {"framerate", "@film.sub", "{OUT}", "--last-time", "00:00:20.00"},
       0,
       done,
       "",
       kFilmTimesTwo},
      {"expand --delay",
       {"expand", "@film.sub", "{OUT}", "--delay", "1"},
       0,
       done,
       "",
       kSourceHeader +
           Lines({"00:00:01.00,00:00:03.50", "JOHN: Hello[br](door slams)", "",
                  "00:00:04.00,00:00:06.20", "Second line", "", "00:00:08.00,00:00:10.00",
                  "MARY: Third", "", "00:00:10.00,00:00:13.00", "Last"})},
      {"expand by the default delay",
       {"expand", "@film.txt", "{OUT}"},
       0,
       done,
       "",
       Lines({"{25}{99}JOHN: Hello|(door slams)", "{100}{167}Second line", "{200}{244}MARY: Third",
              "{250}{337}Last"})},
      {"filter without confirming",
       {"filter", "@film.sub", "{OUT}", "-y"},
       0,
       kConfirmEach + "-> No\n" + done,
       "",
       kSourceHeader +
           Lines({"00:00:01.00,00:00:02.50", "Hello", "", "00:00:04.00,00:00:05.20", "Second line",
                  "", "00:00:08.00,00:00:09.00", "Third", "", "00:00:10.00,00:00:12.00", "Last"})},
      {"filter --confirm, labels deleted",
       {"filter", "@film.srt", "{OUT}", "--confirm", "-y"},
       0,
       kConfirmEach + "-> Yes\n" + kAskJohn + "-> Yes\n" + kAskMary + "-> Yes\n" + done,
       "",
       Lines({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "", "2",
              "00:00:04,000 --> 00:00:05,200", "Second line", "", "3",
              "00:00:08,000 --> 00:00:09,000", "Third", "", "4", "00:00:10,000 --> 00:00:12,000",
              "Last"})},
      {"filter --confirm, labels kept",
       {"filter", "@film.srt", "{OUT}", "--confirm", "-n"},
       0,
       kConfirmEach + "-> Yes\n" + kAskJohn + "-> No\n" + kAskMary + "-> No\n" + done,
       "",
       Lines({"1", "00:00:01,000 --> 00:00:02,500", "JOHN: Hello", "", "2",
              "00:00:04,000 --> 00:00:05,200", "Second line", "", "3",
              "00:00:08,000 --> 00:00:09,000", "MARY: Third", "", "4",
              "00:00:10,000 --> 00:00:12,000", "Last"})},
      {"an existing target overwritten with -y",
       {"convert", "@film.sub", "{OUT}", "--to", "microdvd", "-y"},
       0,
       kExists + "-> Yes\n" + converted,
       "",
       kFilmMicroDvd,
       std::nullopt,
       "keep me"},
      {"an existing target kept with -n",
       {"convert", "@film.sub", "{OUT}", "--to", "microdvd", "-n"},
       1,
       kExists + "-> No\n",
       "",
       std::nullopt,
       std::nullopt,
       "keep me"},
      {"an existing target kept with nobody to ask",
       {"convert", "@film.sub", "{OUT}", "--to", "microdvd"},
       1,
       kExists + "-> No\n",
       "",
       std::nullopt,
       std::nullopt,
       "keep me"},
      {"times",
       {"times", "@film.sub"},
       0,
       "",
       "first reference time: 00:00:01.00\nlast reference time: 00:00:10.00\n",
       std::nullopt},
      {"avi",
       {"avi", "@part1.avi"},
       0,
       "",
       "frame rate: 25.0000\nduration: 300 cs\nframes: 75\nsize: 64x48\n",
       std::nullopt},
      {"compare",
       {"compare", "@part1.avi", "@part2.avi"},
       0,
       "",
       "Loading video streams ... OK\nsearch frame: 25\nFOUND !\n",
       std::nullopt},
  };
  // Runs each row in turn; a failure in one does not stop the rows after it.
  for (const Row& row : rows) Check(row);
}

// A MicroDVD source that states its rate ({1}{1}29.970): an explicit --fps
// beats it, with one line that says so when the job reads that rate, and a
// MicroDVD target states the rate its frames are at.
TEST(CommandLineTable, RateLinesAndExplicitRates) {
  // Printed after the override notice, which always comes first on the error stream.
  const std::string done = "info: Job done.\n";
  // Printed only when a job reads the rate and the --fps value differs from the stated one, as the
  // two quiet rows below show.
  const std::string overridden =
      "message: The source states a frame rate of 29.970 ({1}{1}29.970); --fps 23.976 is used.\n";
  // At --fps 23.976, source frame 100 is 4.1708 s; times 25 that is 104.27, so frame 104. With the
  // stated 29.970 it is 100 / 29.97 × 25 = 83.4, so frame 83. Under --last-time, the last start of
  // frame 300 at 23.976 is 12.51 s, and 25.02 / 12.51 = 2 doubles every frame. The conversion
  // writes 100 / 23.976 = 4.1708 s as 04,170. The --coef row's empty --target-fps is accepted and
  // leaves the 29.970 rate line as it was.
  const Row rows[] = {
      {"--fps beats the rate line",
       {"framerate", "@rated.txt", "{OUT}", "--fps", "23.976", "--target-fps", "25"},
       0,
       overridden + done,
       "",
       Lines({"{1}{1}25", "{104}{208}Hello", "{312}{417}Bye"})},
      {"without --fps the rate line is the source rate",
       {"framerate", "@rated.txt", "{OUT}", "--target-fps", "25"},
       0,
       done,
       "",
       Lines({"{1}{1}25", "{83}{166}Hello", "{250}{333}Bye"})},
      {"--fps giving the stated rate says nothing",
       {"framerate", "@rated.txt", "{OUT}", "--fps", "29.97", "--target-fps", "25"},
       0,
       done,
       "",
       Lines({"{1}{1}25", "{83}{166}Hello", "{250}{333}Bye"})},
      {"--coef keeps the frames at the source rate",
       {"framerate", "@rated.txt", "{OUT}", "--coef", "2", "--target-fps", ""},
       0,
       done,
       "",
       Lines({"{1}{1}29.970", "{200}{400}Hello", "{600}{800}Bye"})},
      {"--last-time finds the last time at the rate given",
       {"framerate", "@rated.txt", "{OUT}", "--fps", "23.976", "--last-time", "00:00:25.02"},
       0,
       overridden + done,
       "",
       Lines({"{1}{1}23.976", "{200}{400}Hello", "{600}{800}Bye"})},
      {"conversion at the rate given",
       {"convert", "@rated.txt", "{OUT}", "--to", "srt", "--fps", "23.976"},
       0,
       overridden + "info: Job done.\n\n",
       "",
       Lines({"1", "00:00:04,170 --> 00:00:08,340", "Hello", "", "2",
              "00:00:12,510 --> 00:00:16,680", "Bye"})},
      {"times at the rate given",
       {"times", "@rated.txt", "--fps", "23.976"},
       0,
       overridden,
       "first reference time: 00:00:04.17\nlast reference time: 00:00:12.51\n",
       std::nullopt},
      {"the filter reads no rate and keeps the rate line",
       {"filter", "@rated.txt", "{OUT}", "--fps", "23.976", "-y"},
       0,
       kConfirmEach + "-> No\n" + done,
       "",
       Lines({"{1}{1}29.970", "{100}{200}Hello", "{300}{400}Bye"})},
  };
  // Each row runs in its own directory, so every one starts from the unchanged rated.txt fixture.
  for (const Row& row : rows) Check(row);
}

// convert --to takes the usual names of the formats it writes, in any case;
// any other word is refused before anything is read or written.
TEST(CommandLineTable, ConvertFormatWords) {
  // Every convert run ends with this message, whatever the format word.
  const std::string converted = "info: Job done.\n\n";
  // Pairs each accepted word, written in mixed case, with the bytes that word's format must
  // produce from film.sub.
  const struct {
    const char* word;
    std::string target;
  } taken[] = {{"SRT", kFilmSubRip},
               {"SubRip", kFilmSubRip},
               {"mdvd", kFilmMicroDvd},
               {"MicroDVD", kFilmMicroDvd},
               {"SSA", kFilmSsa}};
  // Each spelling of a format must give exactly the same target as the usual lowercase name does.
  for (const auto& t : taken) {
    Check({t.word, {"convert", "@film.sub", "{OUT}", "--to", t.word}, 0, converted, "", t.target});
  }
  // Converts from film.txt, so the result gets the new header, and the first end becomes 02.48
  // from frame 62 at 25 fps.
  Check({"Sub",
         {"convert", "@film.txt", "{OUT}", "--to", "Sub"},
         0,
         converted,
         "",
         kNewHeader + Expand(kFilmSub.substr(kSourceHeader.size()), "00:00:02.50", "00:00:02.48")});
  // A format its module writes: WebVTT holds SubRip's cues with dots and
  // no numbers.
  const std::string webVtt =
      Lines({"WEBVTT", "", "00:00:01.000 --> 00:00:02.500", "JOHN: Hello", "(door slams)", "",
             "00:00:04.000 --> 00:00:05.200", "Second line", "", "00:00:08.000 --> 00:00:09.000",
             "MARY: Third", "", "00:00:10.000 --> 00:00:12.000", "Last"});
  // Both spellings must produce identical WebVTT bytes from the same source.
  for (const char* word : {"vtt", "WebVTT"}) {
    Check({word,
           {"convert", "@film.sub", "{OUT}", "--to", word},
           0,
           converted,
           "",
           webVtt});
  }
  // Each word is refused with status 2 and a usage message. The empty word is refused too. The
  // "keep me" target survives even with -y, and no overwrite question appears, so the refusal
  // comes before the target is looked at.
  for (const char* word : {"Subviewer2", "bogus", "sbv", ""}) {
    Check({word,
           {"convert", "@film.sub", "{OUT}", "--to", word, "-y"},
           2,
           std::string("--to: '") + word +
               "' is not a target format; use sub or subviewer, mdvd or microdvd, srt or "
               "subrip, ssa, ass, vtt or webvtt\nRun with --help for more information.\n",
           "",
           std::nullopt,
           std::nullopt,
           "keep me"});
  }
}

// An option given an empty value is refused before anything runs: left as
// it is, it would run another operation than the one asked for.
TEST(CommandLineTable, EmptyOptionValuesAreUsageErrors) {
  // In each case the option's value is the empty string, placed last among the arguments.
  const std::vector<std::string> cases[] = {
      {"framerate", "@film.sub", "{OUT}", "--coef", ""},
      {"framerate", "@film.sub", "{OUT}", "--last-time", ""},
      {"expand", "@film.sub", "{OUT}", "--delay", ""},
      {"adjust", "@film.sub", "{OUT}", "{OUT2}", "--auto", ""},
  };
  for (const auto& args : cases) {
    // The option name is the next-to-last argument, because its empty value is the last.
    const std::string option = args[args.size() - 2];
    // No target is expected and none existed before the run, so out must still be missing
    // afterwards.
    Check({option.c_str(), args, 2,
           option + ": needs a value; leave the option out to go without it\n"
                    "Run with --help for more information.\n",
           "", std::nullopt});
  }
}

}  // namespace
}  // namespace tivoran
