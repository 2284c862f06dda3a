#pragma once
// The pieces the cue readers of the text formats share: a text cut into
// lines with their byte positions, and the reading and writing of the
// numbers of a time.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tivoran {

inline constexpr std::string_view kCueCrLf = "\r\n";

// One line of a text: its bytes without the line end, where it starts, and
// where the next line starts (one past its line end).
struct TextLine {
  std::string_view text;
  std::size_t from = 0;
  std::size_t next = 0;
};

// The lines of a text; a line ends at CR LF, a lone CR or a lone LF, and a
// last line without a line end is a line like any other; a Ctrl-Z ends the
// text, as it does for every reader of the program.
std::vector<TextLine> LinesOf(std::string_view text);
// Blanks and tabs around the text removed.
std::string_view Trimmed(std::string_view text);
// Nothing but blanks and tabs.
inline bool IsBlank(std::string_view line) { return Trimmed(line).empty(); }
// A split's cut mark ("[CUT]", "[CUTE]" or "[CUTB]") on a line of its own:
// the user's, between cues, so no cue and nothing a reader notes.
bool IsCutMarkLine(std::string_view line);
// A line as a note quotes it: at most 40 bytes of it, blanks around it gone.
std::string Quoted(std::string_view line);

// Reads minDigits to maxDigits decimal digits at s[at], moving at past them.
// False (at unchanged) when fewer than minDigits stand there; digits beyond
// maxDigits make it false too, so that a number never overflows and a field
// of the wrong width is not taken for a shorter one.
bool ReadDigits(std::string_view s, std::size_t& at, int minDigits, int maxDigits,
                long long& value);

// The time as hours (at least hourDigits digits; none at all when hourDigits
// is 0 and the time is under an hour), minutes, seconds and, when
// fractionDigits is not 0, a fraction of that many digits after sep. The
// fraction is cut, not rounded, as every writer of the program cuts finer
// times to the coarser unit it writes. A negative time is written as 0: no
// reader of these formats takes a sign.
void AppendClock(std::string& out, long long ms, int hourDigits, char sep, int fractionDigits);

// The text's lines (parted by '\n') joined by sep.
std::string JoinedLines(std::string_view text, std::string_view sep);

}  // namespace tivoran
