#include "engine/job_checks.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "engine/join_checks.h"
#include "inspect/reference_times.h"
#include "operations/conversion.h"
#include "platform/composed_text.h"
#include "platform/files.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// A text that DecimalValue reads as a number: digits and dots, with at
// least one digit.
bool IsDecimalText(const std::string& text) {
  bool digit = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.') {
      return false;
    }
  }
  return digit;
}

struct Checks {
  explicit Checks(JobRun& r) : run(r) {}
  JobRun& run;
  CheckOutcome outcome;
  bool namesGiven = false;
  bool sourceOk = false;
  bool target1Ok = false;
  bool target2Ok = true;
  bool sourceFpsOk = true;
  bool targetFpsOk = true;
  bool refTimeOk = false;
  bool joinOk = true;
  // The last reference time the frame rate change scales from.
  std::string lastTime;
  // The first field refused gets the focus back.
  void Refuse(JobField field) {
    if (!outcome.refused) outcome.refused = field;
  }
};

// The heading names the field; why is a pattern of the value refused.
void RefuseValue(Dialogue& talk, const char* heading, const std::string& value, const char* why) {
  ShowError(talk, heading + std::string(CRLF) + Compose(why, {value}));
}

// Enter answers No: GO, Enter, Enter must not replace a file.
bool AskOverwrite(Dialogue& talk, const std::string& path) {
  return AskYesNoDefaultNo(talk, BoxKind::Confirmation,
                           Compose(TR_NOOP("Messages", "%1 already exists"), {path}) +
                               std::string(CRLF) +
                               TR_NOOP("Messages", "Do you want to continue ?"));
}

// A target that cannot be written is refused before anything is loaded or
// replaced; an existing one is replaced only on confirmation.
bool TargetAcceptable(Dialogue& talk, const std::string& path) {
  if (std::string problem = TargetProblem(path); !problem.empty()) {
    ShowError(talk, TR_NOOP("Messages", "File name error !") + std::string(CRLF) + problem);
    return false;
  }
  return !FileExists(path) || AskOverwrite(talk, path);
}

// A frame rate is accepted within 23..30, accepted on confirmation within
// 5..50, refused otherwise. All bounds belong to the inner range.
bool RateAcceptable(Dialogue& talk, double rate, const char* outOfRange, const char* invalid) {
  if (rate >= 23.0 && rate <= 30.0) return true;
  if (rate >= 5.0 && rate <= 50.0) {
    return AskYesNo(
        talk, BoxKind::Confirmation,
        outOfRange + std::string(CRLF) + TR_NOOP("Messages", "Do you want to continue ?"));
  }
  ShowError(talk, invalid);
  return false;
}

// The start time of a time text doubled into a SubViewer time pair; the
// fields are read at their fixed positions.
int StartOfDoubled(const std::string& time) { return ParseSvTimes(time + "," + time).first; }

// Whether the path names a folder: it is there, but is no file, and saying
// that it does not exist would mislead.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

void CheckFiles(Checks& ck) {
  JobRun& run = ck.run;
  const Job& job = run.job;
  Dialogue& talk = run.talk;
  ck.sourceOk = FileExists(job.sourcePath);
  if (!ck.sourceOk) {
    ShowError(talk, IsFolder(job.sourcePath) ? SourceProblem(job.sourcePath)
                                             : TR_NOOP("Messages", "Source file does not exist"));
  } else if (std::string problem = SourceProblem(job.sourcePath); !problem.empty()) {
    // A pipe or a device blocks, or gives its bytes once only; a file too
    // large or unreadable would fail only after the targets were asked for.
    ShowError(talk, problem);
    ck.sourceOk = false;
  }
  if (!ck.sourceOk) ck.Refuse(JobField::SourcePath);

  // The same file under another spelling is the same file: writing the
  // target would replace the source.
  if (SameFile(job.targetPath, job.sourcePath)) {
    ShowError(talk, TR_NOOP("Messages", "Source and Target files must be different !"));
    ck.sourceOk = false;
    ck.Refuse(JobField::TargetPath);
  } else {
    ck.target1Ok = TargetAcceptable(talk, job.targetPath);
    if (!ck.target1Ok) ck.Refuse(JobField::TargetPath);
  }

  // Target 2 must differ from target 1 and from the source, which it would
  // otherwise replace.
  if (job.Splits()) {
    if (SameFile(job.secondTargetPath, job.targetPath)) {
      ShowError(talk, TR_NOOP("Messages", "Target files must be different !"));
      ck.target2Ok = false;
    } else if (SameFile(job.secondTargetPath, job.sourcePath)) {
      ShowError(talk, TR_NOOP("Messages", "Source and Target files must be different !"));
      ck.target2Ok = false;
    } else {
      ck.target2Ok = TargetAcceptable(talk, job.secondTargetPath);
    }
    if (!ck.target2Ok) ck.Refuse(JobField::SecondTargetPath);
  }
}

