// Split and join of the formats read whole: the targets keep the source's
// format with its header, styles and notes byte for byte, and a peer reads
// back the right starts, ends and texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ffmpeg_read.h"
#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::Fixture;
using testing::ReadByFfmpeg;
using testing::ReadFile;
using testing::Subtitle;
using testing::TempDir;
using testing::Tivoran;

// A source in one format: its header (all before the first cue), the two
// cues of part 1, the cut mark on its own line between them and part 2's,
// and part 2's two cues.
struct Source {
  const char* name;
  const char* file;
  std::string header;
  std::string part1;
  std::string mark;
  std::string part2;
  bool peerReads;  // ffmpeg tells the format from the text itself
};

const Source kSources[] = {
    {"ASS", "in.ass",
     CrLf({"[Script Info]", "ScriptType: v4.00+", "PlayResX: 640", "", "[V4+ Styles]",
           "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
           "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
           "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding",
           "Style: Sign,Arial,16,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,"
           "0,1,1,0,2,10,10,10,1",
           "", "[Events]",
           "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"}),
     CrLf({"Dialogue: 0,0:00:01.00,0:00:03.00,Sign,,0,0,0,,One",
           "Comment: 0,0:00:02.00,0:00:09.00,Sign,,0,0,0,,a note",
           "Dialogue: 0,0:00:04.00,0:00:05.00,Sign,,0,0,0,,Two,\\Nlines"}),
     CrLf({"[CUT]"}),
     CrLf({"Dialogue: 0,0:00:10.00,0:00:12.00,Sign,,0,0,0,,Three",
           "Dialogue: 0,0:00:14.00,0:00:15.00,Sign,,0,0,0,,Four"}),
     true},
    {"SSA", "in.ssa",
     CrLf({"[Script Info]", "ScriptType: v4.00", "", "[V4 Styles]",
           "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
           "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
           "MarginV, AlphaLevel, Encoding",
           "Style: Default,Arial,16,16777215,16777215,16777215,0,0,0,1,1,0,2,10,10,10,0,1", "",
           "[Events]",
           "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"}),
     CrLf({"Dialogue: Marked=0,0:00:01.00,0:00:03.00,Default,,0000,0000,0000,,One",
           "Dialogue: Marked=0,0:00:04.00,0:00:05.00,Default,,0000,0000,0000,,Two,\\Nlines"}),
     CrLf({"[CUT]"}),
     CrLf({"Dialogue: Marked=0,0:00:10.00,0:00:12.00,Default,,0000,0000,0000,,Three",
           "Dialogue: Marked=0,0:00:14.00,0:00:15.00,Default,,0000,0000,0000,,Four"}),
     true},
    // The mark right above a time line is no identifier.
    {"WebVTT", "in.vtt", CrLf({"WEBVTT", "", "NOTE kept", ""}),
     CrLf({"intro", "00:01.000 --> 00:03.000 align:start", "One", "", "00:04.000 --> 00:05.000",
           "Two,", "lines"}),
     CrLf({"", "[CUT]"}),
     CrLf({"00:10.000 --> 00:12.000", "Three", "", "00:14.000 --> 00:15.000", "Four"}), true},
    {"SBV", "in.sbv", "",
     CrLf({"0:00:01.000,0:00:03.000", "One", "", "0:00:04.000,0:00:05.000", "Two,", "lines"}),
     CrLf({"", "[CUT]", ""}),
     CrLf({"0:00:10.000,0:00:12.000", "Three", "", "0:00:14.000,0:00:15.000", "Four"}), false},
    {"MPL2", "in.txt", "", CrLf({"[10][30]One", "[40][50]Two,|lines"}), CrLf({"[CUT]"}),
     CrLf({"[100][120]Three", "[140][150]Four"}), false},
    // A cue's end is the next time: a line of its own closes each.
    {"TMPlayer", "in.txt", "",
     CrLf({"00:00:01:One", "00:00:03:", "00:00:04:Two,|lines", "00:00:05:"}), CrLf({"[CUT]"}),
     CrLf({"00:00:10:Three", "00:00:12:", "00:00:14:Four", "00:00:15:"}), false},
};

const std::vector<Subtitle> kPart1 = {{1000, 3000, "One"}, {4000, 5000, "Two,\nlines"}};

