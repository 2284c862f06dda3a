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

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

// Appends the text as one SubViewer line: SubRip text lines joined by "[br]".
void AppendSvText(std::string& out, const Subtitle& s) {
  if (!s.times.Ms()) {
    out += s.text;
    return;
  }
  const std::size_t head = out.size();
  std::size_t from = 0;
  while (from < s.text.size()) {
    std::size_t end = s.text.find('\n', from);
    if (end == std::string::npos) end = s.text.size() - 1;
    if (out.size() > head) out += "[br]";
    out += WithoutLineEnd(std::string_view(s.text).substr(from, end + 1 - from));
    from = end + 1;
  }
  out += CRLF;
}

// Appends the text as SubRip lines: SubRip text stays as it was read.
void AppendSrtText(std::string& out, const Subtitle& s) {
  if (s.times.Ms()) {
    out += s.text;
  } else {
    out += BrToCrlf(s.text);
  }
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
  switch (times->kind) {
    case LineKind::MicroDvd:
      s.text.swap(state.CurText);
      break;
    case LineKind::SubRipTime:
      ReadSrtText(run, s.text);
      break;
    default:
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
  switch (run.job.shiftTo) {
    case SubtitleFormat::MicroDvd: {
      entry += FramesText(start, end, run.state.values.targetFps);
      const std::size_t text = entry.size();
      AppendSvText(entry, subtitle);
      if (entry.find("[br]", text) != std::string::npos) {
        const std::string piped = BrToPipe(std::string_view(entry).substr(text));
        entry.replace(text, std::string::npos, piped);
      }
      break;
    }
    case SubtitleFormat::SubRip:
      entry += IntToStr(++number);
      entry += CRLF;
      if (ms) {
        AppendSrtTimeLine(entry, start, end);
      } else {
        AppendSrtTimeLine(entry, start * 10, end * 10);
      }
      AppendSrtText(entry, subtitle);
      entry += CRLF;
      break;
    default:
      // Time line, text line and the empty line between two subtitles.
      entry += FormatTime(start);
      entry += ',';
      entry += FormatTime(end);
      entry += CRLF;
      AppendSvText(entry, subtitle);
      entry += CRLF;
      break;
  }
}

}  // namespace tivoran