void CheckRates(Checks& ck) {
  JobRun& run = ck.run;
  const Job& job = run.job;
  RunState& state = run.state;
  // A rate not in use is not the user's to fix: its value is still taken
  // when it is a number (a conversion may read it), but it shows no box.
  auto rate = [&run](const std::string& text, bool inUse) {
    const std::optional<double> value = DecimalValue(text);
    if (!value && inUse) ShowError(run.talk, NotANumber(text));
    return value.value_or(0.0);
  };
  state.values.sourceFps = rate(job.sourceRate, job.sourceRateInUse);
  state.values.targetFps = rate(job.targetRate, job.targetRateInUse);
  ck.sourceFpsOk = true;
  ck.targetFpsOk = true;
  const bool convert = job.operation == Operation::Convert;
  const bool changeRate = job.operation == Operation::ChangeFrameRate;
  // A conversion to MicroDVD leaves the source rate unused, a frame rate
  // change by a coefficient or to a last time the target rate.
  const bool sync = job.operation == Operation::Synchronize;
  // A join counts the frames of both parts, and of its target, at the source rate.
  const bool join = job.operation == Operation::Join;
  if ((convert && job.sourceRateInUse) || changeRate || (sync && job.sourceRateInUse) || join) {
    ck.sourceFpsOk = RateAcceptable(run.talk, state.values.sourceFps,
                                    TR_NOOP("Messages", "Source Frame rate out of normal range !"),
                                    TR_NOOP("Messages", "Invalid Source Frame Rate !"));
    if (!ck.sourceFpsOk) ck.Refuse(JobField::SourceRate);
  }
  // A conversion to MicroDVD counts its frames at the target rate.
  const bool toFrames = convert && job.convertTo == SubtitleFormat::MicroDvd;
  const bool shiftToFrames =
      job.operation == Operation::Shift && job.shiftTo == SubtitleFormat::MicroDvd;
  // A synchronisation into MicroDVD, too (the rate is in use only then).
  if (shiftToFrames || (changeRate && job.targetRateInUse) || toFrames ||
      (sync && job.targetRateInUse)) {
    ck.targetFpsOk = RateAcceptable(run.talk, state.values.targetFps,
                                    TR_NOOP("Messages", "Target Frame rate out of normal range !"),
                                    TR_NOOP("Messages", "Invalid Target Frame Rate !"));
    if (!ck.targetFpsOk) ck.Refuse(JobField::TargetRate);
  }
}

// The coefficient of a frame rate change and the delay of the expander: a
// value that is not a number, or is 0, would turn every time into 0 or
// leave the target as the source; refused before anything is written.
bool CheckOperationValues(Checks& ck) {
  JobRun& run = ck.run;
  const Job& job = run.job;
  if (job.operation == Operation::ChangeFrameRate &&
      job.frameRateMethod == FrameRateMethod::ByCoefficient) {
    const std::string& text = job.coefficient;
    if (!IsDecimalText(text) || DecimalValue(text).value_or(0.0) <= 0.0) {
      RefuseValue(run.talk, TR_NOOP("Messages", "Invalid coefficient !"), text,
                  TR_NOOP("Messages", "\"%1\" is not a number greater than 0"));
      ck.Refuse(JobField::Coefficient);
      return false;
    }
  }
  if (job.operation == Operation::ExpandDelays) {
    const std::string& text = job.delay;
    if (!IsDecimalText(text) || DecimalValue(text).value_or(0.0) <= 0.0) {
      RefuseValue(run.talk, TR_NOOP("Messages", "Invalid delay !"), text,
                  TR_NOOP("Messages", "\"%1\" is not a number of seconds greater than 0"));
      ck.Refuse(JobField::Delay);
      return false;
    }
  }
  return true;
}

// The reference time. A field that is not a whole number is a conversion
// failure that ends the job. An operation that shifts no time to one reads
// no fields: the time is zero.
void CheckReferenceTime(Checks& ck) {
  JobRun& run = ck.run;
  RunState& state = run.state;
  if (!run.job.firstTime) {
    ck.refTimeOk = true;
    state.values.referenceOffset = 0;
    return;
  }
  const TimeFields& t = *run.job.firstTime;
  ck.refTimeOk = ValidTimeFields(t.hours, t.minutes, t.seconds, t.hundredths);
  if (!ck.refTimeOk) {
    ShowError(run.talk, TR_NOOP("Messages", "Incorrect time format"));
    // The focus goes to the first field that is out of its range.
    ck.Refuse(!ValidTimeFields(t.hours, "0", "0", "0")     ? JobField::Hours
              : !ValidTimeFields("0", t.minutes, "0", "0") ? JobField::Minutes
              : !ValidTimeFields("0", "0", t.seconds, "0") ? JobField::Seconds
                                                           : JobField::Hundredths);
    return;
  }
  std::string joined = JoinTimeFields(t.hours, t.minutes, t.seconds, t.hundredths);
  state.values.referenceOffset = ParseSvTimes(joined + "," + joined + std::string(CRLF)).first;
}

