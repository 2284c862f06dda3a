#include "formats/tmplayer.h"

#include <array>
#include <optional>

#include "formats/cue_lines.h"
#include "formats/probe_lines.h"
#include "platform/composed_text.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// A time at a line's start: "[-]h:mm:ss" then ':' or '=', or ",N=" where
// the N-th line of a cue has a line of the file of its own.
struct Head {
  std::size_t from = 0;  // the sign or first digit
  std::size_t to = 0;    // just after the seconds
  std::size_t textAt = 0;
  int hourDigits = 0;
  long long ms = 0;
  long long part = 0;    // N of ",N=", 0 without
  bool hasText = false;  // more than blanks after the separator
};

std::optional<Head> ReadHead(std::string_view line) {
  Head h;
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos) return std::nullopt;
  h.from = i;
  const bool negative = line[i] == '-';
  if (negative) ++i;
  long long hours = 0;
  long long minutes = 0;
  long long seconds = 0;
  const std::size_t hoursAt = i;
  if (!ReadDigits(line, i, 1, 2, hours) || i >= line.size() || line[i++] != ':') {
    return std::nullopt;
  }
  h.hourDigits = static_cast<int>(i - 1 - hoursAt);
  if (!ReadDigits(line, i, 2, 2, minutes) || i >= line.size() || line[i++] != ':') {
    return std::nullopt;
  }
  if (!ReadDigits(line, i, 2, 2, seconds) || i >= line.size()) return std::nullopt;
  if (minutes > 59 || seconds > 59) return std::nullopt;
  h.to = i;
  if (line[i] == ',') {
    ++i;
    if (!ReadDigits(line, i, 1, 3, h.part) || i >= line.size() || line[i] != '=') {
      return std::nullopt;
    }
  } else if (line[i] != ':' && line[i] != '=') {
    return std::nullopt;
  }
  h.textAt = i + 1;
  h.ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 * (negative ? -1 : 1);
  h.hasText = !IsBlank(line.substr(h.textAt));
  return h;
}

// A line that starts with a number and a colon: meant as a cue.
bool LooksLikeCue(std::string_view line) {
  const std::string_view t = Trimmed(line);
  const std::size_t digits = t.find_first_not_of("-0123456789");
  return digits != std::string_view::npos && digits > 0 && t[digits] == ':';
}

int Probe(std::string_view text) {
  return FirstLineShowing(text, [](std::string_view line) { return ReadHead(line).has_value(); });
}

// The text of a line with its '|' made line breaks.
void AppendTextLines(std::string& out, std::string_view text) {
  for (char c : text) out += c == '|' ? '\n' : c;
}

// The last cue's time on screen, having no next time to end it.
constexpr long long kLastCueMs = 3000;

CueRead Read(std::string_view text) {
  CueRead read;
  const std::vector<TextLine> lines = LinesOf(text);
  bool open = false;  // the last cue waits for its end
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i].text;
    if (IsBlank(line) || IsCutMarkLine(line)) continue;
    const std::optional<Head> h = ReadHead(line);
    if (!h) {
      read.notes.push_back(Compose(LooksLikeCue(line)
                                       ? TR_NOOP("Messages", "line %1: the time %2 cannot be read")
                                       : TR_NOOP("Messages", "line %1: %2 holds no time"),
                                   {std::to_string(i + 1), Quoted(line)}));
      continue;
    }
    if (open && h->part > 1 && h->hasText && read.cues.back().startMs == h->ms) {
      Cue& cue = read.cues.back();
      cue.text += '\n';
      AppendTextLines(cue.text, line.substr(h->textAt));
      cue.to = lines[i].next;
      continue;
    }
    if (open) {
      read.cues.back().endMs = h->ms;
      open = false;
      if (!h->hasText) {
        // A line of its own closing the cue belongs to it: its time moves
        // with the cue's end.
        read.cues.back().to = lines[i].next;
        continue;
      }
    }
    if (!h->hasText) continue;  // a closing line with no cue open
    Cue cue;
    cue.startMs = h->ms;
    cue.endMs = h->ms + kLastCueMs;
    AppendTextLines(cue.text, line.substr(h->textAt));
    cue.from = lines[i].from;
    cue.to = lines[i].next;
    read.cues.push_back(std::move(cue));
    open = true;
  }
  return read;
}

// The time in the hour width the line had; seconds are the format's unit,
// the milliseconds are cut as the program's other writers cut theirs.
void AppendTime(std::string& out, const Head& h, long long ms) {
  AppendClock(out, ms, h.hourDigits, '.', 0);
}

// The line with its time replaced and, when text is given, its text.
void RewriteLine(std::string& out, std::string_view line, const Head& h, long long ms,
                 const std::string* text) {
  out.append(line.substr(0, h.from));
  AppendTime(out, h, ms);
  if (text == nullptr) {
    out.append(line.substr(h.to));
  } else {
    out.append(line.substr(h.to, h.textAt - h.to));
    out += JoinedLines(*text, "|");
  }
  out += kCueCrLf;
}

void RewriteCue(std::string& out, std::string_view cueBytes, const Cue&, long long startMs,
                long long endMs, const std::string* text) {
  const std::vector<TextLine> lines = LinesOf(cueBytes);
  const std::optional<Head> first = lines.empty() ? std::nullopt : ReadHead(lines[0].text);
  if (!first) {  // not a cue this module read
    out.append(cueBytes);
    return;
  }
  if (text != nullptr && first->part > 0) {
    // A cue of numbered lines keeps a line of the file for each of its lines.
    long long part = 0;
    for (const TextLine& t : LinesOf(*text)) {
      out.append(lines[0].text.substr(0, first->from));
      AppendTime(out, *first, startMs);
      out += ',' + std::to_string(++part) + '=';
      out.append(t.text);
      out += kCueCrLf;
    }
  } else {
    // A new text goes whole on the first line, with '|' between its lines.
    RewriteLine(out, lines[0].text, *first, startMs, text);
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::optional<Head> h = ReadHead(lines[i].text);
    if (h && h->part > 1 && h->hasText) {  // a further line of the cue
      if (text == nullptr) RewriteLine(out, lines[i].text, *h, startMs, nullptr);
    } else if (h && !h->hasText && i + 1 == lines.size()) {  // the closing line
      RewriteLine(out, lines[i].text, *h, endMs, nullptr);
    } else {  // a line the reader passed over
      out.append(cueBytes.substr(lines[i].from, lines[i].next - lines[i].from));
    }
  }
}

std::string ToNeutral(std::string_view text) { return std::string(text); }

constexpr std::array<std::string_view, 2> kWords = {"tmplayer", "tmp"};

}  // namespace

FormatModule TmPlayerModule() {
  FormatModule m{SubtitleFormat::TmPlayer, "TMPlayer", "txt", kWords};
  m.probe = Probe;
  m.read = Read;
  m.rewriteCue = RewriteCue;
  m.toNeutral = ToNeutral;
  return m;
}

}  // namespace tivoran
