#pragma once
// Joining the subtitles of a film held in two parts: part 1 as it stands,
// then part 2 with its times moved by the length of part 1, in one target.
#include <optional>
#include <string>

#include "core/job_run.h"

namespace tivoran {

// Writes part 1 (the loaded source) and then part 2, moved by
// state.values.joinOffsetMs, in the job's join format. False when part 2 was
// refused (a box said which file and why) and nothing may be written.
bool JoinParts(JobRun& run);

// The amount written as the end message shows it: "0:45:12.340".
std::string OffsetText(long long ms);

// The pieces the join of parts read whole shares with the join of lines.
// Loads part 2 in place of part 1, keeping part 1's encoding and mark for
// the target; false, after a box naming the file, when no job may read it.
bool LoadPart2(JobRun& run);
// The formats AppendPart writes: SubViewer 2.0, MicroDVD, SubRip and SSA.
bool LineRoadsWrite(SubtitleFormat format);
// Appends the loaded part of the line-road formats, moved by offsetMs, in
// the target format (SubViewer 2.0, MicroDVD, SubRip or SSA); number counts
// the numbered subtitles written so far.
void AppendPart(JobRun& run, SubtitleFormat target, long long offsetMs, bool first, int& number);
// The end message of a join that wrote both parts.
std::string JoinDoneText(const Job& job, long long offsetMs);

}  // namespace tivoran
