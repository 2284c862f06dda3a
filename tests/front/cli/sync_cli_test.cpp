// Shifting by an amount and synchronising by points, end to end through the
// command line: the exact targets, the map printed, and the refusals that
// leave an existing target as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::Outcome;
using testing::TempDir;
using testing::Tivoran;

// Lines as a target holds them: joined by CR LF, no line end after the last.
std::string Lines(std::initializer_list<std::string_view> lines) {
  // CrLf ends every line, the last one too, with CR LF, so dropping the last two characters leaves
  // the target's form.
  std::string text = testing::CrLf(lines);
  return text.substr(0, text.size() - 2);
}

// Three subtitles at 1–2.5 s, 4–5.2 s and 10–12 s; the second has two lines of text. Every case
// below traces its times from these.
const std::string kSubRip = testing::CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "", "2",
                                           "00:00:04,000 --> 00:00:05,200", "Second", "line", "",
                                           "3", "00:00:10,000 --> 00:00:12,000", "Last"});
// The same times as SubViewer hundredths under a short header; here the second subtitle has one
// line of text.
const std::string kSubViewer = testing::CrLf(
    {"[INFORMATION]", "[END INFORMATION]", "[SUBTITLE]",
     "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial", "00:00:01.00,00:00:02.50", "Hello", "",
     "00:00:04.00,00:00:05.20", "Second", "", "00:00:10.00,00:00:12.00", "Last"});
// A SubViewer target keeps its source's header lines, so the expected targets start with them.
const std::string kSubViewerHeader =
    testing::CrLf({"[INFORMATION]", "[END INFORMATION]", "[SUBTITLE]",
                   "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
// At 23.976 frames a second: 1 s, 4 s and 10 s at the frames' start.
const std::string kMicroDvd =
    testing::CrLf({"{1}{1}23.976", "{24}{60}Hello", "{96}{125}Second|line", "{240}{288}Last"});

// One run of a command against a source of a given extension, all of which must succeed.
struct Case {
  const char* name;
  // The target is named out.<ext>, so it has the same extension as the source.
  std::string source;  // written as in.<ext>
  const char* ext;
  std::vector<std::string> args;  // after SOURCE TARGET
  // The target's exact bytes.
  std::string target;
  // If not empty, this text only has to appear somewhere in stderr, so the map and other lines
  // around it don't matter.
  std::string said = {};  // a line the run prints
};

// Every case must exit with 0. Stderr is printed on failure so a refusal shows its reason.
void RunCases(const std::string& command, const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string source = dir.Write(std::string("in.") + c.ext, c.source);
    const std::string target = dir.File(std::string("out.") + c.ext);
    std::vector<std::string> args{command, source, target};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(testing::ReadFile(target), c.target);
    if (!c.said.empty()) {
      EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
  }
}

// Shifting earlier by 2.6 s puts Hello at -1.6 to -0.1 s, which ends before 0, so it is dropped
// and the rest are numbered from 1. Second becomes 1.4 to 2.6 s. Shifting by 2 s puts Hello at -1
// to 0.5 s; it still ends after 0, so its start is clamped to 0.
TEST(ShiftBy, MovesEverySubtitleByTheAmount) {
  RunCases(
      "adjust",
      {
          {"later, SubRip keeps its milliseconds",
           kSubRip,
           "srt",
           {"--to", "subrip", "--by", "+0:00:02.5"},
           Lines({"1", "00:00:03,500 --> 00:00:05,000", "Hello", "", "2",
                  "00:00:06,500 --> 00:00:07,700", "Second", "line", "", "3",
                  "00:00:12,500 --> 00:00:14,500", "Last"})},
          {"earlier: one that still ends after 0 starts at 0, one that ends before it is left out",
           kSubRip,
           "srt",
           {"--to", "subrip", "--by", "-0:00:02.6"},
           Lines({"1", "00:00:01,400 --> 00:00:02,600", "Second", "line", "", "2",
                  "00:00:07,400 --> 00:00:09,400", "Last"}),
           "info: Job finished :) \n1 subtitle was moved before 0 and left out.\n"},
          {"earlier, partly before 0",
           kSubRip,
           "srt",
           {"--to", "subrip", "--by", "-0:00:02"},
           Lines({"1", "00:00:00,000 --> 00:00:00,500", "Hello", "", "2",
                  "00:00:02,000 --> 00:00:03,200", "Second", "line", "", "3",
                  "00:00:08,000 --> 00:00:10,000", "Last"})},
          {"no sign is later; a SubViewer source",
           kSubViewer,
           "sub",
           {"--by", "0:01:00"},
           kSubViewerHeader +
               Lines({"00:01:01.00,00:01:02.50", "Hello", "", "00:01:04.00,00:01:05.20", "Second",
                      "", "00:01:10.00,00:01:12.00", "Last"})},
      });
}

// Both runs share one directory, which stays empty of targets because neither run writes one.
// "0:0:1.234" is refused because it has three fraction digits, the same rule ParseRefTime keeps
// below.
TEST(ShiftBy, IsExclusiveWithTheReferenceTime) {
  TempDir dir;
  const std::string source = dir.Write("in.srt", kSubRip);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--by", "0:0:1", "--ref", "0:0:1"},
        std::vector<std::string>{"--by", "0:0:1.234"}}) {
    std::vector<std::string> all{"adjust", source, dir.File("out.srt")};
    all.insert(all.end(), args.begin(), args.end());
    const Outcome run = Tivoran(all);
    // Status 2 marks a command line that is refused before any file is touched, apart from the
    // status 1 of a failed job.
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.srt")));
  }
}

