#include "operations/conversion.h"

#include <optional>
#include <string>
#include <tuple>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/subtitle_times.h"
#include "core/time_codes.h"
#include "platform/convert.h"

namespace tivoran {

namespace {

// The last subtitle of a MicroDVD source whose end frame is empty and after
// which no line gives one is shown for this long.
constexpr int kOpenEndDuration = 300;

// Working state of one conversion run; every subtitle passes through start,
// end and a text whose line breaks are "[br]".
struct Run {
  Run(Context& context, char sourceKind, char targetLetter)
      : cx(context), source(sourceKind), target(targetLetter) {}
  Context& cx;
  char source;
  char target;
  std::string current;
  std::string lookAhead;
  int start = 0;
  int end = 0;
  // A SubRip time line was read: it starts a subtitle even with an end of 0.
  bool timeLine = false;
  std::string held;
  bool waiting = false;
  int outputNumber = 1;

  JobState& job() { return cx.job; }
};

bool Contains(std::string_view s, std::string_view what) {
  return s.find(what) != std::string_view::npos;
}

// Whether the source has a header of its own: a "[COLF]" line before its
// first time line. Many SubViewer files have none; skipping up to a "[COLF]"
// that is not there (or that stands after the subtitles begin) would convert
// nothing, or drop the subtitles before it.
bool HeaderEndsBeforeFirstTime(const JobState& job) {
  for (int i = job.ReadCursor; i < job.SourceCount; ++i) {
    const std::string_view line = job.SourceLines[i];
    if (Contains(line, "[COLF]")) return true;
    if (CheckSvTimeLine(line) == 'Y') return false;
  }
  return false;
}

// ---- Read steps -------------------------------------------------------

void ReadMicroDvd(Run& r) {
  JobState& job = r.job();
  if (!r.lookAhead.empty()) {
    r.current = std::move(r.lookAhead);
    r.lookAhead.clear();
  } else {
    r.current = readline(r.cx);
  }
  if (PosOf(r.current, '{') == 0) return;  // no frames: taken as it stands, from 0 to 0
  MdvdLine parts = DecomposeMdvd(job, r.current);
  r.current = std::move(parts.text);
  std::optional<std::string> endFrame;
  if (!parts.endFrame.empty()) endFrame = std::move(parts.endFrame);
  if (!endFrame) {
    // The end is the start of the next line that holds a '{'; the lines
    // passed over on the way are dropped.
    while (job.ReadCursor < job.SourceCount) {
      r.lookAhead = readline(r.cx);
      int brace = PosOf(r.lookAhead, '{');
      if (brace > 0) {
        job.BracePos = brace;
        endFrame = ReadMFrame(job, r.lookAhead);
        break;
      }
      r.lookAhead.clear();
    }
  }
  r.start = FrameToCentiseconds(r.cx.ui, parts.startFrame, job.SourceFps);
  if (endFrame) {
    r.end = FrameToCentiseconds(r.cx.ui, *endFrame, job.SourceFps);
  } else {
    r.end = FloorInt(static_cast<double>(r.start) + kOpenEndDuration);
  }
  r.current = PipeToBr(r.current);
  if (!HasText(r.current)) r.current = CRLF;
}

void ReadSubViewer(Run& r) {
  r.current = readline(r.cx);
  if (CheckSvTimeLine(r.current) == 'Y') {
    std::tie(r.start, r.end) = ParseSvTimes(r.current);
    r.current = CRLF;
  }
}

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \r\n") == std::string_view::npos;
}

// A line that begins with a digit and holds an arrow, as a time line does.
bool LooksLikeTimeLine(std::string_view line) {
  std::size_t b = line.find_first_not_of(" -");
  return b != std::string_view::npos && line[b] >= '0' && line[b] <= '9' && Contains(line, "->");
}

// Whether the source line at index opens a subtitle: a time line, or a
// number line (any number) right before one.
bool OpensSubtitle(const JobState& job, int index) {
  return SourceKind(job, index) == 'R' || IsSrtNumberLine(job, index);
}

// A subtitle is a time line and every line after it up to the next one
// (or the number line before it); the number line itself is optional.
void ReadSubRip(Run& r) {
  JobState& job = r.job();
  r.current = readline(r.cx);
  if (SourceKind(job, job.ReadCursor - 1) == 'R') {
    std::tie(r.start, r.end) = ParseSrtTimes(r.current);
    r.timeLine = true;
    r.current = CRLF;
    return;
  }
  if (OpensSubtitle(job, job.ReadCursor - 1)) {
    r.current = CRLF;
    return;
  }
  r.current.resize(r.current.size() - CRLF.size());
  while (job.ReadCursor < job.SourceCount && !OpensSubtitle(job, job.ReadCursor) &&
         !job.UserBreak) {
    const std::string& next = readline(r.cx);
    if (IsBlankLine(next)) continue;
    r.current += "[br]";
    r.current.append(next, 0, next.size() - CRLF.size());
  }
  r.current += CRLF;
}

// ---- Write step -------------------------------------------------------

std::string F(int t) { return FormatTime(t); }
std::string SrtTime(int t) { return DotToComma(F(t)) + "0"; }
// SSA times have a single hour digit below ten hours; from ten hours on the
// hours are written whole rather than cut.
std::string G(int t) {
  std::string text = F(t);
  if (!text.empty() && text[0] == '0') text.erase(0, 1);
  return text;
}

// SSA text has no break marker: every "[br]" becomes one blank. A blank can
// never be part of a new "[br]", so one pass removes them all.
std::string BrToBlank(std::string_view s) {
  constexpr std::string_view kBr = "[br]";
  std::string out;
  out.reserve(s.size());
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(kBr, from)) != std::string_view::npos; from = at + kBr.size()) {
    out.append(s.substr(from, at - from));
    out += ' ';
  }
  out.append(s.substr(from));
  return out;
}

