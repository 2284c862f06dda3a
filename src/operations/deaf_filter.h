#pragma once
// "Subtitle file filtering": speaker labels, annotations, stray dashes and
// empty subtitles meant for hearing-impaired viewers are removed.
//
// The text routines work on 8-bit text with positions counted from 1; the
// texts they get usually end with their line end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/context.h"
#include "operations/trie_edges.h"

namespace tivoran {

// The opening question; the command line answers it by this exact text.
inline constexpr std::string_view kConfirmEachDetection =
    "Do you want to confirm each detection ? \r\nWarning choosing \"NO\" can lead to errors !";

void deaf_filter(Context& cx);

// The memory of answered speaker labels, FilterAnswers: "y: " followed by an
// answer letter ('y' deleted, 'n' kept) and the label for every answer. A
// label is looked up by its first occurrence anywhere in that text (so a
// label may be found inside a longer one). The text must only grow while
// the memory is bound to it.
//
// A label holds one colon, its last character, so each of its occurrences
// lies within one stretch of the text that ends at a colon and holds no
// other: the label is a suffix of that stretch. The stretches are kept
// reversed in a compact trie whose edges point into the text, so memory
// grows with the number of answers and not with their length, and a lookup
// or an answer costs the label's length whatever the text holds.
class AnswerMemory {
 public:
  explicit AnswerMemory(std::string& answers);
  // The character just before the first occurrence of label ('\0' when it
  // starts the text), or nothing when the label occurs nowhere.
  std::optional<char> LetterBefore(std::string_view label);
  // Appends the answer letter and the label.
  void Add(char letter, std::string_view label);
  // Characters read and nodes made so far: the work done, for tests that
  // hold it linear.
  std::size_t Work() const { return work_; }

 private:
  // A trie node: the first stretch through it (by the position of its
  // colon) and its depth, in characters read backward from the colon.
  struct Node {
    std::size_t colon;
    std::size_t depth;
  };
  void Sync();
  void Insert(std::size_t start, std::size_t colon);

  std::string& answers_;
  std::size_t indexed_ = 0;
  std::size_t segmentStart_ = 0;
  std::vector<Node> nodes_;
  TrieEdges children_;
  std::size_t work_ = 0;
};

enum class Direction { Forward, Backward };

// Whether the line holds a speaker colon (not after a digit) or an
// annotation opener before its last character.
bool NeedsFiltering(std::string_view line);

// The routines below work in place or write into a string the caller keeps,
// so that a run reuses its buffers from line to line; an output string must
// not be the text it is made from.

// Speaker labels and annotations removed, dashes and blanks tidied, in
// place; empty when nothing with text is left. scratch is working room.
void FilterText(Context& cx, AnswerMemory& memory, std::string& text, std::string& scratch);
// Every speaker label of the text deleted or kept, as answered (asked,
// remembered, or deleted without asking when no confirmation is wanted).
void RemoveSpeakerNames(Context& cx, AnswerMemory& memory, std::string_view text, std::string& out);
// Every annotation in brackets or parentheses deleted, nested ones as one,
// together with an adjacent break marker; stops at an opener that is never
// closed, or closed by the last character.
void RemoveAnnotations(std::string_view text, std::string& out);
// A deletion widened over blanks to the break marker next to it: forward
// the position after the marker, backward the position of its first
// character; the position itself when there is none.
int WidenToBreak(std::string_view text, int position, Direction direction);
// The text without leading and trailing blanks.
std::string_view TrimBlanks(std::string_view text);
// Dash and blank clean-up, a text-less tail after the last break marker
// removed, one leading blank (or one blank after a MicroDVD prefix) removed;
// in place.
void TidyLine(std::string& line);
// Runs of dashes become one, "- -" becomes "-", runs of blanks become one;
// in place.
void CleanDashesAndBlanks(std::string& text);

}  // namespace tivoran
