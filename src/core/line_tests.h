#pragma once
// The tests that classify one stored line. Positions count from 1.
#include <string_view>

namespace tivoran {

// Position just after a leading {..}{..} prefix within the first 18
// characters, or 0.
int MdvdPrefixEnd(std::string_view line);
// What a line is as a SubViewer time line.
enum class SvTimeLine : char { Valid = 'Y', Malformed = 'X', None = 'N' };
SvTimeLine CheckSvTimeLine(std::string_view line);

// What a stored line is: a MicroDVD line, a SubRip time line (one that
// ReadSrtTimesMs reads), a SubViewer time line (well formed or not), or
// text. The letters are what a line table keeps beside each entry.
enum class LineKind : char { MicroDvd = 'M', SubRipTime = 'R', SubViewerTime = 'S', Text = 'T' };
LineKind KindOfLine(std::string_view line);
// The same without the vector instructions KindOfLine may use: the answer
// those must match.
LineKind KindOfLinePortably(std::string_view line);
// Whether a line of 16 bytes or more holds no ':' and no '>' at all, and no
// '{' among its first 18 bytes: then it is text (KindOfLine) and looks like
// no time line (LooksLikeTimeLine), told in one look at its bytes. False
// for a shorter line, which the general tests tell.
bool IsPlainTextLine(std::string_view line);
// The RATE of a MicroDVD frame-rate line "{1}{1}RATE" or "{0}{0}RATE" (a
// decimal number, blanks around it allowed), or empty for any other line.
std::string_view MdvdRateText(std::string_view line);
// A line that begins with a digit (after blanks and dashes) and holds an
// arrow "->", as a SubRip time line does.
bool LooksLikeTimeLine(std::string_view line);
// A line that looks like a SubRip time line (as above, with two ':' before
// the arrow) but cannot be read as one: the time line of a subtitle that
// cannot be read.
bool IsUnreadableTimeLine(std::string_view line);
// Digits alone, blanks around them and the line end allowed: the number line
// of a SubRip subtitle, when a time line follows it.
bool IsNumberLine(std::string_view line);
// Digits alone before a CR LF: a number line as nearly all are, told at
// once.
inline bool IsDigitsLine(std::string_view line) {
  if (line.size() < 3 || line[line.size() - 2] != '\r' || line.back() != '\n') return false;
  for (std::size_t i = 0; i < line.size() - 2; ++i) {
    if (line[i] < '0' || line[i] > '9') return false;
  }
  return true;
}
// Whether the line (after a MicroDVD prefix) carries text: a digit, a
// capital, or any byte from 'a' up to 255 other than '|'.
bool HasText(std::string_view line);

}  // namespace tivoran
