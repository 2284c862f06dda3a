#include "core/line_formats.h"

#include "core/line_tests.h"
#include "core/source_format.h"
#include "core/text_reader.h"
#include "core/time_codes.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace tivoran {

LineKind SourceFileKind(JobRun& run) {
  const std::string& path = run.job.sourcePath;
  if (!FileExists(path)) return LineKind::Text;
  // The job has read the source already; it is read again only when it was
  // not loaded under this name.
  SourceText read;
  const SourceText* source = &run.state.source.text;
  if (source->path != path) {
    ReadSourceText(path, read);
    source = &read;
  }
  TextReader reader(source->text());
  std::string_view line;
  LineKind kind = LineKind::Text;
  int textLines = 0;
  while (reader.Next(line)) {
    kind = KindOfLine(line);
    if (kind != LineKind::Text) break;
    if (++textLines == 30) break;
  }
  return kind;
}

int SubViewerHeaderEnd(const LineTable& lines, int count) {
  for (int i = 0; i < count && i < kSubViewerHeaderLines; ++i) {
    const std::string_view line = lines[i];
    if (line.find("[COLF]") != std::string_view::npos) return i + 1;
    if (KindOfLine(line) != LineKind::Text || CheckSvTimeLine(line) == SvTimeLine::Valid) return 0;
  }
  return 0;
}

std::string_view FrameTextAt(std::string_view line, int& bracePos) {
  ++bracePos;
  if (bracePos < 1 || static_cast<std::size_t>(bracePos) > line.size()) return {};
  const std::size_t from = static_cast<std::size_t>(bracePos - 1);
  std::size_t close = line.find('}', from);
  if (close == std::string_view::npos) close = line.size();
  bracePos = static_cast<int>(close) + 1;
  return line.substr(from, close - from);
}

std::string MidText(std::string_view s, int a, int b) {
  if (b < a || a < 1 || static_cast<std::size_t>(b) > s.size()) return {};
  return std::string(
      s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)));
}

std::size_t FindBr(std::string_view s, std::size_t from) {
  // Each '[' is found with a fast byte search and only then compared.
  for (std::size_t at; (at = s.find('[', from)) != std::string_view::npos; from = at + 1) {
    if (s.size() - at >= 4 && s[at + 1] == 'b' && s[at + 2] == 'r' && s[at + 3] == ']') return at;
  }
  return std::string_view::npos;
}

void AppendPipeToBr(std::string& out, std::string_view s) {
  std::size_t from = 0;
  for (std::size_t at; (at = s.find('|', from)) != std::string_view::npos; from = at + 1) {
    out.append(s.substr(from, at - from));
    out += "[br]";
  }
  out.append(s.substr(from));
}

namespace {

// Adds s to out with every "[br]" replaced by with; the blanks after each
// one are dropped too when eatBlanks is set. A replacement that holds no
// '[', 'b', 'r' or ']' can never make a new "[br]", so one pass gives the
// result of repeating the replacement from the start until none is left.
void AppendBrReplaced(std::string& out, std::string_view s, std::string_view with, bool eatBlanks) {
  std::size_t from = 0;
  for (std::size_t at; (at = FindBr(s, from)) != std::string_view::npos;) {
    out.append(s.substr(from, at - from));
    out.append(with);
    from = at + 4;
    if (eatBlanks) {
      while (from < s.size() && s[from] == ' ') ++from;
    }
  }
  out.append(s.substr(from));
}

}  // namespace

void AppendBrToPipe(std::string& out, std::string_view s) { AppendBrReplaced(out, s, "|", false); }

void AppendBrToCrlf(std::string& out, std::string_view s) {
  AppendBrReplaced(out, s, "\r\n", true);
}

std::string PipeToBr(std::string_view s) {
  std::string out;
  AppendPipeToBr(out, s);
  return out;
}

std::string BrToPipe(std::string_view s) {
  std::string out;
  AppendBrToPipe(out, s);
  return out;
}

std::string BrToCrlf(std::string_view s) {
  std::string out;
  AppendBrToCrlf(out, s);
  return out;
}

int PosOf(std::string_view s, char c) {
  std::size_t p = s.find(c);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

MdvdParts DecomposeMdvd(std::string_view line, std::string& work) {
  const std::size_t first = line.find('{');
  const std::size_t second = first == std::string_view::npos ? first : line.find('{', first + 1);
  if (first != std::string_view::npos && second == std::string_view::npos) {
    // With no second '{' the end frame is read from the start of the line,
    // where the blanked brace shows, and so may the text. Otherwise the
    // blank lies before everything read after it.
    work.assign(line);
    work[first] = ' ';
    line = work;
  }
  MdvdParts parts;
  int at = first == std::string_view::npos ? 0 : static_cast<int>(first) + 1;
  parts.startFrame = FrameTextAt(line, at);
  at = second == std::string_view::npos ? 0 : static_cast<int>(second) + 1;
  parts.endFrame = FrameTextAt(line, at);
  const std::size_t cut = at < 0 ? 0 : static_cast<std::size_t>(at);
  parts.text = cut >= line.size() ? std::string_view() : line.substr(cut);
  return parts;
}

MdvdLine DecomposeMdvd(std::string line) {
  std::string work;
  const MdvdParts parts = DecomposeMdvd(line, work);
  return {std::string(parts.startFrame), std::string(parts.endFrame), std::string(parts.text)};
}

std::optional<std::string> EndFrameFromFollowing(const RunState& state, int fromIndex) {
  for (int i = fromIndex < 0 ? 0 : fromIndex; i < state.source.count; ++i) {
    std::string_view next = state.source.lines[i];
    int brace = PosOf(next, '{');
    if (brace == 0) continue;
    return std::string(FrameTextAt(next, brace));
  }
  return std::nullopt;
}

std::optional<int> FrameToCentiseconds(std::string_view frameText, double fps) {
  const std::optional<double> frame = DecimalValue(frameText);
  if (fps == 0.0) throw Failure(kZeroSourceRate);
  if (!frame) return std::nullopt;
  return FloorInt(*frame / fps * 100.0);
}

int FrameToCentiseconds(Dialogue& talk, std::string_view frameText, double fps) {
  const std::optional<int> time = FrameToCentiseconds(frameText, fps);
  if (!time) ShowError(talk, NotANumber(frameText));
  return time.value_or(0);
}

}  // namespace tivoran
