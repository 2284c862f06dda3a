#pragma once
// TMPlayer: one cue a line, "hh:mm:ss:text" (or "h:mm:ss:", or '=' after the
// seconds), '|' between the text's lines. Only starts are written: a cue
// lasts up to the next time in the file, which may stand on a line of its
// own with no text to close the cue; the last cue lasts three seconds.
#include "formats/format_module.h"

namespace tivoran {

FormatModule TmPlayerModule();

}  // namespace tivoran
