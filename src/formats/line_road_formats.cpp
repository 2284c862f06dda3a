#include "formats/line_road_formats.h"

#include <array>

#include "core/line_tests.h"
#include "core/subtitle_times.h"
#include "core/time_codes.h"
#include "formats/markup.h"
#include "formats/probe_lines.h"
#include "formats/sbv.h"
#include "formats/subviewer.h"

namespace tivoran {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// Milliseconds to the centiseconds of the SubViewer and MicroDVD writers,
// cut as the line roads cut a SubRip time.
int Centiseconds(long long ms) { return static_cast<int>(ms / 10); }

int ProbeKind(std::string_view text, LineKind kind) {
  return FirstLineShowing(text, [kind](std::string_view line) {
    std::string withEnd(line);
    withEnd += kCrLf;
    return KindOfLine(withEnd) == kind;
  });
}

// The neutral text as the line-road formats hold it: no markup they cannot
// show, lines parted by sep.
std::string PlainLines(std::string_view neutral, std::string_view sep, bool keepStyleTags) {
  std::string text = WithoutOverrideBlocks(neutral);
  if (!keepStyleTags) text = WithoutStyleTags(text);
  std::string out;
  std::size_t from = 0;
  while (true) {
    const std::size_t nl = text.find('\n', from);
    out.append(text, from, nl == std::string::npos ? std::string::npos : nl - from);
    if (nl == std::string::npos) break;
    out += sep;
    from = nl + 1;
  }
  return out;
}

void WriteSubViewerHeader(std::string& out, const WriteSettings&) { out += SubViewerHeader(); }

void WriteSubViewerCue(std::string& out, const Cue& cue, int, const WriteSettings&) {
  AppendFormatTime(out, Centiseconds(cue.startMs));
  out += ',';
  AppendFormatTime(out, Centiseconds(cue.endMs));
  out += kCrLf;
  out += PlainLines(cue.text, "[br]", false);
  out += kCrLf;
  out += kCrLf;
}

// MicroDVD marks italics for the whole subtitle; a subtitle in italics from
// its first byte to its last keeps them.
void WriteMicroDvdCue(std::string& out, const Cue& cue, int, const WriteSettings& settings) {
  AppendFramesText(out, Centiseconds(cue.startMs), Centiseconds(cue.endMs), settings.targetFps);
  const std::string plain = WithoutOverrideBlocks(cue.text);
  if (plain.starts_with("<i>") && plain.ends_with("</i>") &&
      WithoutStyleTags(plain).size() + 7 == plain.size()) {
    out += "{y:i}";
  }
  out += PlainLines(plain, "|", false);
  out += kCrLf;
}

void WriteSubRipCue(std::string& out, const Cue& cue, int number, const WriteSettings&) {
  out += std::to_string(number);
  out += kCrLf;
  AppendSrtTimeLine(out, static_cast<int>(cue.startMs), static_cast<int>(cue.endMs));
  out += PlainLines(cue.text, kCrLf, true);
  out += kCrLf;
  out += kCrLf;
}

constexpr std::array<std::string_view, 2> kSubViewerWords = {"subviewer", "sub"};
constexpr std::array<std::string_view, 2> kMicroDvdWords = {"microdvd", "mdvd"};
constexpr std::array<std::string_view, 2> kSubRipWords = {"subrip", "srt"};

}  // namespace

FormatModule SubViewerModule() {
  FormatModule m{SubtitleFormat::SubViewer, "SubViewer 2.0", "sub", kSubViewerWords};
  // An SBV time line reads as a SubViewer one gone wrong: it is SBV's.
  m.probe = [](std::string_view text) {
    return FirstLineShowing(text, [](std::string_view line) {
      return !IsSbvTimeLine(line) &&
             KindOfLine(std::string(line) + "\r\n") == LineKind::SubViewerTime;
    });
  };
  m.writeHeader = WriteSubViewerHeader;
  m.writeCue = WriteSubViewerCue;
  return m;
}

FormatModule MicroDvdModule() {
  FormatModule m{SubtitleFormat::MicroDvd, "MicroDVD", "sub", kMicroDvdWords};
  m.probe = [](std::string_view text) { return ProbeKind(text, LineKind::MicroDvd); };
  m.writeCue = WriteMicroDvdCue;
  return m;
}

FormatModule SubRipModule() {
  FormatModule m{SubtitleFormat::SubRip, "SubRip", "srt", kSubRipWords};
  m.probe = [](std::string_view text) { return ProbeKind(text, LineKind::SubRipTime); };
  m.writeCue = WriteSubRipCue;
  return m;
}

}  // namespace tivoran
