// A text's lone LFs become CR LF in place, sixteen or thirty-two bytes a
// step with the processor's byte shuffles or the plain way: every mix of
// line ends, at every place of a step, gives the text with a CR put before
// each LF that has none.
#include "core/source_format.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "support/both_ways.h"
#include "support/files.h"

namespace tivoran {
namespace {

std::string Widened(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

class LineEnds : public testing::BothWays {};

INSTANTIATE_TEST_SUITE_P(SourceText, LineEnds, ::testing::Bool(), testing::WayName);

TEST_P(LineEnds, EveryLoneLineFeedGetsItsCarriageReturn) {
  const std::string pieces[] = {"a", "bc", "\n", "\r\n", "\r", "\r\r\n", "\n\n", "d\xC3\xA9j\xC3\xA0",
                                "a line of text that runs past a step\n", std::string(20, '\n')};
  testing::TempDir dir;
  std::mt19937 random(11);
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    const int count = static_cast<int>(random() % 160);
    for (int k = 0; k < count; ++k) text += pieces[random() % std::size(pieces)];
    SourceText source;
    ReadSourceText(dir.Write("lines.srt", text), source);
    EndLinesWithCrLf(source);
    ASSERT_EQ(std::string(source.text()), Widened(text)) << ::testing::PrintToString(text);
  }
}

}  // namespace
}  // namespace tivoran
