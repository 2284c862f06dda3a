#include "operations/split.h"

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "operations/time_shift.h"

namespace tivoran {

namespace {

bool IsEndMark(const std::string& line) { return line == "[CUT]\r\n" || line == "[CUTE]\r\n"; }

// A line that is no time line: an end mark stops the copy, a "[CUTB]" line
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

// Stores the subtitle in CurTime (with its line end) and CurText for target
// 1, unshifted, in the target's format; inside the overlap its shifted copy
// goes to target 2 first.
void StoreSubtitle(Context& cx) {
  JobState& job = cx.job;
  if (job.CutBMode) {
    std::string time = job.CurTime;
    std::string text = job.CurText;
    MainAdjust(cx);
    job.CurTime = std::move(time);
    job.CurText = std::move(text);
  }
  if (cx.controls.MiniD.Checked) {
    auto [start, end] = ParseSvTimes(job.CurTime);
    job.CurTime = FramesText(start, end, job.TargetFps);
    job.CurText = BrToPipe(job.CurText);
    std::string entry = job.CurTime;
    entry += job.CurText;
    SaveLine(job, entry);
  } else {
    SaveLine(job, job.CurTime);
    std::string entry = job.CurText;
    entry += CRLF;
    SaveLine(job, entry);
  }
}

}  // namespace

void CopyPart(Context& cx) {
  JobState& job = cx.job;
  job.CurText.clear();
  while (job.ReadCursor < job.SourceCount && !job.CutMet && !job.UserBreak) {
    if (!ReadSubtitleLine(cx, true)) {
      if (job.CurKind != 'N') {
        job.CurTime.assign(job.CurText);
        job.CurText.assign(readline(cx));
      } else {
        TakeOtherLine(cx);
      }
    }
    if (!job.CurTime.empty() && !job.CurText.empty()) StoreSubtitle(cx);
  }
}

}  // namespace tivoran
