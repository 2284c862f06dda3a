// The built program run end to end on small files, with no display and no
// usable window platform.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/program_run.h"

namespace tivoran {
namespace {

using testing::Outcome;
using testing::Tivoran;

// The parts of the program that a run needs may not be built yet.
bool NotBuilt(const Outcome& run) {
  // Tests that call this skip a run giving this phrase instead of failing it.
  return run.err.find("is not available in this build") != std::string::npos;
}

TEST(CommandLine, UsageHelpAndVersion) {
  // out is looked for in standard output and error together, err in standard error only. An empty
  // string is found in any text, so "" checks nothing.
  struct {
    std::vector<std::string> args;
    int status;
    const char* out;
    const char* err;
  } cases[] = {
      {{"--version"}, 0, "Tivoran 1.56", ""},
      {{"--help"}, 0, "compare", ""},
      {{"adjust", "--help"}, 0, "--ref", ""},
      {{"times", "--help"}, 0, "SOURCE", ""},
      {{"bogus"}, 2, "", ""},
      {{"adjust", "a.sub"}, 2, "", "TARGET"},
      {{"adjust", "a.sub", "b.sub", "--ref", "0:0:1.234"}, 2, "", "--ref"},
      {{"adjust", "a.sub", "b.sub", "--ref", "12:30"}, 2, "", "--ref"},
      {{"adjust", "a.sub", "b.sub", "--part2", "p2.avi"}, 2, "", "--auto"},
      {{"convert", "a.sub", "b.sub"}, 2, "", "--to"},
      {{"adjust", "a.sub", "b.sub", "--to", "ssa"}, 2, "", "--to"},
      {{"adjust", "a.sub", "b.sub", "--to", "subrip", "--mdvd"}, 2, "", "--mdvd"},
      {{"framerate", "a", "b", "--coef", "1", "--last-time", "00:00:01.00"}, 2, "", ""},
      {{"filter", "a", "b", "-y", "-n"}, 2, "", ""},
  };
  for (auto& k : cases) {
    Outcome run = Tivoran(k.args);
    // The command and its first argument name the case in failure messages.
    std::string name = k.args[0] + (k.args.size() > 1 ? " " + k.args[1] : "");
    EXPECT_EQ(run.status, k.status) << name << "\n" << run.err;
    EXPECT_NE((run.out + run.err).find(k.out), std::string::npos) << name;
    EXPECT_NE(run.err.find(k.err), std::string::npos) << name;
  }
}

TEST(CommandLine, TimesOfAMissingSourceAreUnknown) {
  testing::TempDir dir;
  Outcome run = Tivoran({"times", dir.File("missing.sub")});
  if (NotBuilt(run)) GTEST_SKIP() << "the reference time detection is not built yet";
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "error: Cannot find source file !\n");
  // Even on this error both reference times are printed, each as <unknown>.
  EXPECT_EQ(run.out, "first reference time: <unknown>\nlast reference time: <unknown>\n");
}

TEST(CommandLine, TimesOfASource) {
  Outcome run = Tivoran({"times", testing::Fixture("cli/small.sub")});
  if (NotBuilt(run)) GTEST_SKIP() << "the reference time detection is not built yet";
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, "first reference time: 00:00:01.00\nlast reference time: 00:00:03.00\n");
}

TEST(CommandLine, AdjustToTheSameReferenceKeepsTheFile) {
  testing::TempDir dir;
  std::string source = testing::Fixture("cli/small.sub");
  std::string target = dir.File("out.sub");
  // The fixture's first reference time is 00:00:01.00, as TimesOfASource shows, so --ref 0:00:01
  // shifts by zero.
  Outcome run = Tivoran({"adjust", source, target, "--ref", "0:00:01"});
  if (NotBuilt(run)) GTEST_SKIP() << "the job validation or the time shift is not built yet";
  EXPECT_EQ(run.err, "info: Job finished :) \n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "");
  std::string expected = testing::ReadFile(source);
  // No line end follows the last line.
  expected.erase(expected.size() - 2);
  EXPECT_EQ(testing::ReadFile(target), expected);
}

// --to picks the adjust option; --mdvd is --to microdvd.
TEST(CommandLine, AdjustWritesTheFormatAskedFor) {
  testing::TempDir dir;
  std::string source = dir.Write("in.srt", "1\r\n00:00:01,234 --> 00:00:02,500\r\nHi\r\n");
  struct {
    std::vector<std::string> args;
    const char* target;
  } cases[] = {
      {{}, "00:00:02.00,00:00:03.27\r\nHi"},
      {{"--to", "microdvd"}, "{50}{81}Hi"},
      {{"--mdvd"}, "{50}{81}Hi"},
      {{"--to", "subrip"}, "1\r\n00:00:02,000 --> 00:00:03,266\r\nHi"},
  };
  for (auto& k : cases) {
    // --ref 0:00:02 moves the first start from 1.234 s to 2.000 s, a shift of 0.766 s, so the end
    // of 2.500 s becomes 3.266 s. SubViewer writes that as 03.27 and SubRip as 03,266. MicroDVD's
    // frames 50 and 81 match 25 frames a second, since 3.266 × 25 = 81.65 is written as 81.
    std::vector<std::string> args = {"adjust", source, dir.File("out"), "--ref", "0:00:02", "-y"};
    args.insert(args.end(), k.args.begin(), k.args.end());
    Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, 0) << run.err;
    std::string out = testing::ReadFile(dir.File("out"));
    // The SubViewer target starts with its header.
    EXPECT_EQ(
        out.substr(out.size() < std::strlen(k.target) ? 0 : out.size() - std::strlen(k.target)),
        k.target);
  }
}

