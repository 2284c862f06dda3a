#include "operations/retime.h"

#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "platform/convert.h"

namespace tivoran {

void RetimeSource(Context& cx, const Retiming& rule) {
  JobState& job = cx.job;
  char fileKind = 'X';
  int number = 0;
  std::string line;
  while (job.ReadCursor < job.SourceCount && !job.UserBreak) {
    line = readline(cx, true);
    // A SubRip number line is written again, renumbered, with its time line.
    const bool srt = fileKind == 'X' || fileKind == 'R';
    if (srt && IsSrtNumberLine(job, job.ReadCursor - 1)) continue;
    char kind = SourceKind(job, job.ReadCursor - 1);
    // In a SubViewer or MicroDVD file a text line may hold "-->".
    if (kind == 'R' && !srt) kind = 'T';
    if (fileKind == 'X' && kind != 'T') fileKind = kind;
    if (kind == 'M') {
      line = rule.mdvdLine(line);
    } else if (kind == 'S' || kind == 'R') {
      auto [start, end] = rule.times(ReadTimeLine(line, kind));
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
               (fileKind == 'R' && SrtTextEndsBefore(job, job.ReadCursor) &&
                !(IsNumberLine(line) && OpensUnreadSubtitle(job, job.ReadCursor - 1)))) {
      // The empty line after each subtitle's text (also of one copied as
      // it stands, as its time line cannot be read).
      line += CRLF;
    }
    SaveLine(job, line);
  }
}

}  // namespace tivoran
