// Every format the conversion writes is read back by ffmpeg, which must find
// the same subtitles at the same times. ffmpeg is installed by the setup
// script, so a missing ffmpeg fails these tests.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "operations/conversion.h"
#include "operations/operation_run.h"

extern char** environ;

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

// Runs ffmpeg with the given arguments (no shell) and gives its standard
// output; fails the test when it cannot be started or does not succeed.
std::string RunFfmpeg(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string program = "ffmpeg";
  argv.push_back(program.data());
  std::vector<std::string> copies = args;
  for (auto& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  if (pipe(out) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, out[1]);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  std::string output;
  if (rc != 0) {
    close(out[0]);
    ADD_FAILURE() << "ffmpeg could not be started (is it installed? scripts/setup.sh installs it)";
    return {};
  }
  char buffer[4096];
  ssize_t n;
  while ((n = read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, n);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "ffmpeg failed";
  return output;
}

long long SrtMs(const std::string& t) {
  int h, m, s, ms;
  if (std::sscanf(t.c_str(), "%d:%d:%d,%d", &h, &m, &s, &ms) != 4) return -1;
  return ((h * 60LL + m) * 60 + s) * 1000 + ms;
}

// The events of the file as ffmpeg reads it, through its SubRip output.
std::vector<Event> EventsByFfmpeg(const std::string& path, const std::string& microDvdRate = {}) {
  std::vector<std::string> args = {"-nostdin", "-v", "error"};
  if (!microDvdRate.empty()) {
    args.insert(args.end(), {"-f", "microdvd", "-subfps", microDvdRate});
  }
  args.insert(args.end(), {"-i", path, "-f", "srt", "-"});
  std::string out = RunFfmpeg(args);
  std::vector<Event> events;
  std::size_t pos = 0;
  while ((pos = out.find(" --> ", pos)) != std::string::npos) {
    std::size_t lineStart = out.rfind('\n', pos);
    lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
    events.push_back({SrtMs(out.substr(lineStart, pos - lineStart)), SrtMs(out.substr(pos + 5))});
    pos += 5;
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
