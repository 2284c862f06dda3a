#include "formats/mpl2.h"

#include <array>
#include <optional>

#include "formats/cue_lines.h"
#include "formats/probe_lines.h"
#include "platform/composed_text.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

struct Head {
  std::size_t startFrom = 0, startTo = 0;  // the start's digits
  std::size_t endFrom = 0, endTo = 0;      // the end's digits (none: empty)
  std::size_t textAt = 0;                  // after the second ']'
  long long start = 0;                     // deciseconds
  std::optional<long long> end;            // none for "[]"
};

// "[digits][digits]" at the line's start (after blanks); the end may be
// empty, as some files leave it.
std::optional<Head> ReadHead(std::string_view line) {
  Head h;
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos || line[i] != '[') return std::nullopt;
  h.startFrom = ++i;
  if (!ReadDigits(line, i, 1, 12, h.start) || i >= line.size() || line[i] != ']') {
    return std::nullopt;
  }
  h.startTo = i++;
  if (i >= line.size() || line[i] != '[') return std::nullopt;
  h.endFrom = ++i;
  long long end = 0;
  if (ReadDigits(line, i, 1, 12, end)) h.end = end;
  if (i >= line.size() || line[i] != ']') return std::nullopt;
  h.endTo = i;
  h.textAt = i + 1;
  return h;
}

// A line that starts with a bracket: meant as a cue.
bool LooksLikeCue(std::string_view line) { return Trimmed(line).starts_with('['); }

int Probe(std::string_view text) {
  return FirstLineShowing(text, [](std::string_view line) {
    const std::optional<Head> h = ReadHead(line);
    return h && h->end.has_value();
  });
}

// The text's lines parted by '\n' instead of '|'.
std::string LinesOfText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c == '|') c = '\n';
  }
  return out;
}

// Without an end a cue lasts up to the next one, the last one this long.
constexpr long long kLastCueMs = 3000;

CueRead Read(std::string_view text) {
  CueRead read;
  std::vector<bool> openEnd;
  const std::vector<TextLine> lines = LinesOf(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i].text;
    if (IsBlank(line) || IsCutMarkLine(line)) continue;
    const std::optional<Head> h = ReadHead(line);
    if (!h) {
      read.notes.push_back(Compose(LooksLikeCue(line)
                                       ? TR_NOOP("Messages", "line %1: the times %2 cannot be read")
                                       : TR_NOOP("Messages", "line %1: %2 is no cue"),
                                   {std::to_string(i + 1), Quoted(line)}));
      continue;
    }
    Cue cue;
    cue.startMs = h->start * 100;
    cue.endMs = h->end ? *h->end * 100 : cue.startMs + kLastCueMs;
    cue.text = LinesOfText(line.substr(h->textAt));
    cue.from = lines[i].from;
    cue.to = lines[i].next;
    if (!read.cues.empty() && openEnd.back()) read.cues.back().endMs = cue.startMs;
    openEnd.push_back(!h->end.has_value());
    read.cues.push_back(std::move(cue));
  }
  return read;
}

// Tenths of a second, cut as the program's other writers cut their times.
long long Deciseconds(long long ms) { return ms < 0 ? 0 : ms / 100; }

void RewriteCue(std::string& out, std::string_view cueBytes, const Cue&, long long startMs,
                long long endMs, const std::string* text) {
  const std::vector<TextLine> lines = LinesOf(cueBytes);
  const std::optional<Head> h = lines.empty() ? std::nullopt : ReadHead(lines[0].text);
  if (!h) {  // not a cue this module read
    out.append(cueBytes);
    return;
  }
  const std::string_view line = lines[0].text;
  out.append(line.substr(0, h->startFrom));
  out += std::to_string(Deciseconds(startMs));
  out.append(line.substr(h->startTo, h->endFrom - h->startTo));
  // An open end stays open: the next cue's start still ends the cue.
  if (h->end) out += std::to_string(Deciseconds(endMs));
  out.append(line.substr(h->endTo, h->textAt - h->endTo));
  if (text == nullptr) {
    out.append(line.substr(h->textAt));
  } else {
    out += JoinedLines(*text, "|");
  }
  out += kCueCrLf;
}

// A '/' before a line puts that line in italics.
std::string ToNeutral(std::string_view text) {
  std::string out;
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t nl = text.find('\n', from);
    if (nl == std::string_view::npos) nl = text.size();
    std::string_view line = text.substr(from, nl - from);
    if (from > 0) out += '\n';
    if (line.starts_with('/')) {
      line.remove_prefix(1);
      out += "<i>";
      out += line;
      out += "</i>";
    } else {
      out += line;
    }
    from = nl + 1;
  }
  return out;
}

constexpr std::array<std::string_view, 1> kWords = {"mpl2"};

}  // namespace

FormatModule Mpl2Module() {
  FormatModule m{SubtitleFormat::Mpl2, "MPL2", "txt", kWords};
  m.probe = Probe;
  m.read = Read;
  m.rewriteCue = RewriteCue;
  m.toNeutral = ToNeutral;
  return m;
}

}  // namespace tivoran
