/*
 * SubtitleScan walks output entries one line at a time. It remembers whether a SubViewer or SubRip
 * time line has been seen, and it stops at the first line with subtitle text. HoldsSubtitle runs
 * one scan over a range of a table.
 */
#include "core/subtitle_presence.h"

#include "core/line_tests.h"

namespace tivoran {

namespace {

// Whether the text of an SSA "Dialogue:" line (after its ninth comma) has
// letters or digits.
bool DialogueHasText(std::string_view line) {
  std::size_t at = 0;
  // Skips the nine fields before the text. A line with fewer than nine commas has no text.
  for (int commas = 0; commas < 9; ++commas) {
    at = line.find(',', at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return HasText(line.substr(at));
}

}  // namespace

void SubtitleScan::Add(std::string_view entry) {
  // The loop ends at the first find, so found_ never goes back to false. A CR LF pair leaves an
  // empty line between its two bytes, which is skipped.
  while (!found_ && !entry.empty()) {
    const std::size_t end = entry.find_first_of("\r\n");
    const std::string_view line = entry.substr(0, end);
    entry = end == std::string_view::npos ? std::string_view() : entry.substr(end + 1);
    if (line.empty()) continue;
    if (line.rfind("Dialogue:", 0) == 0) {
      found_ = DialogueHasText(line);
      continue;
    }
    const LineKind kind = KindOfLine(line);
    if (kind == LineKind::MicroDvd) {
      found_ = HasText(line);
    } else if (kind == LineKind::SubViewerTime || kind == LineKind::SubRipTime) {
      timeSeen_ = true;
    } else {
      found_ = timeSeen_ && HasText(line) && !IsNumberLine(line);
    }
  }
}

bool HoldsSubtitle(const LineTable& table, int first, int last) {
  SubtitleScan scan;
  for (int i = first; i <= last && !scan.Found(); ++i) scan.Add(table[i]);
  return scan.Found();
}

}  // namespace tivoran
