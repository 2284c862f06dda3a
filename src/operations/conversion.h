#pragma once
#include "core/job_run.h"

namespace tivoran {

// "Conversion to": converts the loaded source into the job's format; false
// when it refused to (a source of that format already, or of none it reads),
// after a box that says why.
bool ConvertFormat(JobRun& run);
// The check of a SubRip source; true when the conversion goes on. Reports
// the first line that looks like a time line (a digit first, an arrow in it)
// but cannot be read as one; OK on that report stops the conversion.
bool CheckSubRipNb(JobRun& run);

}  // namespace tivoran
