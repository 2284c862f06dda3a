#pragma once
// MicroDVD: one line per subtitle, "{start frame}{end frame}text" with '|'
// for its breaks, frames at the film's rate; a first line "{1}{1}RATE" may
// give that rate.
#include "formats/format_module.h"

namespace tivoran {

FormatModule MicroDvdModule();

}  // namespace tivoran
