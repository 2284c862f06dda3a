#include "video/auto_cut.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/subtitle_times.h"
#include "formats/line_road.h"
#include "core/time_codes.h"
#include "platform/composed_text.h"
#include "formats/source_cues.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "platform/translatable.h"
#include "video/avi_info.h"
#include "video/overlap.h"

namespace tivoran {

namespace {

// The length of part 1 in centiseconds, or 0 after a box that says why it
// has none.
int Part1Length(JobRun& run, const std::string& path, double& fps) {
  if (std::string problem = VideoFileProblem(path); !problem.empty()) {
    ShowError(run.talk, problem);
    return 0;
  }
  const VideoDuration duration = ReadVideoDuration(path);
  fps = duration.fps;
  if (duration.noStream) ShowError(run.talk, TR_NOOP("Messages", "No video stream found !"));
  // A file without a video stream was named already; one whose stream
  // holds no frame was not.
  if (duration.centiseconds <= 0 && DescribeVideo(path)) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "The video stream of \"%1\" holds no frame"), {path}));
  }
  return duration.centiseconds;
}

}  // namespace

std::optional<CutPlacement> PlaceCutsFromVideos(JobRun& run, const std::string& part1,
                                                const CutVideoSteps& steps) {
  RunState& state = run.state;
  state.progress = JobProgress();
  state.userStopped = false;
  // Every run starts afresh: nothing of an earlier run's videos is reused.
  double fps = 0.0;
  const int part1Length = Part1Length(run, part1, fps);
  if (part1Length <= 0) return std::nullopt;

  int cutTime = 0;
  std::string notFound;  // why the overlap was not found
  if (AskYesNo(run.talk, BoxKind::Plain, TR_NOOP("Messages", "Is Part2 overlapping Part1 ?"),
               TR_NOOP("Messages", "Part2"))) {
    std::optional<std::string> part2 = steps.choosePart2();
    if (part2) notFound = VideoFileProblem(*part2);
    if (part2 && notFound.empty()) {
      SearchOutcome outcome = steps.search(part1, *part2);
      if (!outcome.found && !outcome.stopped) notFound = outcome.problem;
      // A walk that ended before the first key frame found no overlap.
      cutTime = outcome.searchFrame < 0
                    ? 0
                    : RoundHalfEven(DivideChecked(outcome.searchFrame, fps) * 100.0L);
    }
  }
  // Part 2 was said to overlap: cutting at the end of part 1 instead puts
  // part 2's subtitles off by the overlap, which only the user may accept.
  if (!notFound.empty() &&
      !AskYesNo(run.talk, BoxKind::Confirmation,
                Compose(TR_NOOP("Messages", "Part 2 NOT FOUND in part 1: %1."), {notFound}) +
                    std::string(CRLF) +
                    TR_NOOP("Messages", "Cut at the end of part 1, as if part 2 did not overlap ?"),
                TR_NOOP("Messages", "Part2"))) {
    return std::nullopt;
  }
  std::optional<CutPlacement> placed = PlaceCutMarks(run, part1Length, cutTime);
  if (placed) ShowMessage(run.talk, TR_NOOP("Messages", "CUT line(s) added - click on GO now !"));
  return placed;
}

