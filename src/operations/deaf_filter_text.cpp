// The text routines of the hearing-impaired filter. The removals are defined
// as "delete, then go on with the rest of the text"; they are written as
// loops over the rest so that a long line costs one pass and no stack.
#include "core/line_tests.h"
#include "core/lines.h"
#include "operations/deaf_filter.h"

#include <string.h>

namespace tivoran {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// At most a few hundred bytes of a text for a box, cut at a character
// boundary and marked with "...": a label or line may be megabytes long.
constexpr std::size_t kShownBytes = 300;

std::string Excerpt(std::string_view text, std::string_view after = {}) {
  if (text.size() <= kShownBytes) return std::string(text);
  std::size_t cut = kShownBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  std::string shown(text.substr(0, cut));
  shown += "...";
  shown += after;
  return shown;
}

constexpr std::uint32_t kNone = 0;  // the root is never anyone's child

}  // namespace

// ---- Answers memory ---------------------------------------------------

AnswerMemory::AnswerMemory(std::string& answers) : answers_(answers) { Sync(); }

void AnswerMemory::Sync() {
  if (answers_.size() < indexed_ || nodes_.empty()) {
    indexed_ = 0;
    segmentStart_ = 0;
    nodes_.assign(1, Node{0, 0});
    children_.Clear();
  }
  work_ += answers_.size() - indexed_;
  for (std::size_t c = indexed_; c < answers_.size(); ++c) {
    if (answers_[c] != ':') continue;
    Insert(segmentStart_, c);
    segmentStart_ = c + 1;
  }
  indexed_ = answers_.size();
}

// Adds the stretch answers_[start..colon], read backward from its colon.
void AnswerMemory::Insert(std::size_t start, std::size_t colon) {
  const std::size_t length = colon - start + 1;
  auto at = [&](std::size_t end, std::size_t depth) { return answers_[end - depth]; };
  std::uint32_t node = 0;
  std::size_t depth = 0;
  for (;;) {
    if (depth == length) return;  // the same stretch came earlier
    const char c = at(colon, depth);
    const std::uint32_t child = children_.Find(node, c);
    if (child == kNone) {
      nodes_.push_back(Node{colon, length});
      children_.Set(node, c, static_cast<std::uint32_t>(nodes_.size() - 1));
      ++work_;
      return;
    }
    const Node next = nodes_[child];
    std::size_t k = depth + 1;
    while (k < next.depth && k < length && at(next.colon, k) == at(colon, k)) ++k;
    work_ += k - depth;
    if (k == next.depth) {
      node = child;
      depth = k;
      continue;
    }
    if (k == length) return;  // a suffix of an earlier stretch: found there first
    // The edge parts at depth k: a node there keeps the earlier stretch.
    nodes_.push_back(Node{next.colon, k});
    const auto middle = static_cast<std::uint32_t>(nodes_.size() - 1);
    children_.Set(node, c, middle);
    children_.Set(middle, at(next.colon, k), child);
    nodes_.push_back(Node{colon, length});
    children_.Set(middle, at(colon, k), static_cast<std::uint32_t>(nodes_.size() - 1));
    return;
  }
}

std::optional<char> AnswerMemory::LetterBefore(std::string_view label) {
  Sync();
  auto letterAt = [&](std::size_t start) -> std::optional<char> {
    return start == 0 ? '\0' : answers_[start - 1];
  };
  if (label.empty() || label.back() != ':' || label.find(':') != label.size() - 1) {
    // Not a label as the filter makes them: looked up the plain way.
    std::size_t at = answers_.find(label);
    if (at == std::string::npos) return std::nullopt;
    return letterAt(at);
  }
  const std::size_t length = label.size();
  auto want = [&](std::size_t depth) { return label[length - 1 - depth]; };
  std::uint32_t node = 0;
  std::size_t depth = 0;
  for (;;) {
    const std::uint32_t child = children_.Find(node, want(depth));
    if (child == kNone) return std::nullopt;
    const Node next = nodes_[child];
    std::size_t k = depth + 1;
    while (k < next.depth && k < length && answers_[next.colon - k] == want(k)) ++k;
    work_ += k - depth;
    if (k == length) return letterAt(next.colon + 1 - length);
    if (k < next.depth) return std::nullopt;
    node = child;
    depth = k;
  }
}

void AnswerMemory::Add(char letter, std::string_view label) {
  answers_ += letter;
  answers_ += label;
  Sync();
}

// ---- Text routines ----------------------------------------------------

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

