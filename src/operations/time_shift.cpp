#include "operations/time_shift.h"

#include <climits>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// The shift works in 64 bits; what comes out must still be a 32-bit time.
int ToTime(long long t) {
  if (t < INT_MIN || t > INT_MAX) {
    throw Failure(Compose(TR_NOOP("Messages", "The shifted time %1 does not fit a 32-bit time"),
                          {IntToStr(t)}));
  }
  return static_cast<int>(t);
}

int ShiftedTime(long long t, int base) {
  long long shifted = t - base;
  return shifted < 0 ? 0 : ToTime(shifted);
}

// Appends the SubRip text lines after a time line, up to the next subtitle
// or cut mark.
void ReadSrtText(JobRun& run, std::string& text) {
  RunState& state = run.state;
  while (!SrtTextEndsBefore(state, state.readCursor) && !state.userStopped)
    text += StepSourceLine(run);
}

}  // namespace

bool ReadSubtitle(JobRun& run, Subtitle& s) {
  RunState& state = run.state;
  state.currentLine.assign(StepSourceLine(run));
  if (OpensUnreadSubtitle(state, state.readCursor - 1)) {
    // A subtitle whose time line cannot be read is copied as it stands, as
    // one block with the blank line that parts it from the next subtitle.
    if (IsNumberLine(state.currentLine)) state.currentLine += StepSourceLine(run);
    ReadSrtText(run, state.currentLine);
    state.currentLine += CRLF;
    return false;
  }
  if (IsSrtNumberLine(state, state.readCursor - 1)) {
    state.currentLine.clear();
    return false;
  }
  std::optional<SubtitleTimes> times = ReadSubtitleTimes(run, state.currentLine, Malformed::Ask);
  if (!times) return false;
  s.times = *times;
  s.timeLine.clear();
  s.text.clear();
  switch (TextPlaceAfter(times->kind)) {
    case TextPlace::OnTimeLine:
      s.text.swap(state.currentLine);
      break;
    case TextPlace::LinesToNextSubtitle:
      ReadSrtText(run, s.text);
      break;
    case TextPlace::NextLine:
    case TextPlace::None:
      // The line after a time line is its text, whatever it holds.
      s.timeLine.swap(state.currentLine);
      s.text = StepSourceLine(run);
      break;
  }
  state.currentLine.clear();
  return true;
}

void AdjustPart(JobRun& run) {
  RunState& state = run.state;
  state.currentLine.clear();
  Subtitle s;
  while (state.readCursor < state.source.count && !state.userStopped) {
    if (ReadSubtitle(run, s)) {
      if (!s.text.empty()) MainAdjust(run, s);
    } else if (!state.currentLine.empty()) {
      // No subtitle: copied unchanged, also while the overlap is open.
      SaveLine(state, state.currentLine);
    }
  }
}

void MainAdjust(JobRun& run, const Subtitle& subtitle) {
  RunState& state = run.state;
  state.shiftDone = true;
  if (state.shiftBase == kShiftBaseUnset) {
    // The first subtitle of the job fixes the shift and its unit: a SubRip
    // subtitle written as SubRip keeps its milliseconds. The sign is read now.
    state.shiftInMs = subtitle.times.Ms() && run.job.shiftTo == SubtitleFormat::SubRip;
    const long long start = subtitle.times.StartIn(state.shiftInMs);
    const long long ref =
        state.shiftInMs ? state.values.referenceOffset * 10LL : state.values.referenceOffset;
    const bool earlier = run.job.firstTime && run.job.firstTime->sign == "-";
    if (run.job.shiftBy) {
      // The reference time is the amount itself: no subtitle fixes it.
      state.shiftBase = ToTime(earlier ? ref : -ref);
    } else {
      state.shiftBase = ToTime(earlier ? start + ref : start - ref);
    }
  }
  const bool ms = state.shiftInMs;
  if (run.job.shiftBy) {
    // Moved earlier by an amount, a subtitle may fall before the film
    // starts: as the loader does, one that still ends after 0 starts at 0,
    // any other is left out.
    const long long start = subtitle.times.StartIn(ms) - static_cast<long long>(state.shiftBase);
    const long long end = subtitle.times.EndIn(ms) - static_cast<long long>(state.shiftBase);
    if ((start < 0 || end < 0) && end <= 0) {
      ++state.shiftedOut;
      return;
    }
  }
  const int start = ShiftedTime(subtitle.times.StartIn(ms), state.shiftBase);
  const int end = ShiftedTime(subtitle.times.EndIn(ms), state.shiftBase);
  std::string& entry = state.entry;
  entry.clear();
  AppendSubtitleEntry(entry, run, subtitle, start, end, ms, state.target2Numbered);
  if (state.inOverlap) {
    SaveTempLine(state, entry);
  } else {
    SaveLine(state, entry);
  }
}

void AppendSubtitleEntry(std::string& entry, JobRun& run, const Subtitle& subtitle, int start,
                         int end, bool ms, int& number) {
  const LineRoadFormat& format = LineRoadOf(run.job.shiftTo);
  if (format.numbered) ++number;
  format.appendEntry(entry, subtitle, {start, end, ms, number, run.state.values.targetFps});
}

}  // namespace tivoran
