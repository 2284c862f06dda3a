#include "formats/sbv.h"

#include <array>
#include <optional>

#include "formats/cue_lines.h"
#include "formats/probe_lines.h"
#include "platform/composed_text.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

struct Stamp {
  std::size_t from = 0;
  std::size_t to = 0;
  long long ms = 0;
};

// "h:mm:ss.ttt": three digits after the dot, where a SubViewer time has two.
std::optional<Stamp> ReadStamp(std::string_view s, std::size_t at) {
  long long h = 0;
  long long m = 0;
  long long sec = 0;
  long long ms = 0;
  std::size_t i = at;
  if (!ReadDigits(s, i, 1, 9, h) || i >= s.size() || s[i++] != ':') return std::nullopt;
  if (!ReadDigits(s, i, 2, 2, m) || i >= s.size() || s[i++] != ':') return std::nullopt;
  if (!ReadDigits(s, i, 2, 2, sec) || i >= s.size() || s[i++] != '.') return std::nullopt;
  if (!ReadDigits(s, i, 3, 3, ms) || m > 59 || sec > 59) return std::nullopt;
  return Stamp{at, i, ((h * 60 + m) * 60 + sec) * 1000 + ms};
}

struct TimeLine {
  Stamp start;
  Stamp end;
};

// The two times parted by a comma, blanks around the line allowed.
std::optional<TimeLine> ReadTimeLine(std::string_view line) {
  const std::size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos) return std::nullopt;
  const std::optional<Stamp> start = ReadStamp(line, b);
  if (!start || start->to >= line.size() || line[start->to] != ',') return std::nullopt;
  const std::optional<Stamp> end = ReadStamp(line, start->to + 1);
  if (!end || !IsBlank(line.substr(end->to))) return std::nullopt;
  return TimeLine{*start, *end};
}

// A line that starts as a time does and holds a comma: meant as a time line.
bool LooksLikeTimeLine(std::string_view line) {
  const std::string_view t = Trimmed(line);
  return !t.empty() && t[0] >= '0' && t[0] <= '9' && t.find(':') != std::string_view::npos &&
         t.find(',') != std::string_view::npos;
}

int Probe(std::string_view text) {
  return FirstLineShowing(text,
                          [](std::string_view line) { return ReadTimeLine(line).has_value(); });
}

CueRead Read(std::string_view text) {
  CueRead read;
  const std::vector<TextLine> lines = LinesOf(text);
  const std::size_t n = lines.size();
  for (std::size_t i = 0; i < n;) {
    if (IsBlank(lines[i].text) || IsCutMarkLine(lines[i].text)) {
      ++i;
      continue;
    }
    const std::optional<TimeLine> times = ReadTimeLine(lines[i].text);
    if (!times) {
      read.notes.push_back(Compose(LooksLikeTimeLine(lines[i].text)
                                       ? TR_NOOP("Messages", "line %1: the times %2 cannot be read")
                                       : TR_NOOP("Messages", "line %1: %2 follows no time line"),
                                   {std::to_string(i + 1), Quoted(lines[i].text)}));
      while (i < n && !IsBlank(lines[i].text)) ++i;
      continue;
    }
    Cue cue;
    cue.startMs = times->start.ms;
    cue.endMs = times->end.ms;
    cue.from = lines[i].from;
    cue.to = lines[i].next;
    ++i;
    // The text runs to the blank line; a time line in it starts the next
    // cue (its blank line was forgotten).
    for (bool first = true; i < n && !IsBlank(lines[i].text) && !ReadTimeLine(lines[i].text); ++i) {
      if (!first) cue.text += '\n';
      cue.text.append(lines[i].text);
      cue.to = lines[i].next;
      first = false;
    }
    read.cues.push_back(std::move(cue));
  }
  return read;
}

void RewriteCue(std::string& out, std::string_view cueBytes, const Cue&, long long startMs,
                long long endMs, const std::string* text) {
  const std::vector<TextLine> lines = LinesOf(cueBytes);
  const std::optional<TimeLine> times = lines.empty() ? std::nullopt : ReadTimeLine(lines[0].text);
  if (!times) {  // not a cue this module read
    out.append(cueBytes);
    return;
  }
  const std::string_view line = lines[0].text;
  out.append(line.substr(0, times->start.from));
  AppendClock(out, startMs, 1, '.', 3);
  out += ',';
  AppendClock(out, endMs, 1, '.', 3);
  out.append(line.substr(times->end.to));
  out += kCueCrLf;
  if (text == nullptr) {
    out.append(cueBytes.substr(lines[0].next));
    return;
  }
  for (const TextLine& t : LinesOf(*text)) {
    // A blank line would end the cue.
    if (IsBlank(t.text)) continue;
    out.append(t.text);
    out += kCueCrLf;
  }
}

// SBV has no markup: its text is neutral as it stands.
std::string ToNeutral(std::string_view text) { return std::string(text); }

constexpr std::array<std::string_view, 1> kWords = {"sbv"};

}  // namespace

bool IsSbvTimeLine(std::string_view line) { return ReadTimeLine(line).has_value(); }

FormatModule SbvModule() {
  FormatModule m{SubtitleFormat::Sbv, "SBV", "sbv", kWords};
  m.probe = Probe;
  m.read = Read;
  m.rewriteCue = RewriteCue;
  m.toNeutral = ToNeutral;
  return m;
}

}  // namespace tivoran
