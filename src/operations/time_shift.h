#pragma once
// The time shift of the adjust options: every subtitle moves by one amount
// so that the first one shifted starts at the reference time, and is written
// in the option's format (SubViewer, MicroDVD or SubRip).
#include <string>

#include "core/job_run.h"
#include "core/subtitle_times.h"
#include "formats/line_road.h"

namespace tivoran {

// Processes the source lines from readCursor to the end.
void AdjustPart(JobRun& run);
// Shifts the subtitle and stores it for the single target or, inside the
// overlap of a split, for target 2.
void MainAdjust(JobRun& run, const Subtitle& subtitle);

// The head of the copy and shift loops: reads the next subtitle into s (its
// texts reuse their room from one subtitle to the next). False when the line
// read is no subtitle's; currentLine then holds it, or is empty for a SubRip
// number line (written again with its subtitle).
bool ReadSubtitle(JobRun& run, Subtitle& s);

// Appends the subtitle in the job's shift format with the given times:
// milliseconds when ms (only ever with a SubRip target), otherwise
// centiseconds. number counts the numbered subtitles written to that target.
void AppendSubtitleEntry(std::string& entry, JobRun& run, const Subtitle& subtitle, int start,
                         int end, bool ms, int& number);

}  // namespace tivoran