// The desired and the detected last times of a frame rate change toward a
// desired last reference time.
void CheckLastTimes(Checks& ck) {
  JobRun& run = ck.run;
  RunState& state = run.state;
  const std::string& desired = run.job.lastTime;
  std::string pair = desired + "," + desired;
  if (CheckSvTimeLine(pair) == SvTimeLine::Valid) {
    state.values.desiredLastTime = ParseSvTimes(pair).first;
    if (state.values.desiredLastTime <= 0) {
      // Every time would be scaled to 0.
      RefuseValue(run.talk, TR_NOOP("Messages", "Invalid last ref. time !"), desired,
                  TR_NOOP("Messages", "\"%1\" must be later than 00:00:00.00"));
      ck.sourceFpsOk = false;
    }
  } else {
    RefuseValue(run.talk, TR_NOOP("Messages", "Invalid last ref. time !"), desired,
                TR_NOOP("Messages", "\"%1\" is not a time written hh:mm:ss.cc"));
    ck.sourceFpsOk = false;
  }
  if (!ck.sourceFpsOk) ck.Refuse(JobField::Coefficient);

  if (ck.lastTime == kUnknownTime || ck.sourceFpsOk) {
    // Found again at the rate typed, as the user left it (the source's
    // rate line filled it when the source was chosen): a MicroDVD source's
    // last time shown then was worked out at that earlier rate.
    ck.lastTime = LastReferenceTime(run);
    ck.outcome.lastTimeShown = ck.lastTime;
  }
  if (ck.lastTime != kUnknownTime) {
    state.values.detectedLastTime = StartOfDoubled(ck.lastTime);
    if (state.values.detectedLastTime <= 0) {
      // No ratio to scale by.
      ShowError(run.talk, Compose(TR_NOOP("Messages",
                                          "The detected last ref. time is %1: the frame rate "
                                          "cannot be changed toward a desired last time"),
                                  {ck.lastTime}));
      ck.sourceFpsOk = false;
    }
  } else {
    ShowError(run.talk, TR_NOOP("Messages", "Cannot autodetect last ref. time"));
    ck.sourceFpsOk = false;
  }
}

}  // namespace

std::string DecimalCommaToDot(std::string text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find_first_not_of("0123456789,") != std::string::npos ||
      text.find(',', comma + 1) != std::string::npos || text.size() == 1) {
    return text;
  }
  text[comma] = '.';
  return text;
}

CheckOutcome CheckJob(JobRun& run) {
  const Job& job = run.job;
  RunState& state = run.state;
  Checks ck(run);
  // The source's state is judged for this job's file.
  state.source.path = job.sourcePath;
  ck.namesGiven = !job.sourcePath.empty() && !job.targetPath.empty() &&
                  (!job.Splits() || !job.secondTargetPath.empty());
  if (!ck.namesGiven) {
    ShowError(run.talk, TR_NOOP("Messages", "Please choose source and target files !"));
    ck.Refuse(job.sourcePath.empty()   ? JobField::SourcePath
              : job.targetPath.empty() ? JobField::TargetPath
                                       : JobField::SecondTargetPath);
  } else {
    CheckFiles(ck);
    CheckRates(ck);
    CheckReferenceTime(ck);
    if (job.operation == Operation::Join) {
      if (std::optional<JobField> refused = CheckJoinValues(run)) {
        ck.joinOk = false;
        ck.Refuse(*refused);
      }
    }
  }
  const bool valuesOk = CheckOperationValues(ck);

  ck.lastTime = job.lastTimeShown;
  if (ck.namesGiven && ck.sourceOk) {
    if (std::optional<std::string> refreshed = RefreshLastTime(run)) {
      ck.lastTime = *refreshed;
      ck.outcome.lastTimeShown = *refreshed;
    }
  }
  if (job.operation == Operation::ChangeFrameRate &&
      job.frameRateMethod == FrameRateMethod::ToLastTime) {
    CheckLastTimes(ck);
  }

  ck.outcome.accepted = ck.namesGiven && ck.sourceOk && ck.target1Ok && ck.target2Ok &&
                        ck.sourceFpsOk && ck.targetFpsOk && ck.refTimeOk && ck.joinOk && valuesOk;
  return ck.outcome;
}

}  // namespace tivoran
