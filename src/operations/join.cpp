#include "operations/join.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/subtitle_presence.h"
#include "core/subtitle_times.h"
#include "core/time_codes.h"
#include "formats/format_table.h"
#include "formats/source_cues.h"
#include "formats/ssa.h"
#include "formats/subviewer.h"
#include "operations/conversion.h"
#include "operations/cue_run.h"
#include "operations/frame_fields.h"
#include "operations/retime.h"
#include "operations/time_shift.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// The kind of the loaded part's first time line; text when it has none.
LineKind PartKind(RunState& state) {
  for (int i = 0; i < state.source.count; ++i) {
    const LineKind kind = SourceKind(state, i);
    if (kind != LineKind::Text) return kind;
  }
  return LineKind::Text;
}

// A moved time must still be a 32-bit time: a huge offset ends the job
// rather than wrap.
int Moved(long long time, long long by) {
  const long long moved = time + by;
  if (moved > INT_MAX) {
    throw Failure(Compose(TR_NOOP("Messages", "The joined time %1 does not fit a 32-bit time"),
                          {IntToStr(moved)}));
  }
  return static_cast<int>(moved);
}

// A MicroDVD part written as MicroDVD keeps its frames: every frame moves
// by the same number of frames, so no frame is rounded twice.
void MoveFrames(JobRun& run, long long frames) {
  RunState& state = run.state;
  Retiming rule;
  // A SubViewer time line among MicroDVD lines is moved as it stands.
  const long long cs = std::llround(frames * 100.0 / state.values.sourceFps);
  rule.times = [cs](const SubtitleTimes& t) {
    return std::pair(Moved(t.start, cs), Moved(t.end, cs));
  };
  rule.mdvdLine = [frames](const std::string& line) {
    const std::optional<FrameFields> fields = SplitFrameFields(line);
    if (!fields) return line;
    const std::optional<int> start = WholeNumber(fields->start);
    const std::optional<int> end = WholeNumber(fields->end);
    if (!start) return line;
    return FrameField(std::to_string(Moved(*start, frames))) +
           (end ? FrameField(std::to_string(Moved(*end, frames))) : FrameField({})) + fields->rest;
  };
  RetimeSource(run, rule);
}

}  // namespace

bool LineRoadsWrite(SubtitleFormat format) { return ModuleOf(format).lines != nullptr; }

// Numbering runs on from part 1 into part 2.
void AppendPart(JobRun& run, SubtitleFormat target, long long offsetMs, bool first, int& number) {
  RunState& state = run.state;
  state.readCursor = 0;
  state.currentLine.clear();
  const LineKind kind = PartKind(state);
  const int header = SubViewerHeaderEnd(state.source.lines, state.source.count);
  if (target == SubtitleFormat::SubViewer && first && header == 0) {
    SaveLine(state, SubViewerHeader());
  } else if (header != 0 && (target != SubtitleFormat::SubViewer || !first)) {
    // One header, part 1's (or the target format's), heads the target.
    state.readCursor = header;
  }
  if (target == SubtitleFormat::Ssa && first) SaveLine(state, SsaHeader());

  if (kind == LineKind::MicroDvd && target == SubtitleFormat::MicroDvd) {
    MoveFrames(run, std::llround(offsetMs * state.values.sourceFps / 1000.0));
    return;
  }
  // Read as the adjust options read, written by the target format's writer.
  const long long offsetCs = (offsetMs + 5) / 10;
  const LineRoadFormat& writer = LineRoadOf(target);
  Subtitle s;
  std::string& entry = state.entry;
  while (state.readCursor < state.source.count && !state.userStopped) {
    if (!ReadSubtitle(run, s)) {
      // A line that is no subtitle's goes through as the adjust options
      // copy it; an SSA script has no room for it.
      if (!state.currentLine.empty() && target != SubtitleFormat::Ssa)
        SaveLine(state, state.currentLine);
      continue;
    }
    if (s.text.empty()) continue;
    const bool ms = s.times.Ms() && target == SubtitleFormat::SubRip;
    const long long by = ms ? offsetMs : offsetCs;
    const int start = Moved(s.times.StartIn(ms), by);
    const int end = Moved(s.times.EndIn(ms), by);
    entry.clear();
    if (writer.numbered) ++number;
    writer.appendEntry(entry, s, {start, end, ms, number, state.values.targetFps});
    SaveLine(state, entry);
  }
}

