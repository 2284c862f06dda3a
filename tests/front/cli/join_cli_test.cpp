// Joining the subtitles of a film's two parts, end to end through the
// command line: a join undone by a split at the join point gives both parts
// back, the offset read from part 1's video in any container, ffmpeg reads
// the joined target as part 1 then part 2 moved, and every refusal names
// its file or value and leaves the target as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ffmpeg_read.h"
#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::Outcome;
using testing::ReadByFfmpeg;
using testing::TempDir;
using testing::Tivoran;

namespace fs = std::filesystem;

const std::string kVideos = std::string(TIVORAN_FIXTURES) + "/video/";

const std::string kSrt1 = testing::CrLf({"1", "00:00:01,000 --> 00:00:02,500", "Hello", "", "2",
                                         "00:00:04,120 --> 00:00:05,200", "Second", "line"});
const std::string kSrt2 = testing::CrLf({"1", "00:00:00,500 --> 00:00:01,250", "Part two", "", "2",
                                         "00:00:03,000 --> 00:00:04,000", "End"});

// One format carried through a join and then split back apart, each part given in that format's
// own text.
struct RoundTrip {
  const char* name;
  const char* ext;
  std::string part1, part2;
  std::vector<std::string> split;  // the adjust options that write the format
  // SubRip puts a number and a time line above the text (2), SubViewer only a time line (1), and
  // MicroDVD keeps times and text on one line (0).
  int linesBeforeText;             // of a subtitle's first line before its text
  // An empty string means the format is not MicroDVD; it is passed as is to every ReadByFfmpeg
  // call for the case.
  const char* rate;                // a MicroDVD file's, for ffmpeg
};

// The cut goes before part 2's first subtitle, found by its text.
std::string WithCut(std::string joined, int linesBefore) {
  // Finds the first text of part 2, then steps back one line break more than linesBefore, so the
  // insert lands at the start of that subtitle's first line. For SubRip (2): the breaks ending the
  // time line, the number line and the line before them are passed, and "[CUT]" goes just above
  // the number. Searching from at - 1 keeps rfind from returning the same break again.
  std::size_t at = joined.find("Part two");
  for (int i = 0; i <= linesBefore; ++i) at = joined.rfind('\n', at - 1);
  return joined.insert(at + 1, "[CUT]\r\n");
}

TEST(Join, ThenSplitAtTheJoinPointGivesBothPartsBack) {
  const RoundTrip cases[] = {
      {"SubRip keeps its milliseconds", "srt", kSrt1, kSrt2, {"--to", "subrip"}, 2, ""},
      {"SubViewer",
       "sub",
       testing::CrLf(
           {"00:00:01.00,00:00:02.50", "Hello", "", "00:00:04.12,00:00:05.20", "Second[br]line"}),
       testing::CrLf({"00:00:00.50,00:00:01.25", "Part two", "", "00:00:03.00,00:00:04.00", "End"}),
       {},
       1,
       ""},
      {"MicroDVD moves its frames",
       "sub",
       testing::CrLf({"{1}{1}25", "{25}{62}Hello", "{103}{130}Second|line"}),
       testing::CrLf({"{1}{1}25", "{13}{31}Part two", "{75}{100}End"}),
       {"--mdvd", "--target-fps", "25"},
       0,
       "25"},
  };
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const std::string ext = std::string(".") + c.ext;
    const std::string part1 = dir.Write("part1" + ext, c.part1);
    const std::string part2 = dir.Write("part2" + ext, c.part2);
    const std::string joined = dir.File("joined" + ext);
    // 0:47:11.36 is 47 × 60 + 11.36 = 2831.36 s, the 2831360 ms added to part 2's times below.
    Outcome run = Tivoran({"join", part1, part2, joined, "--offset", "0:47:11.36"});
    ASSERT_EQ(run.status, 0) << run.err;

    // ffmpeg reads part 1 as it was, then part 2 moved by the offset.
    std::vector<testing::Subtitle> expected = ReadByFfmpeg(part1, c.rate);
    // Each subtitle is taken by value, so moving it leaves ffmpeg's reading of part 2 untouched
    // for the comparison after the split.
    for (testing::Subtitle s : ReadByFfmpeg(part2, c.rate)) {
      s.startMs += 2831360;
      s.endMs += 2831360;
      expected.push_back(s);
    }
    // Two subtitles in each part; a shorter reading would make the comparison below pass or fail
    // for the wrong reason.
    ASSERT_EQ(expected.size(), 4u);
    EXPECT_EQ(ReadByFfmpeg(joined, c.rate), expected);

    const std::string cut =
        dir.Write("cut" + ext, WithCut(testing::ReadFile(joined), c.linesBeforeText));
    // The negative --by moves part 2 back by the same offset the join added. The case's split
    // options make adjust write the format under test; SubViewer needs none.
    std::vector<std::string> split{
        "adjust",      cut, dir.File("back1" + ext), dir.File("back2" + ext), "--by",
        "-0:47:11.36", "-y"};
    split.insert(split.end(), c.split.begin(), c.split.end());
    run = Tivoran(split);
    ASSERT_EQ(run.status, 0) << run.err;
    // Both parts are compared through ffmpeg rather than byte for byte, so only starts, ends and
    // texts have to survive the round trip.
    EXPECT_EQ(ReadByFfmpeg(dir.File("back1" + ext), c.rate), ReadByFfmpeg(part1, c.rate));
    EXPECT_EQ(ReadByFfmpeg(dir.File("back2" + ext), c.rate), ReadByFfmpeg(part2, c.rate));
  }
}

