#include "formats/subviewer.h"

#include <array>
#include <cstring>

#include "core/time_codes.h"
#include "core/time_correction.h"
#include "formats/line_road.h"
#include "formats/line_road_cues.h"
#include "formats/lines_text.h"
#include "formats/probe_lines.h"
#include "formats/sbv.h"

namespace tivoran {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// ---- The line roads' side ----

SubtitleTimes TimesOf(std::string_view line) {
  auto [start, end] = ParseSvTimes(line);
  return SubtitleTimes{LineKind::SubViewerTime, start, end};
}

// A malformed time line is put right by the user first, when the road asks.
std::optional<SubtitleTimes> ReadTimes(JobRun& run, std::string& line, Malformed malformed) {
  // The usual line is well formed: its times in one look.
  if (int start = 0, end = 0; ReadPlainSvTimes(line, start, end)) {
    return SubtitleTimes{LineKind::SubViewerTime, start, end};
  }
  if (malformed == Malformed::Ask && CheckSvTimeLine(line) == SvTimeLine::Malformed) {
    SvTimeLine check = SvTimeLine::Malformed;
    AskTimeCorrection(run, std::to_string(run.state.progress.linesRead), line, line, check);
    if (check == SvTimeLine::None) return std::nullopt;
  }
  return TimesOf(line);
}

void AppendTimePart(std::string& out, const EntryTimes& t) {
  if (IsClockTime(t.start) && IsClockTime(t.end)) {
    // The usual time line, of fixed width, in one piece.
    char text[25];
    char* at = PutClockTime(text, t.start, '.');
    *at = ',';
    at = PutClockTime(at + 1, t.end, '.');
    std::memcpy(at, "\r\n", 2);
    out.append(text, sizeof text);
    return;
  }
  AppendFormatTime(out, t.start);
  out += ',';
  AppendFormatTime(out, t.end);
  out += kCrLf;
}

// Time line, text line and the empty line between two subtitles.
void AppendEntry(std::string& out, const Subtitle& s, const EntryTimes& t) {
  AppendTimePart(out, t);
  AppendTextAsOneLine(out, s);
  out += kCrLf;
}

// The text keeps its "[br]" breaks.
void AppendTextPart(std::string& out, std::string_view text, int) {
  out += text;
  out += kCrLf;
}

const LineRoadFormat kLines = {
    .timeLines = LineKind::SubViewerTime,
    .textPlace = TextPlace::NextLine,
    .readTimes = ReadTimes,
    .timesOf = TimesOf,
    .numbered = false,
    .appendTimePart = AppendTimePart,
    .appendEntry = AppendEntry,
    .appendTextPart = AppendTextPart,
    .appendTextHead = nullptr,
    .lineBreak = "[br]",
    .textTail = kCrLf,
};

// ---- Cues ----

void WriteHeader(std::string& out, const WriteSettings&) { out += SubViewerHeader(); }

void WriteCue(std::string& out, const Cue& cue, int, const WriteSettings&) {
  AppendFormatTime(out, CentisecondsOf(cue.startMs));
  out += ',';
  AppendFormatTime(out, CentisecondsOf(cue.endMs));
  out += kCrLf;
  out += PlainLines(cue.text, "[br]", false);
  out += kCrLf;
  out += kCrLf;
}

constexpr std::array<std::string_view, 2> kWords = {"subviewer", "sub"};

}  // namespace

FormatModule SubViewerModule() {
  FormatModule m{SubtitleFormat::SubViewer, "SubViewer 2.0", "sub", kWords};
  // An SBV time line reads as a SubViewer one gone wrong: it is SBV's.
  m.probe = [](std::string_view text) {
    return FirstLineShowing(text, [](std::string_view line) {
      return !IsSbvTimeLine(line) && ProbedLineKind(line) == LineKind::SubViewerTime;
    });
  };
  m.writeHeader = WriteHeader;
  m.writeCue = WriteCue;
  m.lines = &kLines;
  return m;
}

const std::string& SubViewerHeader() {
  static const std::string header =
      Lines({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]",
             "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "", "[SUBTITLE]",
             "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
  return header;
}

}  // namespace tivoran