namespace {

// What the loader did to both parts, told once at the end.
void AddNotes(SourceNotes& into, const SourceNotes& part1) {
  into.headerLines += part1.headerLines;
  into.startedBeforeZero += part1.startedBeforeZero;
  into.endedBeforeZero += part1.endedBeforeZero;
  into.endsBeforeStart.insert(into.endsBeforeStart.begin(), part1.endsBeforeStart.begin(),
                              part1.endsBeforeStart.end());
  into.unreadable.insert(into.unreadable.begin(), part1.unreadable.begin(), part1.unreadable.end());
  into.unreadCues.insert(into.unreadCues.begin(), part1.unreadCues.begin(), part1.unreadCues.end());
}

}  // namespace

bool LoadPart2(JobRun& run) {
  RunState& state = run.state;
  const std::string& path = run.job.joinPart2Path;
  // The target is written as part 1 was stored, mark and encoding alike.
  const bool bom = state.source.bom;
  const TextEncoding encoding = state.source.encoding;
  const SourceNotes part1Notes = state.source.notes;
  state.source.path = path;
  LoadSource(run);
  state.source.bom = bom;
  state.source.encoding = encoding;
  // The table no longer holds part 2 as it was stored.
  ForgetLoadedSource(state);
  state.readCursor = 0;
  state.progress.position = 0;
  state.progress.end = state.source.count;
  const std::string end = std::string(CRLF) + "No target was written.";
  if (!state.source.refusal.empty()) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "Part 2 %1: %2"), {path, state.source.refusal}) + end);
    return false;
  }
  const FormatModule* cues = CueFormatOfSource(state.source);
  if (cues == nullptr && !state.source.unreadFormat.empty()) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "Part 2 %1: %2"),
                      {path, UnreadFormatMessage(state.source.unreadFormat, ReadFormatNames())}));
    return false;
  }
  if (cues != nullptr ? state.source.cues.cues.empty()
                      : !HoldsSubtitle(state.source.lines, 0, state.source.count - 1) ||
                            PartKind(state) == LineKind::Text) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "No subtitle was found in part 2 %1."), {path}) + end);
    return false;
  }
  AddNotes(state.source.notes, part1Notes);
  return true;
}

std::string JoinDoneText(const Job& job, long long offsetMs) {
  return "Job done." + std::string(CRLF) +
         Compose(TR_NOOP("Messages", "%1 follows %2, moved by %3."),
                 {job.joinPart2Path, job.sourcePath, OffsetText(offsetMs)});
}

std::string OffsetText(long long ms) {
  char text[48];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60, ms % 1000);
  return text;
}

bool JoinParts(JobRun& run) {
  RunState& state = run.state;
  const Job& job = run.job;
  const std::optional<SubtitleFormat> part1Format = FormatOfKind(PartKind(state));
  if (!part1Format) {
    ShowError(run.talk, Compose(TR_NOOP("Messages", "No subtitle was found in part 1 %1."),
                                {job.sourcePath}) +
                            std::string(CRLF) + "No target was written.");
    return false;
  }
  const SubtitleFormat target = job.joinTo.value_or(*part1Format);
  if (!LineRoadsWrite(target)) {
    // The lines of part 1 are written in the formats of the line roads and
    // SSA alone; any other entry would be a SubViewer one under another name.
    ShowError(run.talk,
              Compose(TR_NOOP("Messages",
                              "A join writes %1 from parts read whole: convert part 1 %2 to it "
                              "first."),
                      {std::string(ModuleOf(target).name), job.sourcePath}) +
                  std::string(CRLF) + TR_NOOP("Messages", "No target was written."));
    return false;
  }
  // Both parts' frames are counted at the source rate.
  state.values.targetFps = state.values.sourceFps;
  int number = 0;
  AppendPart(run, target, 0, true, number);
  if (state.userStopped) {
    state.endMessage = "User break ! ";
    return true;
  }
  const SourceNotes part1Notes = state.source.notes;
  bool part2 = LoadPart2(run);
  if (part2) {
    if (const FormatModule* cues = CueFormatOfSource(state.source)) {
      part2 = AppendCuePart(run, *cues, ModuleOf(target), part1Notes, number, false);
    } else {
      AppendPart(run, target, state.values.joinOffsetMs, false, number);
    }
  }
  // The window's source is part 1; the table, part 2's, is read again
  // before anything uses it.
  state.source.path = job.sourcePath;
  if (!part2) return false;
  if (state.userStopped) {
    state.endMessage = "User break ! ";
    return true;
  }
  state.endMessage = JoinDoneText(job, state.values.joinOffsetMs);
  return true;
}

}  // namespace tivoran
