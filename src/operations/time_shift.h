#pragma once
// The time shift of the two adjust options: every subtitle moves by one
// amount so that the first one shifted starts at the reference time.
#include <string>
#include <utility>

#include "core/context.h"

namespace tivoran {

// Processes the source lines from ReadCursor to the end.
void AdjustPart(Context& cx);
// Shifts and stores the subtitle held in CurTime and CurText.
void MainAdjust(Context& cx);
// Shifts the two times of a SubViewer time line; kind 'M' writes a MicroDVD
// prefix, anything else a SubViewer time line with CR LF.
std::string adjust(Context& cx, const std::string& timeLine, char kind);

// Takes apart the MicroDVD line held in CurText, as the time shift and the
// split read it: CurText becomes its text with '|' as "[br]" (emptied when
// it has no visible character), and the two frame numbers come back as
// centiseconds at the source rate. An empty end frame is the start frame of
// the next line of the table that holds a '{', or the line's own start
// frame when there is none. A source rate of 0 ends the job with a failure
// that names it.
std::pair<int, int> ReadMdvdSubtitle(Context& cx);

// Shows the correction dialogue for the malformed time line in CurText,
// under the line counter's caption; leaves the outcome in CurText and CurKind.
void CorrectTimeLine(Context& cx);
// The head of the copy and shift loops: reads the next line into CurText.
// A MicroDVD line becomes CurTime (with CR LF when timeLineEnd) and its text,
// and the result is true. Otherwise CurKind is set (after the correction
// dialogue for a malformed time line) and the result is false.
bool ReadSubtitleLine(Context& cx, bool timeLineEnd);

}  // namespace tivoran