// The part 1 SubRip ends at number 2, so part 2's subtitle must be numbered 3.
TEST(Join, NumbersRunOnAndPart1TellsTheFormat) {
  TempDir dir;
  const std::string part1 = dir.Write("part1.srt", kSrt1);
  // Part 2 in another format is joined through part 1's.
  const std::string part2 =
      dir.Write("part2.sub", testing::CrLf({"{1}{1}25", "{13}{31}Part two|again"}));
  const std::string joined = dir.File("joined.srt");
  const Outcome run = Tivoran({"join", part1, part2, joined, "--offset", "1:00:00.004"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Part 2's frames 13 and 31 at 25 frames a second are 0.52 s and 1.24 s, shown here past the
  // hour. The '|' becomes a line break.
  const std::string want =
      kSrt1 + testing::CrLf({"", "3", "01:00:00,520 --> 01:00:01,240", "Part two", "again"});
  // The target lacks the final CRLF that ends want, so the last two bytes are dropped before
  // comparing.
  EXPECT_EQ(testing::ReadFile(joined), want.substr(0, want.size() - 2));
  EXPECT_NE(
      run.err.find("info: Job done.\n" + part2 + " follows " + part1 + ", moved by 1:00:00.004."),
      std::string::npos)
      << run.err;
}

TEST(Join, MicroDvdFramesMoveByTheOffsetInFramesAtTheSourceRate) {
  TempDir dir;
  // 23.976 frames a second: 3 s are 71.93 frames, so every frame moves by 72.
  const std::string part1 = dir.Write("part1.sub", testing::CrLf({"{1}{1}23.976", "{24}{60}A"}));
  const std::string part2 =
      dir.Write("part2.sub", testing::CrLf({"{1}{1}23.976", "{1}{7}B", "{96}{125}C|D"}));
  const std::string joined = dir.File("joined.sub");
  const Outcome run = Tivoran({"join", part1, part2, joined, "--offset", "0:00:03"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Part 1 and its rate line stay once. B's frames 1 to 7 become 73 to 79, and C's 96 to 125
  // become 168 to 197.
  std::string want = testing::CrLf({"{1}{1}23.976", "{24}{60}A", "{73}{79}B", "{168}{197}C|D"});
  EXPECT_EQ(testing::ReadFile(joined), want.substr(0, want.size() - 2));
}

TEST(Join, MovesPart2ByTheLengthOfPart1sVideoInAnyContainer) {
  // The same 3 s film in three containers; the offset comes from the video given by --part1-video,
  // with no --offset.
  for (const char* video : {"part1.avi", "part1.mkv", "part1.mp4"}) {
    SCOPED_TRACE(video);
    TempDir dir;
    const std::string part1 = dir.Write("part1.srt", kSrt1);
    const std::string part2 = dir.Write("part2.srt", kSrt2);
    const std::string joined = dir.File("joined.sub");
    const Outcome run = Tivoran(
        {"join", part1, part2, joined, "--part1-video", kVideos + video, "--to", "subviewer"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The films are 3 s long.
    const std::string text = testing::ReadFile(joined);
    // Part 2's 0.5 s to 1.25 s plus the 3 s film length, written in SubViewer's hundredths.
    EXPECT_NE(text.find("00:00:03.50,00:00:04.25\r\nPart two\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("00:00:06.00,00:00:07.00\r\nEnd"), std::string::npos) << text;
  }
}

TEST(Join, TheSsaTargetReadsBack) {
  TempDir dir;
  const std::string part1 = dir.Write("part1.srt", kSrt1);
  const std::string part2 = dir.Write("part2.srt", kSrt2);
  const std::string joined = dir.File("joined.ssa");
  // An offset of ten minutes adds 600000 ms to part 2, so End's 3000 ms becomes 603000.
  const Outcome run = Tivoran({"join", part1, part2, joined, "--offset", "0:10:00", "--to", "ssa"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<testing::Subtitle> read = ReadByFfmpeg(joined);
  ASSERT_EQ(read.size(), 4u);
  // Part 1's two-line "Second", "line" comes back joined by a blank.
  EXPECT_EQ(read[1], (testing::Subtitle{4120, 5200, "Second line"}));
  EXPECT_EQ(read[3], (testing::Subtitle{603000, 604000, "End"}));
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;  // after PART1 PART2 TARGET; "@" is the folder
  std::string said;               // "@" is the folder
  int status = 1;
  // The target path is part 2 itself, so the check that nothing was written applies to part 2.
  bool targetIsPart2 = false;
};

TEST(Join, RefusalsNameTheFileOrValueAndWriteNothing) {
  const Refusal cases[] = {
      {"part 2 missing", {"--offset", "0:0:1"}, "error: Part 2 \"@/gone.srt\" does not exist"},
      {"part 2 without a subtitle",
       {"--offset", "0:0:1"},
       "error: No subtitle was found in part 2 @/empty.srt.\nNo target was written."},
      {"a target format the lines of part 1 are not written in",
       {"--offset", "0:0:1", "--to", "webvtt"},
       "error: A join writes WebVTT from parts read whole: convert part 1 @/part1.srt to it "
       "first.\nNo target was written."},
      {"video missing",
       {"--part1-video", "@/film.mkv"},
       "error: The length of part 1's video \"@/film.mkv\" cannot be read: \"@/film.mkv\" "
       "does not exist."},
      {"video that is none",
       {"--part1-video", "@/part1.srt"},
       "error: The length of part 1's video \"@/part1.srt\" cannot be read"},
      {"bad offset", {"--offset", "1:75:00"}, "--offset: '1:75:00' is not H:M:S[.F]", 2},
      {"no offset", {}, "join: give --part1-video VIDEO or --offset H:M:S[.F]", 2},
      {"target is part 2",
       {"--offset", "0:0:1"},
       "error: Source and Target files must be different !",
       1,
       true},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    // dir.File("") ends in a separator. Dropping that last character gives the folder path that
    // "@" stands for in args and said.
    const std::string root = dir.File("");
    const std::string folder = root.substr(0, root.size() - 1);
    auto at = [&folder](std::string text) {
      for (std::size_t p; (p = text.find('@')) != std::string::npos;) text.replace(p, 1, folder);
      return text;
    };
    const std::string part1 = dir.Write("part1.srt", kSrt1);
    dir.Write("part2.srt", kSrt2);
    dir.Write("empty.srt", "\r\n\r\n");
    dir.Write("cues.srt", "WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nHi\r\n");
    std::string part2 = dir.File("part2.srt");
    // Cases named for part 2 swap in the file that their message names. gone.srt is never written,
    // and empty.srt holds only blank lines.
    if (std::string(c.name).starts_with("part 2 ")) {
      part2 = dir.File(c.said.find("gone") != std::string::npos    ? "gone.srt"
                       : c.said.find("empty") != std::string::npos ? "empty.srt"
                                                                   : "cues.srt");
    }
    const std::string target = c.targetIsPart2 ? part2 : dir.Write("out.srt", "keep me");
    const std::string before = testing::ReadFile(target);
    // -y is passed in every case, so an existing target alone is not why a case is refused.
    std::vector<std::string> args{"join", part1, part2, target, "-y"};
    for (const std::string& a : c.args) args.push_back(at(a));
    const Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(at(c.said)), std::string::npos) << run.err;
    // The target's bytes, or part 2's when it is the target, must match what was read before the
    // run.
    EXPECT_EQ(testing::ReadFile(target), before);
    // No temporary is left beside the target.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++files;
    // The files written are part1, part2, empty, cues and out.srt, which is 5, or 4 when part 2 is
    // the target. A temporary left behind would raise the count.
    EXPECT_EQ(files, c.targetIsPart2 ? 4 : 5);
  }
}

}  // namespace
}  // namespace tivoran
