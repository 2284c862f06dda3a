#include "inspect/source_selection.h"

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/time_codes.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace tivoran {

namespace {

// The first reference time is looked for among this many first lines.
constexpr int kFirstTimeSearchLines = 40;

// The start-frame text of a MicroDVD line: what follows its first '{' up to
// the next '}'.
std::string StartFrameText(JobState& job, const std::string& line) {
  job.BracePos = PosOf(line, '{');
  return ReadMFrame(job, line);
}

// The start of the last subtitle of the loaded table as a time text, or
// "<unknown>".
std::string LastTimeOfTable(Context& cx) {
  Controls& c = cx.controls;
  JobState& job = cx.job;
  std::string text = kUnknownTime;
  std::string line;
  for (int i = job.SourceCount - 1; i >= 0; --i) {
    std::string_view candidate = job.SourceLines[i];
    if (LineKind(candidate) != 'T') {
      line.assign(candidate);
      break;
    }
  }
  if (line.empty()) return text;

  if (LineKind(line) == 'R') {
    text = FormatTime(ParseSrtTimes(line).first);
  } else if (MdvdPrefixEnd(line) != 0) {
    std::string frame = StartFrameText(job, line);
    double fps = ParseDecimal(cx.ui, c.framerate.Text());
    int startFrame = StrToInt(frame);
    if (fps == 0.0) throw Failure(kZeroSourceRate);
    text = FormatTime(FloorInt(startFrame / fps * 100.0));
  } else if (CheckSvTimeLine(line) == 'Y') {
    // The start time exactly as written: everything before the first comma
    // (a line without one gives its whole content).
    std::size_t comma = line.find(',');
    if (comma == std::string::npos) comma = line.size() - CRLF.size();
    text = line.substr(0, comma);
  }
  return text;
}

}  // namespace

void Edit1Change(Context& cx) {
  Controls& c = cx.controls;
  JobState& job = cx.job;
  c.dispfilert.SetText("");
  job.CutLinesAdded = false;
  job.ReadCursor = 0;
  job.SourceCount = 0;

  const std::string path = c.Edit1.Text();
  // A source that cannot be read is told of once, when GO validates it.
  if (!FileExists(path) || !SourceProblem(path).empty()) {
    c.slrt.SetText(kUnknownTime);
    c.coefedit.SetText(c.slrt.Text());
    return;
  }
  job.SourcePath = path;
  std::string last;
  SeekLast(cx, last);
  c.slrt.SetText(last);
  c.coefedit.SetText(c.slrt.Text());
}

void FindFRTClick(Context& cx) {
  Controls& c = cx.controls;
  JobState& job = cx.job;
  if (!FileExists(c.Edit1.Text())) {
    ShowError(cx.ui, "Cannot find source file !");
    return;
  }
  job.SourcePath = c.Edit1.Text();
  LoadSource(cx);
  if (!job.SourceRefusal.empty()) {
    ShowError(cx.ui, job.SourceRefusal);
    return;
  }

  std::string line;
  const int last =
      job.SourceCount < kFirstTimeSearchLines ? job.SourceCount : kFirstTimeSearchLines;
  for (int i = 0; i < last; ++i) {
    std::string_view candidate = job.SourceLines[i];
    if (LineKind(candidate) == 'R') {
      // A SubRip time line without text, or one that ends before the film
      // starts, shows nothing: the first subtitle is further on.
      std::string_view next = job.SourceLines[i + 1];
      const auto [start, end] = ParseSrtTimesMs(candidate);
      if (i + 1 >= job.SourceCount || LineKind(next) == 'R' || start < 0 || end <= 0) continue;
      line.assign(candidate);
      break;
    }
    if (MdvdPrefixEnd(candidate) != 0 || CheckSvTimeLine(candidate) == 'Y') {
      line.assign(candidate);
      break;
    }
  }
  if (line.empty()) {
    ShowError(cx.ui, "End of file met !" + std::string(CRLF) + "Cannot find Reference Time.");
    return;
  }

  int start = 0;
  if (LineKind(line) == 'R') {
    start = ParseSrtTimes(line).first;
  } else if (CheckSvTimeLine(line) == 'Y') {
    start = ParseSvTimes(line).first;
  } else {
    std::string frame = StartFrameText(job, line);
    double fps = ParseDecimal(cx.ui, c.framerate.Text());
    start = FrameToCentiseconds(cx.ui, frame, fps);
  }

  const std::string time = FormatTime(start);
  c.dispfilert.SetText(time);
  c.Hour.SetText(MidText(time, 1, 2));
  c.Min.SetText(MidText(time, 4, 5));
  c.Sec.SetText(MidText(time, 7, 8));
  c.mSec.SetText(MidText(time, 10, 11));
}

void SeekLast(Context& cx, std::string& text, bool takeRateLine) {
  Controls& c = cx.controls;
  JobState& job = cx.job;
  text = kUnknownTime;
  if (!FileExists(c.Edit1.Text())) return;

  // "-------" shows only while the search works: a failure puts "<unknown>"
  // back rather than leave the marker for the validation to read as a time.
  c.slrt.SetText("-------");
  try {
    LoadSource(cx);
    // A MicroDVD source that states its frame rate fills the rate box; the
    // user sees it there and may change it.
    if (takeRateLine && !job.SourceRateLine.empty()) c.framerate.SetText(job.SourceRateLine);

    text = LastTimeOfTable(cx);
  } catch (...) {
    if (c.slrt.Text() == "-------") c.slrt.SetText(kUnknownTime);
    throw;
  }
}

void RefreshLastTime(Context& cx) {
  if (!SourceChangedSinceLoad(cx.job)) return;
  std::string last = kUnknownTime;
  try {
    LoadSource(cx);
    last = LastTimeOfTable(cx);
  } catch (const Failure&) {
    // The job reads the file next and says what is wrong with it.
  }
  cx.controls.slrt.SetText(last);
}

}  // namespace tivoran