namespace {

// The first position where the clean-up has anything to do: the start of a
// "--", a "- -" or two blanks; the length when there is none (most lines).
std::size_t FirstToClean(std::string_view text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    const char next = text[i + 1];
    if (text[i] == '-' ? next == '-' || (next == ' ' && i + 2 < text.size() && text[i + 2] == '-')
                       : text[i] == ' ' && next == ' ') {
      return i;
    }
  }
  return text.size();
}

}  // namespace

// Three passes in place, each writing behind the position it reads. None of
// them changes anything before the first place it has to act, so all three
// start there.
void CleanDashesAndBlanks(std::string& text) {
  const std::size_t from = FirstToClean(text);
  if (from == text.size()) return;
  // Deleting one dash of the first "--" until none is left shrinks every run
  // of dashes to one.
  std::size_t w = from;
  for (std::size_t r = from; r < text.size(); ++r) {
    const char c = text[r];
    if (c == '-' && w > 0 && text[w - 1] == '-') continue;
    text[w++] = c;
  }
  text.resize(w);
  // "- -" becomes "-"; the result does not depend on the order of the
  // replacements, and none can make a new one except at the end.
  w = from;
  for (std::size_t r = from; r < text.size(); ++r) {
    text[w++] = text[r];
    if (w >= 3 && text[w - 3] == '-' && text[w - 2] == ' ' && text[w - 1] == '-') w -= 2;
  }
  text.resize(w);
  w = from;
  for (std::size_t r = from; r < text.size(); ++r) {
    const char c = text[r];
    if (c == ' ' && w > 0 && text[w - 1] == ' ') continue;
    text[w++] = c;
  }
  text.resize(w);
}

bool NeedsFiltering(std::string_view line) {
  std::size_t colon = line.find(':');
  if (colon != std::string_view::npos && colon >= 1 && !IsDigit(line[colon - 1])) return true;
  if (line.size() < 2) return false;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] == '(' || (line[i] == '[' && line[i + 1] != 'b')) return true;
  }
  return false;
}

void RemoveSpeakerNames(Context& cx, AnswerMemory& memory, std::string_view text,
                        std::string& out) {
  JobState& job = cx.job;
  out.clear();
  out.reserve(text.size());
  std::string_view rest = text;
  for (;;) {
    const std::size_t colon = rest.find(':');
    if (colon == std::string_view::npos || colon == 0 || IsDigit(rest[colon - 1])) break;
    const int len = static_cast<int>(rest.size());
    const int p = static_cast<int>(colon) + 1;
    auto at = [&](int position) { return rest[static_cast<std::size_t>(position - 1)]; };

    // The label starts after the nearest boundary before the colon; blanks
    // do not stop the scan.
    int k = p - 1;
    for (; k >= 1; --k) {
      const char c = at(k);
      if (c == '|' || c == '.' || c == '}') break;
      if (c == '-' && at(k + 1) == ' ') break;
      if (c == ']' && k >= 2 && at(k - 1) == 'r') break;
    }
    const std::string_view label =
        TrimBlanks(rest.substr(static_cast<std::size_t>(k), static_cast<std::size_t>(p - k)));

    // A break marker right after the colon (and its blanks) goes with it.
    int d = p;
    int j = p + 1;
    while (j < len && at(j) == ' ') ++j;
    if (j <= len) {
      if (at(j) == '[' && j < len && at(j + 1) == 'b') {
        d = j + 3;
      } else if (at(j) == '|') {
        d = j;
      }
    }
    if (d > len) d = len;

    bool remove;
    if (std::optional<char> letter = memory.LetterBefore(label)) {
      remove = *letter == 'y';
    } else if (job.FilterNoConfirm) {
      memory.Add('y', label);
      remove = true;
    } else {
      std::string question = "\"";
      question += Excerpt(label);
      question += "\"  found in :\r\n\r\n";
      question += Excerpt(rest, CRLF);
      question += "\r\nDelete it ?";
      remove = AskYesNo(cx.ui, BoxKind::Confirmation, question);
      memory.Add(remove ? 'y' : 'n', label);
    }

    if (remove) {
      // Characters k+1 to d go; the character after them is kept as it is
      // and the search goes on after it.
      out.append(rest.substr(0, static_cast<std::size_t>(k)));
      if (d < len) {
        out += at(d + 1);
        rest = rest.substr(static_cast<std::size_t>(d) + 1);
      } else {
        rest = {};
      }
    } else {
      out.append(rest.substr(0, static_cast<std::size_t>(d)));
      rest = rest.substr(static_cast<std::size_t>(d));
    }
  }
  out.append(rest);
}

