#pragma once
// What the window shows of a source before a job: its first and last
// reference times. Each loads the job's source (or takes the table the
// state holds when the file is unchanged) and reads times at the job's
// source rate.
#include <optional>
#include <string>

#include "core/job_run.h"
#include "platform/translatable.h"

namespace tivoran {

// What stands for a reference time that was not found.
constexpr const char* kUnknownTime = TR_NOOP("MainWindow", "<unknown>");

// The start of the source's first subtitle in centiseconds, or why it has
// none to show.
struct FirstTime {
  std::optional<int> start;
  std::string problem;
};
FirstTime FirstReferenceTime(JobRun& run);

// The start of the last subtitle as a time text, or TR_NOOP("MainWindow", "<unknown>"). Loads the
// source first; throws Failure when it cannot be read.
std::string LastReferenceTime(JobRun& run);
// The last reference time as choosing the source shows it: the source
// loaded (or taken as loaded), a MicroDVD source's stated rate put into
// rateText first (the job's source rate, which the time is read at). Throws
// Failure when the source cannot be read or its rate counts no frames.
std::string LastTimeOfChosenSource(JobRun& run, std::string& rateText);
// The same of the table as loaded.
std::string LastTimeOfTable(JobRun& run);
// A source changed on disk since it was loaded is read again by the job:
// the detected last time shown, and used, is then that of the file as the
// job reads it. Nothing when the file is unchanged.
std::optional<std::string> RefreshLastTime(JobRun& run);

}  // namespace tivoran
