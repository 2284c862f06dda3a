// Every format the conversion writes is read back by ffmpeg, which must find
// the same subtitles at the same times. ffmpeg is installed by the setup
// script, so a missing ffmpeg fails these tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "operations/conversion.h"
#include "operations/operation_run.h"
#include "support/ffmpeg_events.h"

namespace tivoran {
namespace {

using testing::CrLf;
using testing::OperationRun;

struct Event {
  long long startMs;
  long long endMs;
  bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Event& e) {
  return os << e.startMs << "-" << e.endMs;
}

// The times of the events of the file as ffmpeg reads it.
std::vector<Event> EventsByFfmpeg(const std::string& path, const std::string& microDvdRate = {}) {
  std::vector<Event> events;
  for (const auto& e : testing::EventsByFfmpeg(path, microDvdRate)) {
    events.push_back({e.startMs, e.endMs});
  }
  return events;
}

// Start and end in centiseconds of the subtitles that the sources below hold.
const std::vector<std::pair<int, int>> kTimes = {
    {100, 250}, {6234, 6499}, {370012, 370099}, {3600100, 3600250}};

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

std::string Convert(OperationRun& run, const std::string& source, const char* convto,
                    double targetFps, const char* name) {
  run.cx.job.TargetFps = targetFps;
  run.cx.controls.Edit1.SetText(run.dir.File("source.sub"));  // where the format is looked up
  run.cx.controls.convto.SetText(convto);
  std::string bytes = run.Run(source, Conv_m2s);
  return run.dir.Write(name, bytes);
}

TEST(ConversionFfmpeg, SubViewerSsaAndSubRipTimesReadBackExactly) {
  struct Case {
    const std::string* source;
    const char* convto;
    const char* name;
  } cases[] = {{&kSubRipSource, "SubViewer 2.0", "out.sub"},
               {&kSubRipSource, "SSA-substation alpha", "out.ssa"},
               {&kSubViewerSource, "SubRip", "out.srt"},
               {&kSubViewerSource, "SSA-substation alpha", "out2.ssa"}};
  std::vector<Event> expected;
  for (auto [start, end] : kTimes) expected.push_back({start * 10LL, end * 10LL});
  for (const auto& c : cases) {
    OperationRun run;
    std::string path = Convert(run, *c.source, c.convto, 25.0, c.name);
    EXPECT_EQ(EventsByFfmpeg(path), expected) << c.name;
  }
}

TEST(ConversionFfmpeg, MicroDvdFramesReadBackAtTheTargetRate) {
  const double fps = 23.976;
  for (const std::string* source : {&kSubRipSource, &kSubViewerSource}) {
    OperationRun run;
    std::string path = Convert(run, *source, "MicroDVDPlayer", fps, "out.sub");
    std::vector<Event> events = EventsByFfmpeg(path, "23.976");
    ASSERT_EQ(events.size(), kTimes.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
      // ffmpeg gives the frames back as times; they must be our frames.
      auto frame = [&](long long ms) { return std::llround(ms / 1000.0 * fps); };
      auto ours = [&](int cs) { return static_cast<long long>(std::floor(cs / 100.0 * fps)); };
      EXPECT_EQ(frame(events[i].startMs), ours(kTimes[i].first)) << i;
      EXPECT_EQ(frame(events[i].endMs), ours(kTimes[i].second)) << i;
    }
  }
}

}  // namespace
}  // namespace tivoran
