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

SubtitleTimes ReadMdvdTimes(JobRun& run, std::string& line) {
  RunState& state = run.state;
  if (state.values.sourceFps == 0.0) {
    throw Failure(kZeroSourceRate);
  }
  MdvdLine parts = DecomposeMdvd(state, line);
  if (parts.endFrame.empty()) {
    // Normally the start frame of the next subtitle; the lines looked at are
    // not read.
    std::optional<std::string> next = EndFrameFromFollowing(state, state.ReadCursor);
    parts.endFrame = next ? std::move(*next) : parts.startFrame;
  }
  SubtitleTimes times{LineKind::MicroDvd,
                      FrameToCentiseconds(run.talk, parts.startFrame, state.values.sourceFps),
                      FrameToCentiseconds(run.talk, parts.endFrame, state.values.sourceFps)};
  line = PipeToBr(parts.text);
  if (!HasText(line)) line.clear();
  return times;
}

}  // namespace

int SubtitleTimes::StartIn(bool ms) const { return In(start, Ms(), ms); }
int SubtitleTimes::EndIn(bool ms) const { return In(end, Ms(), ms); }

std::optional<SubtitleTimes> ReadSubtitleTimes(JobRun& run, std::string& line,
                                               Malformed malformed) {
  // The line just read is most often the source line as it stands, whose
  // kind the table keeps.
  const RunState& state = run.state;
  const int index = state.ReadCursor - 1;
  const bool asStored =
      index >= 0 && index < state.source.count && state.source.lines[index] == line;
  const LineKind kind = asStored ? SourceKind(state, index) : KindOfLine(line);
  if (kind == LineKind::MicroDvd) return ReadMdvdTimes(run, line);
  if (kind == LineKind::SubRipTime) return ReadTimeLine(line, LineKind::SubRipTime);
  if (kind != LineKind::SubViewerTime) return std::nullopt;
  if (malformed == Malformed::Ask && CheckSvTimeLine(line) == SvTimeLine::Malformed) {
    SvTimeLine check = SvTimeLine::Malformed;
    AskTimeCorrection(run, std::to_string(run.state.Progress.linesRead), line, line, check);
    if (check == SvTimeLine::None) return std::nullopt;
  }
  return ReadTimeLine(line, LineKind::SubViewerTime);
}

SubtitleTimes ReadTimeLine(std::string_view line, LineKind kind) {
  if (kind == LineKind::SubRipTime) {
    auto [start, end] = ParseSrtTimesMs(line);
    return SubtitleTimes{LineKind::SubRipTime, start, end};
  }
  auto [start, end] = ParseSvTimes(line);
  return SubtitleTimes{LineKind::SubViewerTime, start, end};
}

bool IsCutMark(std::string_view line) {
  return line == "[CUT]\r\n" || line == "[CUTB]\r\n" || line == "[CUTE]\r\n";
}

bool IsSrtNumberLine(const RunState& state, int index) {
  return index >= 0 && index + 1 < state.source.count && IsNumberLine(state.source.lines[index]) &&
         SourceKind(state, index + 1) == LineKind::SubRipTime;
}

namespace {

bool IsUnreadTimeLine(const RunState& state, int index) {
  // The loader found them all: most sources have none.
  return !state.source.notes.unreadable.empty() && index >= 0 && index < state.source.count &&
         SourceKind(state, index) != LineKind::SubRipTime &&
         IsUnreadableTimeLine(state.source.lines[index]);
}

}  // namespace

bool OpensUnreadSubtitle(const RunState& state, int index) {
  if (state.source.notes.unreadable.empty()) return false;
  return IsUnreadTimeLine(state, index) ||
         (IsNumberLine(state.source.lines[index]) && IsUnreadTimeLine(state, index + 1));
}

bool SrtTextEndsBefore(const RunState& state, int index) {
  if (index >= state.source.count) return true;
  return SourceKind(state, index) == LineKind::SubRipTime || IsCutMark(state.source.lines[index]) ||
         IsSrtNumberLine(state, index) || OpensUnreadSubtitle(state, index);
}

int SubtitleFirstLine(const RunState& state, int index) {
  return IsSrtNumberLine(state, index - 1) ? index - 1 : index;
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
