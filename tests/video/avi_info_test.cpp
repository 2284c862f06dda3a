/*
 * Tests the reading of a video's frame rate, duration and picture facts, and the main-window
 * button that reads a rate into a text box. VideoFrameRateText gives the rate as text with four
 * decimals. ReadVideoDuration gives centiseconds, frames per second and a noStream flag.
 * DescribeVideo gives an optional with frame count, width and height. Fixtures cover AVI, MKV and
 * MP4, and some AVI copies have their scale and rate words patched. Failures come back as an empty
 * optional or as a thrown Failure, depending on the case.
 */
#include "video/avi_info.h"

#include <gtest/gtest.h>

#include "platform/failure.h"
#include "support/avi_builder.h"
#include "support/files.h"
#include "support/scripted_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

using testing::AviLayout;
using testing::BuildAvi;
using testing::ErrorBox;
using testing::Fixture;
using testing::PutU32;
using testing::ReadFile;
using testing::ScriptedUi;
using testing::TempDir;

// A copy of part 1 with other bytes at offsets 128 (scale) and 132 (rate).
std::string PatchedCopy(const TempDir& dir, std::uint32_t scale, std::uint32_t rate) {
  std::string bytes = ReadFile(Fixture("video/part1.avi"));
  PutU32(bytes, 128, scale);
  PutU32(bytes, 132, rate);
  // Putting both values in the file name keeps each patched case in its own file within the shared
  // TempDir.
  return dir.Write("patched-" + std::to_string(scale) + "-" + std::to_string(rate) + ".avi", bytes);
}

// The text is rate divided by scale, rounded to four places. For example, 100/3 = 33.3333… gives
// "33.3333", and 200/3 = 66.6666… rounds up to "66.6667". The word 0xffffffe7 is read as signed,
// which gives -25.
TEST(ReadFrameRate, WritesTheRateWithFourDecimals) {
  TempDir dir;
  struct Case {
    std::string path;
    const char* text;
  } cases[] = {
      {Fixture("video/part1.avi"), "25.0000"},        {Fixture("video/ntsc.avi"), "29.9700"},
      {PatchedCopy(dir, 3, 100), "33.3333"},          {PatchedCopy(dir, 3, 200), "66.6667"},
      {PatchedCopy(dir, 1, 0xffffffe7u), "-25.0000"},  // signed, whatever the file holds
  };
  for (const Case& c : cases) EXPECT_EQ(VideoFrameRateText(c.path), c.text) << c.path;
}

// With the MicroDVD shift option chosen, a read rate fills only the target rate box. The source
// rate box keeps its earlier text.
TEST(ReadFrameRate, GoesToTheTargetRateForMicroDvdAdjust) {
  ScriptedUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.SelectOption(c.ShiftToMicroDvdOption);
  form.ShiftToMicroDvdClicked();
  std::string before = c.SourceRateBox.Text();
  ui.files = {Fixture("video/ntsc.avi")};
  form.ReadVideoRateClicked();
  EXPECT_EQ(c.TargetRateBox.Text(), "29.9700");
  EXPECT_EQ(c.SourceRateBox.Text(), before);
  EXPECT_NE(ui.dialogs.at(0).Filter.find("*.avi;*.mkv;*.mp4"), std::string::npos);
  // A nullopt entry scripts a cancelled file dialog. No message box may follow it.
  ui.files = {std::nullopt};
  form.ReadVideoRateClicked();  // cancelled: nothing
  EXPECT_TRUE(ui.boxes.empty());
}

TEST(ReadFrameRate, Failures) {
  TempDir dir;
  // A missing path or a folder gives nullopt without throwing. A file too short to read gives a
  // Failure instead.
  EXPECT_EQ(VideoFrameRateText(dir.File("missing.avi")), std::nullopt);  // silent
  EXPECT_EQ(VideoFrameRateText(dir.path()), std::nullopt);               // a folder: silent too
  // These 135 bytes end one byte before the rate word at 132-135 is complete.
  std::string shortFile = dir.Write("short.avi", std::string(135, 'x'));
  EXPECT_THROW(VideoFrameRateText(shortFile), Failure);
  const std::string zeroScale = PatchedCopy(dir, 0, 25);
  try {
    VideoFrameRateText(zeroScale);
    ADD_FAILURE() << "a zero scale divided";
  } catch (const Failure& f) {
    EXPECT_EQ(f.what(), "The frame rate of \"" + zeroScale +
                            "\" cannot be read: its video stream gives 25 frames per 0 time units");
  }
}