// Two points 1→2 and 10→21 give a factor of 19/9, so 2.5 s maps to 2 + 1.5 × 19/9 = 5.1667,
// written 5,167. Points on #3 and #1 give a factor of 1 and an offset of +0.5 s, and "0:00:01,5"
// shows that a comma fraction is accepted. With three points, the stretch 4→40 over 4→10 has a
// factor of 6, so Second's end at 5.2 s maps to 4 + 1.2 × 6 = 11.2 s, and Last's end at 12 s, past
// the last point, maps to 40 + 2 × 6 = 52 s.
TEST(SyncByPoints, MapsTimesThroughThePoints) {
  // In the "mapped before 0" case the points give a factor of 1 and an offset of -3 s, so Hello
  // maps to -2 to -0.5 s and is dropped. In the SubViewer cases, #1=2 and #3=20 give a factor of
  // 2, so 5.2 s maps to 2 + 4.2 × 2 = 10.4 s.
  RunCases(
      "sync",
      {
          {"two points, SubRip in milliseconds",
           kSubRip,
           "srt",
           {"--point", "0:00:01=0:00:02", "--point", "0:00:10=0:00:21"},
           Lines({"1", "00:00:02,000 --> 00:00:05,167", "Hello", "", "2",
                  "00:00:08,333 --> 00:00:10,867", "Second", "line", "", "3",
                  "00:00:21,000 --> 00:00:25,222", "Last"})},
          {"points on subtitles, given out of order",
           kSubRip,
           "srt",
           {"--point", "#3=0:00:10.5", "--point", "#1=0:00:01,5"},
           Lines({"1", "00:00:01,500 --> 00:00:03,000", "Hello", "", "2",
                  "00:00:04,500 --> 00:00:05,700", "Second", "line", "", "3",
                  "00:00:10,500 --> 00:00:12,500", "Last"})},
          // The stretch from the second point on runs six times as fast: an end
          // is mapped by the stretch it falls in.
          {"three points: another stretch from the second subtitle on",
           kSubRip,
           "srt",
           {"--point", "#1=0:00:01", "--point", "#2=0:00:04", "--point", "#3=0:00:40"},
           Lines({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "", "2",
                  "00:00:04,000 --> 00:00:11,200", "Second", "line", "", "3",
                  "00:00:40,000 --> 00:00:52,000", "Last"})},
          {"mapped before 0: left out with its text, the rest numbered from 1",
           kSubRip,
           "srt",
           {"--point", "#2=0:00:01", "--point", "#3=0:00:07"},
           Lines({"1", "00:00:01,000 --> 00:00:02,200", "Second", "line", "", "2",
                  "00:00:07,000 --> 00:00:09,000", "Last"}),
           "info: Job done.\n1 subtitle was moved before 0 and left out.\n"},
          {"SubViewer: one mapped across 0 starts at 0",
           kSubViewer,
           "sub",
           {"--point", "#2=0:00:02", "--point", "#3=0:00:08"},
           kSubViewerHeader +
               Lines({"00:00:00.00,00:00:00.50", "Hello", "", "00:00:02.00,00:00:03.20", "Second",
                      "", "00:00:08.00,00:00:10.00", "Last"})},
          {"SubViewer in hundredths",
           kSubViewer,
           "sub",
           {"--point", "#1=0:00:02", "--point", "#3=0:00:20"},
           kSubViewerHeader +
               Lines({"00:00:02.00,00:00:05.00", "Hello", "", "00:00:08.00,00:00:10.40", "Second",
                      "", "00:00:20.00,00:00:24.00", "Last"})},
          {"MicroDVD frames through the source's own rate",
           kMicroDvd,
           "txt",
           {"--point", "#1=0:00:02", "--point", "#3=0:00:20"},
           // 288 frames are 12.012 s, mapped to 24 s: frame 575.4.
           Lines({"{1}{1}23.976", "{48}{120}Hello", "{192}{250}Second|line", "{480}{575}Last"})},
      });
}

