#include "operations/retime.h"

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "platform/convert.h"

namespace tivoran {

void RetimeSource(JobRun& run, const Retiming& rule) {
  RunState& state = run.state;
  char fileKind = 'X';
  int number = 0;
  std::string line;
  bool leavingOut = false;
  while (state.ReadCursor < state.SourceCount && !state.UserBreak) {
    line = ReadSourceLine(run, true);
    // A SubRip number line is written again, renumbered, with its time line.
    const bool srt = fileKind == 'X' || fileKind == 'R';
    if (srt && IsSrtNumberLine(state, state.ReadCursor - 1)) continue;
    char kind = SourceKind(state, state.ReadCursor - 1);
    // In a SubViewer or MicroDVD file a text line may hold "-->".
    if (kind == 'R' && !srt) kind = 'T';
    if (fileKind == 'X' && kind != 'T') fileKind = kind;
    if (kind != 'T' || (IsNumberLine(line) && OpensUnreadSubtitle(state, state.ReadCursor - 1))) {
      leavingOut = false;
    }
    if (leavingOut) continue;
    if (kind == 'M') {
      line = rule.mdvdLine(line);
      if (line.empty()) continue;
    } else if (kind == 'S' || kind == 'R') {
      const SubtitleTimes times = ReadTimeLine(line, kind);
      if (rule.leftOut && rule.leftOut(times)) {
        leavingOut = true;
        continue;
      }
      auto [start, end] = rule.times(times);
      if (kind == 'S') {
        line = FormatTime(start);
        line += ',';
        line += FormatTime(end);
        line += CRLF;
      } else {
        line = IntToStr(++number);
        line += CRLF;
        AppendSrtTimeLine(line, start, end);
      }
    } else if (fileKind == 'S' ||
               (fileKind == 'R' && SrtTextEndsBefore(state, state.ReadCursor) &&
                !(IsNumberLine(line) && OpensUnreadSubtitle(state, state.ReadCursor - 1)))) {
      // The empty line after each subtitle's text (also of one copied as
      // it stands, as its time line cannot be read).
      line += CRLF;
    }
    SaveLine(state, line);
  }
}

}  // namespace tivoran
