#pragma once
// Every operation on a source that a module reads whole into cues (ASS,
// WebVTT, SBV, ...). The cues' times and texts are worked on as the line
// roads work on theirs (the same rules, in milliseconds), then written back
// into the source's format (each cue rewritten where it stands, every other
// line as it was) or through another format's writer.
#include <string>

#include "core/job_run.h"
#include "formats/format_module.h"
#include "operations/point_map.h"

namespace tivoran {

// Runs the job's operation (a synchronisation goes through
// RetimeCuesByMap); the engine then writes the target. False when the job
// was refused: a box said why, and nothing is written.
bool RunCueRoad(JobRun& run, const FormatModule& source);
// Every cue mapped by a synchronisation's map, as RetimeByMap maps the
// subtitles of the line roads.
void RetimeCuesByMap(JobRun& run, const FormatModule& source, const PointMap& map);
// The end message of a retiming by a map: done, and how many subtitles it
// moved before 0 and left out.
std::string MapDoneText(int leftOut);

}  // namespace tivoran
