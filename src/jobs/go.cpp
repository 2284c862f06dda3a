#include "jobs/go.h"

#include <charconv>
#include <new>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_format.h"
#include "core/source_reuse.h"
#include "core/subtitle_presence.h"
#include "core/target_writer.h"
#include "jobs/validation.h"
#include "operations/conversion.h"
#include "operations/deaf_filter.h"
#include "operations/delay_expander.h"
#include "operations/frame_rate.h"
#include "operations/split.h"
#include "operations/time_shift.h"
#include "platform/failure.h"
#include "video/auto_cut.h"

namespace tivoran {

namespace {

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += CRLF;
  }
  return text;
}

// Step 1 of a job: the fields and controls that belong to one job, in order.
void ResetForJob(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
  job.UserBreak = false;
  job.SourcePath = c.Edit1.Text();
  job.Target1Path = c.Edit2.Text();
  job.Target2Path = c.Edit3.Text();
  // A greyed Split check box splits nothing, whatever its check mark.
  job.SplitOn = c.Split.Checked && c.Split.Enabled;
  c.CutFound.Enabled = false;
  c.PB.Position = 0;
  job.ErrorSummary.clear();
  job.EndText.clear();
  c.PB.Step = 1;
  BuildHeaders(job);
  job.ShiftBase = kShiftBaseUnset;
  job.ShiftInMs = false;
  job.Target1Subtitles = 0;
  job.Target2Subtitles = 0;
  job.AdjustDone = false;
  c.cpl.SetText("0");
  c.FindFRT.Enabled = false;
  job.CutMet = false;
  job.CutBMode = false;
  job.CurText.clear();
  job.ReadCursor = 0;
  job.OutCount = 0;
  job.OutWritten = 0;
  job.OutLastText = 0;
  job.OutScan = SubtitleScan();
  job.CutIndex = 0;
  job.TempCount = 0;
  // Entries beyond the counters are never read again: give back their room.
  job.OutLines.Clear();
  job.TempLines.Clear();
}

// The source's own SubViewer header: a "[COLF]" line among the first 30.
int FindHeaderEnd(const JobState& job) {
  int last = job.SourceCount < 30 ? job.SourceCount : 30;
  for (int i = 0; i < last; ++i) {
    if (job.SourceLines[i].find("[COLF]") != std::string_view::npos) return i + 1;
  }
  return 0;
}

// A MicroDVD target of a source that stated its frame rate states it too:
// the rate its frames were written at (the source's own when the job keeps
// the frames as they are). Empty when the source stated none.
std::string RateLine(const Context& cx) {
  const JobState& job = cx.job;
  if (job.SourceRateLine.empty()) return {};
  std::string rate = job.SourceRateLine;
  if (!cx.controls.deaffilter.Checked && !cx.controls.delexp.Checked) {
    char digits[32];
    rate.assign(digits, std::to_chars(digits, digits + sizeof digits, job.TargetFps).ptr);
  }
  return "{1}{1}" + rate + std::string(CRLF);
}

// Puts the rate line before the MicroDVD output of a split, where it goes to
// the target its first entry goes to (the writer starts a single target
// with it).
void AddRateLine(Context& cx) {
  JobState& job = cx.job;
  if (job.OutCount == 0 || LineKind(job.OutLines[1]) != 'M') return;
  const std::string rate = RateLine(cx);
  if (rate.empty()) return;
  job.OutLines.Insert(1, rate);
  ++job.OutCount;
  if (job.CutIndex > 0) ++job.CutIndex;
}

// Writes the targets when the result holds a subtitle; otherwise says why
// and writes nothing, so that an existing target keeps its bytes.
bool WriteTargets(Context& cx) {
  JobState& job = cx.job;
  if (job.UserBreak) {
    // Stopped by the user: the part done is written as it stands, and the
    // operation's "User break" follows; no success.
    if (job.OutCount > 0) {
      SaveSubFile(cx);
    } else if (!job.EndText.empty()) {
      ShowInformation(cx.ui, job.EndText);
    }
    job.EndText.clear();
    return false;
  }
  const bool split = job.SplitOn && cx.controls.AdjustChosen();
  SubtitleScan result = job.OutScan;
  for (int i = 1; i <= job.OutCount - job.OutWritten && !result.Found(); ++i) {
    result.Add(job.OutLines[i]);
  }
  if (!result.Found() &&
      !(split && HoldsSubtitle(job.TempLines, 0, job.TempCount - 1))) {
    // The operation's own "Job done." would be a false success.
    job.EndText.clear();
    ShowError(cx.ui,
              "The result holds no subtitle." + std::string(CRLF) + "No target was written.");
    return false;
  }
  if (split) AddRateLine(cx);
  SaveSubFile(cx);
  return true;
}

