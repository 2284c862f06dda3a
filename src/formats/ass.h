#pragma once
// Sub Station Alpha v4 (SSA) and its successor v4+ (ASS): a script of
// sections, "[Script Info]", the styles, and "[Events]", whose "Format:"
// line orders the fields of every "Dialogue:" line (the text always last, so
// it may hold commas). One reader serves both; the script's type tells which
// of the two modules a text belongs to, so no text is claimed by both.
#include "formats/format_module.h"

namespace tivoran {

FormatModule AssModule();
FormatModule SsaModule();

}  // namespace tivoran
