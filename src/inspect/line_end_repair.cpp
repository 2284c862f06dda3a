/*
 * Detects and repairs line ends that are a lone CR or LF. CountLoneLineEnds and RepairLineEnds
 * apply the same neighbour rule, so a zero count means the copy would equal the input; Checkcrlf
 * counts first, builds the copy only when needed, and writes it beside the source under the
 * FixedCopyName name.
 */
#include "inspect/line_end_repair.h"

#include <cstring>

#include "core/lines.h"
#include "platform/files.h"

namespace tivoran {

RepairedLineEnds RepairLineEnds(std::string_view content) {
  constexpr char kCr = '\r';
  constexpr char kLf = '\n';
  RepairedLineEnds out;
  // A capacity hint only: one added byte per 32 plus slack.
  out.bytes.reserve(content.size() + content.size() / 32 + 16);
  const std::size_t n = content.size();
  // Bytes between two lone line ends are copied as one piece.
  std::size_t copied = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = content[i];
    if (c != kCr && c != kLf) continue;
    const char before = i > 0 ? content[i - 1] : '\0';
    const char after = i + 1 < n ? content[i + 1] : '\0';
    const char other = c == kCr ? kLf : kCr;
    // Checking both neighbours treats LF CR as a pair too; "a\nb" becomes "a\r\nb", while "a\r\nb"
    // and "a\n\rb" stay.
    if (before != other && after != other) {
      out.bytes.append(content.data() + copied, i - copied);
      out.bytes += kCr;
      out.bytes += kLf;
      ++out.loneCount;
      copied = i + 1;
    }
  }
  out.bytes.append(content.data() + copied, n - copied);
  return out;
}

std::size_t CountLoneLineEnds(std::string_view content) {
  std::size_t count = 0;
  const char* const begin = content.data();
  const char* const end = begin + content.size();
  // One memchr pass per byte value, so each line end is looked at once.
  for (const char c : {'\r', '\n'}) {
    const char other = c == '\r' ? '\n' : '\r';
    for (const char* p = begin; p < end; ++p) {
      p = static_cast<const char*>(std::memchr(p, c, static_cast<std::size_t>(end - p)));
      if (!p) break;
      const bool paired = (p > begin && p[-1] == other) || (p + 1 < end && p[1] == other);
      if (!paired) ++count;
    }
  }
  return count;
}

std::string FixedCopyName(std::string_view path) {
#ifdef _WIN32
  const std::size_t slash = path.find_last_of("/\\");
#else
  const std::size_t slash = path.find_last_of('/');
#endif
  const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
  const std::size_t dot = path.find_last_of('.');
  // A dot before the last separator belongs to a folder: "d.v/sub" gives "d.v/sub_fix".
  const std::size_t at = dot == std::string_view::npos || dot < nameStart ? path.size() : dot;
  std::string name(path.substr(0, at));
  name += "_fix";
  name += path.substr(at);
  return name;
}

void Checkcrlf(Context& cx) {
  const std::string path = cx.controls.Edit1.Text();
  const std::string content = ReadWholeFile(path);
  // No lone line end: no box is shown and nothing is written.
  if (CountLoneLineEnds(content) == 0) return;
  RepairedLineEnds repaired = RepairLineEnds(content);

  // Declining leaves no copy on disk.
  if (!AskYesNo(cx.ui, BoxKind::Error,
                "Tivoran encountered format errors in the source file and fixed them." +
                    std::string(CRLF) + "Do you want to save the file ?")) {
    return;
  }
  const std::string name = FixedCopyName(path);
  WriteWholeFile(name, repaired.bytes);
  ShowMessage(cx.ui, "Saved as : " + name);
  // Taking the copy as the source runs the source selection again; nothing
  // may follow this, so that what the nested run set stays.
  cx.controls.Edit1.SetText(name);
}

}  // namespace tivoran
