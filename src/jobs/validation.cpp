#include "jobs/validation.h"

#include <string>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "inspect/source_selection.h"
#include "platform/files.h"

namespace tivoran {

namespace {

bool AskOverwrite(Ui& ui, const std::string& path) {
  return AskYesNo(ui, BoxKind::Confirmation,
                  path + " already exists" + std::string(CRLF) + "Do you want to continue ?");
}

// A frame rate is accepted within 23..30, accepted on confirmation within
// 5..50, refused otherwise. All bounds belong to the inner range.
bool RateAcceptable(Ui& ui, double rate, const char* which) {
  if (rate >= 23.0 && rate <= 30.0) return true;
  if (rate >= 5.0 && rate <= 50.0) {
    return AskYesNo(ui, BoxKind::Confirmation,
                    std::string(which) + " Frame rate out of normal range !" + std::string(CRLF) +
                        "Do you want to continue ?");
  }
  ShowError(ui, std::string("Invalid ") + which + " Frame Rate !");
  return false;
}

// The start time of a time text doubled into a SubViewer time pair; the
// fields are read at their fixed positions.
int StartOfDoubled(const std::string& time) { return ParseSvTimes(time + "," + time).first; }

void CheckFiles(Context& cx) {
  JobState& job = cx.job;
  job.SourceOk = FileExists(job.SourcePath);
  if (!job.SourceOk) ShowError(cx.ui, "Source file does not exist");

  // The same file under another spelling is the same file: writing the
  // target would replace the source.
  if (SameFile(job.Target1Path, job.SourcePath)) {
    ShowError(cx.ui, "Source and Target files must be different !");
    job.SourceOk = false;
  } else {
    job.Target1Ok = !FileExists(job.Target1Path);
    if (!job.Target1Ok) job.Target1Ok = AskOverwrite(cx.ui, job.Target1Path);
  }

  // Target 2 must differ from target 1 and from the source, which it would
  // otherwise replace.
  if (cx.controls.Split.Enabled && job.SplitOn) {
    if (SameFile(job.Target2Path, job.Target1Path)) {
      ShowError(cx.ui, "Target files must be different !");
      job.Target2Ok = false;
    } else if (SameFile(job.Target2Path, job.SourcePath)) {
      ShowError(cx.ui, "Source and Target files must be different !");
      job.Target2Ok = false;
    } else if (FileExists(job.Target2Path)) {
      job.Target2Ok = AskOverwrite(cx.ui, job.Target2Path);
    }
  }
}

void CheckRates(Context& cx) {
  JobState& job = cx.job;
  const Controls& c = cx.controls;
  // A greyed rate is not the user's to fix: its value is still taken when
  // it is a number (a conversion may read it), but it shows no box.
  auto rate = [&cx](const Control& box) {
    bool number = box.Text().find_first_not_of("0123456789.") == std::string::npos;
    return box.Enabled || number ? ParseDecimal(cx.ui, box.Text()) : 0.0;
  };
  job.SourceFps = rate(c.framerate);
  job.TargetFps = rate(c.tframerate);
  job.SourceFpsOk = true;
  job.TargetFpsOk = true;
  // A conversion to MicroDVD greys the source rate, a frame rate change by
  // Use the target rate: neither is then in use.
  if ((c.MDP2SV2.Checked && c.framerate.Enabled) || c.frchng.Checked) {
    job.SourceFpsOk = RateAcceptable(cx.ui, job.SourceFps, "Source");
  }
  if (c.MiniD.Checked || (c.frchng.Checked && c.tframerate.Enabled)) {
    job.TargetFpsOk = RateAcceptable(cx.ui, job.TargetFps, "Target");
  }
}

// The reference time. A field that is not a whole number is a conversion
// failure that ends the job. Greyed fields (an option that shifts no time)
// are not read: the time is zero.
void CheckReferenceTime(Context& cx) {
  JobState& job = cx.job;
  const Controls& c = cx.controls;
  if (!c.Hour.Enabled) {
    job.RefTimeOk = true;
    std::string zero = JoinTimeFields("0", "0", "0", "0");
    job.RefTimeText = zero + "," + zero + std::string(CRLF);
    job.RefOffset = 0;
    return;
  }
  job.RefTimeOk = ValidTimeFields(c.Hour.Text(), c.Min.Text(), c.Sec.Text(), c.mSec.Text());
  if (!job.RefTimeOk) {
    ShowError(cx.ui, "Incorrect time format");
    return;
  }
  std::string joined = JoinTimeFields(c.Hour.Text(), c.Min.Text(), c.Sec.Text(), c.mSec.Text());
  job.RefTimeText = joined + "," + joined + std::string(CRLF);
  job.RefOffset = ParseSvTimes(job.RefTimeText).first;
}

// The desired and the detected last times of a frame rate change toward a
// desired last reference time.
void CheckLastTimes(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
  const std::string& desired = c.coefedit.Text();
  std::string pair = desired + "," + desired;
  if (CheckSvTimeLine(pair) == 'Y') {
    job.DesiredLastRef = ParseSvTimes(pair).first;
  } else {
    job.SourceFpsOk = false;  // refused without a box
  }

  if (job.LastRefText == kUnknownTime) {
    SeekLast(cx, job.LastRefText);
    c.slrt.SetText(job.LastRefText);
  }
  if (job.LastRefText != kUnknownTime) {
    job.DetectedLastRef = StartOfDoubled(job.LastRefText);
  } else {
    ShowError(cx.ui, "Cannot autodetect last ref. time");
    job.SourceFpsOk = false;
  }
}

}  // namespace

bool ErrorChecking(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;

  job.Target2Ok = true;
  job.NamesGiven = !job.SourcePath.empty() && !job.Target1Path.empty() &&
                   (!job.SplitOn || !job.Target2Path.empty());
  if (!job.NamesGiven) {
    ShowError(cx.ui, "Please choose source and target files !");
  } else {
    CheckFiles(cx);
    CheckRates(cx);
    CheckReferenceTime(cx);
  }

  job.LastRefText = c.slrt.Text();
  if (c.frchng.Checked && c.coefchk.Checked && c.use.Text().find("time") != std::string::npos) {
    CheckLastTimes(cx);
  }

  return job.NamesGiven && job.SourceOk && job.Target1Ok && job.Target2Ok && job.SourceFpsOk &&
         job.TargetFpsOk && job.RefTimeOk;
}

}  // namespace tivoran
