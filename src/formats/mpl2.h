#pragma once
// MPL2: one cue a line, "[start][end]text" with the times in tenths of a
// second, '|' between the text's lines and a '/' before a line in italics.
#include "formats/format_module.h"

namespace tivoran {

FormatModule Mpl2Module();

}  // namespace tivoran
