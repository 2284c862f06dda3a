#include "formats/ssa.h"

#include <charconv>

#include "formats/lines_text.h"
#include "core/line_formats.h"
#include "core/time_codes.h"
#include "platform/convert.h"

namespace tivoran {

const std::string& SsaHeader() {
  static const std::string header =
      Lines({"[Script Info]",
             "; This is a Sub Station Alpha v4 script.",
             "Title:",
             "Original Script:",
             "Original Translation:",
             "Original Editing:",
             "Original Timing:",
             "Original Script Checking:",
             "Synch Point:",
             "Script Updated By:",
             "Update Details:",
             "ScriptType: v4.00",
             "Collisions: Normal",
             "PlayResY: 864",
             "PlayDepth: 0",
             "Timer: 100.0000",
             "",
             "[V4 Styles]",
             "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
             "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
             "MarginV, AlphaLevel, Encoding",
             "Style: Default,Arial,50,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0",
             "",
             "[Events]",
             "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"});
  return header;
}

namespace {

// SSA times have a single hour digit below ten hours; from ten hours on the
// hours are written whole rather than cut.
void AppendSsaTime(std::string& out, int t) {
  if (IsClockTime(t) && t < 10 * 360000) {
    char text[11];
    PutClockTime(text, t, '.');
    out.append(text + 1, sizeof text - 1);
    return;
  }
  const std::size_t at = out.size();
  AppendFormatTime(out, t);
  if (out[at] == '0') out.erase(at, 1);
}

void AppendTimePart(std::string& out, const EntryTimes& t) {
  out += kSsaDialogueHead;
  AppendSsaTime(out, t.start);
  out += ',';
  AppendSsaTime(out, t.end);
}

// The fields between the times and the text; the number names the line.
void AppendTextHead(std::string& out, int number) {
  // Written for every subtitle: put together beside the entry and added in
  // one piece.
  char text[kSsaStyleField.size() + 12 + kSsaMarginFields.size()];
  kSsaStyleField.copy(text, kSsaStyleField.size());
  char* at =
      std::to_chars(text + kSsaStyleField.size(), text + kSsaStyleField.size() + 12, number).ptr;
  at += kSsaMarginFields.copy(at, kSsaMarginFields.size());
  out.append(text, static_cast<std::size_t>(at - text));
}

// Every "[br]" becomes one blank. A blank can never be part of a new
// "[br]", so one pass removes them all.
void AppendBrAsBlank(std::string& out, std::string_view text) {
  std::size_t from = 0;
  for (std::size_t at; (at = FindBr(text, from)) != std::string_view::npos; from = at + 4) {
    out.append(text.substr(from, at - from));
    out += ' ';
  }
  out.append(text.substr(from));
}

// The subtitle's lines joined by blanks: SSA has no break marker of its own
// that every player reads.
std::string OneLine(const Subtitle& s) {
  std::string text;
  std::size_t from = 0;
  while (from < s.text.size()) {
    std::size_t end = s.text.find('\n', from);
    if (end == std::string::npos) end = s.text.size() - 1;
    std::string_view line = std::string_view(s.text).substr(from, end + 1 - from);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    if (!text.empty() && !line.empty()) text += ' ';
    text += line;
    from = end + 1;
  }
  return text;
}

void AppendEntry(std::string& out, const Subtitle& s, const EntryTimes& t) {
  AppendTimePart(out, t);
  AppendTextHead(out, t.number);
  AppendBrAsBlank(out, OneLine(s));
  out += "\r\n";
}

void AppendTextPart(std::string& out, std::string_view text, int number) {
  AppendTextHead(out, number);
  AppendBrAsBlank(out, text);
}

const LineRoadFormat kLines = {
    .timeLines = LineKind::Text,
    .readTimes = nullptr,
    .timesOf = nullptr,
    .numbered = true,
    .appendTimePart = AppendTimePart,
    .appendEntry = AppendEntry,
    .appendTextPart = AppendTextPart,
    .appendTextHead = AppendTextHead,
    .lineBreak = " ",
    .textTail = {},
};

}  // namespace

const LineRoadFormat& SsaLineWriter() { return kLines; }

}  // namespace tivoran