// The subtitles of a target as a peer reads them; a format it does not
// read is first converted to SubRip by the program.
std::vector<Subtitle> ReadBack(const TempDir& dir, const Source& s, const std::string& path) {
  if (s.peerReads) return ReadByFfmpeg(path);
  const std::string srt = dir.File("readback.srt");
  EXPECT_EQ(Tivoran({"convert", path, srt, "--to", "srt", "-y"}).status, 0);
  return ReadByFfmpeg(srt);
}

TEST(CueSplit, EveryFormatSplitsAtItsCutMarkKeepingItsHeader) {
  for (const Source& s : kSources) {
    SCOPED_TRACE(s.name);
    TempDir dir;
    const std::string in = dir.Write(s.file, s.header + s.part1 + s.mark + s.part2);
    const std::string out1 = dir.File(std::string("1-") + s.file);
    const std::string out2 = dir.File(std::string("2-") + s.file);
    const testing::Outcome run = Tivoran({"adjust", in, out1, out2, "--ref", "0:0:1"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err,
              "info: Job done.\n** Do not forget to remove [CUT] line(s) in source file ! **\n");
    const std::string target1 = ReadFile(out1);
    const std::string target2 = ReadFile(out2);
    // Part 1 stays as it was, up to the mark; the header heads both.
    EXPECT_EQ(target1 + "\r\n", s.header + s.part1);
    EXPECT_EQ(target2.substr(0, s.header.size()), s.header);
    EXPECT_EQ(target2.find("[CUT]"), std::string::npos) << target2;
    EXPECT_EQ(ReadBack(dir, s, out1), kPart1);
    // The first cue of part 2 at the reference time, the rest with it.
    EXPECT_EQ(ReadBack(dir, s, out2),
              (std::vector<Subtitle>{{1000, 3000, "Three"}, {5000, 6000, "Four"}}));
  }
}

TEST(CueJoin, EveryFormatJoinsInItsOwnFormat) {
  for (const Source& s : kSources) {
    SCOPED_TRACE(s.name);
    TempDir dir;
    const std::string part1 = dir.Write(std::string("1-") + s.file, s.header + s.part1);
    // Part 2's times start again at 0, as a second video's do.
    const std::string part2 = dir.Write(std::string("2-") + s.file, s.header + s.part2);
    const std::string joined = dir.File(std::string("joined-") + s.file);
    const testing::Outcome run = Tivoran({"join", part1, part2, joined, "--offset", "0:01:00"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string target = ReadFile(joined);
    EXPECT_EQ(target.substr(0, s.header.size() + s.part1.size()), s.header + s.part1);
    std::vector<Subtitle> expected = kPart1;
    expected.push_back({70000, 72000, "Three"});
    expected.push_back({74000, 75000, "Four"});
    EXPECT_EQ(ReadBack(dir, s, joined), expected);
  }
}

// Parts of different formats meet in the target format, whichever part is
// read whole.
TEST(CueJoin, PartsOfDifferentFormatsMeetInTheTargetFormat) {
  const std::string srt1 = CrLf({"1", "00:00:01,000 --> 00:00:03,000", "One", "", "2",
                                 "00:00:04,000 --> 00:00:05,000", "Two,", "lines"});
  const std::string srt2 = CrLf({"1", "00:00:10,000 --> 00:00:12,000", "Three", "", "2",
                                 "00:00:14,000 --> 00:00:15,000", "Four"});
  const std::string ass = kSources[0].header + kSources[0].part1;
  const std::string sbv = kSources[3].part2;
  struct Case {
    const char* name;
    std::string part1, part2;
    std::vector<std::string> to;
    const char* target;
  } cases[] = {
      {"ASS and SBV into WebVTT", ass, sbv, {"--to", "webvtt"}, "joined.vtt"},
      {"SubRip and SBV into SubRip", srt1, sbv, {}, "joined.srt"},
      {"SBV and SubRip into SSA", kSources[3].part1, srt2, {"--to", "ssa"}, "joined.ssa"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = {"join",
                                     dir.Write("part1", c.part1),
                                     dir.Write("part2", c.part2),
                                     dir.File(c.target),
                                     "--offset",
                                     "0:01:00"};
    args.insert(args.end(), c.to.begin(), c.to.end());
    const testing::Outcome run = Tivoran(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<Subtitle> expected = kPart1;
    expected.push_back({70000, 72000, "Three"});
    expected.push_back({74000, 75000, "Four"});
    EXPECT_EQ(ReadByFfmpeg(dir.File(c.target)), expected);
  }
}

// Part 1 in a format not written takes a part 2 of its own format only;
// nothing is written otherwise.
TEST(CueJoin, APart2ThatCannotBeWrittenInPart1sFormatIsRefused) {
  TempDir dir;
  const std::string target = dir.Write("joined.sbv", "keep me");
  const testing::Outcome run =
      Tivoran({"join", dir.Write("part1.sbv", kSources[3].part1),
               dir.Write("part2.srt", CrLf({"1", "00:00:10,000 --> 00:00:12,000", "Three"})),
               target, "--offset", "0:01:00", "-y"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("error: Part 2 " + dir.File("part2.srt") +
                         " cannot be written as SBV: convert it to SBV first, or join into "
                         "SubViewer 2.0, MicroDVD, SubRip or SSA.\nNo target was written."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFile(target), "keep me");
}

// Part 2's dialogue lines would be read by part 1's format line: scripts
// whose events' fields come in other orders are not joined in that format.
TEST(CueJoin, ScriptsWithOtherFieldOrdersAreNotJoinedInTheirFormat) {
  TempDir dir;
  const std::string target = dir.Write("joined.ass", "keep me");
  const std::string part2 =
      CrLf({"[Script Info]", "ScriptType: v4.00+", "", "[Events]", "Format: Start, End, Text",
            "Dialogue: 0:00:01.00,0:00:02.00,Three"});
  const testing::Outcome run = Tivoran(
      {"join", dir.Write("part1.ass", kSources[0].header + kSources[0].part1),
       dir.Write("part2.ass", part2), target, "--offset", "0:01:00", "-y"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("error: Part 2 " + dir.File("part2.ass") +
                         " orders its events' fields otherwise than part 1 " +
                         dir.File("part1.ass") +
                         ": join them into another format.\nNo target was written."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(ReadFile(target), "keep me");
  // Into another format they meet.
  const testing::Outcome srt = Tivoran(
      {"join", dir.File("part1.ass"), dir.File("part2.ass"), dir.File("joined.srt"), "--offset",
       "0:01:00", "--to", "subrip", "-y"});
  EXPECT_EQ(srt.status, 0) << srt.err;
  EXPECT_NE(ReadFile(dir.File("joined.srt")).find("00:01:01,000 --> 00:01:02,000\r\nThree"),
            std::string::npos);
}

// Auto cuts at the end of part 1's video (3 s), or where part 2 (which
// overlaps it from 1 s on) begins: a cue that straddles the cut goes to
// part 2 and starts at 0 there; none starts before 0.
TEST(CueSplit, AutoPlacesTheCutByTheVideosAndMovesPart2BackByIt) {
  const std::string source =
      CrLf({"WEBVTT", "", "00:01.000 --> 00:02.000", "A", "", "00:02.500 --> 00:03.500", "B", "",
            "00:05.000 --> 00:06.000", "C"});
  struct Case {
    const char* name;
    std::vector<std::string> videos;
    std::vector<Subtitle> part1, part2;
  } cases[] = {
      {"at the end of part 1",
       {"--auto", Fixture("video/part1.avi")},
       {{1000, 2000, "A"}},
       {{0, 500, "B"}, {2000, 3000, "C"}}},
      {"where part 2 overlaps it",
       {"--auto", Fixture("video/part1.avi"), "--part2", Fixture("video/part2.avi")},
       {{1000, 2000, "A"}},
       {{0, 1000, "A"}, {1500, 2500, "B"}, {4000, 5000, "C"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    std::vector<std::string> args = {"adjust", dir.Write("in.vtt", source), dir.File("1.vtt"),
                                     dir.File("2.vtt")};
    args.insert(args.end(), c.videos.begin(), c.videos.end());
    const testing::Outcome run = Tivoran(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("info: Job finished :) \n"), std::string::npos) << run.err;
    EXPECT_EQ(ReadByFfmpeg(dir.File("1.vtt")), c.part1);
    EXPECT_EQ(ReadByFfmpeg(dir.File("2.vtt")), c.part2);
  }
}

}  // namespace
}  // namespace tivoran
