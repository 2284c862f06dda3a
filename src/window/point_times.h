#pragma once
// The points of a synchronisation as the window takes them from its box,
// and the times their #N subtitles have now, shown beside them so that the
// user sees which subtitle a number names before the job moves it.
#include <string>
#include <vector>

#include "core/job_run.h"

namespace tivoran {

// The points as typed, apart by ';' (or by spaces); blanks around each are
// not part of it.
std::vector<std::string> PointTexts(const std::string& typed);

// "#2 now 0:00:10.000, #7 now 0:01:02.250" for the points whose OLD is #N,
// read in the loaded source (MicroDVD frames at sourceFps); a number past
// the source's subtitles says so. Empty when no point names a subtitle.
std::string PointTimesText(JobRun& run, const std::vector<std::string>& points, double sourceFps);

}  // namespace tivoran