// ASCII text as UTF-16 little-endian with its byte order mark.
std::string Utf16(const std::string& text) {
  // Starts with the FF FE byte order mark, then puts a zero byte after each character, which is
  // UTF-16 little-endian only for ASCII text.
  std::string utf16 = "\xff\xfe";
  for (char ch : text) {
    utf16 += ch;
    utf16 += '\0';
  }
  return utf16;
}

// The target is compared with Utf16 of the expected text, so it must come out as UTF-16 with its
// mark. The points give a factor of 1 and an offset of +1 s.
TEST(SyncByPoints, ReadsAUtf16SourceAndKeepsItsEncoding) {
  RunCases("sync", {{"UTF-16",
                     Utf16(kSubRip),
                     "srt",
                     {"--point", "#1=0:00:02", "--point", "#2=0:00:05"},
                     Utf16(Lines({"1", "00:00:02,000 --> 00:00:03,500", "Hello", "", "2",
                                  "00:00:05,000 --> 00:00:06,200", "Second", "line", "", "3",
                                  "00:00:11,000 --> 00:00:13,000", "Last"}))}});
}

// --to writes the mapped times in another format as one job (the map, then
// one end box), and leaves nothing else beside the target; a refused target
// keeps its bytes.
TEST(SyncByPoints, WritesAnotherFormatWhenAsked) {
  // "SubViewer" here and "sub" further down are both accepted as format names for --to.
  TempDir dir;
  const std::string source = dir.Write("in.srt", kSubRip);
  const std::string target = dir.File("out.sub");
  const std::vector<std::string> args{"sync",    source,       target,    "--to",      "SubViewer",
                                      "--point", "#1=0:00:02", "--point", "#3=0:00:20"};
  const Outcome run = Tivoran(args);
  EXPECT_EQ(run.status, 0) << run.err;
  // Counts the times a piece of text appears in stderr, restarting each search one character after
  // the last match.
  auto count = [&run](const std::string& said) {
    std::size_t n = 0;
    for (std::size_t at = run.err.find(said); at != std::string::npos;
         at = run.err.find(said, at + 1)) {
      ++n;
    }
    return n;
  };
  EXPECT_EQ(count("Job done."), 1u) << run.err;
  // The map line starts with "offset ", so it must be printed once for the whole job.
  EXPECT_EQ(count("offset "), 1u) << run.err;
  const std::string written = testing::ReadFile(target);
  // The second subtitle's two text lines are joined by [br] in the SubViewer target.
  EXPECT_NE(
      written.find(testing::CrLf({"00:00:02.00,00:00:05.00", "Hello", "", "00:00:08.00,00:00:10.40",
                                  "Second[br]line", "", "00:00:20.00,00:00:24.00"})),
      std::string::npos)
      << written;
  std::vector<std::string> all = args;
  all.push_back("-n");
  // With -n and a target that already exists, the run is refused with status 1 and the target
  // keeps its bytes.
  dir.Write("out.sub", "kept");
  EXPECT_EQ(Tivoran(all).status, 1);
  EXPECT_EQ(testing::ReadFile(target), "kept");
  // Exactly in.srt and out.sub are left in the directory, so the runs leave no temporary or spare
  // file beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
  // The source named as the target under another spelling is refused.
  const Outcome same = Tivoran({"sync", "-y", source, dir.path() + "/./in.srt", "--to", "sub",
                                "--point", "#1=0:00:02", "--point", "#3=0:00:20"});
  EXPECT_EQ(same.status, 1);
  EXPECT_NE(same.err.find("Source and Target files must be different !"), std::string::npos)
      << same.err;
  EXPECT_EQ(testing::ReadFile(source), kSubRip);
}

