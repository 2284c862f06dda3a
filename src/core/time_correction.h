#pragma once
// The correction dialogue for a malformed SubViewer time line, shared by the
// time shift, the split and the automatic cut placement.
#include <string>

#include "core/job_run.h"
#include "core/line_tests.h"

namespace tivoran {

// Reports the malformed line (with its CR LF), records it in correctionSummary
// under the line number text, and lets the user type a corrected line until
// it is well formed or the user gives up. On return, line holds the
// correction (with CR LF) or the malformed line, and kind tells the caller
// how to treat it: None as no time line, anything else as a time line.
void AskTimeCorrection(JobRun& run, const std::string& lineNumber, const std::string& malformed,
                       std::string& line, SvTimeLine& kind);

}  // namespace tivoran