TEST(CommandLine, AnExistingTargetNotConfirmedRefusesTheJob) {
  testing::TempDir dir;
  std::string target = dir.Write("out.sub", "keep me");
  // -n answers No to the question about the existing target.
  Outcome run = Tivoran({"adjust", testing::Fixture("cli/small.sub"), target, "-n"});
  if (NotBuilt(run)) GTEST_SKIP() << "the job validation is not built yet";
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("question: "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\n-> No\n"), std::string::npos) << run.err;
  EXPECT_EQ(testing::ReadFile(target), "keep me");
}

TEST(CommandLine, AFailureBoxEndsWithStatusOne) {
  testing::TempDir dir;
  // No such video: whatever part of the program reads it, an error box is
  // shown and the status is 1.
  Outcome run = Tivoran({"avi", dir.File("none.avi")});
  EXPECT_EQ(run.status, 1);
  // rfind from position 0 checks that standard error begins with "error: ".
  EXPECT_EQ(run.err.rfind("error: ", 0), 0u) << run.err;
}

// "video" is the general name of "avi"; both read any container.
TEST(CommandLine, VideoFactsAndOverlapInAnyContainer) {
  struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"video", testing::Fixture("video/audio-first.avi")},
       "frame rate: 25.0000\nduration: 200 cs\nframes: 50\nsize: 64x48\n"},
      {{"avi", testing::Fixture("video/ntsc-part1.mkv")},
       "frame rate: 29.9700\nduration: 300 cs\nframes: 90\nsize: 64x48\n"},
      {{"compare", testing::Fixture("video/part1.mp4"), testing::Fixture("video/part2.mp4")},
       "Loading video streams ... OK\nsearch frame: 25\nFOUND !\n"},
  };
  for (const auto& c : cases) {
    Outcome run = Tivoran(c.args);
    EXPECT_EQ(run.status, 0) << c.args[0] << run.err;
    EXPECT_EQ(run.out, c.out) << c.args[0];
  }
}

// Hostile sources and targets: an error on standard error, status 1, and the
// source as it was.
TEST(CommandLine, BadInputsEndInAnErrorAndLeaveTheSource) {
  testing::TempDir dir;
  // The source is a copy in the temporary folder, so each case can check that it was left as it
  // was.
  const std::string before = testing::ReadFile(testing::Fixture("cli/small.sub"));
  const std::string source = dir.Write("small.sub", before);
  const std::string folder = dir.File("folder.sub");
  std::filesystem::create_directory(folder);
  const std::string huge = dir.Write("huge.sub", "");
  // 257 << 20 bytes is 257 MiB, a size this case expects to be refused as too large.
  std::filesystem::resize_file(huge, 257ULL << 20);  // sparse: costs no disk
  struct {
    const char* what;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {"a folder as source",
       {"convert", folder, dir.File("a.srt"), "--to", "subrip"},
       "error: \"" + folder + "\" is a folder, not a subtitle file\n"},
      {"a source over the size limit",
       {"convert", huge, dir.File("b.srt"), "--to", "subrip"},
       "is too large to be a subtitle file"},
      {"a device as target",
       {"expand", source, "/dev/full", "-y"},
       "error: File name error !\nI/O error: cannot create \"/dev/full\": it is not a regular "
       "file"},
      {"a target in a missing folder",
       {"expand", source, dir.File("missing/c.sub")},
       "error: File name error !"},
      {"the source as target",
       {"expand", source, source, "-y"},
       "error: Source and Target files must be different !"},
  };
  // Every case must end with status 1, its message in standard error, and the source unchanged
  // byte for byte.
  for (auto& k : cases) {
    Outcome run = Tivoran(k.args);
    EXPECT_EQ(run.status, 1) << k.what << "\n" << run.err;
    EXPECT_NE(run.err.find(k.err), std::string::npos) << k.what << "\n" << run.err;
    EXPECT_EQ(testing::ReadFile(source), before) << k.what;
  }
}

