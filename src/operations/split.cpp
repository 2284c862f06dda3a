#include "operations/split.h"

#include "core/lines.h"
#include "core/subtitle_times.h"
#include "operations/time_shift.h"

namespace tivoran {

namespace {

bool IsEndMark(const std::string& line) { return line == "[CUT]\r\n" || line == "[CUTE]\r\n"; }

// A line that is no subtitle's: an end mark stops the copy, a "[CUTB]" line
// opens the overlap; other lines are copied unless the overlap is open.
void TakeOtherLine(JobRun& run) {
  RunState& state = run.state;
  state.cutMet = IsEndMark(state.currentLine);
  if (state.currentLine.find("[CUTB]") != std::string::npos) state.inOverlap = true;
  if (state.cutMet) {
    state.out.cutIndex = state.out.count;
    run.talk.CutMarkMet();
  } else if (!state.inOverlap) {
    SaveLine(state, state.currentLine);
  }
}

// Stores the subtitle for target 1, unshifted, in the target's format; a
// SubViewer time line goes there as it was read. Inside the overlap its
// shifted copy goes to target 2 first.
void StoreSubtitle(JobRun& run, const Subtitle& s) {
  RunState& state = run.state;
  if (state.inOverlap) MainAdjust(run, s);
  if (run.job.shiftTo == SubtitleFormat::SubViewer && s.times.kind == LineKind::SubViewerTime) {
    SaveLine(state, s.timeLine);
    std::string entry = s.text;
    entry += CRLF;
    SaveLine(state, entry);
    return;
  }
  const bool ms = s.times.Ms() && run.job.shiftTo == SubtitleFormat::SubRip;
  state.entry.clear();
  AppendSubtitleEntry(state.entry, run, s, s.times.StartIn(ms), s.times.EndIn(ms), ms,
                      state.target1Numbered);
  SaveLine(state, state.entry);
}

}  // namespace

void CopyPart(JobRun& run) {
  RunState& state = run.state;
  state.currentLine.clear();
  Subtitle s;
  while (state.readCursor < state.source.count && !state.cutMet && !state.userStopped) {
    if (ReadSubtitle(run, s)) {
      if (!s.text.empty()) StoreSubtitle(run, s);
    } else if (!state.currentLine.empty()) {
      TakeOtherLine(run);
    }
  }
}

}  // namespace tivoran
