#pragma once
// The time shift of the two adjust options: every subtitle moves by one
// amount so that the first one shifted starts at the reference time.
#include <string>

#include "core/context.h"

namespace tivoran {

// Processes the source lines from ReadCursor to the end.
void AdjustPart(Context& cx);
// Shifts and stores the subtitle held in CurTime and CurText.
void MainAdjust(Context& cx);
// Shifts the two times of a SubViewer time line; kind 'M' writes a MicroDVD
// prefix, anything else a SubViewer time line with CR LF.
std::string adjust(Context& cx, const std::string& timeLine, char kind);

}  // namespace tivoran
