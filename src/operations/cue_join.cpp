// The join of parts read whole: part 1 as it stands, then part 2's cues
// moved by the offset, in part 1's format (its header, styles and other
// lines kept) or through the target format's writer.
#include <cctype>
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

// The order of a script's event fields as its events' "Format:" line gives
// it (blanks dropped, lower case); empty for a text with no such line. Part
// 2's dialogue lines are read by part 1's format line once appended.
std::string EventsFieldOrder(std::string_view text) {
  std::size_t at = 0;
  bool inEvents = false;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t b = line.find_first_not_of(" \t");
    if (b == std::string_view::npos) continue;
    line.remove_prefix(b);
    if (line.starts_with('[')) {
      inEvents = line.substr(0, 8) == "[Events]" || line.substr(0, 8) == "[events]";
    } else if (inEvents && (line.starts_with("Format:") || line.starts_with("format:"))) {
      std::string order;
      for (char c : line.substr(7)) {
        if (c == ' ' || c == '\t' || c == '\r') continue;
        order += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
      return order;
    }
  }
  return {};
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
  const std::string part1Order = keep ? EventsFieldOrder(state.source.text.text()) : std::string();
  bool part2 = LoadPart2(run);
  if (part2) {
    const FormatModule* cues = CueFormatOfSource(state.source);
    if (cues == &part1 && keep && EventsFieldOrder(state.source.text.text()) != part1Order) {
      ShowError(run.talk,
                Compose(TR_NOOP("Messages",
                                "Part 2 %1 orders its events' fields otherwise than part 1 %2: "
                                "join them into another format."),
                        {job.joinPart2Path, job.sourcePath}) +
                    NoTargetWritten());
      part2 = false;
    } else if (cues != nullptr) {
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