void EndMessage(Context& cx) {
  const JobState& job = cx.job;
  if (job.UserBreak) {
    ShowInformation(cx.ui, "User break ! ");
  } else if (!job.ErrorSummary.empty()) {
    ShowInformation(cx.ui, "Tivoran encountered probable errors in " + job.SourcePath +
                               " on line :" + std::string(CRLF) + job.ErrorSummary +
                               std::string(CRLF));
  } else if (job.SplitOn) {
    if (!job.CutMet) {
      ShowError(cx.ui, "[CUT] line not found !");
    } else if (job.AdjustDone && job.CutLinesAdded) {
      cx.ui.JobDone("Job finished :) ", WrittenTargets(cx));
    } else if (job.AdjustDone) {
      cx.ui.JobDone("Job done." + std::string(CRLF) +
                        "** Do not forget to remove [CUT] line(s) in source file ! **",
                    WrittenTargets(cx));
    }
  } else if (job.AdjustDone) {
    cx.ui.JobDone("Job finished :) ", WrittenTargets(cx));
  } else {
    ShowError(cx.ui, "Warning ! Probably not a valid SUB file !");
  }
}

void AdjustRoad(Context& cx) {
  JobState& job = cx.job;
  int header = FindHeaderEnd(job);
  if (header == 0 && cx.controls.SubV.Checked) {
    SaveLine(job, job.SvHeader);
  } else if (header != 0 && !cx.controls.SubV.Checked) {
    job.ReadCursor = header;
  }
  if (job.SplitOn) CopyPart(cx);
  AdjustPart(cx);
  if (WriteTargets(cx) || job.UserBreak) EndMessage(cx);
}

void RunJob(Context& cx) {
  ResetForJob(cx);
  JobState& job = cx.job;
  job.JobValid = ErrorChecking(cx);
  if (!job.JobValid) return;
  LoadSource(cx);
  if (!job.SourceUnreadFormat.empty()) {
    job.JobValid = false;
    ShowError(cx.ui, UnreadFormatMessage(job.SourceUnreadFormat));
    return;
  }
  if (!HoldsSubtitle(job.SourceLines, 0, job.SourceCount - 1)) {
    job.JobValid = false;
    ShowError(cx.ui, "No subtitle was found in " + job.SourcePath + "." + std::string(CRLF) +
                         "No target was written.");
    return;
  }
  if (job.CutLinesAdded) {
    ForgetLoadedSource(job);
    AddCutLines(cx);
  }
  const Controls& c = cx.controls;
  // A job with one target writes it as it goes; a split holds its two
  // targets until the end, as the second one begins with lines met last.
  struct Stream {
    JobState& job;
    ~Stream() { EndStream(job); }
  } stream{job};
  if (!(job.SplitOn && c.AdjustChosen())) StreamTarget(job, RateLine(cx));
  if (c.frchng.Checked) {
    changefps(cx);
    WriteTargets(cx);
  } else if (c.delexp.Checked) {
    expanddelay(cx);
    WriteTargets(cx);
  } else if (c.deaffilter.Checked) {
    deaf_filter(cx);
    WriteTargets(cx);
  } else if (c.MDP2SV2.Checked) {
    // A refused conversion has read no line and said why.
    Conv_m2s(cx);
    if (job.JobValid) WriteTargets(cx);
  } else if (c.AdjustChosen()) {
    AdjustRoad(cx);
  }
}

}  // namespace

void BuildHeaders(JobState& job) {
  job.SvHeader = Lines({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]",
                        "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "", "[SUBTITLE]",
                        "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
  job.SsaHeader =
      Lines({"[Script Info]",
             "; This is a Sub Station Alpha v4 script.",
             "Title:",
             "Original Script:",
             "Original Translation:",
             "Original Editing:",
             "Original Timing:",
             "Original Script Checking:",
             "Synch Point:",
             "Script Updated By:",
             "Update Details:",
             "ScriptType: v4.00",
             "Collisions: Normal",
             "PlayResY: 864",
             "PlayDepth: 0",
             "Timer: 100.0000",
             "",
             "[V4 Styles]",
             "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
             "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
             "MarginV, AlphaLevel, Encoding",
             "Style: Default,Arial,50,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0",
             "",
             "[Events]",
             "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"});
  job.SsaDialogueHead = "Dialogue: Marked=0,";
  job.SsaStyleField = ",*Default,";
  job.SsaMarginFields = ",0000,0000,0000,,";
}

void GOClick(Context& cx) {
  if (cx.JobRunning) return;  // a second job must not start inside the running one
  struct Running {
    Context& cx;
    explicit Running(Context& c) : cx(c) { cx.JobRunning = true; }
    ~Running() {
      cx.JobRunning = false;
      cx.controls.FindFRT.Enabled = true;
    }
  } running(cx);
  try {
    RunJob(cx);
  } catch (const Failure& failure) {
    ShowError(cx.ui, failure.what());
  } catch (const std::bad_alloc&) {
    ShowError(cx.ui, "Out of memory: the job was stopped");
  }
}

void StopClick(Context& cx) { cx.job.UserBreak = true; }

}  // namespace tivoran
