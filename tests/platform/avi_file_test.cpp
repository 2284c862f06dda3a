#include "platform/avi_file.h"

#include <gtest/gtest.h>

#include "support/avi_builder.h"
#include "support/files.h"

namespace tivoran {
namespace {

using testing::AviFrame;
using testing::AviLayout;
using testing::BuildAvi;
using testing::FindFourcc;
using testing::Fixture;
using testing::PutU32;
using testing::ReadFile;

// Six frames, key frames at 0, 3 and 5, every frame's bytes different.
AviLayout SixFrames(AviLayout::Index index) {
  AviLayout layout;
  layout.index = index;
  for (int i = 0; i < 6; ++i) {
    layout.frames.push_back(
        {std::string(static_cast<std::size_t>(3 + i), static_cast<char>('a' + i)),
         i == 0 || i == 3 || i == 5});
  }
  return layout;
}

TEST(AviFile, ReadsTheEncodersFile) {
  auto s = AviVideoStream::Open(Fixture("video/part1.avi"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Info().scale, 1u);
  EXPECT_EQ(s->Info().rate, 25u);
  EXPECT_EQ(s->Info().length, 75u);
  EXPECT_EQ(s->Info().width, 64);
  EXPECT_EQ(s->Info().height, 48);
  EXPECT_EQ(s->IndexedFrames(), 75);
  struct {
    std::int64_t position, key;
  } cases[] = {{74, 50}, {50, 50}, {49, 25}, {25, 25}, {24, 0}, {0, 0}, {-1, -1}, {1000, 50}};
  for (auto c : cases) EXPECT_EQ(s->FindPreviousKeyFrame(c.position), c.key) << c.position;
  auto frame = s->ReadFrame(25);
  ASSERT_TRUE(frame);
  EXPECT_GT(frame->size(), 0u);
  EXPECT_FALSE(s->ReadFrame(75));
  EXPECT_FALSE(s->ReadFrame(-1));
}

// The same frames and flags come out of every kind of index, with the
// chunk names of a video stream that is not the first stream of the file.
TEST(AviFile, EveryIndexGivesTheSameFrames) {
  for (auto index :
       {AviLayout::Index::Idx1, AviLayout::Index::Idx1Absolute, AviLayout::Index::OpenDml}) {
    for (bool audioFirst : {false, true}) {
      AviLayout layout = SixFrames(index);
      layout.audioFirst = audioFirst;
      layout.start = 10;
      std::string bytes = BuildAvi(layout);
      auto s = AviVideoStream::OpenMemory(bytes);
      ASSERT_TRUE(s) << static_cast<int>(index) << audioFirst;
      EXPECT_EQ(s->IndexedFrames(), 6);
      for (int i = 0; i < 6; ++i) {
        auto f = s->ReadFrame(10 + i);
        ASSERT_TRUE(f);
        EXPECT_EQ(*f, layout.frames[static_cast<std::size_t>(i)].bytes);
      }
      std::int64_t expectedKeys[] = {10, 10, 10, 13, 13, 15};
      for (int i = 0; i < 6; ++i) EXPECT_EQ(s->FindPreviousKeyFrame(10 + i), expectedKeys[i]);
      EXPECT_EQ(s->FindPreviousKeyFrame(9), -1);
    }
  }
}

// A file over 1 GiB carries an idx1 for its first part only; the OpenDML
// index is the one that lists every frame.
TEST(AviFile, OpenDmlIndexWinsOverIdx1) {
  AviLayout layout = SixFrames(AviLayout::Index::OpenDml);
  layout.alsoIdx1 = true;
  std::string bytes = BuildAvi(layout);
  std::size_t idx1 = FindFourcc(bytes, "idx1");
  for (int i = 0; i < 6; ++i) PutU32(bytes, idx1 + 8 + 16 * static_cast<std::size_t>(i) + 4, 0);
  auto s = AviVideoStream::OpenMemory(bytes);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->IndexedFrames(), 6);
  EXPECT_EQ(s->FindPreviousKeyFrame(4), 3);
}

// Broken files open as "no video stream", whatever is wrong with them.
TEST(AviFile, BrokenFilesHaveNoVideoStream) {
  const std::string good = BuildAvi(SixFrames(AviLayout::Index::Idx1));
  const std::string odml = BuildAvi(SixFrames(AviLayout::Index::OpenDml));
  auto patched = [](std::string b, const char* at, std::size_t plus, std::uint32_t v) {
    PutU32(b, FindFourcc(b, at) + plus, v);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not RIFF", "RIFX" + good.substr(4)},
      {"not AVI", good.substr(0, 8) + "WAVE" + good.substr(12)},
      {"no index", BuildAvi(SixFrames(AviLayout::Index::None))},
      {"index cut off", good.substr(0, good.size() - 20)},
      {"headers cut off", good.substr(0, 150)},
      {"hdrl larger than the file", patched(good, "hdrl", -4, 0xfffffff0u)},
      {"strh too short", patched(good, "strh", 4, 8)},
      {"audio only", patched(good, "vids", 0, 0x73647561u)},
      {"super index pointing past the end", patched(odml, "indx", 8 + 24, 0xffffff00u)},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(AviVideoStream::OpenMemory(c.bytes)) << c.what;
  }
  EXPECT_FALSE(AviVideoStream::Open(Fixture("video/truncated.avi")));
  EXPECT_FALSE(AviVideoStream::Open(Fixture("video/no-such-file.avi")));
  EXPECT_FALSE(AviVideoStream::Open(Fixture("video")));
}

TEST(AviFile, EntriesPointingOutsideTheFileCannotBeRead) {
  std::string bytes = BuildAvi(SixFrames(AviLayout::Index::Idx1));
  std::size_t idx1 = FindFourcc(bytes, "idx1");
  PutU32(bytes, idx1 + 8 + 16 * 2 + 8, 0x7fffff00u);   // offset of frame 2
  PutU32(bytes, idx1 + 8 + 16 * 4 + 12, 0x7fffff00u);  // size of frame 4
  auto s = AviVideoStream::OpenMemory(bytes);
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->ReadFrame(2));
  EXPECT_FALSE(s->ReadFrame(4));
  EXPECT_TRUE(s->ReadFrame(3));
}

// An index of indexes whose entries all name the same chunk index cannot
// make the reader list more frames than the file could hold.
TEST(AviFile, RepeatedIndexesAreBounded) {
  AviLayout layout = SixFrames(AviLayout::Index::OpenDml);
  layout.superIndexEntries = 5000;
  std::string bytes = BuildAvi(layout);
  auto s = AviVideoStream::OpenMemory(bytes);
  ASSERT_TRUE(s);
  EXPECT_LE(s->IndexedFrames(), static_cast<std::int64_t>(bytes.size() / 8 + 1));
  EXPECT_EQ(*s->ReadFrame(7), layout.frames[1].bytes);  // the second copy of the list
}

// No prefix of a file makes the reader misbehave (the sanitizer build
// watches the reads).
TEST(AviFile, EveryPrefixIsSafe) {
  for (auto index : {AviLayout::Index::Idx1, AviLayout::Index::OpenDml}) {
    const std::string whole = BuildAvi(SixFrames(index));
    for (std::size_t n = 0; n < whole.size(); ++n) {
      std::string prefix = whole.substr(0, n);
      if (auto s = AviVideoStream::OpenMemory(prefix)) {
        for (std::int64_t p = -1; p <= 6; ++p) s->ReadFrame(s->FindPreviousKeyFrame(p));
      }
    }
  }
}

}  // namespace
}  // namespace tivoran