namespace {

// The cuts of a source read whole, found as among the lines: before the
// first cue (in file order) that ends after the time sought, counted in
// centiseconds as the line roads count.
std::optional<CutPlacement> PlaceAtCues(RunState& state, int part1Length, int cutTime) {
  const std::vector<Cue>& cues = state.source.cues.cues;
  const std::vector<int> lines = CueFirstLines(state.source);
  CutPlacement placement;
  int sought = cutTime;
  for (std::size_t i = 0; i < cues.size();) {
    // A cue that ends before 0 is left out by every road.
    if (cues[i].endMs <= 0) {
      ++i;
      continue;
    }
    const long long start = cues[i].startMs < 0 ? 0 : cues[i].startMs / 10;
    const long long end = cues[i].endMs / 10;
    bool again = false;
    if (sought < end) {
      if (placement.marks.endOfPart1 == 0 && sought == part1Length) {
        placement.marks.endOfPart1 = lines[i];
      }
      if (placement.marks.startOfPart2 == 0 && sought == cutTime) {
        placement.offset = start - sought;
        placement.marks.startOfPart2 = lines[i];
        sought = part1Length;
        again = true;  // the same cue, now against the end of part 1
      }
    }
    if (placement.marks.endOfPart1 != 0 && placement.marks.startOfPart2 != 0) return placement;
    if (!again) ++i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<CutPlacement> PlaceCutMarks(JobRun& run, int part1Length, int cutTime) {
  RunState& state = run.state;
  state.source.path = run.job.sourcePath;
  // The source may have changed since it was chosen: a file rewritten in
  // place is read again rather than taken as it was read before.
  if (FileExists(state.source.path)) LoadSource(run);
  if (cutTime == 0) cutTime = part1Length;
  if (CueFormatOfSource(state.source) != nullptr) {
    std::optional<CutPlacement> placed = PlaceAtCues(state, part1Length, cutTime);
    if (!placed) ShowError(run.talk, TR_NOOP("Messages", "Sorry, unable to add CUT line(s)"));
    return placed;
  }
  state.readCursor = 0;
  state.currentLine.clear();
  long long offset = 0;
  bool placed = false;
  int endOfPart1 = 0;
  int startOfPart2 = 0;
  int sought = cutTime;

  while (state.readCursor < state.source.count && !state.userStopped && !placed) {
    state.currentLine = ReadSourceLine(run);
    // A rate that is no number reads as 0, which the frames refuse by name.
    if (KindOfLine(state.currentLine) == LineKind::MicroDvd)
      state.values.sourceFps = DecimalValue(run.job.sourceRate).value_or(0.0);
    std::optional<SubtitleTimes> times = ReadSubtitleTimes(run, state.currentLine, Malformed::Ask);
    if (!times) continue;
    // A SubRip subtitle's times are compared in centiseconds, and the cut
    // line goes before its number line.
    const int start = times->StartIn(false);
    const int end = times->EndIn(false);
    const int first = SubtitleFirstLine(state, state.readCursor - 1) + 1;
    if (sought < end) {
      if (endOfPart1 == 0 && sought == part1Length) endOfPart1 = first;
      if (startOfPart2 == 0 && sought == cutTime) {
        offset = static_cast<long long>(start) - sought;
        startOfPart2 = first;
        sought = part1Length;
        --state.readCursor;  // the same line again, now against the end of part 1
      }
    }
    placed = endOfPart1 != 0 && startOfPart2 != 0;
  }

  if (!placed) {
    ShowError(run.talk, TR_NOOP("Messages", "Sorry, unable to add CUT line(s)"));
    return std::nullopt;
  }
  return CutPlacement{{endOfPart1, startOfPart2}, offset};
}

TimeFields OffsetFields(long long offset) {
  TimeFields fields;
  fields.sign = offset < 0 ? "-" : "+";
  if (offset < 0) offset = -offset;
  fields.hours = IntToStr(offset / 360000);
  offset %= 360000;
  fields.minutes = IntToStr(offset / 6000);
  offset %= 6000;
  fields.seconds = IntToStr(offset / 100);
  fields.hundredths = IntToStr(offset % 100);
  return fields;
}

void AddCutLines(JobRun& run) {
  RunState& state = run.state;
  if (!run.job.cutMarks) return;
  // The lines were placed on the table as it was loaded then; a table that
  // has since become shorter gets them at its end at the latest.
  const int last = state.source.count + 1;
  const int a = std::clamp(run.job.cutMarks->endOfPart1, 1, last);
  const int b = std::clamp(run.job.cutMarks->startOfPart2, 1, a);
  if (a == b) {
    state.source.lines.Insert(a - 1, std::string("[CUT]").append(CRLF));
    state.source.count += 1;
  } else {
    state.source.lines.Insert(a - 1, std::string("[CUTE]").append(CRLF));
    state.source.lines.Insert(b - 1, std::string("[CUTB]").append(CRLF));
    state.source.count += 2;
  }
}

}  // namespace tivoran
