#pragma once
// Synchronisation: every subtitle's times mapped by a PointMap, the target
// in the source's format (MicroDVD frames through the source rate, SubRip
// keeping its milliseconds).
#include <vector>

#include "core/job_run.h"
#include "operations/point_map.h"

namespace tivoran {

// A subtitle with text, in milliseconds.
struct SourceCue {
  double start = 0.0;
  double end = 0.0;
};

// The subtitles with text of the loaded source, in the order they stand.
std::vector<SourceCue> SourceCues(JobRun& run);

// The map the job's points give; nothing when a point is refused (a box
// said which and why).
std::optional<PointMap> MapFromPoints(JobRun& run);

// Shows the map, then rewrites the source through it.
void RetimeByMap(JobRun& run, const PointMap& map, const std::string& shown);

}  // namespace tivoran

namespace tivoran {

// Synchronises by the job's points; false when they were refused and
// nothing was read or written.
bool SynchronizeByPoints(JobRun& run);

}  // namespace tivoran
