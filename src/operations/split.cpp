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
  state.CutMet = IsEndMark(state.CurText);
  if (state.CurText.find("[CUTB]") != std::string::npos) state.CutBMode = true;
  if (state.CutMet) {
    state.out.cutIndex = state.out.count;
    run.talk.CutMarkMet();
  } else if (!state.CutBMode) {
    SaveLine(state, state.CurText);
  }
}

// Stores the subtitle for target 1, unshifted, in the target's format; a
// SubViewer time line goes there as it was read. Inside the overlap its
// shifted copy goes to target 2 first.
void StoreSubtitle(JobRun& run, const Subtitle& s) {
  RunState& state = run.state;
  if (state.CutBMode) MainAdjust(run, s);
  if (run.job.shiftTo == SubtitleFormat::SubViewer && s.times.kind == LineKind::SubViewerTime) {
    SaveLine(state, s.timeLine);
    std::string entry = s.text;
    entry += CRLF;
    SaveLine(state, entry);
    return;
  }
  const bool ms = s.times.Ms() && run.job.shiftTo == SubtitleFormat::SubRip;
  state.Entry.clear();
  AppendSubtitleEntry(state.Entry, run, s, s.times.StartIn(ms), s.times.EndIn(ms), ms,
                      state.Target1Subtitles);
  SaveLine(state, state.Entry);
}

}  // namespace

void CopyPart(JobRun& run) {
  RunState& state = run.state;
  state.CurText.clear();
  Subtitle s;
  while (state.ReadCursor < state.source.count && !state.CutMet && !state.UserBreak) {
    if (ReadSubtitle(run, s)) {
      if (!s.text.empty()) StoreSubtitle(run, s);
    } else if (!state.CurText.empty()) {
      TakeOtherLine(run);
    }
  }
}

}  // namespace tivoran
