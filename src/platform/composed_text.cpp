#include "platform/composed_text.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/failure.h"

namespace tivoran {

namespace {

// Enough for every text of one job and the boxes around it; a job that
// composes more (a note for each broken line of a large file) has shown or
// joined the older ones by then.
constexpr std::size_t kRemembered = 2048;

struct Memory {
  std::mutex lock;
  std::deque<std::pair<std::string, Composition>> texts;

  void Keep(std::string text, Composition how) {
    std::lock_guard<std::mutex> hold(lock);
    if (texts.size() == kRemembered) texts.pop_front();
    texts.emplace_back(std::move(text), std::move(how));
  }
};

Memory& Remembered() {
  static Memory memory;
  return memory;
}

// Line ends as the boxes break them: CR LF, a lone CR, a lone LF.
std::size_t LineEndLength(const std::string& text, std::size_t i) {
  if (text[i] == '\r') return i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
  return text[i] == '\n' ? 1 : 0;
}

std::string TranslatedLines(const std::string& text, const TranslationLookup& lookup, int depth);

std::optional<std::string> TranslatedAsMade(const std::string& text,
                                            const TranslationLookup& lookup, int depth) {
  // A composition holds its own values, never itself; the bound only keeps a
  // text that equals one of its values from going round.
  if (depth > 8) return std::nullopt;
  std::optional<Composition> how = CompositionOf(text);
  if (!how) return std::nullopt;
  std::optional<std::string> pattern = lookup(how->pattern);
  std::vector<std::string> values;
  bool changed = pattern.has_value();
  for (const std::string& value : how->values) {
    std::string shown = value.empty() ? value : TranslatedLines(value, lookup, depth + 1);
    changed = changed || shown != value;
    values.push_back(std::move(shown));
  }
  if (!changed) return std::nullopt;
  return FillPattern(pattern.value_or(how->pattern), values);
}

std::string TranslatedLines(const std::string& text, const TranslationLookup& lookup, int depth) {
  if (std::optional<std::string> made = TranslatedAsMade(text, lookup, depth)) return *made;
  if (std::optional<std::string> whole = lookup(text)) return *whole;
  std::string out;
  std::size_t start = 0;
  bool broken = false;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const std::size_t end = i < text.size() ? LineEndLength(text, i) : 0;
    if (i < text.size() && end == 0) continue;
    const std::string line = text.substr(start, i - start);
    if (i < text.size()) broken = true;
    if (!broken) return text;  // one line, and not a known one
    if (std::optional<std::string> made = TranslatedAsMade(line, lookup, depth)) {
      out += *made;
    } else {
      out += lookup(line).value_or(line);
    }
    if (i < text.size()) {
      out.append(text, i, end);
      i += end - 1;
      start = i + 1;
    }
  }
  return out;
}

}  // namespace

std::string FillPattern(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' &&
        pattern[i + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - '1');
      if (n < values.size()) {
        out += values[n];
        ++i;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

std::string Compose(const char* pattern, std::initializer_list<std::string_view> values) {
  Composition how{pattern, {}};
  how.values.reserve(values.size());
  for (std::string_view value : values) how.values.emplace_back(value);
  std::string text = FillPattern(how.pattern, how.values);
  // The box shorthands show a text with its control bytes written out; the
  // text they show is known too.
  if (std::string printable = PrintableText(text); printable != text) {
    Composition shown{how.pattern, {}};
    for (const std::string& value : how.values) shown.values.push_back(PrintableText(value));
    Remembered().Keep(std::move(printable), std::move(shown));
  }
  Remembered().Keep(text, std::move(how));
  return text;
}

std::optional<Composition> CompositionOf(const std::string& text) {
  Memory& memory = Remembered();
  std::lock_guard<std::mutex> hold(memory.lock);
  for (auto it = memory.texts.rbegin(); it != memory.texts.rend(); ++it) {
    if (it->first == text) return it->second;
  }
  return std::nullopt;
}

std::string TranslateText(const std::string& text, const TranslationLookup& lookup) {
  return TranslatedLines(text, lookup, 0);
}

}  // namespace tivoran
