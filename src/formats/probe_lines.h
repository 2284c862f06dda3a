#pragma once
// The first lines of a text as the probes of the formats look at them.
#include <string_view>

#include "core/text_reader.h"

namespace tivoran {

// A header or a first subtitle never lies further down.
inline constexpr int kProbeLines = 30;

// Calls shows(line) on the first kProbeLines non-blank lines of text (line
// ends and surrounding blanks and tabs removed) and gives the number of the
// first for which it is true, or -1.
template <typename Shows>
int FirstLineShowing(std::string_view text, Shows shows) {
  TextReader reader(text);
  std::string_view raw;
  for (int seen = 0; seen < kProbeLines && reader.Next(raw);) {
    const std::size_t b = raw.find_first_not_of(" \t");
    if (b == std::string_view::npos) continue;
    const std::string_view line = raw.substr(b, raw.find_last_not_of(" \t") - b + 1);
    if (shows(line)) return seen;
    ++seen;
  }
  return -1;
}

}  // namespace tivoran
