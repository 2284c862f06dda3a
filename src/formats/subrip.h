#pragma once
// SubRip: numbered subtitles of a time line "hh:mm:ss,mmm --> hh:mm:ss,mmm",
// text lines, and an empty line.
#include "formats/format_module.h"

namespace tivoran {

FormatModule SubRipModule();

}  // namespace tivoran
