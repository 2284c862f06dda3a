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
void ReadSrtText(Context& cx, std::string& text) {
  JobState& job = cx.job;
  while (!SrtTextEndsBefore(job, job.ReadCursor) && !job.UserBreak) text += readline(cx);
}

}  // namespace

char AdjustTarget(const Controls& c) {
  if (c.MiniD.Checked) return 'M';
  if (c.SubR.Checked) return 'R';
  return 'S';
}

bool ReadSubtitle(Context& cx, Subtitle& s) {
  JobState& job = cx.job;
  job.CurText.assign(readline(cx));
  if (OpensUnreadSubtitle(job, job.ReadCursor - 1)) {
    // A subtitle whose time line cannot be read is copied as it stands, as
    // one block with the blank line that parts it from the next subtitle.
    if (IsNumberLine(job.CurText)) job.CurText += readline(cx);
    ReadSrtText(cx, job.CurText);
    job.CurText += CRLF;
    return false;
  }
  if (IsSrtNumberLine(job, job.ReadCursor - 1)) {
    job.CurText.clear();
    return false;
  }
  std::optional<SubtitleTimes> times = ReadSubtitleTimes(cx, job.CurText, Malformed::Ask);
  if (!times) return false;
  s.times = *times;
  s.timeLine.clear();
  s.text.clear();
  switch (times->kind) {
    case 'M':
      s.text.swap(job.CurText);
      break;
    case 'R':
      ReadSrtText(cx, s.text);
      break;
    default:
      // The line after a time line is its text, whatever it holds.
      s.timeLine.swap(job.CurText);
      s.text = readline(cx);
      break;
  }
  job.CurText.clear();
  return true;
}

void AdjustPart(Context& cx) {
  JobState& job = cx.job;
  job.CurText.clear();
  Subtitle s;
  while (job.ReadCursor < job.SourceCount && !job.UserBreak) {
    if (ReadSubtitle(cx, s)) {
      if (!s.text.empty()) MainAdjust(cx, s);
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
  std::string& entry = job.Entry;
  entry.clear();
  AppendSubtitleEntry(entry, cx, subtitle, start, end, ms, job.Target2Subtitles);
  if (job.CutBMode) {
    SaveTempLine(job, entry);
  } else {
    SaveLine(job, entry);
  }
}

void AppendSubtitleEntry(std::string& entry, Context& cx, const Subtitle& subtitle, int start,
                         int end, bool ms, int& number) {
  switch (AdjustTarget(cx.controls)) {
    case 'M': {
      entry += FramesText(start, end, cx.job.TargetFps);
      const std::size_t text = entry.size();
      AppendSvText(entry, subtitle);
      if (entry.find("[br]", text) != std::string::npos) {
        const std::string piped = BrToPipe(std::string_view(entry).substr(text));
        entry.replace(text, std::string::npos, piped);
      }
      break;
    }
    case 'R':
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
