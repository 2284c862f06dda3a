/*
 * Checks a join's own values, part 2 and the offset that part 2 moves by, showing each problem in
 * an error box and returning the first field refused. CheckJoinValues runs the part 2 check and
 * then the offset check. The offset is taken from the typed text or, when that is empty, from the
 * length of part 1's video. It is stored in run.state.values.joinOffsetMs only when it is had.
 */
#include "engine/join_checks.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/lines.h"
#include "operations/point_map.h"
#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/translatable.h"
#include "video/avi_info.h"

namespace tivoran {

namespace {

// The tests run in order and only the first problem found is shown. A directory passes the
// existence test and is left to SourceProblem to judge.
std::optional<JobField> CheckPart2(JobRun& run) {
  const Job& job = run.job;
  const std::string& path = job.joinPart2Path;
  std::string problem;
  if (path.empty()) {
    problem = TR_NOOP("Messages", "Please choose the subtitle file of part 2 !");
  } else if (std::error_code error;
             !FileExists(path) && !std::filesystem::is_directory(path, error)) {
    problem = Compose(TR_NOOP("Messages", "Part 2 \"%1\" does not exist"), {path});
  } else if (std::string source = SourceProblem(path); !source.empty()) {
    problem = Compose(TR_NOOP("Messages", "Part 2: %1"), {source});
  } else if (SameFile(job.targetPath, path)) {
    // Writing the target would replace part 2 before it is read.
    problem = TR_NOOP("Messages", "Source and Target files must be different !");
  }
  if (problem.empty()) return std::nullopt;
  ShowError(run.talk, problem);
  return JobField::JoinPart2;
}

}  // namespace

// Each of the four ways to fail shows its own box naming the file. For example, a 90-minute video
// gives 540000 centiseconds, so 5400000 ms.
std::optional<long long> Part1VideoLengthMs(Dialogue& talk, const std::string& path) {
  if (std::string problem = VideoFileProblem(path); !problem.empty()) {
    ShowError(talk, Compose(TR_NOOP("Messages",
                                    "The length of part 1's video \"%1\" cannot be read: %2."),
                            {path, problem}));
    return std::nullopt;
  }
  VideoDuration duration;
  // ReadVideoDuration's Failure is caught here so that the box names part 1's file as well as the
  // reason.
  try {
    duration = ReadVideoDuration(path);
  } catch (const Failure& failure) {
    ShowError(talk,
              Compose(TR_NOOP("Messages", "The length of part 1's video \"%1\" cannot be read: %2"),
                      {path, failure.what()}));
    return std::nullopt;
  }
  if (duration.noStream) {
    ShowError(
        talk,
        Compose(
            TR_NOOP(
                "Messages",
                "The length of part 1's video \"%1\" cannot be read: it holds no video stream."),
            {path}));
    return std::nullopt;
  }
  // A length of zero or less is taken as unreadable, not as an offset of 0.
  if (duration.centiseconds <= 0) {
    ShowError(talk,
              Compose(TR_NOOP("Messages", "The length of part 1's video \"%1\" cannot be read."),
                      {path}));
    return std::nullopt;
  }
  return duration.centiseconds * 10LL;
}

namespace {

std::optional<JobField> CheckOffset(JobRun& run) {
  const Job& job = run.job;
  std::optional<long long> ms;
  // A typed offset wins: part 1's video is read only when the offset box is empty.
  if (!job.joinOffset.empty()) {
    ms = ParsePointTime(job.joinOffset);
    if (!ms) {
      ShowError(run.talk, TR_NOOP("Messages", "Invalid offset of part 2 !") + std::string(CRLF) +
                              Compose(TR_NOOP("Messages", "\"%1\" is not a time written H:M:S[.F]"),
                                      {job.joinOffset}));
    }
  } else if (!job.joinPart1Video.empty()) {
    ms = Part1VideoLengthMs(run.talk, job.joinPart1Video);
  } else {
    ShowError(run.talk,
              TR_NOOP("Messages", "Please give the offset of part 2 or the video of part 1 !"));
  }
  // Every failing branch above has shown its box and left ms empty.
  if (!ms) return JobField::JoinOffset;
  run.state.values.joinOffsetMs = *ms;
  return std::nullopt;
}

}  // namespace

std::optional<JobField> CheckJoinValues(JobRun& run) {
  // Both checks always run, so every problem gets its box. Part 2's field is returned first
  // because it stands before the offset in the window.
  const std::optional<JobField> part2 = CheckPart2(run);
  const std::optional<JobField> offset = CheckOffset(run);
  return part2 ? part2 : offset;
}

}  // namespace tivoran
