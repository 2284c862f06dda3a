#pragma once
// The cues of a loaded source whose format a module reads whole.
#include <string_view>
#include <vector>

#include "core/run_state.h"
#include "formats/format_module.h"

namespace tivoran {

// The module that reads the loaded source whole, or null for a source of
// the line-road formats (and for one no format reads). Read once per load:
// the cues are kept in the LoadedSource.
const FormatModule* CueFormatOfSource(LoadedSource& source);
// The source's text as the module read it (the byte-order mark set aside),
// into which the cues' byte ranges point.
std::string_view CueText(const LoadedSource& source);
// The line (from 1) on which each cue of the source begins, as a split's
// cut marks count lines.
std::vector<int> CueFirstLines(const LoadedSource& source);

}  // namespace tivoran
