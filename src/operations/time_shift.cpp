#include "operations/time_shift.h"

#include <climits>
#include <optional>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "core/time_correction.h"
#include "platform/convert.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

// The shift works in 64 bits; what comes out must still be a 32-bit time.
int ToTime(long long t) {
  if (t < INT_MIN || t > INT_MAX) {
    throw Failure("The shifted time " + IntToStr(t) + " does not fit a 32-bit time");
  }
  return static_cast<int>(t);
}

int ShiftedTime(long long t, int base) {
  long long shifted = t - base;
  return shifted < 0 ? 0 : ToTime(shifted);
}

}  // namespace

std::pair<int, int> ReadMdvdSubtitle(Context& cx) {
  JobState& job = cx.job;
  if (job.SourceFps == 0.0) {
    throw Failure(
        "The source frame rate is 0: the frame numbers of the MicroDVD lines cannot be turned "
        "into times");
  }
  MdvdLine parts = DecomposeMdvd(job, job.CurText);
  if (parts.endFrame.empty()) {
    // Normally the start frame of the next subtitle; the lines looked at are
    // not read. With no later line holding a '{' the subtitle ends where it
    // starts.
    std::optional<std::string> next = EndFrameFromFollowing(job, job.ReadCursor);
    parts.endFrame = next ? std::move(*next) : parts.startFrame;
  }
  int start = FrameToCentiseconds(cx.ui, parts.startFrame, job.SourceFps);
  int end = FrameToCentiseconds(cx.ui, parts.endFrame, job.SourceFps);
  job.CurText = PipeToBr(parts.text);
  if (!HasText(job.CurText)) job.CurText.clear();
  return {start, end};
}

void CorrectTimeLine(Context& cx) {
  JobState& job = cx.job;
  const std::string lineNumber = cx.controls.cpl.Text();
  AskTimeCorrection(cx, lineNumber, job.CurText, job.CurText, job.CurKind);
}

bool ReadSubtitleLine(Context& cx, bool timeLineEnd) {
  JobState& job = cx.job;
  job.CurText.assign(readline(cx));
  job.CurTime.clear();
  if (MdvdPrefixEnd(job.CurText) != 0) {
    auto [start, end] = ReadMdvdSubtitle(cx);
    job.CurTime += FormatTime(start);
    job.CurTime += ',';
    job.CurTime += FormatTime(end);
    if (timeLineEnd) job.CurTime += CRLF;
    return true;
  }
  job.CurKind = CheckSvTimeLine(job.CurText);
  if (job.CurKind == 'X') CorrectTimeLine(cx);
  return false;
}

void AdjustPart(Context& cx) {
  JobState& job = cx.job;
  job.CurText.clear();
  while (job.ReadCursor < job.SourceCount && !job.UserBreak) {
    if (!ReadSubtitleLine(cx, false)) {
      if (job.CurKind == 'N') {
        // No time line: copied unchanged, also while the overlap is open.
        SaveLine(job, job.CurText);
      } else {
        // The line after a time line is its text, whatever it holds.
        job.CurTime.assign(job.CurText);
        job.CurText.assign(readline(cx));
      }
    }
    if (!job.CurTime.empty() && !job.CurText.empty()) MainAdjust(cx);
  }
}

void MainAdjust(Context& cx) {
  JobState& job = cx.job;
  job.AdjustDone = true;
  const bool mdvd = cx.controls.MiniD.Checked;
  job.CurTime = adjust(cx, job.CurTime, mdvd ? 'M' : 'S');
  std::string entry;
  entry.reserve(job.CurTime.size() + job.CurText.size() + 2);
  entry += job.CurTime;
  if (mdvd) {
    job.CurText = BrToPipe(job.CurText);
    entry += job.CurText;
  } else {
    // Time line, text line and the empty line between two subtitles.
    entry += job.CurText;
    entry += CRLF;
  }
  if (job.CutBMode) {
    SaveTempLine(job, entry);
  } else {
    SaveLine(job, entry);
  }
}

std::string adjust(Context& cx, const std::string& timeLine, char kind) {
  JobState& job = cx.job;
  auto [start, end] = ParseSvTimes(timeLine);
  if (job.ShiftBase == kShiftBaseUnset) {
    // The first subtitle of the job fixes the shift; the sign is read now.
    long long ref = job.RefOffset;
    job.ShiftBase = ToTime(cx.controls.Sign.Text() == "-" ? start + ref : start - ref);
  }
  const int shiftedStart = ShiftedTime(start, job.ShiftBase);
  const int shiftedEnd = ShiftedTime(end, job.ShiftBase);
  if (kind == 'M') return FramesText(shiftedStart, shiftedEnd, job.TargetFps);
  std::string line = FormatTime(shiftedStart);
  line += ',';
  line += FormatTime(shiftedEnd);
  line += CRLF;
  return line;
}

}  // namespace tivoran
