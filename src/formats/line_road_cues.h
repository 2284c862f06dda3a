#pragma once
// What the modules of the three line-road formats share as readers and
// writers of cues: their probes follow the loader's line tests, and their
// cue writers (for sources read whole) write plain lines at the line roads'
// centiseconds.
#include <string>
#include <string_view>

#include "core/line_tests.h"

namespace tivoran {

// The kind of a probed line (without its line end) as the loader's test
// gives it for the line stored with CR LF. A long line is classified where
// it lies: only lines of up to 20 bytes can tell the two apart, and a copy
// of a line of many megabytes would hold it twice.
LineKind ProbedLineKind(std::string_view line);
// FormatModule::probe by the loader's test of a line's kind.
int ProbeLinesOfKind(std::string_view text, LineKind kind);
// The neutral text as the line-road formats hold it: no override blocks,
// no style tags unless kept, lines parted by sep.
std::string PlainLines(std::string_view neutral, std::string_view sep, bool keepStyleTags);
// Milliseconds to the centiseconds of the SubViewer and MicroDVD writers,
// cut as the line roads cut a SubRip time.
inline int CentisecondsOf(long long ms) { return static_cast<int>(ms / 10); }

}  // namespace tivoran