// A split that cannot find where to cut, because the source has no end
// mark or the videos that were to place it fail, writes neither target:
// existing ones keep their bytes and no temporary stays.
TEST(CommandLine, ASplitWithoutACutWritesNeitherTarget) {
  testing::TempDir dir;
  // This is a copy of the film fixture; the first case expects it to hold no [CUT] line.
  const std::string film = dir.Write("film.sub", testing::ReadFile(testing::Fixture("cli/film.sub")));
  const std::string part1 = testing::Fixture("video/part1.avi");
  const std::string empty = dir.Write("empty.avi", "");
  // 3000 bytes of 'Z', which the "not a video" case expects to yield no readable video stream.
  const std::string random = dir.Write("random.avi", std::string(3000, 'Z'));
  const std::string folder = dir.File("folder.avi");
  std::filesystem::create_directory(folder);
  const std::string missing = dir.File("missing.avi");
  const std::string notFound = "question: Part 2 NOT FOUND in part 1: ";
  struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {"no end mark", {"-y"}, 1, "error: [CUT] line not found !\nNo target was written.\n"},
      {"part 1 missing", {"--auto", missing, "-y"}, 1, "error: \"" + missing + "\" does not exist\n"},
      {"part 1 empty", {"--auto", empty, "-y"}, 1, "error: No video stream found !\n"},
      {"part 1 cut short", {"--auto", testing::Fixture("video/truncated.avi"), "-y"}, 1,
       "error: No video stream found !\n"},
      {"part 1 a folder", {"--auto", folder, "-y"}, 1,
       "error: \"" + folder + "\" is a folder, not a video file\n"},
      {"part 2 missing", {"--auto", part1, "--part2", missing}, 1,
       notFound + "\"" + missing + "\" does not exist.\n"},
      {"part 2 not a video", {"--auto", part1, "--part2", random, "-n"}, 1,
       notFound + "no video stream can be read from part 2 \"" + random + "\".\n"},
      {"part 2 not in part 1", {"--auto", part1, "--part2", testing::Fixture("video/unrelated.avi")},
       1, notFound + "the first frame of part 2 matches no key frame of part 1.\n"},
  };
  for (auto& k : cases) {
    // Both targets are rewritten with known bytes before each case, so any write to them shows.
    const std::string out1 = dir.Write("out1.sub", "old 1");
    const std::string out2 = dir.Write("out2.sub", "old 2");
    // Two targets after the source ask for a split into two parts.
    std::vector<std::string> args = {"adjust", film, out1, out2};
    args.insert(args.end(), k.args.begin(), k.args.end());
    Outcome run = Tivoran(args);
    EXPECT_EQ(run.status, k.status) << k.what << "\n" << run.err;
    EXPECT_NE(run.err.find(k.err), std::string::npos) << k.what << "\n" << run.err;
    EXPECT_EQ(testing::ReadFile(out1), "old 1") << k.what;
    EXPECT_EQ(testing::ReadFile(out2), "old 2") << k.what;
    // No entry of the folder may have a name starting with a dot; this is how the test checks that
    // no temporary stays.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
      EXPECT_NE(entry.path().filename().string()[0], '.') << k.what << ": " << entry.path();
    }
  }
  // Accepted, the end of part 1 is where the cut goes.
  const std::string out1 = dir.File("new1.sub");
  // Part 2 is the random file again, but -y answers Yes to going on as if part 2 did not overlap,
  // so this split writes its targets.
  Outcome run = Tivoran({"adjust", film, out1, dir.File("new2.sub"), "--auto", part1, "--part2",
                         random, "-y"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find(notFound), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("as if part 2 did not overlap ?\n-> Yes\n"), std::string::npos) << run.err;
  EXPECT_TRUE(std::filesystem::exists(out1));
}

}  // namespace
}  // namespace tivoran
