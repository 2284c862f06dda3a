#include "core/line_formats.h"

#include "core/line_tests.h"
#include "core/source_format.h"
#include "core/text_reader.h"
#include "core/time_codes.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace tivoran {

char Sourceis(Context& cx) {
  const std::string& path = cx.controls.Edit1.Text();
  if (!FileExists(path)) return 'T';
  // The job has read the source already; it is read again only when it was
  // not loaded under this name.
  SourceText read;
  const SourceText* source = &cx.job.Source;
  if (source->path != path) {
    ReadSourceText(path, read);
    source = &read;
  }
  TextReader reader(source->text());
  std::string_view line;
  char kind = 'T';
  int textLines = 0;
  while (reader.Next(line)) {
    kind = LineKind(line);
    if (kind != 'T') break;
    if (++textLines == 30) break;
  }
  return kind;
}

std::string ReadMFrame(JobState& job, std::string_view line) {
  ++job.BracePos;
  std::string frame;
  while (job.BracePos >= 1 && static_cast<std::size_t>(job.BracePos) <= line.size()) {
    char c = line[job.BracePos - 1];
    if (c == '}') break;
    frame += c;
    ++job.BracePos;
  }
  return frame;
}

std::string MidText(std::string_view s, int a, int b) {
  if (b < a || a < 1 || static_cast<std::size_t>(b) > s.size()) return {};
  return std::string(
      s.substr(static_cast<std::size_t>(a - 1), static_cast<std::size_t>(b - a + 1)));
}

std::string PipeToBr(std::string_view s) {
  std::string out;
  out.reserve(s.size() + 8);
  for (char c : s) {
    if (c == '|') {
      out += "[br]";
    } else {
      out += c;
    }
  }
  return out;
}

// Replacing "[br]" by a text that holds no '[', 'b', 'r' or ']' can never
// make a new "[br]", so one pass gives the result of repeating the
// replacement from the start until none is left.
std::string BrToPipe(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 4, "[br]") == 0) {
      out += '|';
      i += 4;
    } else {
      out += s[i++];
    }
  }
  return out;
}

std::string BrToCrlf(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, 4, "[br]") == 0) {
      out += "\r\n";
      i += 4;
      while (i < s.size() && s[i] == ' ') ++i;
    } else {
      out += s[i++];
    }
  }
  return out;
}

int PosOf(std::string_view s, char c) {
  std::size_t p = s.find(c);
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

MdvdLine DecomposeMdvd(JobState& job, std::string line) {
  MdvdLine parts;
  job.BracePos = PosOf(line, '{');
  if (job.BracePos > 0) line[job.BracePos - 1] = ' ';
  parts.startFrame = ReadMFrame(job, line);
  job.BracePos = PosOf(line, '{');
  parts.endFrame = ReadMFrame(job, line);
  std::size_t cut = job.BracePos < 0 ? 0 : static_cast<std::size_t>(job.BracePos);
  parts.text = cut >= line.size() ? std::string() : line.substr(cut);
  return parts;
}

std::optional<std::string> EndFrameFromFollowing(JobState& job, int fromIndex) {
  for (int i = fromIndex < 0 ? 0 : fromIndex; i < job.SourceCount; ++i) {
    std::string_view next = job.SourceLines[i];
    int brace = PosOf(next, '{');
    if (brace == 0) continue;
    job.BracePos = brace;
    return ReadMFrame(job, next);
  }
  return std::nullopt;
}

int FrameToCentiseconds(Ui& ui, std::string_view frameText, double fps) {
  const double frame = ParseDecimal(ui, frameText);
  if (fps == 0.0) throw Failure(kZeroSourceRate);
  return FloorInt(frame / fps * 100.0);
}

}  // namespace tivoran
