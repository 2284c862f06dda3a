#include "video/overlap.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/avi_file.h"
#include "support/avi_builder.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/compare_window.h"

namespace tivoran {
namespace {

using testing::AviLayout;
using testing::BuildAvi;
using testing::FindFourcc;
using testing::Fixture;
using testing::PutU32;
using testing::ScriptedUi;
using testing::TempDir;

struct Search {
  std::vector<std::string> visited;  // SearchFrameLabel at each processing of events
  int searchFrame;
  std::string label3, label4;
  std::vector<int> pauses;
};

Search RunSearch(const std::string& part1, const std::string& part2, int searchFrame = 0) {
  ScriptedUi ui;
  CompareControls w;
  w.Part1PathEdit.SetText(part1);
  w.Part2PathEdit.SetText(part2);
  w.SearchFrame = searchFrame;
  Search s;
  ui.onProcessMessages = [&] {
    EXPECT_FALSE(w.FindButton.Enabled);
    if (!w.SearchFrameLabel.Text().empty() && w.OutcomeLabel.Text().empty())
      s.visited.push_back(w.SearchFrameLabel.Text());
  };
  SearchInCompareWindow(ui, w);
  EXPECT_TRUE(w.FindButton.Enabled);
  s.searchFrame = w.SearchFrame;
  s.label3 = w.LoadingLabel.Text();
  s.label4 = w.OutcomeLabel.Text();
  s.pauses = ui.pauses;
  return s;
}

using V = std::vector<std::string>;

TEST(Overlap, FindsTheKeyFrameWherePart2Begins) {
  Search s = RunSearch(Fixture("video/part1.avi"), Fixture("video/part2.avi"));
  EXPECT_EQ(s.visited, (V{"50", "25"}));
  EXPECT_EQ(s.searchFrame, 25);
  EXPECT_EQ(s.label3, "Loading video streams ... OK");
  EXPECT_EQ(s.label4, "FOUND !");
  EXPECT_EQ(s.pauses, std::vector<int>{2000});

  s = RunSearch(Fixture("video/part1.avi"), Fixture("video/part1.avi"));
  EXPECT_EQ(s.visited, (V{"50", "25", "0"}));
  EXPECT_EQ(s.searchFrame, 0);
  EXPECT_EQ(s.label4, "FOUND !");
}

TEST(Overlap, UnrelatedPart2IsNotFound) {
  Search s = RunSearch(Fixture("video/part1.avi"), Fixture("video/unrelated.avi"));
  EXPECT_EQ(s.visited, (V{"50", "25", "0"}));
  EXPECT_EQ(s.searchFrame, 0);
  EXPECT_EQ(s.label4, "NOT FOUND !");
}

// Part 2 cut from part 1 by stream copy at its second key frame, in each
// container, at 25 and at 30000/1001 frames per second.
TEST(Overlap, FindsPart2InEveryContainer) {
  struct Case {
    std::string part1, part2;
    int frame;
    const char* outcome;
  } cases[] = {
      {"part1.mkv", "part2.mkv", 25, "FOUND !"},
      {"part1.mp4", "part2.mp4", 25, "FOUND !"},
      {"ntsc-part1.avi", "ntsc-part2.avi", 30, "FOUND !"},
      {"ntsc-part1.mkv", "ntsc-part2.mkv", 30, "FOUND !"},
      {"ntsc-part1.mp4", "ntsc-part2.mp4", 30, "FOUND !"},
      {"part1.mkv", "unrelated.mkv", 0, "NOT FOUND !"},
      {"part1.mp4", "unrelated.mp4", 0, "NOT FOUND !"},
      {"part1.mkv", "part2.mp4", 25, "FOUND !"},  // the same stored frames, another container
  };
  for (const Case& c : cases) {
    Search s = RunSearch(Fixture("video/" + c.part1), Fixture("video/" + c.part2));
    EXPECT_EQ(s.label3, "Loading video streams ... OK") << c.part1;
    EXPECT_EQ(s.searchFrame, c.frame) << c.part1 << " " << c.part2;
    EXPECT_EQ(s.label4, c.outcome) << c.part1 << " " << c.part2;
  }
  // Key frames only, from the last one back.
  EXPECT_EQ(RunSearch(Fixture("video/ntsc-part1.mkv"), Fixture("video/unrelated.mkv")).visited,
            (V{"60", "30", "0"}));
}

TEST(Overlap, StreamThatCannotBeOpened) {
  for (const char* part2 : {"video/truncated.avi", "video/missing.avi"}) {
    Search s = RunSearch(Fixture("video/part1.avi"), Fixture(part2), 7);
    EXPECT_EQ(s.label3, "Loading video streams ... ERROR");
    EXPECT_EQ(s.searchFrame, 7);
    EXPECT_EQ(s.label4, "");
    EXPECT_TRUE(s.visited.empty());
    EXPECT_TRUE(s.pauses.empty());
  }
  EXPECT_EQ(RunSearch(Fixture("video/truncated.avi"), Fixture("video/part2.avi")).label3,
            "Loading video streams ... ERROR");
}

// Part 1 with key frames 0, 2 and 4 (frame 4 larger than 64 x 48 bytes),
// against first frames of part 2 built for each case.
TEST(Overlap, ComparesStoredBytes) {
  TempDir dir;
  AviLayout one;
  one.width = 4;
  one.height = 2;  // 8 bytes: every frame below is compared in full anyway
  one.frames = {
      {"key0", true}, {"f1", false}, {"", true}, {"f3", false}, {std::string(100, 'k'), true}};
  const std::string part1 = dir.Write("one.avi", BuildAvi(one));
  auto part2 = [&](std::string first) {
    AviLayout two;
    two.frames = {{std::move(first), true}};
    return dir.Write("two.avi", BuildAvi(two));
  };
  struct Case {
    const char* what;
    std::string first;
    int frame;
    const char* outcome;
  } cases[] = {
      {"larger than the picture", std::string(100, 'k'), 4, "FOUND !"},
      {"one byte differs", "kez0", 0, "NOT FOUND !"},
      {"two empty frames", "", 2, "FOUND !"},
      {"frame 0", "key0", 0, "FOUND !"},
  };
  for (const Case& c : cases) {
    Search s = RunSearch(part1, part2(c.first));
    EXPECT_EQ(s.searchFrame, c.frame) << c.what;
    EXPECT_EQ(s.label4, c.outcome) << c.what;
  }

  // A first frame of part 2 that cannot be read matches nothing, not even
  // an empty key frame of part 1.
  std::string bad = BuildAvi([] {
    AviLayout two;
    two.frames = {{"", true}};
    return two;
  }());
  PutU32(bad, FindFourcc(bad, "idx1") + 8 + 8, 0x7fffff00u);
  Search s = RunSearch(part1, dir.Write("bad.avi", bad));
  EXPECT_EQ(s.label4, "NOT FOUND !");
  EXPECT_EQ(s.searchFrame, 0);
}

TEST(Overlap, NoKeyFrameLeavesANegativeFrame) {
  TempDir dir;
  AviLayout one;
  one.frames = {{"a", false}, {"b", false}};
  Search s = RunSearch(dir.Write("one.avi", BuildAvi(one)), Fixture("video/part2.avi"));
  EXPECT_EQ(s.visited, V{"-1"});
  EXPECT_EQ(s.searchFrame, -1);
  EXPECT_EQ(s.label4, "NOT FOUND !");
}

TEST(Overlap, Buttons) {
  ScriptedUi ui;
  CompareControls w;
  ui.files = {Fixture("video/part1.avi"), std::nullopt, Fixture("video/part2.avi")};
  CompareOpenPart1Click(ui, w);
  CompareOpenPart2Click(ui, w);  // cancelled
  EXPECT_EQ(w.Part2PathEdit.Text(), "");
  CompareOpenPart2Click(ui, w);
  EXPECT_EQ(w.Part1PathEdit.Text(), Fixture("video/part1.avi"));
  EXPECT_EQ(w.Part2PathEdit.Text(), Fixture("video/part2.avi"));

  // Find is refused while a search runs, and runs one otherwise.
  int nested = 0;
  ui.onProcessMessages = [&] {
    if (nested++ == 0) CompareFindClick(ui, w);
  };
  CompareFindClick(ui, w);
  EXPECT_EQ(w.SearchFrame, 25);
  EXPECT_EQ(ui.pauses, std::vector<int>{2000});
}

// Reads a file through pread and counts the bytes read.
class CountingFile : public ByteSource {
 public:
  explicit CountingFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY)) {}
  ~CountingFile() override { ::close(fd_); }
  CountingFile(const CountingFile&) = delete;
  CountingFile& operator=(const CountingFile&) = delete;
  std::uint64_t Size() const override {
    return static_cast<std::uint64_t>(::lseek(fd_, 0, SEEK_END));
  }
  bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
    read += count;
    return ::pread(fd_, out, count, static_cast<off_t>(offset)) == static_cast<ssize_t>(count);
  }
  std::uint64_t read = 0;

 private:
  int fd_;
};

