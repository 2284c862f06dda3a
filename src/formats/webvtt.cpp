#include "formats/webvtt.h"

#include <array>
#include <cctype>
#include <optional>

#include "formats/cue_lines.h"
#include "formats/markup.h"
#include "formats/probe_lines.h"
#include "platform/composed_text.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// Where a timestamp stands in its line and what it says.
struct Stamp {
  std::size_t from = 0;
  std::size_t to = 0;
  long long ms = 0;
  int hourDigits = 0;  // 0 for mm:ss.ttt
};

// "[h+:]mm:ss.ttt" at s[at]. Minutes and seconds are two digits below 60.
// The fraction, three digits in the format, may be shorter, missing or come
// after a ',' where people wrote it so; a short one is a count of
// milliseconds, as the program reads SubRip's (".04" is 4 ms).
std::optional<Stamp> ReadStamp(std::string_view s, std::size_t at) {
  Stamp st;
  st.from = at;
  long long a = 0;
  long long b = 0;
  long long c = 0;
  long long ms = 0;
  std::size_t i = at;
  const std::size_t aFrom = i;
  if (!ReadDigits(s, i, 1, 9, a) || i >= s.size() || s[i] != ':') return std::nullopt;
  const int aDigits = static_cast<int>(i - aFrom);
  ++i;
  if (!ReadDigits(s, i, 2, 2, b)) return std::nullopt;
  long long hours = 0;
  long long minutes = a;
  long long seconds = b;
  if (i < s.size() && s[i] == ':') {
    ++i;
    if (!ReadDigits(s, i, 2, 2, c)) return std::nullopt;
    hours = a;
    minutes = b;
    seconds = c;
    st.hourDigits = aDigits;
  } else if (aDigits != 2) {
    return std::nullopt;
  }
  if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
    ++i;
    if (!ReadDigits(s, i, 1, 3, ms)) return std::nullopt;
  } else if (st.hourDigits == 0) {
    return std::nullopt;  // "01:39" alone could be hours and minutes
  }
  if (minutes > 59 || seconds > 59) return std::nullopt;
  st.to = i;
  st.ms = ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms;
  return st;
}

struct TimeLine {
  Stamp start;
  Stamp end;
};

bool HasArrow(std::string_view line) { return line.find("-->") != std::string_view::npos; }

// "start --> end", blanks around the arrow, then nothing or blanks and the
// cue settings.
std::optional<TimeLine> ReadTimeLine(std::string_view line) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos) return std::nullopt;
  const std::optional<Stamp> start = ReadStamp(line, i);
  if (!start) return std::nullopt;
  i = line.find_first_not_of(" \t", start->to);
  if (i == std::string_view::npos || line.substr(i, 3) != "-->") return std::nullopt;
  i = line.find_first_not_of(" \t", i + 3);
  if (i == std::string_view::npos) return std::nullopt;
  const std::optional<Stamp> end = ReadStamp(line, i);
  if (!end) return std::nullopt;
  if (end->to < line.size() && line[end->to] != ' ' && line[end->to] != '\t') return std::nullopt;
  return TimeLine{*start, *end};
}

// A block that is no cue: a comment, a style sheet, a region.
bool IsOtherBlock(std::string_view line) {
  for (std::string_view word : {"NOTE", "STYLE", "REGION"}) {
    if (line.starts_with(word) &&
        (line.size() == word.size() || line[word.size()] == ' ' || line[word.size()] == '\t')) {
      return true;
    }
  }
  return false;
}

bool IsHeaderLine(std::string_view line) {
  return line.starts_with("WEBVTT") && (line.size() == 6 || line[6] == ' ' || line[6] == '\t');
}

int Probe(std::string_view text) {
  // The header is the text's first line, or it is no WebVTT text.
  bool first = true;
  return FirstLineShowing(text, [&first](std::string_view line) {
    const bool shows = first && IsHeaderLine(line);
    first = false;
    return shows;
  });
}

CueRead Read(std::string_view text) {
  CueRead read;
  const std::vector<TextLine> lines = LinesOf(text);
  const std::size_t n = lines.size();
  std::size_t i = 0;
  auto skipBlock = [&] {
    while (i < n && !IsBlank(lines[i].text)) ++i;
  };
  if (n > 0 && IsHeaderLine(lines[0].text)) {
    // The header runs to the first blank line; a cue right under it (its
    // blank line forgotten) is still a cue.
    for (i = 1; i < n && !IsBlank(lines[i].text); ++i) {
      if (HasArrow(lines[i].text) && ReadTimeLine(lines[i].text)) break;
    }
  }
  while (i < n) {
    if (IsBlank(lines[i].text) || IsCutMarkLine(lines[i].text)) {
      ++i;
      continue;
    }
    const std::size_t blockAt = i;
    if (IsOtherBlock(lines[i].text)) {
      skipBlock();
      continue;
    }
    // The time line is the block's first line or, after an identifier, its
    // second.
    std::size_t timeAt = i;
    if (!HasArrow(lines[i].text) && i + 1 < n && HasArrow(lines[i + 1].text)) timeAt = i + 1;
    if (!HasArrow(lines[timeAt].text)) {
      // No cue: an old region definition, a header line after a blank one.
      skipBlock();
      continue;
    }
    const std::optional<TimeLine> times = ReadTimeLine(lines[timeAt].text);
    if (!times) {
      read.notes.push_back(Compose(TR_NOOP("Messages", "line %1: the times %2 cannot be read"),
                                   {std::to_string(timeAt + 1), Quoted(lines[timeAt].text)}));
      i = timeAt + 1;
      skipBlock();
      continue;
    }
    Cue cue;
    cue.startMs = times->start.ms;
    cue.endMs = times->end.ms;
    cue.from = lines[blockAt].from;
    cue.to = lines[timeAt].next;
    i = timeAt + 1;
    // The text runs to the blank line; a time line in it starts the next
    // cue (its blank line was forgotten).
    for (bool firstLine = true; i < n && !IsBlank(lines[i].text); ++i) {
      if (HasArrow(lines[i].text) && ReadTimeLine(lines[i].text)) break;
      if (!firstLine) cue.text += '\n';
      cue.text.append(lines[i].text);
      cue.to = lines[i].next;
      firstLine = false;
    }
    read.cues.push_back(std::move(cue));
  }
  return read;
}