// Centiseconds are length × scale / rate × 100, with halves rounded to even. For example, 1 frame
// at 8 fps is 12.5, which gives 12, and 3 frames is 37.5, which gives 38.
TEST(GetVideoTime, DurationRoundsHalfToEven) {
  TempDir dir;
  auto avi = [&](std::uint32_t rate, std::uint32_t scale, std::int64_t length) {
    AviLayout layout;
    layout.rate = rate;
    layout.scale = scale;
    layout.length = length;
    // The duration follows the header's length word, not the number of stored frames.
    layout.frames = {{"x", true}};
    return dir.Write("v" + std::to_string(rate) + "-" + std::to_string(length) + ".avi",
                     BuildAvi(layout));
  };
  struct Case {
    std::string path;
    int centiseconds;
    double fps;
  } cases[] = {
      {avi(25, 1, 1500), 6000, 25.0},
      {avi(8, 1, 1), 12, 8.0},  // 12.5
      {avi(8, 1, 3), 38, 8.0},  // 37.5
      {Fixture("video/part1.avi"), 300, 25.0},
      {Fixture("video/ntsc.avi"), 33, 30000.0 / 1001.0},  // 33.367
  };
  for (const Case& c : cases) {
    const VideoDuration duration = ReadVideoDuration(c.path);
    EXPECT_EQ(duration.centiseconds, c.centiseconds) << c.path;
    EXPECT_DOUBLE_EQ(duration.fps, c.fps);
    EXPECT_FALSE(duration.noStream);
  }
  // A zero rate and a zero scale both fail, with the same message as VideoFrameRateText.
  for (const auto& [rate, scale] : {std::pair{0u, 1u}, {25u, 0u}}) {
    const std::string path = avi(rate, scale, 10);
    try {
      ReadVideoDuration(path);
      ADD_FAILURE() << "a duration at rate " << rate << "/" << scale;
    } catch (const Failure& f) {
      EXPECT_EQ(f.what(), "The frame rate of \"" + path +
                              "\" cannot be read: its video stream gives " + std::to_string(rate) +
                              " frames per " + std::to_string(scale) + " time units");
    }
  }
  // A scale of 4,000,000,000 at rate 1 over 4,000,000,000 frames is about 1.6 × 10^19 seconds, and
  // it must throw.
  EXPECT_THROW(ReadVideoDuration(avi(1, 4000000000u, 4000000000LL)), Failure);  // too long
}

TEST(GetVideoTime, NoVideo) {
  const VideoDuration missing = ReadVideoDuration(Fixture("video/missing.avi"));
  EXPECT_EQ(missing.centiseconds, 0);
  // The absence of a file is not reported as the absence of a stream.
  EXPECT_FALSE(missing.noStream);  // nothing to say: the file is not there
  const VideoDuration truncated = ReadVideoDuration(Fixture("video/truncated.avi"));
  EXPECT_EQ(truncated.centiseconds, 0);
  EXPECT_TRUE(truncated.noStream);
}

// The video stream's own rate and length, whatever the container and
// wherever the stream lies among the others.
TEST(VideoFiles, RateAndDurationInEveryContainer) {
  struct Case {
    const char* file;
    const char* rate;
    int centiseconds;
    double fps;
  } cases[] = {
      {"part1.mkv", "25.0000", 300, 25.0},
      {"part1.mp4", "25.0000", 300, 25.0},
      {"ntsc-part1.avi", "29.9700", 300, 30000.0 / 1001.0},  // 90 frames: 300.3
      {"ntsc-part1.mkv", "29.9700", 300, 30000.0 / 1001.0},
      {"ntsc-part1.mp4", "29.9700", 300, 30000.0 / 1001.0},
      {"audio-first.avi", "25.0000", 200, 25.0},
  };
  for (const Case& c : cases) {
    const std::string path = Fixture(std::string("video/") + c.file);
    EXPECT_EQ(VideoFrameRateText(path), c.rate) << c.file;
    const VideoDuration duration = ReadVideoDuration(path);
    EXPECT_EQ(duration.centiseconds, c.centiseconds) << c.file;
    EXPECT_DOUBLE_EQ(duration.fps, c.fps) << c.file;
  }
  // The MKV gives the same 64 × 48 size as the AVI fixtures. It holds 75 frames, 3 s at 25 fps.
  auto facts = DescribeVideo(Fixture("video/part1.mkv"));
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->frames, 75);
  EXPECT_EQ(facts->width, 64);
  EXPECT_EQ(facts->height, 48);
}

// A file that holds no video says so, whatever its bytes 128-135 are.
TEST(VideoFiles, NoVideoStream) {
  TempDir dir;
  // The bytes at 128-135 are all 'x' here. The error must come from finding no video, not from
  // garbage numbers.
  const std::string text = dir.Write("notes.mkv", std::string(4000, 'x'));
  try {
    VideoFrameRateText(text);
    ADD_FAILURE() << "a rate from a text file";
  } catch (const Failure& f) {
    EXPECT_STREQ(f.what(), "No video stream found !");
  }
  // Unlike the rate, the duration does not throw. It gives zero with noStream set.
  const VideoDuration duration = ReadVideoDuration(text);
  EXPECT_EQ(duration.centiseconds, 0);
  EXPECT_TRUE(duration.noStream);
}

TEST(DescribeVideo, FramesAndSize) {
  auto facts = DescribeVideo(Fixture("video/ntsc.avi"));
  ASSERT_TRUE(facts);
  EXPECT_EQ(facts->frames, 10);
  EXPECT_EQ(facts->width, 64);
  EXPECT_EQ(facts->height, 48);
  // A truncated file gives an empty optional rather than throwing.
  EXPECT_FALSE(DescribeVideo(Fixture("video/truncated.avi")));
}

}  // namespace
}  // namespace tivoran
