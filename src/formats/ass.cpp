#include "formats/ass.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/text_reader.h"
#include "formats/ass_markup.h"
#include "formats/lines_text.h"
#include "formats/probe_lines.h"
#include "formats/ssa.h"
#include "platform/composed_text.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kDialogue = "Dialogue:";

std::string_view Trim(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(s[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsNoCase(a, b);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// ---- Times ----------------------------------------------------------------

// "[-]h:mm:ss[.cc]" in milliseconds, blanks around it allowed. The fraction
// is read as a decimal one (".5" is half a second), whatever its length; the
// hours take as many digits as they have, up to nine.
std::optional<long long> ReadTime(std::string_view field) {
  std::string_view s = Trim(field);
  const bool negative = !s.empty() && s.front() == '-';
  if (negative) s.remove_prefix(1);
  std::size_t at = 0;
  const auto number = [&](std::size_t most, long long& value) {
    const std::size_t begin = at;
    value = 0;
    while (at < s.size() && IsDigit(s[at]) && at - begin < most)
      value = value * 10 + (s[at++] - '0');
    return at > begin;
  };
  const auto eat = [&](char c) {
    if (at >= s.size() || s[at] != c) return false;
    ++at;
    return true;
  };
  long long h = 0;
  long long m = 0;
  long long sec = 0;
  if (!number(9, h) || !eat(':') || !number(2, m) || !eat(':') || !number(2, sec)) {
    return std::nullopt;
  }
  long long ms = 0;
  if (eat('.')) {
    long long scale = 100;
    const std::size_t begin = at;
    for (; at < s.size() && IsDigit(s[at]); ++at, scale /= 10) ms += (s[at] - '0') * scale;
    if (at == begin) return std::nullopt;
  }
  if (at != s.size()) return std::nullopt;
  const long long total = ((h * 60 + m) * 60 + sec) * 1000 + ms;
  return negative ? -total : total;
}

// The script holds centiseconds: milliseconds are cut (floored) to them, as
// the program's other writers cut a SubRip time. The hours take at least
// hourDigits digits; a time before 0 carries its sign in front.
void AppendAssTime(std::string& out, long long ms, std::size_t hourDigits = 1) {
  long long cs = ms >= 0 ? ms / 10 : -((-ms + 9) / 10);
  if (cs < 0) {
    out += '-';
    cs = -cs;
  }
  const std::string hours = std::to_string(cs / 360000);
  if (hours.size() < hourDigits) out.append(hourDigits - hours.size(), '0');
  out += hours;
  const auto two = [&out](long long v) {
    out += static_cast<char>('0' + v / 10);
    out += static_cast<char>('0' + v % 10);
  };
  out += ':';
  two(cs / 6000 % 60);
  out += ':';
  two(cs / 100 % 60);
  out += '.';
  two(cs % 100);
}

// ---- Fields ---------------------------------------------------------------

struct Field {
  std::size_t from;  // in the line
  std::size_t to;
};

// The fields of a dialogue line after "Dialogue:", at most `most` of them:
// the last one runs to the line's end, commas and all.
std::vector<Field> SplitFields(std::string_view line, std::size_t bodyAt, std::size_t most) {
  std::vector<Field> fields;
  std::size_t from = bodyAt;
  while (fields.size() + 1 < most) {
    const std::size_t comma = line.find(',', from);
    if (comma == std::string_view::npos) break;
    fields.push_back({from, comma});
    from = comma + 1;
  }
  fields.push_back({from, line.size()});
  return fields;
}

std::string_view FieldText(std::string_view line, Field f) {
  return line.substr(f.from, f.to - f.from);
}

// Where the fields of a dialogue line begin ("Dialogue:" after any blanks),
// or npos for any other line.
std::size_t DialogueBody(std::string_view line) {
  const std::size_t b = line.find_first_not_of(" \t");
  if (b == std::string_view::npos || !StartsNoCase(line.substr(b), kDialogue)) {
    return std::string_view::npos;
  }
  return b + kDialogue.size();
}

// The fields the events' "Format:" line names, by position.
struct EventLayout {
  std::size_t start = 1;
  std::size_t end = 2;
  std::size_t text = 9;
  std::size_t count = 10;
};

std::optional<EventLayout> ReadLayout(std::string_view names) {
  std::optional<std::size_t> start, end, text;
  std::size_t count = 0;
  std::size_t from = 0;
  while (true) {
    const std::size_t comma = names.find(',', from);
    const std::string_view name =
        Trim(names.substr(from, comma == std::string_view::npos ? names.npos : comma - from));
    if (SameNoCase(name, "Start")) start = count;
    if (SameNoCase(name, "End")) end = count;
    if (SameNoCase(name, "Text")) text = count;
    ++count;
    if (comma == std::string_view::npos) break;
    from = comma + 1;
  }
  if (!start || !end || !text) return std::nullopt;
  return EventLayout{*start, *end, *text, count};
}

// A dialogue line's own fields that read as times: its start and end. The
// events' format line always puts them before the text.
std::optional<std::pair<Field, Field>> TimeFields(std::string_view line, std::size_t bodyAt) {
  std::optional<Field> first;
  std::size_t from = bodyAt;
  while (from <= line.size()) {
    std::size_t comma = line.find(',', from);
    if (comma == std::string_view::npos) comma = line.size();
    const Field f{from, comma};
    if (ReadTime(FieldText(line, f))) {
      if (first) return std::make_pair(*first, f);
      first = f;
    }
    from = comma + 1;
  }
  return std::nullopt;
}

bool IsDialogueLine(std::string_view line) {
  const std::size_t body = DialogueBody(line);
  return body != std::string_view::npos && TimeFields(line, body).has_value();
}

// ---- The script's kind ----------------------------------------------------

enum class Kind { Ssa, Ass };

// v4.00 without its '+' is SSA: told by the script type, else by the styles'
// section name, else by a dialogue line's "Marked=" field. A script that
// tells none is taken for ASS, today's usual form.
Kind KindOf(std::string_view text) {
  std::optional<Kind> styles;
  TextReader reader(text);
  std::string_view raw;
  while (reader.Next(raw)) {
    const std::string_view line = Trim(raw);
    if (StartsNoCase(line, "ScriptType:")) {
      return line.find('+') == std::string_view::npos ? Kind::Ssa : Kind::Ass;
    }
    if (!styles && SameNoCase(line, "[V4 Styles]")) styles = Kind::Ssa;
    if (!styles && SameNoCase(line, "[V4+ Styles]")) styles = Kind::Ass;
    const std::size_t body = DialogueBody(line);
    if (body != std::string_view::npos) {
      // The header lies before the events: nothing further down tells more.
      if (styles) return *styles;
      return StartsNoCase(Trim(line.substr(body)), "Marked=") ? Kind::Ssa : Kind::Ass;
    }
  }
  return styles.value_or(Kind::Ass);
}

int ProbeKind(std::string_view text, Kind kind) {
  const int at = FirstLineShowing(text, [](std::string_view line) {
    return SameNoCase(line, "[Script Info]") || SameNoCase(line, "[V4 Styles]") ||
           SameNoCase(line, "[V4+ Styles]") || IsDialogueLine(line);
  });
  return at >= 0 && KindOf(text) == kind ? at : -1;
}

// ---- Reading --------------------------------------------------------------

std::string Quoted(std::string_view s) { return "'" + std::string(Trim(s)) + "'"; }

CueRead ReadScript(std::string_view text) {
  CueRead read;
  EventLayout layout;
  bool inEvents = false;
  TextReader reader(text);
  std::string_view line;
  for (int number = 1; reader.Next(line); ++number) {
    const std::size_t from = static_cast<std::size_t>(line.data() - text.data());
    std::size_t to = from + line.size();
    // The line end: CR LF, a lone CR or a lone LF.
    if (to < text.size() && text[to] == '\r') ++to;
    if (to < text.size() && text[to] == '\n') ++to;
    const auto note = [&read, number](const std::string& why) {
      read.notes.push_back(
          Compose(TR_NOOP("Messages", "line %1: %2"), {std::to_string(number), why}));
    };
    const std::string_view trimmed = Trim(line);
    if (trimmed.starts_with('[')) {
      inEvents = SameNoCase(trimmed, "[Events]");
      continue;
    }
    if (inEvents && StartsNoCase(trimmed, "Format:")) {
      if (auto named = ReadLayout(trimmed.substr(7))) {
        layout = *named;
      } else {
        note(TR_NOOP(
            "Messages",
            "the events' format line names no Start, End or Text field; the usual order is read"));
      }
      continue;
    }
    const std::size_t body = DialogueBody(line);
    if (body == std::string_view::npos) continue;  // headers, styles, comments
    const std::vector<Field> fields = SplitFields(line, body, layout.count);
    if (fields.size() < layout.count) {
      note(Compose(
          TR_NOOP("Messages", "the dialogue line has %1 of the %2 fields of the events' format"),
          {std::to_string(fields.size()), std::to_string(layout.count)}));
      continue;
    }
    const std::string_view startText = FieldText(line, fields[layout.start]);
    const std::string_view endText = FieldText(line, fields[layout.end]);
    const std::optional<long long> start = ReadTime(startText);
    const std::optional<long long> end = ReadTime(endText);
    if (!start || !end) {
      note(Compose(TR_NOOP("Messages", "the time %1 cannot be read"),
                   {Quoted(start ? endText : startText)}));
      continue;
    }
    Cue cue{*start, *end, AssBreaksToLines(FieldText(line, fields[layout.text])), from, to};
    // The rewrite sees the line alone, not the format line that orders it.
    cue.textFrom = fields[layout.text].from;
    cue.textTo = fields[layout.text].to;
    read.cues.push_back(std::move(cue));
  }
  return read;
}

// ---- Writing --------------------------------------------------------------

// A dialogue line as read, its times (and text) replaced. A cue carries no
// format line, so its fields are found from themselves: the first two that
// read as times are its start and end; the text follows the six fields the
// v4 and v4+ formats put after the end (the margins among them numbers).
// When the line shows another order its text cannot be placed safely here
// and is kept as it was (RewriteReadScriptCue places it from the reading).
void RewriteScriptCue(std::string& out, std::string_view cueBytes, long long startMs,
                      long long endMs, const std::string* text) {
  std::string_view line = cueBytes;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::size_t body = DialogueBody(line);
  const auto times = body == std::string_view::npos ? std::nullopt : TimeFields(line, body);
  if (!times) {
    out += line;
    out += kCrLf;
    return;
  }
  const auto put = [&](Field f, long long ms) {
    const std::string_view field = FieldText(line, f);
    const std::size_t b = field.find_first_not_of(" \t");
    const std::size_t e = field.find_last_not_of(" \t") + 1;
    const std::string_view time = field.substr(b, e - b);
    const std::size_t hourDigits = time.find(':') - (time.starts_with('-') ? 1 : 0);
    out += field.substr(0, b);
    AppendAssTime(out, ms, hourDigits);
    out += field.substr(e);
  };
  const auto [startField, endField] = *times;
  out += line.substr(0, startField.from);
  put(startField, startMs);
  out += line.substr(startField.to, endField.from - startField.to);
  put(endField, endMs);
  std::size_t textAt = std::string_view::npos;
  if (text != nullptr && endField.to < line.size()) {
    const std::vector<Field> after = SplitFields(line, endField.to + 1, 7);
    const auto number = [&](std::size_t i) {
      std::string_view v = Trim(FieldText(line, after[i]));
      if (v.starts_with('-')) v.remove_prefix(1);
      return !v.empty() && v.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (after.size() == 7 && number(2) && number(3) && number(4)) {
      textAt = after[6].from;
    }
  }
  if (textAt == std::string_view::npos) {
    out += line.substr(endField.to);
  } else {
    out += line.substr(endField.to, textAt - endField.to);
    out += LinesToAssBreaks(*text);
  }
  out += kCrLf;
}

// As RewriteScriptCue, with a new text put where the reader found the old
// one, so that the events' format may order the fields as it likes.
void RewriteReadScriptCue(std::string& out, std::string_view cueBytes, const Cue& cue,
                          long long startMs, long long endMs, const std::string* text) {
  if (text == nullptr || cue.textFrom == std::string::npos || cue.textTo > cueBytes.size() ||
      cue.textFrom > cue.textTo) {
    RewriteScriptCue(out, cueBytes, startMs, endMs, text);
    return;
  }
  std::string line(cueBytes.substr(0, cue.textFrom));
  line += LinesToAssBreaks(*text);
  line += cueBytes.substr(cue.textTo);
  RewriteScriptCue(out, line, startMs, endMs, nullptr);
}

// The usual script size and style of players: a reader that shows the style
// as markup (a font size, a colour) finds nothing to show.
void WriteAssHeader(std::string& out, const WriteSettings&) {
  static const std::string header = Lines(
      {"[Script Info]", "ScriptType: v4.00+", "PlayResX: 384", "PlayResY: 288", "WrapStyle: 0",
       "ScaledBorderAndShadow: yes", "", "[V4+ Styles]",
       "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
       "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, "
       "BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding",
       "Style: Default,Arial,16,&H00FFFFFF,&H00FFFFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,"
       "1,1,0,2,10,10,10,1",
       "", "[Events]",
       "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"});
  out += header;
}

void WriteAssCue(std::string& out, const Cue& cue, int, const WriteSettings&) {
  out += "Dialogue: 0,";
  AppendAssTime(out, cue.startMs);
  out += ',';
  AppendAssTime(out, cue.endMs);
  out += ",Default,,0,0,0,,";
  out += NeutralToAss(cue.text);
  out += kCrLf;
}

void WriteSsaHeader(std::string& out, const WriteSettings&) { out += SsaHeader(); }

// As the line roads write an SSA dialogue line, its number in the name
// field; the text in the script's own markup.
void WriteSsaCue(std::string& out, const Cue& cue, int number, const WriteSettings&) {
  out += kSsaDialogueHead;
  AppendAssTime(out, cue.startMs);
  out += ',';
  AppendAssTime(out, cue.endMs);
  out += kSsaStyleField;
  out += std::to_string(number);
  out += kSsaMarginFields;
  out += NeutralToAss(cue.text);
  out += kCrLf;
}

constexpr std::array<std::string_view, 1> kAssWords = {"ass"};
constexpr std::array<std::string_view, 1> kSsaWords = {"ssa"};

}  // namespace

FormatModule AssModule() {
  FormatModule m{SubtitleFormat::Ass, "ASS", "ass", kAssWords};
  m.probe = [](std::string_view text) { return ProbeKind(text, Kind::Ass); };
  m.read = ReadScript;
  m.writeHeader = WriteAssHeader;
  m.writeCue = WriteAssCue;
  m.rewriteCue = RewriteReadScriptCue;
  m.toNeutral = AssToNeutral;
  return m;
}

FormatModule SsaModule() {
  FormatModule m{SubtitleFormat::Ssa, "SSA", "ssa", kSsaWords};
  m.probe = [](std::string_view text) { return ProbeKind(text, Kind::Ssa); };
  m.read = ReadScript;
  m.writeHeader = WriteSsaHeader;
  m.writeCue = WriteSsaCue;
  m.rewriteCue = RewriteReadScriptCue;
  m.toNeutral = AssToNeutral;
  m.lines = &SsaLineWriter();
  return m;
}

}  // namespace tivoran
