#pragma once
// Automatic cut placement: where a film held in two video files is cut, the
// cut marks go into the source before the subtitles at the cut, and the
// reference time becomes part 2's offset.
#include <functional>
#include <optional>
#include <string>

#include "core/job_run.h"
#include "video/overlap.h"

namespace tivoran {

struct CutPlacement {
  CutMarks marks;
  // How far part 2's first subtitle starts after the cut, in centiseconds
  // (negative: before it).
  long long offset = 0;
};

// What the placement asks of its front end besides questions: part 2's
// video when the person says it overlaps part 1 (nothing when cancelled),
// and the search of its first frame in part 1 (the window shows it in the
// Avi Compare window).
struct CutVideoSteps {
  std::function<std::optional<std::string>()> choosePart2;
  std::function<SearchOutcome(const std::string& part1, const std::string& part2)> search;
};

// The whole placement from part 1's video: its length, the overlap with
// part 2 when there is one, then the marks in the job's source. Every
// failure is told through the job's dialogue; nothing when the marks could
// not be placed.
std::optional<CutPlacement> PlaceCutsFromVideos(JobRun& run, const std::string& part1,
                                                const CutVideoSteps& steps);
// Finds the lines at which the cuts fall and the offset of part 2: the end
// of part 1 at part1Length, part 2's first subtitle at cutTime (0: at the
// end of part 1 too). Tells why when no marks can be placed.
std::optional<CutPlacement> PlaceCutMarks(JobRun& run, int part1Length, int cutTime);
// The reference time fields that move part 2's first subtitle by the
// offset, written whole ("-", "0", "0", "2", "0" for 2 s before the cut).
TimeFields OffsetFields(long long offset);
// Inserts the job's cut marks into the freshly loaded source table.
void AddCutLines(JobRun& run);

}  // namespace tivoran
