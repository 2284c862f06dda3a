// Every format the conversion writes is read back by ffmpeg, which must find
// the same subtitles, with the same times and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "operations/conversion.h"
#include "operations/operation_run.h"
#include "support/ffmpeg_read.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::OperationRun;
using testing::ReadByFfmpeg;
using testing::Subtitle;

// Start and end in centiseconds and the text of the subtitles that the
// sources below hold (the empty one is dropped).
struct Expected {
  // Centiseconds: 370012 is 3700.12 s, i.e. 01:01:40.12, and 3600100 is 10:00:01.00.
  int start, end;
  const char* text;
};
// Four entries: the second SubRip subtitle has no text and the second SubViewer one ends at 0, so
// neither appears in the output.
const Expected kSubtitles[] = {{100, 250, "Hello\nWorld"},
                               {6234, 6499, "Three\nlines\nhere"},
                               {370012, 370099, "Past an hour"},
                               {3600100, 3600250, "Ten hours on"}};

const std::string kSubRipSource = CrLf({"1",
                                        "00:00:01,000 --> 00:00:02,500",
                                        "Hello",
                                        "World",
                                        "",
                                        "2",
                                        "00:00:09,000 --> 00:00:10,000",
                                        "",
                                        "3",
                                        "00:01:02,345 --> 00:01:04,999",
                                        "Three",
                                        "lines",
                                        "here",
                                        "",
                                        "4",
                                        "01:01:40,120 --> 01:01:40,990",
                                        "Past an hour",
                                        "",
                                        "5",
                                        "10:00:01,000 --> 10:00:02,500",
                                        "Ten hours on"});

const std::string kSubViewerSource =
    CrLf({"[INFORMATION]", "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial",
          "00:00:01.00,00:00:02.50", "Hello[br]World", "", "00:00:09.00,00:00:00.00", "Dropped", "",
          "00:01:02.34,00:01:04.99", "Three[br]lines[br]here", "", "01:01:40.12,01:01:40.99",
          "Past an hour", "", "10:00:01.00,10:00:02.50", "Ten hours on"});

std::string Convert(OperationRun& run, const std::string& source, const char* ConvertToBox,
                    double targetFps, const char* name) {
  // The target rate is what MicroDVD output turns times into frames with.
  run.state.values.targetFps = targetFps;
  run.job.sourcePath = run.dir.File("source.sub");  // where the format is looked up
  run.job.convertTo = ConversionFormat(ConvertToBox);
  // The converted bytes are written to a file so that ffmpeg can read them.
  std::string bytes = run.Run(source, ConvertFormat);
  return run.dir.Write(name, bytes);
}

TEST(ConversionFfmpeg, SubViewerSsaAndSubRipReadBackExactly) {
  struct Case {
    const std::string* source;
    const char* ConvertToBox;
    const char* name;
  } cases[] = {{&kSubRipSource, "SubViewer 2.0", "out.sub"},
               {&kSubRipSource, "SSA-substation alpha", "out.ssa"},
               {&kSubViewerSource, "SubRip", "out.srt"},
               {&kSubViewerSource, "SSA-substation alpha", "out2.ssa"}};
  for (const auto& c : cases) {
    OperationRun run;
    std::string path = Convert(run, *c.source, c.ConvertToBox, 25.0, c.name);
    // SSA holds one line per subtitle: its lines are joined by a blank.
    const bool ssa = std::string(c.name).ends_with(".ssa");
    std::vector<Subtitle> expected;
    for (const Expected& e : kSubtitles) {
      std::string text = e.text;
      if (ssa) std::replace(text.begin(), text.end(), '\n', ' ');
      // Centiseconds times 10 give the milliseconds ffmpeg reports, e.g. 100 cs gives 1000 ms.
      expected.push_back({e.start * 10LL, e.end * 10LL, text});
    }
    EXPECT_EQ(ReadByFfmpeg(path), expected) << c.name;
  }
}

TEST(ConversionFfmpeg, MicroDvdFramesReadBackAtTheTargetRate) {
  const double fps = 23.976;
  for (const std::string* source : {&kSubRipSource, &kSubViewerSource}) {
    OperationRun run;
    std::string path = Convert(run, *source, "MicroDVDPlayer", fps, "out.sub");
    // ffmpeg gets the same rate so that it turns the frames back into times.
    std::vector<Subtitle> read = ReadByFfmpeg(path, "23.976");
    ASSERT_EQ(read.size(), std::size(kSubtitles));
    for (std::size_t i = 0; i < read.size(); ++i) {
      // ffmpeg gives the frames back as times; they must be our frames.
      auto frame = [&](long long ms) { return std::llround(ms / 1000.0 * fps); };
      auto ours = [&](int cs) { return static_cast<long long>(std::floor(cs / 100.0 * fps)); };
      EXPECT_EQ(frame(read[i].startMs), ours(kSubtitles[i].start)) << i;
      EXPECT_EQ(frame(read[i].endMs), ours(kSubtitles[i].end)) << i;
      // The MicroDVD line breaks come back as newlines, so the texts match the expected ones
      // unchanged.
      EXPECT_EQ(read[i].text, kSubtitles[i].text) << i;
    }
  }
}

}  // namespace
}  // namespace tivoran
