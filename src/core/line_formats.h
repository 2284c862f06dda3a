#pragma once
// Shared routines of the four subtitle formats: the source format test, the
// MicroDVD frame reader and line decomposition, and the line-break markers.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/job_run.h"
#include "core/line_tests.h"
#include "platform/translatable.h"

namespace tivoran {

// Kind of the job's source file: the first kind other than text among its
// first lines; text after 30 text lines, at its end, or when it does not
// exist.
LineKind SourceFileKind(JobRun& run);

// The frame text of a MicroDVD field whose opening brace is at bracePos
// (from 1): the characters after it up to the next '}' (not included) or
// the end of the line, as a view into line. bracePos is left on that '}' or
// just past the end.
std::string_view FrameTextAt(std::string_view line, int& bracePos);

// Characters a to b of s (from 1, inclusive); empty when b < a or b is past
// the end.
std::string MidText(std::string_view s, int a, int b);

// Where a source's own SubViewer header ends: the index after its "[COLF]"
// line, when that is among its first lines and comes before the first time
// line; 0 when it has none. Many SubViewer files have none, and a "[COLF]"
// among the subtitles is text: skipping up to it would drop the subtitles
// before it.
inline constexpr int kSubViewerHeaderLines = 30;
int SubViewerHeaderEnd(const LineTable& lines, int count);

std::string PipeToBr(std::string_view s);  // every '|' becomes "[br]"
std::string BrToPipe(std::string_view s);  // every "[br]" becomes '|'
std::string BrToCrlf(std::string_view s);  // "[br]" and the blanks after it become CR LF
// The same, added to the end of out (which must not hold s).
void AppendPipeToBr(std::string& out, std::string_view s);
void AppendBrToPipe(std::string& out, std::string_view s);
void AppendBrToCrlf(std::string& out, std::string_view s);
// Position (from 0) of the first "[br]" in s at or after from, or npos.
std::size_t FindBr(std::string_view s, std::size_t from = 0);

// Position (from 1) of the first occurrence of c, or 0.
int PosOf(std::string_view s, char c);

// A MicroDVD line taken apart on a working copy: the first '{' is blanked,
// the start frame text is read after it, then the end frame text after the
// next '{', and everything through the end frame's '}' is deleted.
struct MdvdLine {
  std::string startFrame;
  std::string endFrame;
  std::string text;  // what follows the prefix, with its line end
};
MdvdLine DecomposeMdvd(std::string line);
// The same without copies: the parts are views into line, or, for a line with
// a single '{' (whose end frame is read from its start, where the blanked
// brace shows), into work, which is then the working copy.
struct MdvdParts {
  std::string_view startFrame;
  std::string_view endFrame;
  std::string_view text;
};
MdvdParts DecomposeMdvd(std::string_view line, std::string& work);

// The end frame of a MicroDVD line whose own end frame is empty: the start
// frame of the first line from SourceLines[fromIndex] on that holds a '{',
// read with FrameTextAt. Nothing when no later line holds one. The lines are
// looked at, not read: readCursor does not move.
std::optional<std::string> EndFrameFromFollowing(const RunState& state, int fromIndex);

// A MicroDVD frame text turned into centiseconds at the source rate:
// FloorInt(frame / fps * 100); nothing when the text is no number. A zero
// rate is the floating-point division failure.
std::optional<int> FrameToCentiseconds(std::string_view frameText, double fps);
// The same where a frame that is no number is told in a box and read as 0,
// as the roads that read MicroDVD lines have it.
int FrameToCentiseconds(Dialogue& talk, std::string_view frameText, double fps);
// The failure of a frame number met with a source frame rate of 0.
constexpr const char* kZeroSourceRate =
    TR_NOOP("Messages",
            "The source frame rate is 0: the frame numbers of the MicroDVD lines cannot be "
            "turned into times");

}  // namespace tivoran
