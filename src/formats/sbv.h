#pragma once
// SBV: cues of a time line "h:mm:ss.ttt,h:mm:ss.ttt" and text lines, a blank
// line after each. No header, no markup.
#include <string_view>

#include "formats/format_module.h"

namespace tivoran {

FormatModule SbvModule();
// An SBV time line ("0:00:01.000,0:00:04.000", blanks around it allowed),
// which has the colons and dots of a SubViewer time line gone wrong.
bool IsSbvTimeLine(std::string_view line);

}  // namespace tivoran