// The points map 0 s to 1.25 s and 1000 s to 1043.958 s, a factor of 1042.708 / 1000 = 1.04271.
// That equals 25 / 23.976, so the map names that pair of frame rates.
TEST(SyncByPoints, PrintsTheMapWithItsFrameRatePair) {
  TempDir dir;
  const std::string source = dir.Write("in.srt", kSubRip);
  const Outcome run = Tivoran({"sync", source, dir.File("out.srt"), "--point", "0:00:00=0:00:01.25",
                               "--point", "0:16:40=0:17:23.958"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("offset +1.250 s, factor x1.04271 = 25 / 23.976"), std::string::npos)
      << run.err;
}

// Each refusal names the point and the file, and leaves the target as it was.
TEST(SyncByPoints, RefusesBadPointsAndWritesNothing) {
  // Each pair holds the extra arguments and a text that stderr must contain; {IN} stands for the
  // source path.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--point", "#1=0:00:05", "--point", "#2=0:00:04"},
       "the point \"#2=0:00:04\" runs the map backwards: it comes after \"#1=0:00:05\" in the "
       "source but would be shown before it."},
      {{"--point", "#1=0:00:05", "--point", "#4=0:00:09"},
       "The point \"#4=0:00:09\" for {IN} names subtitle #4, but the source holds 3 subtitles "
       "with text."},
      {{"--point", "0:00:01=0:00:05", "--point", "0:00:02=later"},
       "The point \"0:00:02=later\" for {IN} has the new time later, which is not H:M:S[.F]."},
      {{"--point", "0:00:01=0:00:05"}, "{IN} was not synchronised: two points at least"},
  };
  for (const auto& [args, said] : cases) {
    SCOPED_TRACE(said);
    TempDir dir;
    const std::string source = dir.Write("in.srt", kSubRip);
    const std::string target = dir.Write("out.srt", "kept");
    // -y answers yes to overwriting, so a target that still says "kept" shows the point was
    // refused before anything was written.
    std::vector<std::string> all{"sync", "-y", source, target};
    all.insert(all.end(), args.begin(), args.end());
    const Outcome run = Tivoran(all);
    EXPECT_EQ(run.status, 1);
    std::string expected = said;
    if (const std::size_t at = expected.find("{IN}"); at != std::string::npos) {
      expected.replace(at, 4, source);
    }
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
    EXPECT_EQ(testing::ReadFile(target), "kept");
  }
}

// Another program's straight-line correction through the same two points
// gives the same times, to the millisecond.
TEST(SyncByPoints, AgreesWithAnotherLinearCorrection) {
  // The shell's `command -v` finds the other program on PATH; without it the test is skipped, not
  // failed.
  if (std::system("command -v srt-linear-timeshift >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "srt-linear-timeshift (python3-srt) is not installed";
  }
  TempDir dir;
  const std::string source =
      dir.Write("in.srt", testing::CrLf({"1", "00:00:01,234 --> 00:00:02,345", "a", "", "2",
                                         "00:12:34,567 --> 00:12:36,001", "b", "", "3",
                                         "01:02:03,999 --> 01:02:05,500", "c", ""}));
  // The two points are 1.234 s → 2.5 s and 3723.999 s → 3885.321 s, the same pair given to the
  // other program below.
  const Outcome ours = Tivoran({"sync", source, dir.File("ours.srt"), "--point",
                                "0:00:01.234=0:00:02.5", "--point", "1:02:03.999=1:04:45.321"});
  ASSERT_EQ(ours.status, 0) << ours.err;
  const std::string theirs = dir.File("theirs.srt");
  // The paths are quoted for the shell; the other program's times use SubRip's comma form.
  ASSERT_EQ(std::system(("srt-linear-timeshift -i '" + source + "' -o '" + theirs +
                         "' --f1 00:00:01,234 --t1 00:00:02,500 --f2 01:02:03,999 --t2 "
                         "01:04:45,321")
                            .c_str()),
            0);
  // Collects every start and end time, in milliseconds, in the order they appear.
  auto times = [](std::string text) {
    std::vector<long long> ms;
    for (std::size_t at = text.find("-->"); at != std::string::npos;
         at = text.find("-->", at + 1)) {
      // A time is 12 characters. It ends one space before "-->", hence at - 13, and the end time
      // starts after "--> ", hence at + 4. For example, 00:12:34,567 is ((0 × 60 + 12) × 60 + 34)
      // × 1000 + 567 = 754567.
      for (std::size_t from : {at - 13, at + 4}) {
        const std::string t = text.substr(from, 12);
        ms.push_back(((std::stoll(t.substr(0, 2)) * 60 + std::stoll(t.substr(3, 2))) * 60 +
                      std::stoll(t.substr(6, 2))) *
                         1000 +
                     std::stoll(t.substr(9, 3)));
      }
    }
    return ms;
  };
  const std::vector<long long> a = times(testing::ReadFile(dir.File("ours.srt")));
  const std::vector<long long> b = times(testing::ReadFile(theirs));
  // Three subtitles give six times.
  ASSERT_EQ(a.size(), 6u);
  ASSERT_EQ(a.size(), b.size());
  // The two programs may round by one millisecond in different ways, so 1 ms is the tolerance.
  for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(a[i], b[i], 1) << i;
}

}  // namespace
}  // namespace tivoran
