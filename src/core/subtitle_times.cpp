#include "core/subtitle_times.h"

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "core/time_correction.h"
#include "platform/convert.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

int Floor10(int ms) { return ms >= 0 ? ms / 10 : -((-ms + 9) / 10); }

int In(int t, bool fromMs, bool toMs) {
  if (fromMs == toMs) return t;
  return toMs ? t * 10 : Floor10(t);
}

SubtitleTimes ReadMdvdTimes(Context& cx, std::string& line) {
  JobState& job = cx.job;
  if (job.SourceFps == 0.0) {
    throw Failure(
        "The source frame rate is 0: the frame numbers of the MicroDVD lines cannot be turned "
        "into times");
  }
  MdvdLine parts = DecomposeMdvd(job, line);
  if (parts.endFrame.empty()) {
    // Normally the start frame of the next subtitle; the lines looked at are
    // not read.
    std::optional<std::string> next = EndFrameFromFollowing(job, job.ReadCursor);
    parts.endFrame = next ? std::move(*next) : parts.startFrame;
  }
  SubtitleTimes times{'M', FrameToCentiseconds(cx.ui, parts.startFrame, job.SourceFps),
                      FrameToCentiseconds(cx.ui, parts.endFrame, job.SourceFps)};
  line = PipeToBr(parts.text);
  if (!HasText(line)) line.clear();
  return times;
}

}  // namespace

int SubtitleTimes::StartIn(bool ms) const { return In(start, Ms(), ms); }
int SubtitleTimes::EndIn(bool ms) const { return In(end, Ms(), ms); }

std::optional<SubtitleTimes> ReadSubtitleTimes(Context& cx, std::string& line,
                                               Malformed malformed) {
  // The line just read is most often the source line as it stands, whose
  // kind the table keeps.
  const JobState& job = cx.job;
  const int index = job.ReadCursor - 1;
  const bool asStored = index >= 0 && index < job.SourceCount && job.SourceLines[index] == line;
  const char kind = asStored ? SourceKind(job, index) : LineKind(line);
  if (kind == 'M') return ReadMdvdTimes(cx, line);
  if (kind == 'R') return ReadTimeLine(line, 'R');
  if (kind != 'S') return std::nullopt;
  if (malformed == Malformed::Ask && CheckSvTimeLine(line) == 'X') {
    char check = 'X';
    AskTimeCorrection(cx, cx.controls.cpl.Text(), line, line, check);
    if (check == 'N') return std::nullopt;
  }
  return ReadTimeLine(line, 'S');
}

SubtitleTimes ReadTimeLine(std::string_view line, char kind) {
  if (kind == 'R') {
    auto [start, end] = ParseSrtTimesMs(line);
    return SubtitleTimes{'R', start, end};
  }
  auto [start, end] = ParseSvTimes(line);
  return SubtitleTimes{'S', start, end};
}

bool IsCutMark(std::string_view line) {
  return line == "[CUT]\r\n" || line == "[CUTB]\r\n" || line == "[CUTE]\r\n";
}

bool IsSrtNumberLine(const JobState& job, int index) {
  return index >= 0 && index + 1 < job.SourceCount && IsNumberLine(job.SourceLines[index]) &&
         SourceKind(job, index + 1) == 'R';
}

namespace {

bool IsUnreadTimeLine(const JobState& job, int index) {
  // The loader found them all: most sources have none.
  return !job.Notes.unreadable.empty() && index >= 0 && index < job.SourceCount &&
         SourceKind(job, index) != 'R' && IsUnreadableTimeLine(job.SourceLines[index]);
}

}  // namespace

bool OpensUnreadSubtitle(const JobState& job, int index) {
  if (job.Notes.unreadable.empty()) return false;
  return IsUnreadTimeLine(job, index) ||
         (IsNumberLine(job.SourceLines[index]) && IsUnreadTimeLine(job, index + 1));
}

bool SrtTextEndsBefore(const JobState& job, int index) {
  if (index >= job.SourceCount) return true;
  return SourceKind(job, index) == 'R' || IsCutMark(job.SourceLines[index]) ||
         IsSrtNumberLine(job, index) || OpensUnreadSubtitle(job, index);
}

int SubtitleFirstLine(const JobState& job, int index) {
  return IsSrtNumberLine(job, index - 1) ? index - 1 : index;
}

void AppendSrtTimeLine(std::string& out, int startMs, int endMs) {
  auto time = [&out](int ms) {
    const int cs = Floor10(ms);
    AppendSrtTime(out, cs, ms - cs * 10);
  };
  time(startMs);
  out += " --> ";
  time(endMs);
  out += CRLF;
}

}  // namespace tivoran