std::unique_ptr<VideoStream> OpenCounting(const std::string& path, CountingFile*& file) {
  auto source = std::make_unique<CountingFile>(path);
  file = source.get();
  return AviVideoStream::Open(std::move(source));
}

// An AVI whose index names one stored frame of frameBytes, again and again,
// as keys key frames; the frame lies mostly in a hole of a sparse file, so
// the file costs little disk. lastByte is written as the frame's last byte.
std::string CraftedAvi(const TempDir& dir, const std::string& name, std::uint32_t keys,
                       std::uint32_t frameBytes, char lastByte) {
  std::string b;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto id = [&](const char* fourcc) { b.append(fourcc, 4); };
  id("RIFF");
  u32(0);  // patched below
  id("AVI ");
  id("LIST");
  u32(4 + 8 + 56 + 12 + 8 + 56 + 8 + 40);
  id("hdrl");
  id("avih");
  u32(56);
  b.append(56, '\0');
  id("LIST");
  u32(4 + 8 + 56 + 8 + 40);
  id("strl");
  id("strh");
  u32(56);
  const std::size_t strh = b.size();
  b.append(56, '\0');
  std::memcpy(&b[strh], "vids", 4);
  PutU32(b, strh + 20, 1);     // scale
  PutU32(b, strh + 24, 25);    // rate
  PutU32(b, strh + 32, keys);  // length
  id("strf");
  u32(40);
  b.append(40, '\0');
  id("LIST");
  u32(4 + 8 + 2);
  id("movi");
  const std::uint32_t moviOffset = 4;  // of the frame's chunk, from the list type
  id("00dc");
  u32(1);
  b.append("x\0", 2);
  const std::uint64_t frameData = b.size() - 2;
  id("idx1");
  u32(keys * 16);
  for (std::uint32_t i = 0; i < keys; ++i) {
    id("00dc");
    u32(0x10);  // key frame
    u32(moviOffset);
    u32(frameBytes);
  }
  PutU32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  const std::string path = dir.Write(name, b);
  std::filesystem::resize_file(path, std::max<std::uint64_t>(b.size(), frameData + frameBytes));
  int fd = ::open(path.c_str(), O_WRONLY);
  EXPECT_EQ(::pwrite(fd, &lastByte, 1, static_cast<off_t>(frameData + frameBytes - 1)), 1);
  ::close(fd);
  return path;
}

