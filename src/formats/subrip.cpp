#include "formats/subrip.h"

#include <array>
#include <charconv>
#include <cstring>

#include "core/line_formats.h"
#include "core/time_codes.h"
#include "formats/line_road.h"
#include "formats/line_road_cues.h"
#include "platform/convert.h"

namespace tivoran {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// ---- The line roads' side ----

SubtitleTimes TimesOf(std::string_view line) {
  auto [start, end] = ParseSrtTimesMs(line);
  return SubtitleTimes{LineKind::SubRipTime, start, end};
}

std::optional<SubtitleTimes> ReadTimes(JobRun&, std::string& line, Malformed) {
  return TimesOf(line);
}

// The number line and the time line; centiseconds get a millisecond digit
// of 0.
void AppendTimePart(std::string& out, const EntryTimes& t) {
  if (!t.ms && IsClockTime(t.start) && IsClockTime(t.end)) {
    // The usual entry of a conversion, number and time line in one piece.
    char text[64];
    char* at = std::to_chars(text, text + 24, t.number).ptr;
    *at++ = '\r';
    *at++ = '\n';
    at = PutClockTime(at, t.start, ',');
    std::memcpy(at, "0 --> ", 6);
    at = PutClockTime(at + 6, t.end, ',');
    std::memcpy(at, "0\r\n", 3);
    out.append(text, static_cast<std::size_t>(at + 3 - text));
    return;
  }
  AppendInt(out, t.number);
  out += kCrLf;
  if (t.ms) {
    AppendSrtTimeLine(out, t.start, t.end);
    return;
  }
  AppendSrtTime(out, t.start, 0);
  out += " --> ";
  AppendSrtTime(out, t.end, 0);
  out += kCrLf;
}

// A SubRip text stays as it was read; another's "[br]" breaks become lines.
void AppendEntry(std::string& out, const Subtitle& s, const EntryTimes& t) {
  AppendTimePart(out, t);
  if (s.times.Ms()) {
    out += s.text;
  } else {
    AppendBrToCrlf(out, s.text);
  }
  out += kCrLf;
}

void AppendTextPart(std::string& out, std::string_view text, int) {
  AppendBrToCrlf(out, text);
  out += kCrLf;
}

// "[br]" takes the blanks after it along, so a text of many lines is
// gathered before it is written (no lineBreak).
const LineRoadFormat kLines = {
    .timeLines = LineKind::SubRipTime,
    .textPlace = TextPlace::LinesToNextSubtitle,
    .readTimes = ReadTimes,
    .timesOf = TimesOf,
    .numbered = true,
    .appendTimePart = AppendTimePart,
    .appendEntry = AppendEntry,
    .appendTextPart = AppendTextPart,
    .appendTextHead = nullptr,
    .lineBreak = {},
    .textTail = kCrLf,
};

// ---- Cues ----

void WriteCue(std::string& out, const Cue& cue, int number, const WriteSettings&) {
  out += std::to_string(number);
  out += kCrLf;
  AppendSrtTimeLine(out, static_cast<int>(cue.startMs), static_cast<int>(cue.endMs));
  out += PlainLines(cue.text, kCrLf, true);
  out += kCrLf;
  out += kCrLf;
}

constexpr std::array<std::string_view, 2> kWords = {"subrip", "srt"};

}  // namespace

FormatModule SubRipModule() {
  FormatModule m{SubtitleFormat::SubRip, "SubRip", "srt", kWords};
  m.probe = [](std::string_view text) { return ProbeLinesOfKind(text, LineKind::SubRipTime); };
  m.writeCue = WriteCue;
  m.lines = &kLines;
  return m;
}

}  // namespace tivoran
