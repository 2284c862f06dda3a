#include "jobs/validation.h"

#include <string>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "inspect/source_selection.h"
#include "operations/conversion.h"
#include "platform/files.h"

namespace tivoran {

namespace {

// A text that ParseDecimal reads without a box: digits and dots, with at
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

// A number written with a decimal comma ("23,976", as many keyboards type
// it) is taken as written with a dot; the box then shows the dot. Only a
// single comma among digits is read so.
void DecimalCommaToDot(Control& box) {
  const std::string& text = box.Text();
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos || text.find_first_not_of("0123456789,") != std::string::npos ||
      text.find(',', comma + 1) != std::string::npos || text.size() == 1) {
    return;
  }
  std::string dotted = text;
  dotted[comma] = '.';
  box.SetText(std::move(dotted));
}

// The first field refused gets the focus back.
void Refuse(Controls& c, Control& field) {
  if (!c.RefusedField) c.RefusedField = &field;
}

void RefuseValue(Ui& ui, const std::string& what, const std::string& value,
                 const std::string& why) {
  ShowError(ui, "Invalid " + what + " !" + std::string(CRLF) + "\"" + value + "\" " + why);
}

// Enter answers No: GO, Enter, Enter must not replace a file.
bool AskOverwrite(Ui& ui, const std::string& path) {
  return AskYesNoDefaultNo(
      ui, BoxKind::Confirmation,
      path + " already exists" + std::string(CRLF) + "Do you want to continue ?");
}

// A target that cannot be written is refused before anything is loaded or
// replaced; an existing one is replaced only on confirmation.
bool TargetAcceptable(Ui& ui, const std::string& path) {
  if (std::string problem = TargetProblem(path); !problem.empty()) {
    ShowError(ui, "File name error !" + std::string(CRLF) + problem);
    return false;
  }
  return !FileExists(path) || AskOverwrite(ui, path);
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
  if (!job.SourceOk) {
    // A folder is there, but is no file: saying it does not exist misleads.
    ShowError(cx.ui, IsSpecialFile(job.SourcePath) ? SourceProblem(job.SourcePath)
                                                   : "Source file does not exist");
  } else if (std::string problem = SourceProblem(job.SourcePath); !problem.empty()) {
    // A pipe or a device blocks, or gives its bytes once only; a file too
    // large or unreadable would fail only after the targets were asked for.
    ShowError(cx.ui, problem);
    job.SourceOk = false;
  }
  if (!job.SourceOk) Refuse(cx.controls, cx.controls.Edit1);

  // The same file under another spelling is the same file: writing the
  // target would replace the source.
  if (SameFile(job.Target1Path, job.SourcePath)) {
    ShowError(cx.ui, "Source and Target files must be different !");
    job.SourceOk = false;
    Refuse(cx.controls, cx.controls.Edit2);
  } else {
    job.Target1Ok = TargetAcceptable(cx.ui, job.Target1Path);
    if (!job.Target1Ok) Refuse(cx.controls, cx.controls.Edit2);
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
    } else {
      job.Target2Ok = TargetAcceptable(cx.ui, job.Target2Path);
    }
    if (!job.Target2Ok) Refuse(cx.controls, cx.controls.Edit3);
  }
}

void CheckRates(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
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
    if (!job.SourceFpsOk) Refuse(c, c.framerate);
  }
  // A conversion to MicroDVD counts its frames at the target rate.
  const bool toFrames = c.MDP2SV2.Checked && TargetLetter(c.convto.Text()) == 'M';
  if (c.MiniD.Checked || (c.frchng.Checked && c.tframerate.Enabled) || toFrames) {
    job.TargetFpsOk = RateAcceptable(cx.ui, job.TargetFps, "Target");
    if (!job.TargetFpsOk) Refuse(c, c.tframerate);
  }
}

