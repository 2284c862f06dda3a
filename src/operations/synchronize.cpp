/*
 * Builds a PointMap from the job's "OLD=NEW" points and rewrites the source through it.
 * MapFromPoints reads each point, where OLD may be #N, the Nth subtitle with text as SourceCues
 * lists them. It refuses the first bad point with a box. SynchronizeByPoints then hands the map
 * and its description to RetimeByMap. That shows the description, then either passes cue-based
 * sources to RetimeCuesByMap or drives RetimeSource with rules that map SubViewer, SubRip and
 * MicroDVD times and count the subtitles left out.
 */
#include "operations/synchronize.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "formats/line_road.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/subtitle_times.h"
#include "formats/source_cues.h"
#include "operations/cue_roads.h"
#include "operations/frame_fields.h"
#include "operations/retime.h"
#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// Text of only spaces, tabs, '|' and line breaks counts as no text.
bool Blank(std::string_view text) {
  return text.find_first_not_of(" \t|\r\n") == std::string_view::npos;
}

// A mapped time as the target holds it; a map that throws a time past what
// a 32-bit time holds ends the job rather than wrap.
int MappedTime(const PointMap& map, double time, double unit) {
  // The time is turned into milliseconds, mapped, turned back and rounded: centisecond 150 (unit
  // 10) is 1500 ms, which factor 1.05 and offset 1000 make 2575 ms, and that gives 257.5, rounded
  // to 258.
  const double mapped = std::round(map.Apply(time * unit) / unit);
  if (mapped > INT_MAX || mapped < INT_MIN) {
    throw Failure(
        Compose(TR_NOOP("Messages", "The synchronised time %1 does not fit a 32-bit time"),
                {std::to_string(static_cast<long long>(mapped))}));
  }
  return static_cast<int>(mapped);
}

std::string Show(std::string_view text) {
  std::string shown;
  for (char ch : text) {
    if (ch == '\n') {
      shown += CRLF;
    } else {
      shown += ch;
    }
  }
  return shown;
}

}  // namespace

std::vector<SourceCue> SourceCues(JobRun& run) {
  RunState& state = run.state;
  std::vector<SourceCue> cues;
  // Cue-based sources: a cue with no text or ending at or before 0 is skipped, and a negative
  // start counts as 0.
  if (CueFormatOfSource(state.source) != nullptr) {
    for (const Cue& cue : state.source.cues.cues) {
      if (Blank(cue.text) || cue.endMs <= 0) continue;
      cues.push_back(
          {static_cast<double>(cue.startMs < 0 ? 0 : cue.startMs), static_cast<double>(cue.endMs)});
    }
    return cues;
  }
  // The kind of the file's first time line; none before it.
  std::optional<LineKind> fileKind;
  for (int i = 0; i < state.source.count; ++i) {
    LineKind kind = SourceKind(state, i);
    // In a SubViewer or MicroDVD file a text line may hold "-->".
    if (kind == LineKind::SubRipTime && fileKind && *fileKind != LineKind::SubRipTime) {
      kind = LineKind::Text;
    }
    if (!fileKind && kind != LineKind::Text) fileKind = kind;
    const std::string_view line = state.source.lines[i];
    if (kind == LineKind::SubViewerTime || kind == LineKind::SubRipTime) {
      // A time line right before another subtitle shows nothing.
      if (i + 1 >= state.source.count) continue;
      const LineKind next = SourceKind(state, i + 1);
      // Skipping subtitles without text keeps #N counting only subtitles with text.
      if (next == LineKind::SubViewerTime ||
          (next == LineKind::SubRipTime && kind == LineKind::SubRipTime) ||
          IsSrtNumberLine(state, i + 1)) {
        continue;
      }
      const SubtitleTimes t = ReadTimeLine(line, kind);
      // SubViewer times are centiseconds, so they are multiplied by 10 to give milliseconds.
      const double unit = t.Ms() ? 1.0 : 10.0;
      cues.push_back({t.start * unit, t.end * unit});
    } else if (kind == LineKind::MicroDvd) {
      const std::optional<FrameFields> fields = SplitFrameFields(std::string(line));
      // Frames can only become milliseconds through a source rate above 0.
      if (!fields || Blank(fields->rest) || state.values.sourceFps <= 0.0) continue;
      const std::optional<int> start = WholeNumber(fields->start);
      if (!start) continue;
      // A missing end frame ends the cue at its start; frame 250 at 25 fps is 10000 ms.
      const int end = WholeNumber(fields->end).value_or(*start);
      cues.push_back(
          {*start * 1000.0 / state.values.sourceFps, end * 1000.0 / state.values.sourceFps});
    }
  }
  return cues;
}

