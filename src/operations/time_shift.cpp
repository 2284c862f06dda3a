#include "operations/time_shift.h"

#include <climits>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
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

std::string WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return std::string(line);
}

// The text as one SubViewer line: SubRip text lines joined by "[br]".
std::string SvText(const Subtitle& s) {
  if (!s.times.Ms()) return s.text;
  std::string joined;
  std::size_t from = 0;
  while (from < s.text.size()) {
    std::size_t end = s.text.find('\n', from);
    if (end == std::string::npos) end = s.text.size() - 1;
    if (!joined.empty()) joined += "[br]";
    joined += WithoutLineEnd(std::string_view(s.text).substr(from, end + 1 - from));
    from = end + 1;
  }
  joined += CRLF;
  return joined;
}

// The text as SubRip lines: SubRip text stays as it was read.
std::string SrtText(const Subtitle& s) { return s.times.Ms() ? s.text : BrToCrlf(s.text); }

// The SubRip text lines after a time line, up to the next subtitle or cut mark.
std::string ReadSrtText(Context& cx) {
  JobState& job = cx.job;
  std::string text;
  while (!SrtTextEndsBefore(job, job.ReadCursor) && !job.UserBreak) text += readline(cx);
  return text;
}

}  // namespace

char AdjustTarget(const Controls& c) {
  if (c.MiniD.Checked) return 'M';
  if (c.SubR.Checked) return 'R';
  return 'S';
}

std::optional<Subtitle> ReadSubtitle(Context& cx) {
  JobState& job = cx.job;
  job.CurText.assign(readline(cx));
  if (IsSrtNumberLine(job, job.ReadCursor - 1)) {
    job.CurText.clear();
    return std::nullopt;
  }
  std::optional<SubtitleTimes> times = ReadSubtitleTimes(cx, job.CurText, Malformed::Ask);
  if (!times) return std::nullopt;
  Subtitle s{*times, {}, {}};
  switch (times->kind) {
    case 'M':
      s.text = std::move(job.CurText);
      break;
    case 'R':
      s.text = ReadSrtText(cx);
      break;
    default:
      // The line after a time line is its text, whatever it holds.
      s.timeLine = std::move(job.CurText);
      s.text = readline(cx);
      break;
  }
  job.CurText.clear();
  return s;
}

void AdjustPart(Context& cx) {
  JobState& job = cx.job;
  job.CurText.clear();
  while (job.ReadCursor < job.SourceCount && !job.UserBreak) {
    if (std::optional<Subtitle> s = ReadSubtitle(cx)) {
      if (!s->text.empty()) MainAdjust(cx, *s);
    } else if (!job.CurText.empty()) {
      // No subtitle: copied unchanged, also while the overlap is open.
      SaveLine(job, job.CurText);
    }
  }
}

void MainAdjust(Context& cx, const Subtitle& subtitle) {
  JobState& job = cx.job;
  job.AdjustDone = true;
  if (job.ShiftBase == kShiftBaseUnset) {
    // The first subtitle of the job fixes the shift and its unit: a SubRip
    // subtitle written as SubRip keeps its milliseconds. The sign is read now.
    job.ShiftInMs = subtitle.times.Ms() && AdjustTarget(cx.controls) == 'R';
    const long long start = subtitle.times.StartIn(job.ShiftInMs);
    const long long ref = job.ShiftInMs ? job.RefOffset * 10LL : job.RefOffset;
    job.ShiftBase = ToTime(cx.controls.Sign.Text() == "-" ? start + ref : start - ref);
  }
  const bool ms = job.ShiftInMs;
  const int start = ShiftedTime(subtitle.times.StartIn(ms), job.ShiftBase);
  const int end = ShiftedTime(subtitle.times.EndIn(ms), job.ShiftBase);
  std::string entry = SubtitleEntry(cx, subtitle, start, end, ms, job.Target2Subtitles);
  if (job.CutBMode) {
    SaveTempLine(job, entry);
  } else {
    SaveLine(job, entry);
  }
}

std::string SubtitleEntry(Context& cx, const Subtitle& subtitle, int start, int end, bool ms,
                          int& number) {
  std::string entry;
  switch (AdjustTarget(cx.controls)) {
    case 'M':
      entry = FramesText(start, end, cx.job.TargetFps);
      entry += BrToPipe(SvText(subtitle));
      break;
    case 'R':
      entry = IntToStr(++number);
      entry += CRLF;
      entry += ms ? SrtTimeLine(start, end) : SrtTimeLine(start * 10, end * 10);
      entry += SrtText(subtitle);
      entry += CRLF;
      break;
    default:
      // Time line, text line and the empty line between two subtitles.
      entry = FormatTime(start);
      entry += ',';
      entry += FormatTime(end);
      entry += CRLF;
      entry += SvText(subtitle);
      entry += CRLF;
      break;
  }
  return entry;
}

}  // namespace tivoran
