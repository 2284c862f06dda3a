#include "formats/markup.h"

#include <array>
#include <cctype>

namespace tivoran {

std::string WithoutOverrideBlocks(std::string_view neutral) {
  std::string out;
  out.reserve(neutral.size());
  std::size_t from = 0;
  while (from < neutral.size()) {
    const std::size_t open = neutral.find("{\\", from);
    if (open == std::string_view::npos) break;
    const std::size_t close = neutral.find('}', open);
    if (close == std::string_view::npos) break;  // an open block is text
    out.append(neutral, from, open - from);
    from = close + 1;
  }
  out.append(neutral, from);
  return out;
}

namespace {

// The length of the style tag at s's start, or 0.
std::size_t StyleTagLength(std::string_view s) {
  static constexpr std::array<std::string_view, 6> kTags = {"<i>", "</i>", "<b>",
                                                            "</b>", "<u>", "</u>"};
  for (std::string_view tag : kTags) {
    if (s.size() < tag.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < tag.size() && same; ++i) {
      same = std::tolower(static_cast<unsigned char>(s[i])) == tag[i];
    }
    if (same) return tag.size();
  }
  return 0;
}

}  // namespace

std::string WithoutStyleTags(std::string_view neutral) {
  std::string out;
  out.reserve(neutral.size());
  for (std::size_t i = 0; i < neutral.size();) {
    if (neutral[i] == '<') {
      if (const std::size_t n = StyleTagLength(neutral.substr(i))) {
        i += n;
        continue;
      }
    }
    out += neutral[i++];
  }
  return out;
}

}  // namespace tivoran
