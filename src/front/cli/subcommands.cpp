#include "front/cli/subcommands.h"

#include <charconv>
#include <functional>
#include <ostream>

#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/time_codes.h"
#include "engine/run_job.h"
#include "formats/format_table.h"
#include "inspect/reference_times.h"
#include "operations/deaf_filter.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "video/auto_cut.h"
#include "video/avi_info.h"
#include "video/overlap.h"

namespace tivoran {

namespace {

constexpr const char* kOverlapQuestion = "Is Part2 overlapping Part1 ?";

// The format a checked --to word names (SubViewer when none was given).
SubtitleFormat FormatOfWord(const std::string& word) {
  const FormatModule* format = FormatNamed(word);
  return format != nullptr ? format->format : SubtitleFormat::SubViewer;
}

// The job the flags describe, with the values the window starts with where
// a flag is not given.
Job JobFromFlags(const CliOptions& o) {
  Job job;
  if (o.command == "adjust") {
    job.operation = Operation::Shift;
    job.shiftTo = o.mdvd ? SubtitleFormat::MicroDvd : FormatOfWord(o.adjustTo);
    job.split = !o.target2.empty();
    job.secondTargetPath = o.target2;
    TimeFields time{"+", "0", "0", "0", "0"};
    if (o.ref) {
      if (o.ref->sign) time.sign = *o.ref->sign;
      time = {time.sign, o.ref->hour, o.ref->min, o.ref->sec, o.ref->hundredths};
    }
    job.firstTime = time;
    job.shiftBy = o.shiftBy;
  } else if (o.command == "sync") {
    job.operation = Operation::Synchronize;
    job.syncPoints = o.points;
    job.syncFilm = o.video;
    job.syncReference = o.reference;
    job.audioStream = o.audioStream;
    job.syncSplit = o.syncSplit;
    job.syncForce = o.force;
    if (!o.syncTo.empty()) job.syncTo = FormatOfWord(o.syncTo);
  } else if (o.command == "join") {
    job.operation = Operation::Join;
    job.joinPart2Path = o.part2;
    job.joinOffset = o.joinOffset;
    job.joinPart1Video = o.part1Video;
    if (!o.joinTo.empty()) job.joinTo = FormatOfWord(o.joinTo);
  } else if (o.command == "convert") {
    job.operation = Operation::Convert;
    job.convertTo = FormatOfWord(o.convertTo);
  } else if (o.command == "framerate") {
    job.operation = Operation::ChangeFrameRate;
    job.frameRateMethod = !o.coef.empty()       ? FrameRateMethod::ByCoefficient
                          : !o.lastTime.empty() ? FrameRateMethod::ToLastTime
                                                : FrameRateMethod::ByRates;
    job.coefficient = o.coef;
    job.lastTime = o.lastTime;
  } else if (o.command == "expand") {
    job.operation = Operation::ExpandDelays;
  } else if (o.command == "filter") {
    job.operation = Operation::FilterHearingImpaired;
  }
  job.delay = o.delay.empty() ? "1.5" : o.delay;
  job.sourcePath = o.source;
  job.targetPath = o.target;
  job.sourceRate = o.fps;
  job.targetRate = o.targetFps;
  // The rates each operation reads: the filter reads none, a conversion to
  // MicroDVD counts at the target rate only, a shift to MicroDVD and a
  // change by the rates read both.
  const bool toFrames =
      (job.operation == Operation::Convert && job.convertTo == SubtitleFormat::MicroDvd) ||
      (job.operation == Operation::Synchronize && job.syncTo == SubtitleFormat::MicroDvd);
  // A synchronisation reads a MicroDVD source's frames at the source rate
  // whatever it writes.
  job.sourceRateInUse = job.operation != Operation::FilterHearingImpaired &&
                        (!toFrames || job.operation == Operation::Synchronize);
  job.targetRateInUse =
      toFrames || (job.operation == Operation::Shift && job.shiftTo == SubtitleFormat::MicroDvd) ||
      (job.operation == Operation::ChangeFrameRate &&
       job.frameRateMethod == FrameRateMethod::ByRates);
  return job;
}

// Whether two rate texts give the same rate ("25" and "25.000" do).
bool SameRate(const std::string& a, const std::string& b) {
  double x = 0.0, y = 0.0;
  const auto [endA, errA] = std::from_chars(a.data(), a.data() + a.size(), x);
  const auto [endB, errB] = std::from_chars(b.data(), b.data() + b.size(), y);
  if (errA != std::errc() || errB != std::errc() || endA != a.data() + a.size() ||
      endB != b.data() + b.size()) {
    return a == b;
  }
  return x == y;
}

// Takes the source as the window takes a chosen one: a MicroDVD source that
// states its frame rate gives the source rate, and its last reference time
// is found at that rate. An explicit --fps then wins over the stated rate,
// as a user's edit of the rate box does, and the run says so when the two
// differ and the job reads the rate. Gives the last reference time found.
std::string ChooseSource(const CliOptions& o, Job& job, RunState& state, TerminalUi& ui) {
  std::string last = kUnknownTime;
  if (FileExists(job.sourcePath) && SourceProblem(job.sourcePath).empty()) {
    try {
      JobRun run(job, state, ui);
      last = LastTimeOfChosenSource(run, job.sourceRate);
    } catch (const Failure& failure) {
      ShowError(ui, failure.what());
    }
  }
  if (!o.fpsGiven) return last;
  const std::string stated = state.source.rateLine;
  job.sourceRate = o.fps;
  if (stated.empty() || SameRate(stated, o.fps)) return last;
  if (job.sourceRateInUse) {
    ShowMessage(ui, "The source states a frame rate of " + stated + " ({1}{1}" + stated +
                        "); --fps " + o.fps + " is used.");
  }
  // The last reference time was found at the stated rate: find it again.
  try {
    JobRun run(job, state, ui);
    return LastReferenceTime(run);
  } catch (const Failure&) {
    // A rate that cannot count frames: the job refuses it with its own box.
    return kUnknownTime;
  }
}

// Places the cut marks from the videos, as the window's Auto button does
// with the files named; false when they could not be placed (a box said
// why).
bool PlaceCuts(const CliOptions& o, Job& job, RunState& state, TerminalUi& ui) {
  ui.fixedAnswers[kOverlapQuestion] = o.autoPart2.empty() ? Answer::No : Answer::Yes;
  CutVideoSteps steps;
  steps.choosePart2 = [&o]() -> std::optional<std::string> { return o.autoPart2; };
  steps.search = [](const std::string& part1, const std::string& part2) {
    return SearchPart2InPart1(part1, part2, SearchWatch());
  };
  std::optional<CutPlacement> placed;
  try {
    JobRun run(job, state, ui);
    placed = PlaceCutsFromVideos(run, o.autoPart1, steps);
  } catch (const Failure& failure) {
    ShowError(ui, failure.what());
  }
  if (!placed) return false;
  job.cutMarks = placed->marks;
  job.firstTime = OffsetFields(placed->offset);
  return true;
}

int RunJobCommand(const CliOptions& o, TerminalUi& ui) {
  RunState state;
  Job job = JobFromFlags(o);
  job.lastTimeShown = ChooseSource(o, job, state, ui);
  if (o.command == "filter") {
    ui.fixedAnswers[std::string(kConfirmEachDetection)] = o.confirm ? Answer::Yes : Answer::No;
  }
  // The cuts were asked for: a job without them would split nowhere, or at
  // marks the user did not mean.
  if (!o.autoPart1.empty() && !PlaceCuts(o, job, state, ui)) return 1;
  job.sourceRate = DecimalCommaToDot(job.sourceRate);
  job.targetRate = DecimalCommaToDot(job.targetRate);
  job.delay = DecimalCommaToDot(job.delay);
  job.coefficient = DecimalCommaToDot(job.coefficient);
  const JobOutcome outcome = RunJob(job, state, ui);
  return ui.ErrorShown() || !outcome.accepted ? 1 : 0;
}

int RunTimes(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  RunState state;
  Job job = JobFromFlags(o);
  const std::string last = ChooseSource(o, job, state, ui);
  std::string first = kUnknownTime;
  try {
    JobRun run(job, state, ui);
    FirstTime found = FirstReferenceTime(run);
    if (found.start) {
      first = FormatTime(*found.start);
    } else {
      ShowError(ui, found.problem);
    }
  } catch (const Failure& failure) {
    ShowError(ui, failure.what());
  }
  out << "first reference time: " << first << '\n';
  out << "last reference time: " << last << '\n';
  return ui.ErrorShown() ? 1 : 0;
}

// Runs one step; a failure is shown in an error box as the window would
// show it.
bool Step(TerminalUi& ui, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const Failure& failure) {
    ShowError(ui, failure.what());
    return false;
  }
}

int RunAvi(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  // The window's routines pass over a missing video in silence; a command
  // line that prints nothing useful must say why.
  if (!FileExists(o.source)) {
    ShowError(ui, "Video file does not exist");
    return 1;
  }
  bool done = Step(ui, [&] {
    // A file that cannot be opened leaves the rate box as it starts.
    const std::string rate = VideoFrameRateText(o.source).value_or("25.000");
    out << "frame rate: " << rate << '\n';
    const VideoDuration duration = ReadVideoDuration(o.source);
    if (duration.noStream) ShowError(ui, "No video stream found !");
    out << "duration: " << duration.centiseconds << " cs\n";
    if (auto facts = DescribeVideo(o.source)) {
      out << "frames: " << facts->frames << '\n';
      out << "size: " << facts->width << "x" << facts->height << '\n';
    }
  });
  return done && !ui.ErrorShown() ? 0 : 1;
}

int RunCompare(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  SearchOutcome outcome;
  bool done = Step(ui, [&] { outcome = SearchPart2InPart1(o.source, o.target, SearchWatch()); });
  if (done) {
    out << (outcome.loaded ? "Loading video streams ... OK" : "Loading video streams ... ERROR")
        << '\n';
    out << "search frame: " << outcome.searchFrame << '\n';
    if (outcome.loaded) out << (outcome.found ? "FOUND !" : "NOT FOUND !") << '\n';
  }
  // A stream that could not be loaded leaves no outcome: the search was not done.
  return done && outcome.loaded && !ui.ErrorShown() ? 0 : 1;
}

}  // namespace

int RunSubcommand(const CliOptions& o, TerminalUi& ui, std::ostream& out) {
  if (o.command == "times") return RunTimes(o, ui, out);
  if (o.command == "avi") return RunAvi(o, ui, out);
  if (o.command == "compare") return RunCompare(o, ui, out);
  return RunJobCommand(o, ui);
}

}  // namespace tivoran
