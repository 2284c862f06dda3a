#include "inspect/reference_times.h"

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/source_reuse.h"
#include "core/time_codes.h"
#include "formats/source_cues.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// The first reference time is looked for among this many first lines.
constexpr int kFirstTimeSearchLines = 40;

std::string NoReferenceTime() {
  return TR_NOOP("Messages", "End of file met !") + std::string(CRLF) +
         TR_NOOP("Messages", "Cannot find Reference Time.");
}

// The source rate as typed; one that is no number is told and read as 0
// (which the frames then refuse).
double SourceRate(JobRun& run) {
  const std::optional<double> fps = DecimalValue(run.job.sourceRate);
  if (!fps) ShowError(run.talk, NotANumber(run.job.sourceRate));
  return fps.value_or(0.0);
}

// A cue's time in the centiseconds the window shows, cut as a SubRip
// time is.
int CueCentiseconds(long long ms) { return static_cast<int>(ms / 10); }

// The start-frame text of a MicroDVD line: what follows its first '{' up to
// the next '}'.
std::string StartFrameText(const std::string& line) {
  int at = PosOf(line, '{');
  return std::string(FrameTextAt(line, at));
}

}  // namespace

std::string LastTimeOfTable(JobRun& run) {
  RunState& state = run.state;
  std::string text = kUnknownTime;
  if (CueFormatOfSource(state.source) != nullptr) {
    const std::vector<Cue>& cues = state.source.cues.cues;
    if (!cues.empty()) text = FormatTime(CueCentiseconds(cues.back().startMs));
    return text;
  }
  std::string line;
  for (int i = state.source.count - 1; i >= 0; --i) {
    std::string_view candidate = state.source.lines[i];
    if (KindOfLine(candidate) != LineKind::Text) {
      line.assign(candidate);
      break;
    }
  }
  if (line.empty()) return text;

  if (KindOfLine(line) == LineKind::SubRipTime) {
    text = FormatTime(ParseSrtTimes(line).first);
  } else if (MdvdPrefixEnd(line) != 0) {
    std::string frame = StartFrameText(line);
    const double fps = SourceRate(run);
    int startFrame = StrToInt(frame);
    if (fps == 0.0) throw Failure(kZeroSourceRate);
    text = FormatTime(FloorInt(startFrame / fps * 100.0));
  } else if (CheckSvTimeLine(line) == SvTimeLine::Valid) {
    // The start time exactly as written: everything before the first comma
    // (a line without one gives its whole content).
    std::size_t comma = line.find(',');
    if (comma == std::string::npos) comma = line.size() - CRLF.size();
    text = line.substr(0, comma);
  }
  return text;
}

FirstTime FirstReferenceTime(JobRun& run) {
  RunState& state = run.state;
  if (!FileExists(run.job.sourcePath))
    return {std::nullopt, TR_NOOP("Messages", "Cannot find source file !")};
  state.source.path = run.job.sourcePath;
  LoadSource(run);
  if (!state.source.refusal.empty()) return {std::nullopt, state.source.refusal};
  if (CueFormatOfSource(state.source) != nullptr) {
    // As for SubRip: a subtitle that ends before the film starts shows
    // nothing.
    for (const Cue& cue : state.source.cues.cues) {
      if (cue.startMs >= 0 && cue.endMs > 0) return {CueCentiseconds(cue.startMs), {}};
    }
    return {std::nullopt, NoReferenceTime()};
  }

  std::string line;
  const int last =
      state.source.count < kFirstTimeSearchLines ? state.source.count : kFirstTimeSearchLines;
  for (int i = 0; i < last; ++i) {
    std::string_view candidate = state.source.lines[i];
    if (KindOfLine(candidate) == LineKind::SubRipTime) {
      // A SubRip time line without text, or one that ends before the film
      // starts, shows nothing: the first subtitle is further on.
      std::string_view next = state.source.lines[i + 1];
      const auto [start, end] = ParseSrtTimesMs(candidate);
      if (i + 1 >= state.source.count || KindOfLine(next) == LineKind::SubRipTime || start < 0 ||
          end <= 0)
        continue;
      line.assign(candidate);
      break;
    }
    if (MdvdPrefixEnd(candidate) != 0 || CheckSvTimeLine(candidate) == SvTimeLine::Valid) {
      line.assign(candidate);
      break;
    }
  }
  if (line.empty()) return {std::nullopt, NoReferenceTime()};

  int start = 0;
  if (KindOfLine(line) == LineKind::SubRipTime) {
    start = ParseSrtTimes(line).first;
  } else if (CheckSvTimeLine(line) == SvTimeLine::Valid) {
    start = ParseSvTimes(line).first;
  } else {
    std::string frame = StartFrameText(line);
    start = FrameToCentiseconds(run.talk, frame, SourceRate(run));
  }
  return {start, {}};
}

std::string LastReferenceTime(JobRun& run) {
  run.state.source.path = run.job.sourcePath;
  if (!FileExists(run.job.sourcePath)) return kUnknownTime;
  LoadSource(run);
  return LastTimeOfTable(run);
}

std::string LastTimeOfChosenSource(JobRun& run, std::string& rateText) {
  run.state.source.path = run.job.sourcePath;
  LoadSource(run);
  if (!run.state.source.rateLine.empty()) rateText = run.state.source.rateLine;
  return LastTimeOfTable(run);
}

std::optional<std::string> RefreshLastTime(JobRun& run) {
  if (!SourceChangedSinceLoad(run.state)) return std::nullopt;
  std::string last = kUnknownTime;
  try {
    LoadSource(run);
    last = LastTimeOfTable(run);
  } catch (const Failure&) {
    // The job reads the file next and says what is wrong with it.
  }
  return last;
}

}  // namespace tivoran