int WidenToBreak(std::string_view text, int position, Direction direction) {
  const int len = static_cast<int>(text.size());
  auto at = [&](int pos) { return text[static_cast<std::size_t>(pos - 1)]; };
  if (direction == Direction::Forward) {
    if (len <= position || position < 1) return position;
    for (int j = position; j <= len - 1; ++j) {
      if (at(j) == '[' && at(j + 1) == 'b') return j + 4;
      if (at(j) == '|') return j + 1;
      if (at(j) != ' ') break;
    }
    return position;
  }
  if (position <= 3) return position;
  for (int j = position - 1 > len ? len : position - 1; j >= 2; --j) {
    if (at(j) == ']' && at(j - 1) == 'r') return j - 3;
    if (at(j) == '|') return j;
    if (at(j) != ' ') break;
  }
  return position;
}

void RemoveAnnotations(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  std::string_view rest = text;
  for (;;) {
    const int len = static_cast<int>(rest.size());
    auto at = [&](int pos) { return rest[static_cast<std::size_t>(pos - 1)]; };
    int opener = 0;
    for (int i = 1; i <= len; ++i) {
      if (at(i) == '(' || (at(i) == '[' && !(i < len && at(i + 1) == 'b'))) {
        opener = i;
        break;
      }
    }
    if (opener == 0) break;
    // Nested brackets (and the '[' of a "[br]") count in the depth.
    int depth = 1;
    int closer = opener + 1;
    for (; closer <= len; ++closer) {
      const char c = at(closer);
      if (c == '(' || c == '[') {
        ++depth;
      } else if ((c == ')' || c == ']') && --depth == 0) {
        break;
      }
    }
    if (closer >= len) break;  // never closed, or closed by the last character
    const int e = closer + 1;
    int end = WidenToBreak(rest, e, Direction::Forward);
    int start = end == e ? WidenToBreak(rest, opener, Direction::Backward) : opener;
    if (start < 1) start = 1;
    if (end > len + 1) end = len + 1;
    out.append(rest.substr(0, static_cast<std::size_t>(start - 1)));
    rest = rest.substr(static_cast<std::size_t>(end - 1));
  }
  out.append(rest);
}

void FilterText(Context& cx, AnswerMemory& memory, std::string& text, std::string& scratch) {
  RemoveSpeakerNames(cx, memory, text, scratch);
  RemoveAnnotations(scratch, text);
  CleanDashesAndBlanks(text);
  if (!HasText(text)) text.clear();
}

void TidyLine(std::string& line) {
  CleanDashesAndBlanks(line);
  int len = static_cast<int>(line.size());
  auto at = [&](int pos) { return line[static_cast<std::size_t>(pos - 1)]; };
  int e = len;
  while (e >= 1 && (at(e) == '\r' || at(e) == '\n')) --e;
  // A tail without text after the last break marker goes; after a "[br]"
  // only what follows it.
  // The last '|' or "r]" (searched from the end; most lines hold neither).
  int m = 0;
  if (const void* bar = memrchr(line.data(), '|', line.size())) {
    m = static_cast<int>(static_cast<const char*>(bar) - line.data()) + 1;
  }
  for (std::size_t end = line.size(); end > static_cast<std::size_t>(m);) {
    const void* close = memrchr(line.data(), ']', end);
    if (!close) break;
    const int q = static_cast<int>(static_cast<const char*>(close) - line.data()) + 1;
    if (q <= m) break;
    if (q >= 2 && at(q - 1) == 'r') {
      m = q + 1;
      break;
    }
    end = static_cast<std::size_t>(q - 1);
  }
  if (m >= 1 && m <= e &&
      !HasText(std::string_view(line).substr(static_cast<std::size_t>(m - 1),
                                             static_cast<std::size_t>(e - m + 1)))) {
    line.erase(static_cast<std::size_t>(m - 1), static_cast<std::size_t>(e - m + 1));
  }
  if (HasText(line)) {
    if (line[0] == ' ') {
      line.erase(0, 1);
    } else {
      const int k = MdvdPrefixEnd(line);
      if (k > 0 && k <= static_cast<int>(line.size()) &&
          line[static_cast<std::size_t>(k - 1)] == ' ') {
        line.erase(static_cast<std::size_t>(k - 1), 1);
      }
    }
  }
}

}  // namespace tivoran
