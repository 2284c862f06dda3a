#pragma once
// Texts made of a fixed sentence and values (a file name, a number, a reason
// made elsewhere). The sentence is a pattern with the places of its values
// written %1 to %9, marked with TR_NOOP("Messages", ...), so a translation
// holds the whole sentence and may put the values where its language wants
// them. Compose gives the English text, which is all the engine, the command
// line's machine-read output and the tests ever see, and remembers how it was
// made; a front end that speaks another language asks for that (TranslateText)
// when it shows the text, rebuilds it from the translated pattern, and
// translates each value that is itself a marked or composed text.
//
// Why remembered rather than carried: every routine hands its box texts on as
// plain strings (Dialogue, Failure, the end text of a job), and a text is
// shown within moments of being made, in the same process. The memory keeps
// the most recent compositions only; one forgotten is shown line by line, as
// any unknown text is.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tivoran {

// The pattern with %N replaced by the Nth value, in one pass (a value that
// holds "%1" stays as it is). A place without a value is left as written.
std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values);

// The English text of pattern and values; remembered for TranslateText.
std::string Compose(const char* pattern, std::initializer_list<std::string_view> values);

struct Composition {
  std::string pattern;
  std::vector<std::string> values;
};

// How a text still remembered was composed; none for any other text.
std::optional<Composition> CompositionOf(const std::string& text);

// A marked text in the user's language (context "Messages"), or none.
using TranslationLookup = std::function<std::optional<std::string>(const std::string& text)>;

// The text of a box in the user's language: as composed, from the
// translated pattern and values; else translated whole; else each line that
// is. A line ending is kept as it was; what is not known stays English.
std::string TranslateText(const std::string& text, const TranslationLookup& lookup);

}  // namespace tivoran
