#include "video/overlap.h"

#include <gtest/gtest.h>

#include "support/avi_builder.h"
#include "support/files.h"
#include "support/scripted_ui.h"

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
  std::vector<std::string> visited;  // Label2 at each processing of events
  int searchFrame;
  std::string label3, label4;
  std::vector<int> pauses;
};

Search RunSearch(const std::string& part1, const std::string& part2, int searchFrame = 0) {
  ScriptedUi ui;
  CompareControls w;
  w.Edit1.SetText(part1);
  w.Edit2.SetText(part2);
  w.SearchFrame = searchFrame;
  Search s;
  ui.onProcessMessages = [&] {
    EXPECT_FALSE(w.Button3.Enabled);
    if (!w.Label2.Text().empty() && w.Label4.Text().empty()) s.visited.push_back(w.Label2.Text());
  };
  cmpr(ui, w);
  EXPECT_TRUE(w.Button3.Enabled);
  s.searchFrame = w.SearchFrame;
  s.label3 = w.Label3.Text();
  s.label4 = w.Label4.Text();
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
  CompareButton1Click(ui, w);
  CompareButton2Click(ui, w);  // cancelled
  EXPECT_EQ(w.Edit2.Text(), "");
  CompareButton2Click(ui, w);
  EXPECT_EQ(w.Edit1.Text(), Fixture("video/part1.avi"));
  EXPECT_EQ(w.Edit2.Text(), Fixture("video/part2.avi"));

  // Find is refused while a search runs, and runs one otherwise.
  int nested = 0;
  ui.onProcessMessages = [&] {
    if (nested++ == 0) CompareButton3Click(ui, w);
  };
  CompareButton3Click(ui, w);
  EXPECT_EQ(w.SearchFrame, 25);
  EXPECT_EQ(ui.pauses, std::vector<int>{2000});
}

}  // namespace
}  // namespace tivoran
