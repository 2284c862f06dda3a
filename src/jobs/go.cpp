#include "jobs/go.h"

#include <charconv>
#include <cmath>
#include <new>
#include <string>
#include <vector>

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
  job.EndWarns = false;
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
// the rate its frames are at, so that a player shows them at the times the
// job meant. A change by the rates, an adjust and a conversion write frames
// at the target rate. The filter and the delay expander keep the frames,
// and a change by coefficient or to a last time scales them at the source
// rate: all three keep the source's rate, which is the one in the source
// rate box when the job reads it (a rate the user typed over the file's
// wins) and else the file's own. Empty when the source stated none.
std::string RateLine(const Context& cx) {
  const JobState& job = cx.job;
  const Controls& c = cx.controls;
  if (job.SourceRateLine.empty()) return {};
  auto text = [](double rate) {
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, rate).ptr);
  };
  std::string rate = job.SourceRateLine;
  const bool sourceRate =
      c.deaffilter.Checked || c.delexp.Checked || (c.frchng.Checked && c.coefchk.Checked);
  if (!sourceRate) {
    rate = text(job.TargetFps);
  } else if (c.framerate.Enabled && job.SourceFps > 0.0) {
    double stated = 0.0;
    std::from_chars(rate.data(), rate.data() + rate.size(), stated);
    if (std::abs(stated - job.SourceFps) > 1e-9) rate = text(job.SourceFps);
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

// "1 subtitle", "2 subtitles".
std::string Count(std::size_t n, const char* noun) {
  std::string text = std::to_string(n) + " " + noun;
  if (n != 1) text += 's';
  return text;
}

std::string LineList(const std::vector<int>& lines) {
  constexpr std::size_t kShown = 10;
  std::string text = lines.size() == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < lines.size() && i < kShown; ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(lines[i]);
  }
  if (lines.size() > kShown) text += ", ...";
  return text;
}

// What the loader did to the source's subtitles, one line each, for the end
// message; marks the message a warning when subtitles were left out.
std::string SourceNotesText(Context& cx) {
  JobState& job = cx.job;
  const SourceNotes& n = job.Notes;
  std::string text;
  auto line = [&text](const std::string& said) {
    text += CRLF;
    text += said;
  };
  if (n.headerLines > 0) {
    line(Count(n.headerLines, "line") + " before the first subtitle " +
         (n.headerLines == 1 ? "was not a subtitle and was" : "were not subtitles and were") +
         " skipped.");
  }
  if (n.startedBeforeZero > 0) {
    line(Count(n.startedBeforeZero, "subtitle") + " started before 0 and now " +
         (n.startedBeforeZero == 1 ? "starts" : "start") + " at 0.");
  }
  if (n.endedBeforeZero > 0) {
    line(Count(n.endedBeforeZero, "subtitle") + " ended before 0 and " +
         (n.endedBeforeZero == 1 ? "was" : "were") + " left out.");
    job.EndWarns = true;
  }
  if (!n.unreadable.empty()) {
    // A conversion has no times to write for them; the other roads copy
    // them as they stand.
    const bool leftOut = cx.controls.MDP2SV2.Checked;
    const bool one = n.unreadable.size() == 1;
    line(Count(n.unreadable.size(), "subtitle") + " could not be read and " +
         (one ? "was" : "were") + (leftOut ? " left out" : " copied as it stands") +
         (one ? ": the time line on " : ": the time lines on ") + LineList(n.unreadable) + ".");
    job.EndWarns = true;
  }
  if (!n.endsBeforeStart.empty()) {
    line(Count(n.endsBeforeStart.size(), "subtitle") + " " +
         (n.endsBeforeStart.size() == 1 ? "ends" : "end") + " before " +
         (n.endsBeforeStart.size() == 1 ? "it starts" : "they start") + ": " +
         LineList(n.endsBeforeStart) + ".");
  }
  return text;
}

// The operation's end message with what the loader did to the subtitles.
void AddSourceNotes(Context& cx) {
  JobState& job = cx.job;
  if (job.EndText.empty()) return;
  std::string notes = SourceNotesText(cx);
  if (notes.empty()) return;
  // A message that ends its last line keeps it ended.
  const bool ended = job.EndText.ends_with(CRLF);
  if (ended) job.EndText.resize(job.EndText.size() - CRLF.size());
  job.EndText += notes;
  if (ended) job.EndText += CRLF;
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
  if (split && !job.CutMet) {
    // Without an end mark there is no part 2: writing would empty target 1
    // and copy the whole source, unshifted, into target 2.
    job.EndText.clear();
    ShowError(cx.ui, "[CUT] line not found !" + std::string(CRLF) + "No target was written.");
    return false;
  }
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
  AddSourceNotes(cx);
  SaveSubFile(cx);
  return true;
}

// A message of a finished adjust road, with what the loader did to the
// subtitles.
void ShowFinished(Context& cx, std::string text) {
  JobState& job = cx.job;
  job.EndText = std::move(text);
  AddSourceNotes(cx);
  if (job.EndWarns) {
    ShowError(cx.ui, job.EndText);
  } else {
    ShowJobDone(cx.ui, job.EndText, WrittenTargets(cx));
  }
  job.EndText.clear();
}

void EndMessage(Context& cx) {
  const JobState& job = cx.job;
  if (job.UserBreak) {
    ShowInformation(cx.ui, "User break ! ");
  } else if (!job.ErrorSummary.empty()) {
    ShowFinished(cx, "Tivoran encountered probable errors in " + job.SourcePath + " on line :" +
                         std::string(CRLF) + job.ErrorSummary + std::string(CRLF));
  } else if (job.SplitOn) {
    // A split that met no cut line was refused before anything was written.
    if (job.AdjustDone && job.CutLinesAdded) {
      ShowFinished(cx, "Job finished :) ");
    } else if (job.AdjustDone) {
      ShowFinished(cx, "Job done." + std::string(CRLF) +
                           "** Do not forget to remove [CUT] line(s) in source file ! **");
    }
  } else if (job.AdjustDone) {
    ShowFinished(cx, "Job finished :) ");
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
  if (!job.SourceRefusal.empty()) {
    job.JobValid = false;
    ShowError(cx.ui, job.SourceRefusal);
    return;
  }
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
