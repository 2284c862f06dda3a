#include "video/auto_cut.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/subtitle_times.h"
#include "core/time_codes.h"
#include "platform/convert.h"
#include "platform/files.h"
#include "video/avi_info.h"
#include "video/overlap.h"

namespace tivoran {

namespace {

// Closes the Avi Compare window on every way out of the overlap search.
class CompareWindow {
 public:
  explicit CompareWindow(Ui& ui) : ui_(ui) {}
  ~CompareWindow() { ui_.CloseCompareWindow(controls); }
  CompareWindow(const CompareWindow&) = delete;
  CompareWindow& operator=(const CompareWindow&) = delete;
  CompareControls controls;

 private:
  Ui& ui_;
};

// The length of part 1 in centiseconds, or 0 after a box that says why it
// has none.
int Part1Length(Context& cx, const std::string& path) {
  if (std::string problem = VideoFileProblem(path); !problem.empty()) {
    ShowError(cx.ui, problem);
    return 0;
  }
  const int length = GetVideoTime(cx, path);
  // A file without a video stream was named already; one whose stream
  // holds no frame was not.
  if (length <= 0 && DescribeVideo(path)) {
    ShowError(cx.ui, "The video stream of \"" + path + "\" holds no frame");
  }
  return length;
}

}  // namespace

void AutoClick(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
  c.PB.Position = 0;
  c.cpl.SetText("0");
  c.OpenDialog2.Title = "Open PART 1";
  job.OverlapFrame = 0;

  std::optional<std::string> part1 = cx.ui.OpenDialog(c.OpenDialog2);
  if (!part1) return;
  // Every run starts afresh: nothing of an earlier run's videos is reused,
  // and cut lines placed before do not outlive a run that fails.
  job.Part1Length = 0;
  job.CutTime = 0;
  job.CutLinesAdded = false;
  job.Part1Length = Part1Length(cx, *part1);
  if (job.Part1Length <= 0) return;

  std::string notFound;  // why the overlap was not found
  if (AskYesNo(cx.ui, BoxKind::Plain, "Is Part2 overlapping Part1 ?", "Part2")) {
    CompareWindow window(cx.ui);
    CompareControls& w = window.controls;
    w.Edit1.SetText(*part1);
    c.OpenDialog2.Title = "Open PART 2";
    std::optional<std::string> part2 = cx.ui.OpenDialog(c.OpenDialog2);
    if (part2) notFound = VideoFileProblem(*part2);
    if (part2 && notFound.empty()) {
      w.Edit2.SetText(*part2);
      cx.ui.ShowCompareWindow(w);
      // Stop ends the search; the scan below then ends at once as well.
      job.UserBreak = false;
      SearchOutcome outcome = cmpr(cx.ui, w, &job.UserBreak);
      if (!outcome.found && !outcome.stopped) notFound = outcome.problem;
      job.OverlapFrame = w.SearchFrame;
      // A walk that ended before the first key frame found no overlap.
      job.CutTime = job.OverlapFrame < 0
                        ? 0
                        : RoundHalfEven(DivideChecked(job.OverlapFrame, job.VideoFps) * 100.0L);
    }
  }
  // Part 2 was said to overlap: cutting at the end of part 1 instead puts
  // part 2's subtitles off by the overlap, which only the user may accept.
  if (!notFound.empty() &&
      !AskYesNo(cx.ui, BoxKind::Confirmation,
                "Part 2 NOT FOUND in part 1: " + notFound + "." + std::string(CRLF) +
                    "Cut at the end of part 1, as if part 2 did not overlap ?",
                "Part2")) {
    return;
  }
  AnalizeSub(cx);
}

void AnalizeSub(Context& cx) {
  JobState& job = cx.job;
  Controls& c = cx.controls;
  // The source may have changed since it was chosen: a file rewritten in
  // place is read again rather than taken as it was read before.
  if (FileExists(job.SourcePath)) LoadSource(cx);
  job.ReadCursor = 0;
  job.CurText.clear();
  long long offset = 0;
  job.CutLinesAdded = false;
  job.CutLine2 = 0;
  job.CutLine1 = 0;
  if (job.CutTime == 0) job.CutTime = job.Part1Length;
  int sought = job.CutTime;

  while (job.ReadCursor < job.SourceCount && !job.UserBreak && !job.CutLinesAdded) {
    job.CurText = readline(cx);
    job.CurTime.clear();
    if (LineKind(job.CurText) == 'M') job.SourceFps = ParseDecimal(cx.ui, c.framerate.Text());
    std::optional<SubtitleTimes> times = ReadSubtitleTimes(cx, job.CurText, Malformed::Ask);
    if (!times) continue;
    // A SubRip subtitle's times are compared in centiseconds, and the cut
    // line goes before its number line.
    const int start = times->StartIn(false);
    const int end = times->EndIn(false);
    const int first = SubtitleFirstLine(job, job.ReadCursor - 1) + 1;
    if (sought < end) {
      if (job.CutLine1 == 0 && sought == job.Part1Length) job.CutLine1 = first;
      if (job.CutLine2 == 0 && sought == job.CutTime) {
        offset = static_cast<long long>(start) - sought;
        job.CutLine2 = first;
        sought = job.Part1Length;
        --job.ReadCursor;  // the same line again, now against the end of part 1
      }
    }
    job.CutLinesAdded = job.CutLine1 != 0 && job.CutLine2 != 0;
  }

  if (!job.CutLinesAdded) {
    ShowError(cx.ui, "Sorry, unable to add CUT line(s)");
    return;
  }
  // The fields are written whole, so that nothing typed before stays.
  c.Sign.SetText(offset < 0 ? "-" : "+");
  if (offset < 0) offset = -offset;
  c.Hour.SetText(IntToStr(offset / 360000));
  offset %= 360000;
  c.Min.SetText(IntToStr(offset / 6000));
  offset %= 6000;
  c.Sec.SetText(IntToStr(offset / 100));
  c.mSec.SetText(IntToStr(offset % 100));
  ShowMessage(cx.ui, "CUT line(s) added - click on GO now !");
}

void AddCutLines(Context& cx) {
  JobState& job = cx.job;
  if (!job.CutLinesAdded) return;
  // The lines were placed on the table as it was loaded then; a table that
  // has since become shorter gets them at its end at the latest.
  const int last = job.SourceCount + 1;
  const int a = std::clamp(job.CutLine1, 1, last);
  const int b = std::clamp(job.CutLine2, 1, a);
  if (a == b) {
    job.SourceLines.Insert(a - 1, std::string("[CUT]").append(CRLF));
    job.SourceCount += 1;
  } else {
    job.SourceLines.Insert(a - 1, std::string("[CUTE]").append(CRLF));
    job.SourceLines.Insert(b - 1, std::string("[CUTB]").append(CRLF));
    job.SourceCount += 2;
  }
}

}  // namespace tivoran
