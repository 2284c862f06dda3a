#pragma once
// A subtitle's times as the line roads read them (each format's module reads
// its own time lines: formats/line_road.h), and the tests that tell where a
// SubRip subtitle begins and ends once the loader has dropped the blank
// lines between subtitles.
#include <optional>
#include <string>
#include <string_view>

#include "core/job_run.h"
#include "core/line_tests.h"
#include "core/lines.h"

namespace tivoran {

struct SubtitleTimes {
  LineKind kind = LineKind::Text;  // the kind of the line read
  int start = 0;                   // centiseconds; milliseconds for a SubRip time line
  int end = 0;

  // Whether the times are milliseconds.
  bool Ms() const { return kind == LineKind::SubRipTime; }
  // The times in milliseconds (ms) or centiseconds (a millisecond time is
  // cut down to its centisecond).
  int StartIn(bool ms) const { return In(start, ms); }
  int EndIn(bool ms) const { return In(end, ms); }

  // A time in milliseconds cut down to its centisecond (below 0 as well).
  static int Floor10(int ms) { return ms >= 0 ? ms / 10 : -((-ms + 9) / 10); }

 private:
  int In(int t, bool ms) const {
    if (Ms() == ms) return t;
    return ms ? t * 10 : Floor10(t);
  }
};

enum class Malformed {
  Ask,   // a malformed SubViewer time line gets the correction dialogue
  Read,  // it is read at the fixed positions as it stands
};

// A line "[CUT]", "[CUTB]" or "[CUTE]".
inline bool IsCutMark(std::string_view line) {
  return line.size() >= 7 && line[0] == '[' &&
         (line == "[CUT]\r\n" || line == "[CUTB]\r\n" || line == "[CUTE]\r\n");
}
// IsSrtNumberLine where the kind of the line after is not kept.
bool IsSrtNumberLineUnkept(const RunState& state, int index);
// Whether SourceLines[index] is the number line of a SubRip subtitle: digits
// alone, right before a SubRip time line. (The SubRip roads ask it of nearly
// every line: inline.)
inline bool IsSrtNumberLine(const RunState& state, int index) {
  if (index < 0 || index + 1 >= state.source.count) return false;
  // The kind first where it is kept (every line of a SubRip source): it
  // turns most lines away at once.
  const char kept = state.source.lines.KeptKind(index + 1);
  if (kept == '\0') return IsSrtNumberLineUnkept(state, index);
  return kept == static_cast<char>(LineKind::SubRipTime) && IsNumberLine(state.source.lines[index]);
}
// OpensUnreadSubtitle of a source with such lines.
bool OpensUnreadSubtitleSlowly(const RunState& state, int index);
// Whether SourceLines[index] opens a SubRip subtitle that cannot be read:
// its time line cannot be read, or it is the number line before such a one.
inline bool OpensUnreadSubtitle(const RunState& state, int index) {
  // The loader found them all: most sources have none.
  return !state.source.notes.unreadable.empty() && OpensUnreadSubtitleSlowly(state, index);
}
// Whether the text of a SubRip subtitle ends before SourceLines[index]: the
// table ends there, or the next subtitle (read or not) or a cut mark begins
// there.
inline bool SrtTextEndsBefore(const RunState& state, int index) {
  if (index >= state.source.count) return true;
  return SourceKind(state, index) == LineKind::SubRipTime || IsCutMark(state.source.lines[index]) ||
         IsSrtNumberLine(state, index) || OpensUnreadSubtitle(state, index);
}
// The index of the first line of the subtitle whose time line is at index:
// its number line when it has one.
int SubtitleFirstLine(const RunState& state, int index);

// Appends "hh:mm:ss,mmm --> hh:mm:ss,mmm" with CR LF, from milliseconds.
void AppendSrtTimeLine(std::string& out, int startMs, int endMs);

}  // namespace tivoran
