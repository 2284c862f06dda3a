#include "formats/line_road.h"

#include <array>
#include <stdexcept>

#include "core/lines.h"
#include "core/time_codes.h"
#include "formats/format_table.h"

namespace tivoran {

namespace {

// The line-road sides by the letter of their time lines' kind, looked up
// once: the roads ask for every subtitle.
struct KindIndex {
  std::array<const LineRoadFormat*, 128> byLetter{};
  KindIndex() {
    for (const FormatModule& m : AllFormats()) {
      if (m.lines != nullptr && m.lines->timeLines != LineKind::Text) {
        byLetter[static_cast<unsigned char>(m.lines->timeLines)] = m.lines;
      }
    }
  }
};

std::string_view WithoutLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  return line;
}

}  // namespace

const LineRoadFormat* LineRoadOf(LineKind kind) {
  static const KindIndex index;
  return index.byLetter[static_cast<unsigned char>(kind) & 127];
}

const LineRoadFormat& LineRoadOf(SubtitleFormat format) {
  const FormatModule& module = ModuleOf(format);
  if (module.lines == nullptr) {
    throw std::logic_error("a format read whole has no line-road side");
  }
  return *module.lines;
}

TextPlace TextPlaceAfter(LineKind kind) {
  const LineRoadFormat* format = LineRoadOf(kind);
  return format != nullptr ? format->textPlace : TextPlace::None;
}

std::optional<SubtitleFormat> FormatOfKind(LineKind kind) {
  if (kind == LineKind::Text) return std::nullopt;
  for (const FormatModule& m : AllFormats()) {
    if (m.lines != nullptr && m.lines->timeLines == kind) return m.format;
  }
  return std::nullopt;
}

std::optional<SubtitleTimes> ReadSubtitleTimes(JobRun& run, std::string& line,
                                               Malformed malformed) {
  // The line just read is most often the source line as it stands, whose
  // kind the table keeps.
  const RunState& state = run.state;
  const int index = state.readCursor - 1;
  const bool asStored =
      index >= 0 && index < state.source.count && state.source.lines[index] == line;
  const char kept = asStored ? state.source.lines.KeptKind(index) : '\0';
  LineKind kind = static_cast<LineKind>(kept);
  if (kept == '\0') {
    // A SubViewer time line of the plain form has digits, colons and dots
    // where a prefix or an arrow would have to be: no other kind can claim
    // it. Told so, a SubViewer source needs no table of kinds at all.
    kind = IsPlainSvTimeLine(line) ? LineKind::SubViewerTime
           : asStored         ? SourceKind(state, index)
                              : KindOfLine(line);
  }
  const LineRoadFormat* format = LineRoadOf(kind);
  if (format == nullptr) return std::nullopt;
  return format->readTimes(run, line, malformed);
}

SubtitleTimes ReadTimeLine(std::string_view line, LineKind kind) {
  const LineRoadFormat* format = LineRoadOf(kind);
  if (format == nullptr || format->timesOf == nullptr) {
    format = LineRoadOf(LineKind::SubViewerTime);
  }
  return format->timesOf(line);
}

void AppendTextAsOneLine(std::string& out, const Subtitle& s) {
  if (!s.times.Ms()) {
    out += s.text;
    return;
  }
  const std::size_t head = out.size();
  std::size_t from = 0;
  while (from < s.text.size()) {
    std::size_t end = s.text.find('\n', from);
    if (end == std::string::npos) end = s.text.size() - 1;
    if (out.size() > head) out += "[br]";
    out += WithoutLineEnd(std::string_view(s.text).substr(from, end + 1 - from));
    from = end + 1;
  }
  out += CRLF;
}

}  // namespace tivoran