void WriteHeader(std::string& out, const WriteSettings&) {
  out += "WEBVTT";
  out += kCueCrLf;
  out += kCueCrLf;
}

void WriteCue(std::string& out, const Cue& cue, int, const WriteSettings&) {
  AppendClock(out, cue.startMs, 2, '.', 3);
  out += " --> ";
  AppendClock(out, cue.endMs, 2, '.', 3);
  out += kCueCrLf;
  // A blank line would end the cue: empty lines of the text are left out.
  const std::string text = EscapedNeutral(cue.text);
  std::size_t from = 0;
  while (from <= text.size()) {
    std::size_t nl = text.find('\n', from);
    if (nl == std::string::npos) nl = text.size();
    const std::string_view line = std::string_view(text).substr(from, nl - from);
    if (!IsBlank(line)) {
      out += line;
      out += kCueCrLf;
    }
    from = nl + 1;
  }
  out += kCueCrLf;
}

void AppendStamp(std::string& out, const Stamp& source, long long ms) {
  AppendClock(out, ms, source.hourDigits, '.', 3);
}

void RewriteCue(std::string& out, std::string_view cueBytes, const Cue&, long long startMs,
                long long endMs, const std::string* text) {
  const std::vector<TextLine> lines = LinesOf(cueBytes);
  std::size_t timeAt = 0;
  if (!lines.empty() && !HasArrow(lines[0].text) && lines.size() > 1) timeAt = 1;
  const std::optional<TimeLine> times =
      timeAt < lines.size() ? ReadTimeLine(lines[timeAt].text) : std::nullopt;
  if (!times) {  // not a cue this module read
    out.append(cueBytes);
    return;
  }
  const TextLine& line = lines[timeAt];
  out.append(cueBytes.substr(0, line.from));
  out.append(line.text.substr(0, times->start.from));
  AppendStamp(out, times->start, startMs);
  out.append(line.text.substr(times->start.to, times->end.from - times->start.to));
  AppendStamp(out, times->end, endMs);
  out.append(line.text.substr(times->end.to));
  out += kCueCrLf;
  if (text == nullptr) {
    out.append(cueBytes.substr(line.next));
    return;
  }
  std::size_t from = 0;
  while (from <= text->size()) {
    std::size_t nl = text->find('\n', from);
    if (nl == std::string::npos) nl = text->size();
    // A blank line would end the cue.
    if (!IsBlank(std::string_view(*text).substr(from, nl - from))) {
      out.append(*text, from, nl - from);
      out += kCueCrLf;
    }
    from = nl + 1;
  }
}

// Cue markup to the neutral form: <i> <b> <u> kept (with their classes
// dropped), the text of ruby annotations dropped with every other tag, and
// character references decoded.
std::string ToNeutral(std::string_view text) {
  std::string out;
  std::string plain;  // text since the last tag, decoded when a tag comes
  auto flush = [&] {
    out += DecodedEntities(plain);
    plain.clear();
  };
  bool inAnnotation = false;
  for (std::size_t i = 0; i < text.size();) {
    // A '<' that opens no tag (before a blank, say) is text, written
    // unescaped by a careless hand.
    const bool opensTag =
        text[i] == '<' && i + 1 < text.size() &&
        (std::isalnum(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/');
    if (!opensTag) {
      if (!inAnnotation) plain += text[i];
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i);
    if (close == std::string_view::npos) {  // no tag: text
      if (!inAnnotation) plain.append(text.substr(i));
      break;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    i = close + 1;
    const bool closing = tag.starts_with('/');
    if (closing) tag.remove_prefix(1);
    const std::string_view name = tag.substr(0, tag.find_first_of(". \t"));
    if (name == "rt") {
      inAnnotation = !closing;
      continue;
    }
    if (inAnnotation) continue;
    if (name == "i" || name == "b" || name == "u") {
      flush();
      out += closing ? "</" : "<";
      out += name;
      out += '>';
    }
  }
  flush();
  return out;
}

constexpr std::array<std::string_view, 2> kWords = {"webvtt", "vtt"};

}  // namespace

FormatModule WebVttModule() {
  FormatModule m{SubtitleFormat::WebVtt, "WebVTT", "vtt", kWords};
  m.probe = Probe;
  m.read = Read;
  m.writeHeader = WriteHeader;
  m.writeCue = WriteCue;
  m.rewriteCue = RewriteCue;
  m.toNeutral = ToNeutral;
  return m;
}

}  // namespace tivoran
