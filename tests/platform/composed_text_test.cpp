// Texts made of a pattern and values: the English text the engine sees, and
// the same text rebuilt in another language from the translated pattern.
#include "platform/composed_text.h"

#include <gtest/gtest.h>

#include <map>

namespace tivoran {
namespace {

TEST(ComposedText, FillsEachPlaceOnceInOrderOfNumber) {
  struct Case {
    const char* pattern;
    std::vector<std::string> values;
    const char* filled;
  };
  const Case cases[] = {
      {"Cannot open %1", {"a.srt"}, "Cannot open a.srt"},
      {"%2 before %1", {"one", "two"}, "two before one"},
      // A value that looks like a place is not filled again.
      {"%1 and %2", {"%2", "b"}, "%2 and b"},
      // A place without its value, and a percent sign, stay as written.
      {"%1 at 100 % of %2", {"x"}, "x at 100 % of %2"},
      {"", {"x"}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(FillPattern(c.pattern, c.values), c.filled) << c.pattern;
}

TEST(ComposedText, TranslatesThePatternAndTheValuesThatAreTexts) {
  const std::map<std::string, std::string> german{
      {"%1 already exists", "%1 existiert bereits"},
      {"Part 2 %1: %2", "Teil 2 %1: %2"},
      {"\"%1\" does not exist", "„%1“ existiert nicht"},
      {"Do you want to continue ?", "Möchten Sie fortfahren?"},
      {"Job done.", "Auftrag erledigt."},
      {"line %1", "Zeile %1"},
  };
  const TranslationLookup lookup = [&](const std::string& text) -> std::optional<std::string> {
    auto found = german.find(text);
    if (found == german.end()) return std::nullopt;
    return found->second;
  };
  const std::string exists = Compose("%1 already exists", {"/tmp/Job done."});
  const std::string nested =
      Compose("Part 2 %1: %2", {"b.srt", Compose("\"%1\" does not exist", {"c.srt"})});
  struct Case {
    std::string english;
    const char* shown;
  };
  const Case cases[] = {
      // A value is translated only when it is a known text whole.
      {exists, "/tmp/Job done. existiert bereits"},
      {nested, "Teil 2 b.srt: „c.srt“ existiert nicht"},
      // Lines: each composed or known line is translated, its end kept.
      {exists + "\r\nDo you want to continue ?",
       "/tmp/Job done. existiert bereits\r\nMöchten Sie fortfahren?"},
      {"Job done.\r\n" + Compose("line %1", {"12"}) + "\n", "Auftrag erledigt.\r\nZeile 12\n"},
      // What nobody translated stays as it is.
      {"a.srt\r\nunknown", "a.srt\r\nunknown"},
      {Compose("%1 is new", {"x"}), "x is new"},
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateText(c.english, lookup), c.shown) << c.english;
  // The English text is the pattern filled, byte for byte.
  EXPECT_EQ(nested, "Part 2 b.srt: \"c.srt\" does not exist");
}

}  // namespace
}  // namespace tivoran
