#pragma once
// Checks every cue reader's result must pass.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "formats/format_module.h"

namespace tivoran::testing {

// Each cue's bytes, cut out of the text and read alone, give that cue again
// (its start and text; its end too unless the format takes ends from the
// next cue), and the ranges follow each other without overlapping.
inline void ExpectRangesHoldCues(const FormatModule& m, std::string_view text, const CueRead& read,
                                 bool endsInCue = true) {
  std::size_t after = 0;
  for (const Cue& cue : read.cues) {
    ASSERT_LE(after, cue.from);
    ASSERT_LT(cue.from, cue.to);
    ASSERT_LE(cue.to, text.size());
    after = cue.to;
    const std::string_view bytes = text.substr(cue.from, cue.to - cue.from);
    // A WebVTT cue read alone needs no header: the reader takes a text
    // without one.
    const CueRead alone = m.read(bytes);
    ASSERT_EQ(alone.cues.size(), 1u) << bytes;
    EXPECT_EQ(alone.cues[0].startMs, cue.startMs) << bytes;
    if (endsInCue) {
      EXPECT_EQ(alone.cues[0].endMs, cue.endMs) << bytes;
    }
    EXPECT_EQ(alone.cues[0].text, cue.text) << bytes;
  }
}

// The whole text written again by a road that keeps the format: the bytes
// between cues copied, each cue rewritten with its times moved by shiftMs.
inline std::string RewrittenWhole(const FormatModule& m, std::string_view text, const CueRead& read,
                                  long long shiftMs) {
  std::string out;
  std::size_t copied = 0;
  for (const Cue& cue : read.cues) {
    out.append(text.substr(copied, cue.from - copied));
    m.rewriteCue(out, text.substr(cue.from, cue.to - cue.from), cue, cue.startMs + shiftMs,
                 cue.endMs + shiftMs, nullptr);
    copied = cue.to;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace tivoran::testing
