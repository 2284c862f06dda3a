#pragma once
// The one pass of the frame rate change and the delay expander: every
// subtitle's times are rewritten by a rule, everything else is copied.
// SubViewer and SubRip subtitles get their blank line back (the loader drops
// blank lines) and SubRip subtitles are numbered again from 1; MicroDVD
// lines are rewritten on their frame numbers.
#include <functional>
#include <string>
#include <utility>

#include "core/job_run.h"
#include "core/subtitle_times.h"

namespace tivoran {

struct Retiming {
  // New start and end of a SubViewer (centiseconds) or SubRip (milliseconds)
  // subtitle.
  std::function<std::pair<int, int>(const SubtitleTimes&)> times;
  // A MicroDVD line rewritten; an empty line leaves the subtitle out.
  std::function<std::string(const std::string&)> mdvdLine;
  // When given and true, the SubViewer or SubRip subtitle is left out with
  // its text (a map may move it before the film starts).
  std::function<bool(const SubtitleTimes&)> leftOut;
};

// Processes the source lines from readCursor to the end.
void RetimeSource(JobRun& run, const Retiming& rule);

}  // namespace tivoran
