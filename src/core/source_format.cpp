#include "core/source_format.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/line_tests.h"
#include "core/text_reader.h"
#include "core/word_bytes.h"
#include "platform/files.h"

namespace tivoran {

namespace {

// The lines looked at for the format: a header never runs longer.
constexpr int kSniffLines = 30;

bool StartsWithNoCase(std::string_view s, std::string_view head) {
  if (s.size() < head.size()) return false;
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) !=
        std::tolower(static_cast<unsigned char>(head[i]))) {
      return false;
    }
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the pattern over s: '9' a run of digits, any other character itself.
bool Matches(std::string_view s, std::string_view pattern) {
  std::size_t i = 0;
  for (char p : pattern) {
    if (p == '9') {
      const std::size_t from = i;
      while (i < s.size() && IsDigit(s[i])) ++i;
      if (i == from) return false;
    } else {
      if (i >= s.size() || s[i] != p) return false;
      ++i;
    }
  }
  return true;
}

// A time line "0:00:00.599,0:00:04.160": like SubViewer's, but with three
// digits after the dots.
bool IsSbvTimeLine(std::string_view line) {
  if (!Matches(line, "9:9:9.9,9:9:9.9")) return false;
  const std::size_t dot = line.find('.');
  return line.find(',') == dot + 4;
}

// Text holds few control bytes; a video or a picture is full of them.
bool LooksBinary(std::string_view text) {
  const std::size_t n = text.size() < 4096 ? text.size() : 4096;
  std::size_t control = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 32 && c != '\t' && c != '\r' && c != '\n' && c != 26 && c != 12) ++control;
  }
  return control > 16 && control * 10 > n;
}

// A TMPlayer line "00:00:01:text" or "0:00:01=text", its time possibly
// negative: a time with no fraction, then ':' or '=' where SubViewer and
// SubRip times go on with '.' or ','.
bool IsTmplayerLine(std::string_view line) {
  if (!line.empty() && line[0] == '-') line.remove_prefix(1);
  return Matches(line, "9:9:9:") || Matches(line, "9:9:9=");
}

}  // namespace

void ReadSourceText(const std::string& path, SourceText& source) {
  source.file.Open(path);
  source.path = path;
  source.encoding = DetectEncoding(source.file.bytes());
  if (source.encoding == TextEncoding::Bytes) {
    source.decoded.Release();
    return;
  }
  // Decoded once, straight into a block whose pages are touched only as
  // the text fills them.
  const std::string_view bytes = source.file.bytes();
  char* const out = source.decoded.Resize(DecodedRoom(bytes.size()));
  source.decoded.Resize(DecodeInto(bytes, source.encoding, out));
  source.file.Release();
}

namespace {

// The LFs of the text with no CR before them. One pass without branches,
// which the compiler widens to many bytes a step: a call to find each LF
// costs more than the search on lines of 20 bytes.
std::size_t LoneLineFeeds(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  if (n == 0) return 0;
  std::size_t count = s[0] == '\n';
  for (std::size_t i = 1; i < n; ++i) count += (s[i] == '\n') & (s[i - 1] != '\r');
  return count;
}

// The text is the first size bytes of data, which has room for lone more:
// each piece between two lone LFs moves up by the lone LFs before it, from
// the end backwards, and each lone LF becomes CR LF. The LFs are found
// eight bytes at a time first, so that every byte moves once, in pieces.
void WidenLoneLineFeeds(char* data, std::size_t size, std::size_t lone) {
  std::vector<std::uint32_t> at;
  at.reserve(lone);
  std::size_t i = 0;
  for (;;) {
    while (size - i >= 8 && HasByte(LoadWord(data + i), '\n') == 0) i += 8;
    if (i >= size) break;
    if (data[i] == '\n' && (i == 0 || data[i - 1] != '\r'))
      at.push_back(static_cast<std::uint32_t>(i));
    ++i;
  }
  std::size_t from = size;       // the bytes before it are not moved yet
  std::size_t to = size + lone;  // where the bytes moved so far begin
  for (std::size_t k = at.size(); k-- > 0;) {
    const std::size_t lf = at[k];
    const std::size_t piece = from - (lf + 1);
    to -= piece;
    std::memmove(data + to, data + lf + 1, piece);
    to -= 2;
    data[to] = '\r';
    data[to + 1] = '\n';
    from = lf;
  }
}

}  // namespace

void EndLinesWithCrLf(SourceText& source) {
  const std::string_view text = source.text();
  const std::size_t size = text.size();
  const std::size_t lone = LoneLineFeeds(text);
  if (lone == 0) return;
  FileBytes& block = source.encoding == TextEncoding::Bytes ? source.file : source.decoded;
  WidenLoneLineFeeds(block.Resize(size + lone), size, lone);
}

std::string UnreadFormatName(std::string_view text) {
  if (LooksBinary(text)) return "binary data";
  TextReader reader(text);
  std::string_view raw;
  for (int seen = 0; seen < kSniffLines && reader.Next(raw);) {
    const std::string_view line = Trimmed(raw);
    if (line.empty()) continue;
    if (seen++ == 0 && StartsWithNoCase(line, "WEBVTT")) return "WebVTT";
    if (StartsWithNoCase(line, "[Script Info]") || StartsWithNoCase(line, "[V4 Styles]") ||
        StartsWithNoCase(line, "[V4+ Styles]") || StartsWithNoCase(line, "Dialogue:")) {
      return "SSA/ASS";
    }
    if (StartsWithNoCase(line, "<!DOCTYPE html") || StartsWithNoCase(line, "<html")) {
      return "HTML";
    }
    if (IsSbvTimeLine(line)) return "SBV";
    if (Matches(line, "[9][9]")) return "MPL2";
    if (IsTmplayerLine(line)) return "TMPlayer";
    // The first time line of a format the program reads settles it.
    if (LineKind(line) != 'T') return {};
  }
  return {};
}

std::string UnreadFormatMessage(std::string_view name) {
  std::string what;
  if (name == "binary data") {
    what = "binary data, not text";
  } else if (name == "HTML") {
    what = "an HTML page";
  } else {
    what = (name == "WebVTT" ? "a " : "an ") + std::string(name) + " file";
  }
  return "Unknown source file !\r\nThe source is " + what +
         ".\r\nTivoran reads SubViewer 2.0, MicroDVD and SubRip files.";
}

}  // namespace tivoran
