#pragma once
// Sub Station Alpha v4: a script header with one style, then one
// "Dialogue:" line per subtitle. Its module is the ASS module's kin
// (ass.h), which reads it; the line roads write it with this side.
#include <string>
#include <string_view>

#include "formats/line_road.h"

namespace tivoran {

// The script header an SSA target starts with, up to its events' format line.
const std::string& SsaHeader();
// The pieces of a dialogue line around its times and text.
inline constexpr std::string_view kSsaDialogueHead = "Dialogue: Marked=0,";
inline constexpr std::string_view kSsaStyleField = ",*Default,";
inline constexpr std::string_view kSsaMarginFields = ",0000,0000,0000,,";
// How the line roads write SSA dialogue lines.
const LineRoadFormat& SsaLineWriter();

}  // namespace tivoran