std::string HeldBlock(Run& r) {
  const JobState& job = r.job();
  switch (r.target) {
    case 'R':
      return IntToStr(r.outputNumber) + std::string(CRLF) + SrtTime(r.start) + " --> " +
             SrtTime(r.end) + std::string(CRLF);
    case 'M':
      return FramesText(r.start, r.end, job.TargetFps);
    case 'A':
      return job.SsaDialogueHead + G(r.start) + "," + G(r.end);
    default:
      return F(r.start) + "," + F(r.end) + std::string(CRLF);
  }
}

// The held block (or the time part built now) followed by the text.
std::string Subtitle(Run& r, const std::string& timePart) {
  const JobState& job = r.job();
  switch (r.target) {
    case 'R':
      return timePart + r.current + std::string(CRLF);
    case 'M':
      return timePart + r.current;
    case 'A':
      return timePart + job.SsaStyleField + IntToStr(r.outputNumber) + job.SsaMarginFields +
             r.current;
    default:
      return timePart + r.current + std::string(CRLF);
  }
}

std::string WriteStep(Run& r) {
  if (r.target == 'R') {
    r.current = BrToCrlf(r.current);
  } else if (r.target == 'M') {
    r.current = BrToPipe(r.current);
  }
  const bool text = r.current != CRLF;
  std::string out;
  if (r.source == 'M' && text) {
    // Time and text come from one source line.
    out = Subtitle(r, HeldBlock(r));
    if (r.target == 'R' || r.target == 'A') ++r.outputNumber;
  } else if (r.end != 0 || r.timeLine) {
    // A time line waits for its text; one that never got it is replaced.
    r.held = HeldBlock(r);
    r.waiting = true;
  } else if (r.waiting && text) {
    out = Subtitle(r, r.held);
    r.waiting = false;
    if (r.target == 'R' || r.target == 'A') ++r.outputNumber;
  }
  if (r.target == 'A') out = BrToBlank(out);
  return out;
}

}  // namespace

char TargetLetter(std::string_view text) {
  if (Contains(text, "2")) return 'S';
  if (Contains(text, "DVD")) return 'M';
  if (Contains(text, "SSA")) return 'A';
  return 'R';
}

bool CheckSubRipNb(Context& cx) {
  JobState& job = cx.job;
  ShowInformation(cx.ui, "Checking SubRip file intergrity");
  // Numbers are optional and any number is read, so only an arrow line that
  // is no readable time line stops the reading: its subtitle would be taken
  // for text of the one before.
  bool goOn = true;
  while (job.ReadCursor < job.SourceCount && !job.UserBreak) {
    const std::string& line = readline(cx);
    if (!LooksLikeTimeLine(line) || SourceKind(job, job.ReadCursor - 1) == 'R') continue;
    Answer answer = cx.ui.Box(BoxKind::Error, Buttons::OkCancel,
                              "Error in SubRip times" + std::string(CRLF) + "'" +
                                  line.substr(0, line.size() - CRLF.size()) + "' cannot be read" +
                                  std::string(CRLF) + " please check");
    goOn = answer != Answer::Ok;
    break;
  }
  job.ReadCursor = 0;
  cx.controls.PB.Position = 0;
  cx.controls.cpl.SetText("0");
  return goOn;
}

void Conv_m2s(Context& cx) {
  JobState& job = cx.job;
  const char source = Sourceis(cx);
  if (source == 'R') job.UserBreak = !CheckSubRipNb(cx);
  const char target = TargetLetter(cx.controls.convto.Text());
  if (source == target) {
    ShowError(cx.ui, "Source and destination have the same format !");
    job.JobValid = false;  // refused: no target is written
    return;
  }
  if (source == 'T') {
    ShowError(cx.ui, "Unknown source file !");
    job.JobValid = false;
    return;
  }
  if (target == 'A') SaveLine(job, job.SsaHeader);
  if (target == 'S') SaveLine(job, job.SvHeader);

  if (source == 'S' && HeaderEndsBeforeFirstTime(job)) {
    // The source's own header ends with its "[COLF]" line.
    while (job.ReadCursor < job.SourceCount) {
      if (Contains(readline(cx), "[COLF]")) break;
    }
  }

  Run r(cx, source, target);
  // A line held in look-ahead when the table is used up is still converted.
  while ((job.ReadCursor < job.SourceCount || !r.lookAhead.empty()) && !job.UserBreak) {
    r.start = 0;
    r.end = 0;
    r.timeLine = false;
    switch (source) {
      case 'M':
        ReadMicroDvd(r);
        break;
      case 'S':
        ReadSubViewer(r);
        break;
      default:
        ReadSubRip(r);
        break;
    }
    SaveLine(job, WriteStep(r));
  }

  // The job driver writes the target only when it holds a subtitle, and
  // shows this after the write.
  job.EndText = job.UserBreak ? "User break ! " : "Job done." + std::string(CRLF);
}

}  // namespace tivoran
