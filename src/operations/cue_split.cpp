// The split of a source read whole: target 1 holds the cues before the cut
// with their times, target 2 the cues after it moved as the adjust options
// move part 2; both keep the source's format, its header and its other lines.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/lines.h"
#include "formats/cue_lines.h"
#include "formats/source_cues.h"
#include "operations/cue_run.h"
#include "platform/dialogue.h"

namespace tivoran {

namespace {

// Where the text splits. Target 1 is the text up to end1 (and what follows
// the last cue); target 2 the header and the text from begin2. Part 2 overlaps
// part 1 when its first cue comes before part 1's end.
struct Cut {
  std::size_t end1 = 0;
  std::size_t begin2 = 0;
  std::size_t part1Cues = 0;  // cues [0, part1Cues) go to target 1
  std::size_t part2From = 0;  // cues [part2From, n) go to target 2
};

// Where the line after the one at `at` begins: past CR LF, a lone CR or a
// lone LF.
std::size_t NextLine(std::string_view text, std::size_t at) {
  std::size_t end = text.find_first_of("\r\n", at);
  if (end == std::string_view::npos) return text.size();
  if (text[end++] == '\r' && end < text.size() && text[end] == '\n') ++end;
  return end;
}

std::string_view LineAt(std::string_view text, std::size_t at) {
  const std::size_t end = text.find_first_of("\r\n", at);
  return text.substr(at, (end == std::string_view::npos ? text.size() : end) - at);
}

// The marks the user typed on lines of their own between cues: the first
// "[CUT]" or "[CUTE]" ends part 1; a "[CUTB]" before it begins part 2, which
// then overlaps part 1 up to the end mark. Later marks count for nothing
// (the targets leave them out with the others).
std::optional<Cut> TypedCut(std::string_view text, const std::vector<Cue>& cues) {
  std::optional<std::pair<std::size_t, std::size_t>> begin;  // after the line, cue index
  for (std::size_t k = 0; k <= cues.size(); ++k) {
    const std::size_t from = k == 0 ? 0 : cues[k - 1].to;
    const std::size_t to = k < cues.size() ? cues[k].from : text.size();
    for (std::size_t at = from; at < to; at = NextLine(text, at)) {
      const std::string_view line = Trimmed(LineAt(text, at));
      if (!IsCutMarkLine(line)) continue;
      if (line == "[CUTB]") {
        if (!begin) begin.emplace(NextLine(text, at), k);
        continue;
      }
      Cut cut;
      cut.end1 = at;
      cut.part1Cues = k;
      cut.begin2 = begin ? begin->first : NextLine(text, at);
      cut.part2From = begin ? begin->second : k;
      return cut;
    }
  }
  return std::nullopt;
}

// The marks Auto placed, as line numbers before which each goes: at the
// first cue on or after the line.
Cut PlacedCut(const CutMarks& marks, std::string_view text, const std::vector<Cue>& cues,
              const std::vector<int>& firstLines) {
  const auto at = [&](int line) {
    std::size_t i = 0;
    while (i < cues.size() && firstLines[i] < line) ++i;
    return i;
  };
  Cut cut;
  cut.part1Cues = at(marks.endOfPart1);
  cut.part2From = std::min(at(marks.startOfPart2), cut.part1Cues);
  cut.end1 = cut.part1Cues < cues.size() ? cues[cut.part1Cues].from : text.size();
  cut.begin2 = cut.part2From < cues.size() ? cues[cut.part2From].from : text.size();
  return cut;
}

// The text from..to as target lines: each cue in it rewritten with the
// times the operation gave it (a cue left out goes with its lines), the
// cut marks left out. Blank lines before the first line kept and after the
// last one go unless asked for: where a target is cut, its blank lines
// would otherwise double those of the header, or belong to the other part.
void Emit(CueRun& r, const std::vector<WorkCue>& cues, std::size_t from, std::size_t to,
          bool leadingBlanks, bool trailingBlanks) {
  RunState& state = r.state();
  const std::string_view text = CueText(state.source);
  std::size_t i = 0;
  while (i < cues.size() && cues[i].read->from < from) ++i;
  std::string piece;
  std::string blanks;  // held until a line or a cue follows them
  bool started = false;
  const auto flush = [&] {
    if (started || leadingBlanks) piece += blanks;
    blanks.clear();
    started = true;
  };
  std::size_t at = from;
  while (at < to) {
    const bool cueNext = i < cues.size() && cues[i].read->from < to;
    const std::size_t gapEnd = cueNext ? cues[i].read->from : to;
    piece.clear();
    for (; at < gapEnd; at = NextLine(text, at)) {
      const std::string_view line = LineAt(text, at);
      if (IsCutMarkLine(line)) continue;
      if (IsBlank(line)) {
        blanks += line;
        blanks += CRLF;
        continue;
      }
      flush();
      piece += line;
      piece += CRLF;
    }
    if (cueNext) {
      const WorkCue& w = cues[i++];
      if (w.kept) {
        flush();
        RewriteInPlace(r, piece, text, w);
        if (ShowsText(r, w)) state.out.scan.MarkFound();
      }
      at = w.read->to;
    }
    if (!piece.empty()) SaveLine(state, piece);
  }
  if (trailingBlanks && !blanks.empty()) SaveLine(state, blanks);
}

}  // namespace

bool SplitCues(CueRun& r) {
  RunState& state = r.state();
  const std::string_view text = CueText(state.source);
  const std::vector<Cue>& read = state.source.cues.cues;
  std::optional<Cut> cut;
  if (r.run.job.cutMarks) {
    cut = PlacedCut(*r.run.job.cutMarks, text, read, CueFirstLines(state.source));
  } else {
    cut = TypedCut(text, read);
  }
  // Without an end mark nothing is written ("[CUT] line not found !").
  if (!cut) return true;

  // Part 2's cues moved as the adjust options move them: its first cue
  // with text to the reference time (Auto puts the cut there), or all by it;
  // none before 0.
  std::vector<WorkCue> moved = r.cues;
  {
    CueRun part2{r.run, r.source, {moved.begin() + cut->part2From, moved.end()}};
    Shift(part2);
    std::copy(part2.cues.begin(), part2.cues.end(), moved.begin() + cut->part2From);
  }

  const std::size_t headerEnd = read.empty() ? text.size() : read.front().from;
  const std::size_t tailFrom = read.empty() ? text.size() : read.back().to;
  // Target 1: the text up to the cut, then what follows the last cue (the
  // script's sections after its events, a last note).
  Emit(r, r.cues, 0, cut->end1, true, false);
  if (cut->end1 < tailFrom) Emit(r, r.cues, tailFrom, text.size(), true, false);
  state.cutMet = true;
  state.out.cutIndex = state.out.count;
  r.run.talk.CutMarkMet();
  // Target 2: the header, then the text from the cut on.
  if (cut->begin2 <= headerEnd) {
    Emit(r, moved, 0, text.size(), true, true);
  } else {
    Emit(r, moved, 0, headerEnd, true, true);
    Emit(r, moved, cut->begin2, text.size(), false, true);
  }
  return true;
}

}  // namespace tivoran
