#pragma once
// The modules of the three formats the line roads read and write line by
// line (SubViewer 2.0, MicroDVD, SubRip). Their probes follow the loader's
// line tests; their writers serve the cue roads, which convert a source of
// another format to them.
#include "formats/format_module.h"

namespace tivoran {

FormatModule SubViewerModule();
FormatModule MicroDvdModule();
FormatModule SubRipModule();

}  // namespace tivoran
