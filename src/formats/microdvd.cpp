#include "formats/microdvd.h"

#include <array>

#include "core/line_formats.h"
#include "core/time_codes.h"
#include "formats/line_road.h"
#include "formats/line_road_cues.h"
#include "formats/markup.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// ---- The line roads' side ----

// The frames become centiseconds at the source rate (an empty end frame is
// the start frame of the next line holding a '{', or its own start frame),
// and the line becomes its text with '|' as "[br]", emptied when it has no
// visible character.
std::optional<SubtitleTimes> ReadTimes(JobRun& run, std::string& line, Malformed) {
  RunState& state = run.state;
  if (state.values.sourceFps == 0.0) {
    throw Failure(kZeroSourceRate);
  }
  MdvdLine parts = DecomposeMdvd(line);
  if (parts.endFrame.empty()) {
    // Normally the start frame of the next subtitle; the lines looked at are
    // not read.
    std::optional<std::string> next = EndFrameFromFollowing(state, state.readCursor);
    parts.endFrame = next ? std::move(*next) : parts.startFrame;
  }
  SubtitleTimes times{LineKind::MicroDvd,
                      FrameToCentiseconds(run.talk, parts.startFrame, state.values.sourceFps),
                      FrameToCentiseconds(run.talk, parts.endFrame, state.values.sourceFps)};
  line = PipeToBr(parts.text);
  if (!HasText(line)) line.clear();
  return times;
}

void AppendTimePart(std::string& out, const EntryTimes& t) {
  AppendFramesText(out, t.start, t.end, t.targetFps);
}

void AppendEntry(std::string& out, const Subtitle& s, const EntryTimes& t) {
  AppendTimePart(out, t);
  const std::size_t text = out.size();
  AppendTextAsOneLine(out, s);
  if (out.find("[br]", text) != std::string::npos) {
    const std::string piped = BrToPipe(std::string_view(out).substr(text));
    out.replace(text, std::string::npos, piped);
  }
}

void AppendTextPart(std::string& out, std::string_view text, int) { AppendBrToPipe(out, text); }

const LineRoadFormat kLines = {
    .timeLines = LineKind::MicroDvd,
    .textPlace = TextPlace::OnTimeLine,
    .readTimes = ReadTimes,
    .timesOf = nullptr,
    .numbered = false,
    .appendTimePart = AppendTimePart,
    .appendEntry = AppendEntry,
    .appendTextPart = AppendTextPart,
    .appendTextHead = nullptr,
    .lineBreak = "|",
    .textTail = {},
};

// ---- Cues ----

// MicroDVD marks italics for the whole subtitle; a subtitle in italics from
// its first byte to its last keeps them.
void WriteCue(std::string& out, const Cue& cue, int, const WriteSettings& settings) {
  AppendFramesText(out, CentisecondsOf(cue.startMs), CentisecondsOf(cue.endMs),
                   settings.targetFps);
  const std::string plain = WithoutOverrideBlocks(cue.text);
  if (plain.starts_with("<i>") && plain.ends_with("</i>") &&
      WithoutStyleTags(plain).size() + 7 == plain.size()) {
    out += "{y:i}";
  }
  out += PlainLines(plain, "|", false);
  out += kCrLf;
}

constexpr std::array<std::string_view, 2> kWords = {"microdvd", "mdvd"};

}  // namespace

FormatModule MicroDvdModule() {
  FormatModule m{SubtitleFormat::MicroDvd, "MicroDVD", "sub", kWords};
  m.probe = [](std::string_view text) { return ProbeLinesOfKind(text, LineKind::MicroDvd); };
  m.writeCue = WriteCue;
  m.lines = &kLines;
  return m;
}

}  // namespace tivoran
