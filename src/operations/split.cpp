#include "operations/split.h"

#include "core/lines.h"
#include "core/subtitle_times.h"
#include "operations/time_shift.h"

namespace tivoran {

namespace {

bool IsEndMark(const std::string& line) { return line == "[CUT]\r\n" || line == "[CUTE]\r\n"; }

// A line that is no subtitle's: an end mark stops the copy, a "[CUTB]" line
// opens the overlap; other lines are copied unless the overlap is open.
void TakeOtherLine(Context& cx) {
  JobState& job = cx.job;
  job.CutMet = IsEndMark(job.CurText);
  if (job.CurText.find("[CUTB]") != std::string::npos) job.CutBMode = true;
  if (job.CutMet) {
    job.CutIndex = job.OutCount;
    cx.controls.CutFound.Enabled = true;
  } else if (!job.CutBMode) {
    SaveLine(job, job.CurText);
  }
}

// Stores the subtitle for target 1, unshifted, in the target's format; a
// SubViewer time line goes there as it was read. Inside the overlap its
// shifted copy goes to target 2 first.
void StoreSubtitle(Context& cx, const Subtitle& s) {
  JobState& job = cx.job;
  if (job.CutBMode) MainAdjust(cx, s);
  if (AdjustTarget(cx.controls) == 'S' && s.times.kind == 'S') {
    SaveLine(job, s.timeLine);
    std::string entry = s.text;
    entry += CRLF;
    SaveLine(job, entry);
    return;
  }
  const bool ms = s.times.Ms() && AdjustTarget(cx.controls) == 'R';
  job.Entry.clear();
  AppendSubtitleEntry(job.Entry, cx, s, s.times.StartIn(ms), s.times.EndIn(ms), ms,
                      job.Target1Subtitles);
  SaveLine(job, job.Entry);
}

}  // namespace

void CopyPart(Context& cx) {
  JobState& job = cx.job;
  job.CurText.clear();
  Subtitle s;
  while (job.ReadCursor < job.SourceCount && !job.CutMet && !job.UserBreak) {
    if (ReadSubtitle(cx, s)) {
      if (!s.text.empty()) StoreSubtitle(cx, s);
    } else if (!job.CurText.empty()) {
      TakeOtherLine(cx);
    }
  }
}

}  // namespace tivoran
