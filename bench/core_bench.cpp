// Micro-benchmarks of the text core: loading and writing a generated file of
// 100,000 SubViewer subtitles. Run by hand (see the README), not in CI.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/lines.h"
#include "core/target_writer.h"
#include "engine/run_job.h"
#include "silent_ui.h"
#include "window/main_window_logic.h"

namespace tivoran {
namespace {

// SubViewer subtitles, or SubRip ones when srt is true.
std::string GeneratedSource(int subtitles, bool srt = false) {
  // The file goes to the system temporary folder under a fixed name, so each call overwrites the
  // file an earlier call of the same kind made.
  std::string path =
      (std::filesystem::temp_directory_path() / (srt ? "tivoran-bench.srt" : "tivoran-bench.sub"))
          .string();
  std::ofstream out(path, std::ios::binary);
  // Only the SubViewer form gets the header lines; the SubRip file starts with its first entry.
  if (!srt) out << "[SUBTITLE]\r\n[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial\r\n";
  for (int i = 0; i < subtitles; ++i) {
    // s is the start in hundredths of a second, three seconds apart, and each subtitle lasts 250
    // hundredths; for example i = 1234 gives s = 370200, printed as hours 1, minutes 370200 / 6000
    // % 60 = 1, seconds 2, hundredths 0, that is 01:01:02.00.
    int s = i * 300;
    char line[64];
    if (srt) {
      // SubRip times print the hundredths followed by a literal 0, giving thousandths; at 100,000
      // subtitles the hour stays two digits (at most 83), so the text fits the 64-byte buffer.
      std::snprintf(line, sizeof line, "%d\r\n%02d:%02d:%02d,%02d0 --> %02d:%02d:%02d,%02d0\r\n",
                    i + 1, s / 360000, s / 6000 % 60, s / 100 % 60, s % 100, (s + 250) / 360000,
                    (s + 250) / 6000 % 60, (s + 250) / 100 % 60, (s + 250) % 100);
      out << line << "Subtitle number " << i << "\r\nwith a second line of text\r\n\r\n";
      continue;
    }
    std::snprintf(line, sizeof line, "%02d:%02d:%02d.%02d,%02d:%02d:%02d.%02d\r\n", s / 360000,
                  s / 6000 % 60, s / 100 % 60, s % 100, (s + 250) / 360000, (s + 250) / 6000 % 60,
                  (s + 250) / 100 % 60, (s + 250) % 100);
    // SubViewer keeps both text lines on one line, joined by [br].
    out << line << "Subtitle number " << i << "[br]with a second line of text\r\n\r\n";
  }
  return path;
}

void BM_Loadsubfile(benchmark::State& state) {
  SilentUi ui;
  Job job;
  RunState run;
  JobRun cx(job, run, ui);
  cx.state.source.path = GeneratedSource(100000);
  for (auto _ : state) {
    // The same JobRun is loaded again in every iteration; the counter reports the count left by
    // the last load.
    LoadSourceFile(cx);
    benchmark::DoNotOptimize(cx.state.source.count);
  }
  state.counters["lines"] = cx.state.source.count;
}
BENCHMARK(BM_Loadsubfile)->Unit(benchmark::kMillisecond);

void BM_ReadAndSave(benchmark::State& state) {
  SilentUi ui;
  Job job;
  RunState run;
  JobRun cx(job, run, ui);
  cx.state.source.path = GeneratedSource(100000);
  cx.state.out.path = (std::filesystem::temp_directory_path() / "tivoran-bench.out").string();
  // The source is loaded once, outside the timed loop, so only reading and saving are measured.
  LoadSourceFile(cx);
  for (auto _ : state) {
    // Without this reset the while loop would find the cursor at the end and do nothing after the
    // first round; the output is also emptied so rounds do not pile up lines.
    cx.state.readCursor = 0;
    cx.state.out.count = 0;
    cx.state.out.lines.Clear();
    while (cx.state.readCursor < cx.state.source.count) SaveLine(cx.state, ReadSourceLine(cx));
    CommitTargets(cx);
  }
}
BENCHMARK(BM_ReadAndSave)->Unit(benchmark::kMillisecond);

// A whole job through the window, as a user starts it: option, names, GO.
void RunJob(benchmark::State& state, Control Controls::*option, void (MainWindowLogic::*click)(),
            int subtitles, int convertTo = -1) {
  // option and click are member pointers, so one function drives every captured case: select the
  // option control, then run its handler as a user's click would.
  SilentUi ui;
  MainWindowLogic form(ui);
  Controls& c = form.controls();
  c.SelectOption(c.*option);
  (form.*click)();
  const std::string target =
      (std::filesystem::temp_directory_path() / "tivoran-bench-job.out").string();
  c.TargetPathEdit.SetText(target);
  // convertTo indexes ConvertToBox.Items; -1 leaves the box as the click handler set it.
  if (convertTo >= 0)
    c.ConvertToBox.SetText(c.ConvertToBox.Items[static_cast<std::size_t>(convertTo)]);
  // Only index 3 (the subrip_to_ssa case) gets a SubRip source; every other case reads SubViewer.
  c.SourcePathEdit.SetText(GeneratedSource(subtitles, convertTo == 3));
  for (auto _ : state) {
    // Each round starts with no target file, so every GO writes it afresh.
    std::filesystem::remove(target);
    form.GoClicked();
  }
  state.counters["lines"] = form.state().source.count;
}
BENCHMARK_CAPTURE(RunJob, frame_rate_100k, &Controls::FrameRateOption,
                  &MainWindowLogic::FrameRateClicked, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunJob, delay_expander_100k, &Controls::ExpandDelaysOption,
                  &MainWindowLogic::ExpandDelaysClicked, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunJob, adjust_100k, &Controls::ShiftToSubViewerOption,
                  &MainWindowLogic::ShiftToSubViewerClicked, 100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunJob, subviewer_to_subrip_100k, &Controls::ConvertOption,
                  &MainWindowLogic::ConvertClicked, 100000, 2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunJob, subrip_to_ssa_100k, &Controls::ConvertOption,
                  &MainWindowLogic::ConvertClicked, 100000, 3)
    ->Unit(benchmark::kMillisecond);
// The same job on 3,000 subtitles, next to the 100,000 run above.
BENCHMARK_CAPTURE(RunJob, delay_expander_3000, &Controls::ExpandDelaysOption,
                  &MainWindowLogic::ExpandDelaysClicked, 3000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivoran

// Supplies main, which reads the benchmark flags and runs every benchmark registered above.
BENCHMARK_MAIN();
