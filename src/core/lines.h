#pragma once
// Moving lines: loading the source into SourceLines, reading it back one
// line at a time, and storing output lines.
#include <string>
#include <string_view>

#include "core/job_run.h"
#include "core/line_tests.h"

namespace tivoran {

constexpr std::string_view CRLF = "\r\n";

// A line read: the bar moves on (when step is true and it is not at its
// end) and the line counter by one.
inline void CountSourceLine(JobProgress& progress, bool step) {
  if (step && progress.position < progress.end) ++progress.position;
  ++progress.linesRead;
}
// The same, then the dialogue shows it and processes its events (a Stop
// click among them).
void FollowSourceLine(JobRun& run, bool step);
// A line read, shown only to a dialogue that follows the lines.
inline void PassSourceLine(JobRun& run, bool step) {
  if (run.followsLines) {
    FollowSourceLine(run, step);
  } else {
    CountSourceLine(run.state.progress, step);
  }
}

// The next source line (empty past the end); advances readCursor, steps the
// progress bar when step is true, adds 1 to the line counter label and lets
// the window process its events. The text stays valid until the next call.
const std::string& ReadSourceLine(JobRun& run, bool step = true);
// The next source line as ReadSourceLine reads it, but not copied: the view
// is into the source table, taken after the events were processed, and
// valid until the next line is read. For text that may be long, where a copy
// would hold it twice.
// Inline: every job reads every line through it; only a dialogue that
// follows the lines is called.
inline std::string_view StepSourceLine(JobRun& run, bool step = true) {
  RunState& state = run.state;
  const int index = state.readCursor++;
  PassSourceLine(run, step);
  // Taken after the events: a table loaded again meanwhile is read, never
  // the old one (an index past its end reads as empty).
  if (state.readCursor > state.source.count) return {};
  return state.source.lines[index];
}
// LineKind of the source line at index, worked out once per line (the
// loader keeps most kinds: asked for at every line, the lookup is inline).
inline LineKind SourceKind(const RunState& state, int index) {
  return static_cast<LineKind>(state.source.lines.Kind(
      index, [](std::string_view line) { return static_cast<char>(KindOfLine(line)); }));
}
void SaveLine(RunState& state, std::string_view line);
// Appends to the entry SaveLine stored last, so that an entry can be built
// from pieces in the output table itself. The entry must have text (its
// first piece), or a streamed target may have written it already.
void AppendToLine(RunState& state, std::string_view piece);
void SaveTempLine(RunState& state, std::string_view line);

// Loads the file named by SourcePath into SourceLines: one entry per
// non-empty cleaned line, each ending with CR LF; a SubViewer time line that
// follows another replaces it. UTF-16 and UTF-32 text is decoded to UTF-8
// (SourceEncoding tells which it was); a MicroDVD frame-rate first line is
// set aside in SourceRateLine; SourceUnreadFormat names a format the program
// does not read. Lines before the first MicroDVD subtitle are skipped as a
// header; a subtitle with a time before 0 starts at 0 when it ends after 0
// and is left out otherwise; Notes tells what was done and what was found
// wrong; a MicroDVD frame number too long to be read leaves the table empty and
// SourceRefusal saying why. Sets the progress bar to 0 of SourceCount.
// Throws Failure (and changes nothing) when the file cannot be read or is
// too large to be a subtitle file.
void LoadSourceFile(JobRun& run);

}  // namespace tivoran