// The coefficient of a frame rate change and the delay of the expander: a
// value that is not a number, or is 0, would turn every time into 0 or
// leave the target as the source; refused before anything is written.
bool CheckOperationValues(Context& cx) {
  Controls& c = cx.controls;
  if (c.frchng.Checked && c.coefchk.Checked && c.use.Text().find("time") == std::string::npos) {
    const std::string& text = c.coefedit.Text();
    if (!IsDecimalText(text) || ParseDecimal(cx.ui, text) <= 0.0) {
      RefuseValue(cx.ui, "coefficient", text, "is not a number greater than 0");
      Refuse(c, c.coefedit);
      return false;
    }
  }
  if (c.delexp.Checked) {
    const std::string& text = c.delay.Text();
    if (!IsDecimalText(text) || ParseDecimal(cx.ui, text) <= 0.0) {
      RefuseValue(cx.ui, "delay", text, "is not a number of seconds greater than 0");
      Refuse(c, c.delay);
      return false;
    }
  }
  return true;
}

// The reference time. A field that is not a whole number is a conversion
// failure that ends the job. Greyed fields (an option that shifts no time)
// are not read: the time is zero.
void CheckReferenceTime(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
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
    // The focus goes to the first field that is out of its range.
    const std::string& h = c.Hour.Text();
    const std::string& m = c.Min.Text();
    const std::string& sec = c.Sec.Text();
    Refuse(c, !ValidTimeFields(h, "0", "0", "0")     ? c.Hour
              : !ValidTimeFields("0", m, "0", "0")   ? c.Min
              : !ValidTimeFields("0", "0", sec, "0") ? c.Sec
                                                     : c.mSec);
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
    if (job.DesiredLastRef <= 0) {
      // Every time would be scaled to 0.
      RefuseValue(cx.ui, "last ref. time", desired, "must be later than 00:00:00.00");
      job.SourceFpsOk = false;
    }
  } else {
    RefuseValue(cx.ui, "last ref. time", desired, "is not a time written hh:mm:ss.cc");
    job.SourceFpsOk = false;
  }
  if (!job.SourceFpsOk) Refuse(c, c.coefedit);

  if (job.LastRefText == kUnknownTime || job.SourceFpsOk) {
    // Found again at the rate in the box, as the user left it (the source's
    // rate line filled it when the source was chosen): a MicroDVD source's
    // last time shown then was worked out at that earlier rate.
    SeekLast(cx, job.LastRefText, false);
    c.slrt.SetText(job.LastRefText);
  }
  if (job.LastRefText != kUnknownTime) {
    job.DetectedLastRef = StartOfDoubled(job.LastRefText);
    if (job.DetectedLastRef <= 0) {
      // No ratio to scale by.
      ShowError(cx.ui, "The detected last ref. time is " + job.LastRefText +
                           ": the frame rate cannot be changed toward a desired last time");
      job.SourceFpsOk = false;
    }
  } else {
    ShowError(cx.ui, "Cannot autodetect last ref. time");
    job.SourceFpsOk = false;
  }
}

}  // namespace

bool ErrorChecking(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
  c.RefusedField = nullptr;
  for (Control* box : {&c.framerate, &c.tframerate, &c.delay}) DecimalCommaToDot(*box);
  if (c.use.Text().find("time") == std::string::npos) DecimalCommaToDot(c.coefedit);

  job.Target2Ok = true;
  job.NamesGiven = !job.SourcePath.empty() && !job.Target1Path.empty() &&
                   (!job.SplitOn || !job.Target2Path.empty());
  if (!job.NamesGiven) {
    ShowError(cx.ui, "Please choose source and target files !");
    Refuse(c, job.SourcePath.empty() ? c.Edit1 : job.Target1Path.empty() ? c.Edit2 : c.Edit3);
  } else {
    CheckFiles(cx);
    CheckRates(cx);
    CheckReferenceTime(cx);
  }
  const bool valuesOk = CheckOperationValues(cx);

  if (job.NamesGiven && job.SourceOk) RefreshLastTime(cx);
  job.LastRefText = c.slrt.Text();
  if (c.frchng.Checked && c.coefchk.Checked && c.use.Text().find("time") != std::string::npos) {
    CheckLastTimes(cx);
  }

  return job.NamesGiven && job.SourceOk && job.Target1Ok && job.Target2Ok && job.SourceFpsOk &&
         job.TargetFpsOk && job.RefTimeOk && valuesOk;
}

}  // namespace tivoran
