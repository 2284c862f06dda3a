/*
 * Tests on SourceLines find SubRip number lines and the openings of subtitles that cannot be read.
 * A writer turns milliseconds into a SubRip time line, splitting each time into a centisecond
 * clock part and a final millisecond digit.
 */
#include "core/subtitle_times.h"

#include <cstring>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "core/time_correction.h"
#include "platform/convert.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

int Floor10(int ms) { return SubtitleTimes::Floor10(ms); }

}  // namespace

bool IsSrtNumberLineUnkept(const RunState& state, int index) {
  // The line is looked at first, which costs less than working out the
  // next one's kind (the text lines of other sources).
  return IsNumberLine(state.source.lines[index]) &&
         SourceKind(state, index + 1) == LineKind::SubRipTime;
}

namespace {

bool IsUnreadTimeLine(const RunState& state, int index) {
  // The range check comes first, so callers may pass index + 1 at the end of the table.
  return index >= 0 && index < state.source.count &&
         SourceKind(state, index) != LineKind::SubRipTime &&
         IsUnreadableTimeLine(state.source.lines[index]);
}

}  // namespace

bool OpensUnreadSubtitleSlowly(const RunState& state, int index) {
  return IsUnreadTimeLine(state, index) ||
         (IsNumberLine(state.source.lines[index]) && IsUnreadTimeLine(state, index + 1));
}

int SubtitleFirstLine(const RunState& state, int index) {
  return IsSrtNumberLine(state, index - 1) ? index - 1 : index;
}

void AppendSrtTimeLine(std::string& out, int startMs, int endMs) {
  // 3723456 ms gives 372345 cs, which PutClockTime writes, followed by the digit '6'.
  const int start = Floor10(startMs);
  const int end = Floor10(endMs);
  if (IsClockTime(start) && IsClockTime(end)) {
    // The usual line, of fixed width, written in one piece.
    char text[31];
    char* at = PutClockTime(text, start, ',');
    *at++ = static_cast<char>('0' + (startMs - start * 10));
    std::memcpy(at, " --> ", 5);
    at = PutClockTime(at + 5, end, ',');
    *at++ = static_cast<char>('0' + (endMs - end * 10));
    *at++ = '\r';
    *at++ = '\n';
    out.append(text, static_cast<std::size_t>(at - text));
    return;
  }
  // Times that IsClockTime rejects go piece by piece through AppendSrtTime. Floor10 keeps the
  // digit ms - cs * 10 within 0 to 9 even below zero: -5 ms gives -1 cs and the digit 5.
  auto time = [&out](int ms) {
    const int cs = Floor10(ms);
    AppendSrtTime(out, cs, ms - cs * 10);
  };
  time(startMs);
  out += " --> ";
  time(endMs);
  out += CRLF;
}

}  // namespace tivoran