std::optional<PointMap> MapFromPoints(JobRun& run) {
  const std::string& path = run.job.sourcePath;
  std::vector<SourceCue> cues;
  bool cuesRead = false;
  std::vector<MapPoint> points;
  for (const std::string& given : run.job.syncPoints) {
    // The quoted point names it both in refusals and as the MapPoint's name.
    const std::string named = "\"" + given + "\"";
    const std::size_t equals = given.find('=');
    // Shows the box and returns an empty result, so the first bad point ends the whole map.
    auto refuse = [&](const std::string& why) {
      ShowError(run.talk,
                Compose(TR_NOOP("Messages", "The point %1 for %2 %3."), {named, path, why}) +
                    std::string(CRLF) + TR_NOOP("Messages", "No target was written."));
      return std::nullopt;
    };
    if (equals == std::string::npos) return refuse(TR_NOOP("Messages", "is not OLD=NEW"));
    const std::string oldText = given.substr(0, equals);
    const std::string newText = given.substr(equals + 1);
    MapPoint point;
    point.name = named;
    if (oldText.starts_with('#')) {
      // The source's cues are read once, and only when some point uses #N.
      if (!cuesRead) {
        cues = SourceCues(run);
        cuesRead = true;
      }
      const std::string number = oldText.substr(1);
      const std::optional<int> n = WholeNumber(number);
      // Only digits may follow '#', and "#0" is refused.
      if (!n || *n < 1 || number.find_first_not_of("0123456789") != std::string::npos) {
        return refuse(Compose(
            TR_NOOP("Messages", "names no subtitle: %1 is not # and a number from 1"), {oldText}));
      }
      if (static_cast<std::size_t>(*n) > cues.size()) {
        return refuse(Compose(
            TR_NOOP("Messages", "names subtitle %1, but the source holds %2 subtitles with text"),
            {oldText, std::to_string(cues.size())}));
      }
      // The point moves that subtitle's start, in milliseconds.
      point.from = cues[*n - 1].start;
    } else if (std::optional<long long> t = ParsePointTime(oldText)) {
      point.from = static_cast<double>(*t);
    } else {
      return refuse(Compose(
          TR_NOOP("Messages", "has the old time %1, which is not H:M:S[.F] or #N"), {oldText}));
    }
    if (std::optional<long long> t = ParsePointTime(newText)) {
      point.to = static_cast<double>(*t);
    } else {
      return refuse(
          Compose(TR_NOOP("Messages", "has the new time %1, which is not H:M:S[.F]"), {newText}));
    }
    points.push_back(std::move(point));
  }
  PointMap map;
  if (std::optional<std::string> refusal = PointMap::Make(std::move(points), map)) {
    ShowError(run.talk,
              Compose(TR_NOOP("Messages", "%1 was not synchronised: %2."), {path, *refusal}) +
                  std::string(CRLF) + TR_NOOP("Messages", "No target was written."));
    return std::nullopt;
  }
  return map;
}

void RetimeByMap(JobRun& run, const PointMap& map, const std::string& shown) {
  RunState& state = run.state;
  ShowMessage(run.talk, Show(shown));
  // Both paths show the map first; cue-based sources are rewritten by their own route.
  if (const FormatModule* format = CueFormatOfSource(state.source)) {
    RetimeCuesByMap(run, *format, map);
    return;
  }
  // The rules below capture leftOut and the map by reference and are used only inside
  // RetimeSource.
  int leftOut = 0;
  Retiming rule;
  auto unitOf = [](const SubtitleTimes& t) { return t.Ms() ? 1.0 : 10.0; };
  rule.times = [&](const SubtitleTimes& t) {
    const double unit = unitOf(t);
    // One that still ends after 0 starts at 0, as the loader does.
    const int start = MappedTime(map, t.start, unit);
    return std::pair(start < 0 ? 0 : start, MappedTime(map, t.end, unit));
  };
  rule.leftOut = [&](const SubtitleTimes& t) {
    const double unit = unitOf(t);
    const int start = MappedTime(map, t.start, unit);
    const int end = MappedTime(map, t.end, unit);
    // A subtitle mapped to start -300 and end 0 is left out; one mapped to start -300 and end 200
    // is kept and starts at 0.
    const bool out = (start < 0 || end < 0) && end <= 0;
    if (out) ++leftOut;
    return out;
  };
  // Frames are mapped through the source rate both ways, so the target keeps the source's frame
  // numbers' rate.
  const double msPerFrame = 1000.0 / state.values.sourceFps;
  rule.mdvdLine = [&](const std::string& line) {
    std::optional<FrameFields> fields = SplitFrameFields(line);
    // A line whose frame fields cannot be read is copied unchanged.
    if (!fields) return line;
    const std::optional<int> start = WholeNumber(fields->start);
    const std::optional<int> end = WholeNumber(fields->end);
    if (!start) return line;
    const int newStart = MappedTime(map, *start, msPerFrame);
    const int newEnd = end ? MappedTime(map, *end, msPerFrame) : newStart;
    // A MicroDVD line without text is never left out, only clamped at 0.
    if ((newStart < 0 || newEnd < 0) && newEnd <= 0 && !Blank(fields->rest)) {
      ++leftOut;
      return std::string();
    }
    // A missing end frame stays missing in the rewritten line.
    return FrameField(std::to_string(newStart < 0 ? 0 : newStart)) +
           (end ? FrameField(std::to_string(newEnd)) : FrameField({})) + fields->rest;
  };
  RetimeSource(run, rule);
  // A stop by the user ends with the break message instead of the count of left-out subtitles.
  if (state.userStopped) {
    state.endMessage = TR_NOOP("Messages", "User break ! ");
    return;
  }
  state.endMessage = MapDoneText(leftOut);
}

}  // namespace tivoran

namespace tivoran {

bool SynchronizeByPoints(JobRun& run) {
  const std::optional<PointMap> map = MapFromPoints(run);
  if (!map) return false;
  RetimeByMap(run, *map, DescribeMap(*map));
  return true;
}

}  // namespace tivoran
