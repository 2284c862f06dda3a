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
  while (!SrtTextEndsBefore(state, state.ReadCursor) && !state.UserBreak)
    text += StepSourceLine(run);
}

}  // namespace

bool ReadSubtitle(JobRun& run, Subtitle& s) {
  RunState& state = run.state;
  state.CurText.assign(StepSourceLine(run));
  if (OpensUnreadSubtitle(state, state.ReadCursor - 1)) {
    // A subtitle whose time line cannot be read is copied as it stands, as
    // one block with the blank line that parts it from the next subtitle.
    if (IsNumberLine(state.CurText)) state.CurText += StepSourceLine(run);
    ReadSrtText(run, state.CurText);
    state.CurText += CRLF;
    return false;
  }
  if (IsSrtNumberLine(state, state.ReadCursor - 1)) {
    state.CurText.clear();
    return false;
  }
  std::optional<SubtitleTimes> times = ReadSubtitleTimes(run, state.CurText, Malformed::Ask);
  if (!times) return false;
  s.times = *times;
  s.timeLine.clear();
  s.text.clear();
  switch (TextPlaceAfter(times->kind)) {
    case TextPlace::OnTimeLine:
      s.text.swap(state.CurText);
      break;
    case TextPlace::LinesToNextSubtitle:
      ReadSrtText(run, s.text);
      break;
    case TextPlace::NextLine:
    case TextPlace::None:
      // The line after a time line is its text, whatever it holds.
      s.timeLine.swap(state.CurText);
      s.text = StepSourceLine(run);
      break;
  }
  state.CurText.clear();
  return true;
}

void AdjustPart(JobRun& run) {
  RunState& state = run.state;
  state.CurText.clear();
  Subtitle s;
  while (state.ReadCursor < state.source.count && !state.UserBreak) {
    if (ReadSubtitle(run, s)) {
      if (!s.text.empty()) MainAdjust(run, s);
    } else if (!state.CurText.empty()) {
      // No subtitle: copied unchanged, also while the overlap is open.
      SaveLine(state, state.CurText);
    }
  }
}

void MainAdjust(JobRun& run, const Subtitle& subtitle) {
  RunState& state = run.state;
  state.AdjustDone = true;
  if (state.ShiftBase == kShiftBaseUnset) {
    // The first subtitle of the job fixes the shift and its unit: a SubRip
    // subtitle written as SubRip keeps its milliseconds. The sign is read now.
    state.ShiftInMs = subtitle.times.Ms() && run.job.shiftTo == SubtitleFormat::SubRip;
    const long long start = subtitle.times.StartIn(state.ShiftInMs);
    const long long ref =
        state.ShiftInMs ? state.values.referenceOffset * 10LL : state.values.referenceOffset;
    const bool earlier = run.job.firstTime && run.job.firstTime->sign == "-";
    if (run.job.shiftBy) {
      // The reference time is the amount itself: no subtitle fixes it.
      state.ShiftBase = ToTime(earlier ? ref : -ref);
    } else {
      state.ShiftBase = ToTime(earlier ? start + ref : start - ref);
    }
  }
  const bool ms = state.ShiftInMs;
  if (run.job.shiftBy) {
    // Moved earlier by an amount, a subtitle may fall before the film
    // starts: as the loader does, one that still ends after 0 starts at 0,
    // any other is left out.
    const long long start = subtitle.times.StartIn(ms) - static_cast<long long>(state.ShiftBase);
    const long long end = subtitle.times.EndIn(ms) - static_cast<long long>(state.ShiftBase);
    if ((start < 0 || end < 0) && end <= 0) {
      ++state.ShiftedOut;
      return;
    }
  }
  const int start = ShiftedTime(subtitle.times.StartIn(ms), state.ShiftBase);
  const int end = ShiftedTime(subtitle.times.EndIn(ms), state.ShiftBase);
  std::string& entry = state.Entry;
  entry.clear();
  AppendSubtitleEntry(entry, run, subtitle, start, end, ms, state.Target2Subtitles);
  if (state.CutBMode) {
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
