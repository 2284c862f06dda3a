// The join of parts read whole: part 1 as it stands, then part 2's cues
// moved by the offset, in part 1's format (its header, styles and other
// lines kept) or through the target format's writer.
#include <string>
#include <string_view>

#include "core/lines.h"
#include "formats/format_table.h"
#include "formats/source_cues.h"
#include "operations/cue_run.h"
#include "operations/join.h"
#include "platform/composed_text.h"
#include "platform/dialogue.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// Formats whose cues are blocks parted by a blank line.
bool BlocksParted(const FormatModule& format) {
  return format.format == SubtitleFormat::WebVtt || format.format == SubtitleFormat::Sbv;
}

// Every cue moved by the offset, after the loader's settling of times
// before 0 (as the line roads settle part 2 when they load it).
void MoveCues(CueRun& r, long long offsetMs) {
  for (WorkCue& w : r.cues) {
    w.startMs += offsetMs;
    w.endMs += offsetMs;
  }
}

// Part 2's cues, of part 1's format, after part 1's: each with the lines
// that parted it from the cue before it in part 2 (its header and what
// follows its last cue are part 2's own and stay out).
void AppendKeepingFormat(CueRun& r) {
  RunState& state = r.state();
  const std::string_view text = CueText(state.source);
  std::string piece;
  bool first = true;
  std::size_t copied = 0;
  for (const WorkCue& w : r.cues) {
    piece.clear();
    if (first) {
      if (BlocksParted(r.source)) piece += CRLF;
    } else {
      AppendWithCrLf(piece, text.substr(copied, w.read->from - copied));
    }
    copied = w.read->to;
    if (!w.kept) continue;
    first = false;
    RewriteInPlace(r, piece, text, w);
    if (ShowsText(r, w)) state.out.scan.MarkFound();
    SaveLine(state, piece);
  }
}

std::string NoTargetWritten() {
  return std::string(CRLF) + TR_NOOP("Messages", "No target was written.");
}

}  // namespace

bool AppendCuePart(JobRun& run, const FormatModule& part2, const FormatModule& target,
                   const SourceNotes& part1Notes, int& number, bool keepFormat) {
  RunState& state = run.state;
  keepFormat = keepFormat && &target == &part2;
  if (!keepFormat && target.writeCue == nullptr) {
    ShowError(run.talk, Compose(TR_NOOP("Messages",
                                        "Part 2 %1 cannot be written as %2: convert it to %2 "
                                        "first, or join into a format Tivoran writes."),
                                {run.job.joinPart2Path, std::string(target.name)}) +
                            NoTargetWritten());
    return false;
  }
  CueRun r{run, part2, {}};
  // Both parts' notes, told once at the end: the cues set their own.
  TakeCues(r);
  SourceNotes& notes = state.source.notes;
  notes.startedBeforeZero += part1Notes.startedBeforeZero;
  notes.endedBeforeZero += part1Notes.endedBeforeZero;
  notes.unreadCues.insert(notes.unreadCues.begin(), part1Notes.unreadCues.begin(),
                          part1Notes.unreadCues.end());
  MoveCues(r, state.values.joinOffsetMs);
  if (keepFormat) {
    AppendKeepingFormat(r);
  } else {
    WriteInFormat(r, target, number, false);
  }
  return true;
}

bool JoinCues(JobRun& run) {
  RunState& state = run.state;
  const Job& job = run.job;
  const FormatModule& part1 = *CueFormatOfSource(state.source);
  const FormatModule& target = job.joinTo ? ModuleOf(*job.joinTo) : part1;
  const bool keep = &target == &part1 && part1.rewriteCue != nullptr;
  if (!keep && target.writeCue == nullptr) {
    ShowError(run.talk, Compose(TR_NOOP("Messages", "%1 is not a format Tivoran writes."),
                                {std::string(target.name)}) +
                            NoTargetWritten());
    return false;
  }
  // Both parts' frames are counted at the source rate.
  state.values.targetFps = state.values.sourceFps;
  // Part 1, whole but for what follows its last cue, which then ends the
  // target (the script's sections after its events, a last note).
  std::string tail;
  int number = 0;
  {
    CueRun r{run, part1, {}};
    TakeCues(r);
    if (keep) {
      WriteKeepingFormat(r, &tail);
    } else {
      WriteInFormat(r, target, number, true);
    }
  }
  const SourceNotes part1Notes = state.source.notes;
  bool part2 = LoadPart2(run);
  if (part2) {
    if (const FormatModule* cues = CueFormatOfSource(state.source)) {
      part2 = AppendCuePart(run, *cues, target, part1Notes, number, keep);
    } else if (LineRoadsWrite(target.format)) {
      AppendPart(run, target.format, state.values.joinOffsetMs, false, number);
    } else {
      // The line roads write their own formats and SSA alone.
      ShowError(run.talk,
                Compose(TR_NOOP("Messages",
                                "Part 2 %1 cannot be written as %2: convert it to %2 first, or "
                                "join into SubViewer 2.0, MicroDVD, SubRip or SSA."),
                        {job.joinPart2Path, std::string(target.name)}) +
                    NoTargetWritten());
      part2 = false;
    }
  }
  // The window's source is part 1; the table, part 2's, is read again
  // before anything uses it.
  state.source.path = job.sourcePath;
  if (!part2) return false;
  if (!tail.empty()) SaveLine(state, tail);
  state.endMessage = JoinDoneText(job, state.values.joinOffsetMs);
  return true;
}

}  // namespace tivoran