// A million key frames of 32 MiB each, declared over a file of a few MiB of
// data: the search reads no more than the file holds, whatever part 2 is.
TEST(Overlap, HostileIndexIsSearchedWithinTheFileSize) {
  TempDir dir;
  constexpr std::uint32_t kKeys = 1 << 20;
  constexpr std::uint32_t kFrame = 32u << 20;
  const std::string part1 = CraftedAvi(dir, "one.avi", kKeys, kFrame, 'a');
  const std::string smallFirst = dir.Write("two.avi", BuildAvi([] {
                                             AviLayout two;
                                             two.frames = {{"x", true}};
                                             return two;
                                           }()));
  // The same bytes but the last: every candidate agrees for 32 MiB - 1.
  const std::string nearlySame = CraftedAvi(dir, "three.avi", kKeys, kFrame, 'b');
  struct Case {
    std::string part2;
    std::uint64_t maxRead;
  } cases[] = {
      {smallFirst, 0},  // sizes differ: no frame is read at all
      {nearlySame, std::filesystem::file_size(part1)},
  };
  for (const Case& c : cases) {
    CountingFile* file1 = nullptr;
    CountingFile* file2 = nullptr;
    std::unique_ptr<VideoStream> one = OpenCounting(part1, file1);
    std::unique_ptr<VideoStream> two = OpenCounting(c.part2, file2);
    ASSERT_TRUE(one && two);
    file1->read = 0;
    file2->read = 0;
    std::int64_t visits = 0;
    OverlapResult r = FindOverlap(
        *one, *two,
        [&](std::int64_t) {
          ++visits;
          return true;
        },
        [] { return true; });
    EXPECT_FALSE(r.found);
    EXPECT_EQ(r.frame, 0);
    EXPECT_EQ(visits, kKeys);
    EXPECT_LE(file1->read, c.maxRead) << c.part2;
    EXPECT_LE(file2->read, c.maxRead) << c.part2;
  }
}

TEST(Overlap, StopEndsTheWalk) {
  TempDir dir;
  const std::string part1 = CraftedAvi(dir, "one.avi", 1000, 1, 'a');
  std::unique_ptr<VideoStream> one = OpenVideoStream(part1);
  std::unique_ptr<VideoStream> two = OpenVideoStream(Fixture("video/part2.avi"));
  ASSERT_TRUE(one && two);
  int visits = 0;
  OverlapResult r = FindOverlap(
      *one, *two, [&](std::int64_t) { return ++visits < 3; }, [] { return true; });
  EXPECT_TRUE(r.stopped);
  EXPECT_EQ(visits, 3);
  EXPECT_EQ(r.frame, 997);
}

}  // namespace
}  // namespace tivoran
