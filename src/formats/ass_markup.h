#pragma once
// The text of an SSA/ASS dialogue line: "\N" (and the soft "\n") break
// lines, "{...}" blocks hold override tags ("{\i1}", "{\pos(10,20)}") and
// are never shown; a block without a tag is a comment.
#include <string>
#include <string_view>

namespace tivoran {

// The dialogue text with its line breaks as '\n' (the cue's own markup); the
// blocks are left as they are.
std::string AssBreaksToLines(std::string_view field);
// The way back: every '\n' written as "\N".
std::string LinesToAssBreaks(std::string_view lines);
// The neutral form: \i, \b and \u switches as <i>, <b>, <u> tags (any left
// open closed at the end), "\h" a blank, comments dropped, and every other
// override tag kept in a block of its own.
std::string AssToNeutral(std::string_view text);
// The neutral form in the script's markup: "\N" breaks, {\i1}..{\i0} (and
// \b, \u) for the tags, override blocks as they are.
std::string NeutralToAss(std::string_view neutral);

}  // namespace tivoran
