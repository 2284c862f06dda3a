#pragma once
// WebVTT: a "WEBVTT" header, then cues of an optional identifier line, a
// time line "[hh:]mm:ss.ttt --> [hh:]mm:ss.ttt [settings]" and text lines,
// each cue ended by a blank line. NOTE, STYLE and REGION blocks are no cues.
#include "formats/format_module.h"

namespace tivoran {

FormatModule WebVttModule();

}  // namespace tivoran
