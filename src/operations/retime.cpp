#include "operations/retime.h"

#include <optional>

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "formats/line_road.h"
#include "platform/convert.h"

namespace tivoran {

void RetimeSource(JobRun& run, const Retiming& rule) {
  RunState& state = run.state;
  // The kind of the file's first time line; none before it.
  std::optional<LineKind> fileKind;
  int number = 0;
  std::string line;
  bool leavingOut = false;
  while (state.readCursor < state.source.count && !state.userStopped) {
    line = ReadSourceLine(run, true);
    // A SubRip number line is written again, renumbered, with its time line.
    const bool srt = !fileKind || *fileKind == LineKind::SubRipTime;
    if (srt && IsSrtNumberLine(state, state.readCursor - 1)) continue;
    LineKind kind = SourceKind(state, state.readCursor - 1);
    // In a SubViewer or MicroDVD file a text line may hold "-->".
    if (kind == LineKind::SubRipTime && !srt) kind = LineKind::Text;
    if (!fileKind && kind != LineKind::Text) fileKind = kind;
    if (kind != LineKind::Text ||
        (IsNumberLine(line) && OpensUnreadSubtitle(state, state.readCursor - 1))) {
      leavingOut = false;
    }
    if (leavingOut) continue;
    if (kind == LineKind::MicroDvd) {
      line = rule.mdvdLine(line);
      if (line.empty()) continue;
    } else if (kind == LineKind::SubViewerTime || kind == LineKind::SubRipTime) {
      const SubtitleTimes times = ReadTimeLine(line, kind);
      if (rule.leftOut && rule.leftOut(times)) {
        leavingOut = true;
        continue;
      }
      auto [start, end] = rule.times(times);
      const LineRoadFormat& format = *LineRoadOf(kind);
      if (format.numbered) ++number;
      line.clear();
      format.appendTimePart(line, {start, end, times.Ms(), number});
    } else if (fileKind == LineKind::SubViewerTime ||
               (fileKind == LineKind::SubRipTime && SrtTextEndsBefore(state, state.readCursor) &&
                !(IsNumberLine(line) && OpensUnreadSubtitle(state, state.readCursor - 1)))) {
      // The empty line after each subtitle's text (also of one copied as
      // it stands, as its time line cannot be read).
      line += CRLF;
    }
    SaveLine(state, line);
  }
}

}  // namespace tivoran
