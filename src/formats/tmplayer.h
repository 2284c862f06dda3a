#pragma once
// TMPlayer: one cue a line, "hh:mm:ss:text" (or "h:mm:ss:", or '=' after the
// seconds), '|' between the text's lines; or one line of the file for each
// line of a cue, "hh:mm:ss,1=first" then "hh:mm:ss,2=second". Only starts are written: a cue
// lasts up to the next time in the file, which may stand on a line of its
// own with no text to close the cue; the last cue lasts three seconds.
#include "formats/format_module.h"

namespace tivoran {

FormatModule TmPlayerModule();

}  // namespace tivoran
