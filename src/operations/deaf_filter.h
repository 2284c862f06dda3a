#pragma once
// "Subtitle file filtering": speaker labels, annotations, stray dashes and
// empty subtitles meant for hearing-impaired viewers are removed.
//
// The text routines work on 8-bit text with positions counted from 1; the
// texts they get usually end with their line end.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/job_run.h"
#include "platform/translatable.h"

namespace tivoran {

// The opening question; the command line answers it by this exact text.
inline constexpr std::string_view kConfirmEachDetection =
    TR_NOOP("Messages", "Do you want to confirm each detection ? ") "\r\n" TR_NOOP(
        "Messages", "Warning choosing \"NO\" can lead to errors !");

// The answers of one filter run: the record of every label answered, and
// whether a label not answered yet is asked about (else it is deleted).
struct LabelAnswers {
  std::string record = "y: ";
  bool confirmEach = true;
};

// Asks the opening question, then filters the source.
void FilterHearingImpaired(JobRun& run);
// The same, keeping the answers given.
void FilterHearingImpaired(JobRun& run, LabelAnswers& answers);

// The memory of answered speaker labels. The record holds "y: " followed by
// an answer letter ('y' deleted, 'n' kept) and the label for every answer. An answer holds for its
// exact label only: one about JOHN: says nothing about HN: or OHN:. The leading "y: " stands for
// the bare ":" (a colon right after a boundary), deleted without asking.
class AnswerMemory {
 public:
  // Binds to answers and takes in the answers it already records.
  explicit AnswerMemory(LabelAnswers& answers);
  // Whether a label not answered yet is asked about.
  bool ConfirmEach() const { return confirmEach_; }
  // The letter answered for exactly this label; nothing when it was never
  // answered.
  std::optional<char> Answer(std::string_view label) const;
  // Records the answer letter for the label.
  void Add(char letter, std::string_view label);

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::string& answers_;
  bool confirmEach_;
  std::unordered_map<std::string, char, Hash, std::equal_to<>> letters_;
};

enum class Direction { Forward, Backward };

// Whether the line holds a speaker colon (not between two digits) or an
// annotation opener before its last character.
bool NeedsFiltering(std::string_view line);

// The routines below work in place or write into a string the caller keeps,
// so that a run reuses its buffers from line to line; an output string must
// not be the text it is made from.

// Speaker labels and annotations removed, dashes and blanks tidied, in
// place; empty when nothing with text is left. scratch is working room.
void FilterText(JobRun& run, AnswerMemory& memory, std::string& text, std::string& scratch);
// Every speaker label of the text deleted or kept, as answered (asked,
// remembered, or deleted without asking when no confirmation is wanted).
// Text before a colon that cannot be a label stays as it is, unasked.
void RemoveSpeakerNames(JobRun& run, AnswerMemory& memory, std::string_view text, std::string& out);
// Where the label before the colon at position colon (from 1) starts: the
// number of characters before it. It starts after the nearest boundary: a
// '|', a '}', a "- ", the end of a "[br]", or a '.' that does not end a
// title such as "Dr."; an annotation in brackets is passed over whole.
int LabelStart(std::string_view text, int colon);
// Whether a label (trimmed, ending with its colon) can be a speaker's name:
// at most kLabelWords words and kLabelCharacters characters, each word
// starting with no lower-case letter, no sentence punctuation; annotations
// in brackets inside it do not count. A bare ":" can.
bool CanBeSpeakerLabel(std::string_view label);
inline constexpr int kLabelWords = 3;
inline constexpr int kLabelCharacters = 32;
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
