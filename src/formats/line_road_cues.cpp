/*
 * Gives the line-road formats' modules a probe built on the loader's line test, and flattens
 * neutral text into plain lines.
 */
#include "formats/line_road_cues.h"

#include "formats/markup.h"
#include "formats/probe_lines.h"

namespace tivoran {

LineKind ProbedLineKind(std::string_view line) {
  // A line over 64 bytes is tested as it stands, without appending CR LF.
  if (line.size() > 64) return KindOfLine(line);
  std::string withEnd(line);
  withEnd += "\r\n";
  return KindOfLine(withEnd);
}

int ProbeLinesOfKind(std::string_view text, LineKind kind) {
  return FirstLineShowing(text, [kind](std::string_view line) { return ProbedLineKind(line) == kind; });
}

std::string PlainLines(std::string_view neutral, std::string_view sep, bool keepStyleTags) {
  std::string text = WithoutOverrideBlocks(neutral);
  if (!keepStyleTags) text = WithoutStyleTags(text);
  std::string out;
  std::size_t from = 0;
  // Each '\n' becomes sep; a text without one is returned stripped but otherwise whole.
  while (true) {
    const std::size_t nl = text.find('\n', from);
    out.append(text, from, nl == std::string::npos ? std::string::npos : nl - from);
    if (nl == std::string::npos) break;
    out += sep;
    from = nl + 1;
  }
  return out;
}

}  // namespace tivoran
