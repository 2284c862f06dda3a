#pragma once
// SubViewer 2.0: a header block, then subtitles of a time line
// "hh:mm:ss.cc,hh:mm:ss.cc" and one text line with "[br]" for its breaks.
#include <string>

#include "formats/format_module.h"

namespace tivoran {

FormatModule SubViewerModule();
// The header block a SubViewer target starts with when its source has none.
const std::string& SubViewerHeader();

}  // namespace tivoran
