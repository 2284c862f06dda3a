#pragma once
// Whether a job's output holds a subtitle, so that no target without one is
// written as a success.
#include <string_view>

#include "core/line_table.h"

namespace tivoran {

// Reads output entries in order and tells whether they hold a subtitle in
// any of the formats: a MicroDVD line with text, an SSA dialogue with text,
// or a text line after a SubViewer or SubRip time line. Header lines come
// before any time line and number lines are no text, so neither counts. An
// entry may hold several lines.
class SubtitleScan {
 public:
  void Add(std::string_view entry);
  bool Found() const { return found_; }
  // For output whose subtitles were counted where they were made (the cue
  // roads write formats this scan does not know).
  void MarkFound() { found_ = true; }

 private:
  bool timeSeen_ = false;
  bool found_ = false;
};

// Whether entries first to last of a table hold a subtitle.
bool HoldsSubtitle(const LineTable& table, int first, int last);

}  // namespace tivoran
