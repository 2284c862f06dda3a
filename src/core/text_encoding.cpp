#include "core/text_encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstddef>

#include "platform/failure.h"

namespace tivoran {

namespace {

const char* IconvName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf16Le:
      return "UTF-16LE";
    case TextEncoding::Utf16Be:
      return "UTF-16BE";
    case TextEncoding::Utf32Le:
      return "UTF-32LE";
    case TextEncoding::Utf32Be:
      return "UTF-32BE";
    case TextEncoding::Bytes:
      break;
  }
  return "";
}

std::size_t UnitSize(TextEncoding encoding) {
  return encoding == TextEncoding::Utf32Le || encoding == TextEncoding::Utf32Be ? 4 : 2;
}

// The data converted with iconv; a sequence that cannot be converted is
// skipped (skip bytes) and replaced by the replacement bytes. The names
// with an explicit byte order make iconv neither add nor drop a byte-order
// mark: it passes through as the character U+FEFF.
std::string Convert(std::string_view data, const char* to, const char* from, std::size_t skip,
                    std::string_view replacement) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    throw Failure(std::string("The text cannot be converted from ") + from + " to " + to);
  }
  std::string out;
  out.reserve(data.size() * 2 + 16);
  char buffer[16384];
  char* in = const_cast<char*>(data.data());
  std::size_t inLeft = data.size();
  while (inLeft > 0) {
    char* put = buffer;
    std::size_t room = sizeof buffer;
    const std::size_t done = iconv(cd, &in, &inLeft, &put, &room);
    out.append(buffer, static_cast<std::size_t>(put - buffer));
    if (done != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // An invalid or cut-off sequence.
    const std::size_t n = inLeft < skip ? inLeft : skip;
    in += n;
    inLeft -= n;
    out.append(replacement);
  }
  iconv_close(cd);
  return out;
}

bool StartsWith(std::string_view data, std::string_view head) {
  return data.substr(0, head.size()) == head;
}

}  // namespace

TextEncoding DetectEncoding(std::string_view data) {
  using namespace std::string_view_literals;
  if (StartsWith(data, "\xFF\xFE\0\0"sv)) return TextEncoding::Utf32Le;
  if (StartsWith(data, "\0\0\xFE\xFF"sv)) return TextEncoding::Utf32Be;
  if (StartsWith(data, "\xFF\xFE"sv)) return TextEncoding::Utf16Le;
  if (StartsWith(data, "\xFE\xFF"sv)) return TextEncoding::Utf16Be;
  // Subtitle text is mostly ASCII: in UTF-16 most pairs hold one NUL, always
  // in the same half; 8-bit text holds none, and binary data holds them in
  // both halves.
  const std::size_t pairs = (data.size() < 4096 ? data.size() : 4096) / 2;
  if (pairs < 2) return TextEncoding::Bytes;
  std::size_t first = 0;
  std::size_t second = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    if (data[2 * i] == '\0') ++first;
    if (data[2 * i + 1] == '\0') ++second;
  }
  if (second * 2 >= pairs && first * 20 < pairs) return TextEncoding::Utf16Le;
  if (first * 2 >= pairs && second * 20 < pairs) return TextEncoding::Utf16Be;
  return TextEncoding::Bytes;
}

std::string DecodeToUtf8(std::string_view data, TextEncoding encoding) {
  if (encoding == TextEncoding::Bytes) return std::string(data);
  return Convert(data, "UTF-8", IconvName(encoding), UnitSize(encoding), "\xEF\xBF\xBD");
}

std::string EncodeFromUtf8(std::string_view text, TextEncoding encoding) {
  if (encoding == TextEncoding::Bytes) return std::string(text);
  static constexpr std::string_view kReplacement[] = {{},
                                                      std::string_view("\xFD\xFF", 2),
                                                      std::string_view("\xFF\xFD", 2),
                                                      std::string_view("\xFD\xFF\0\0", 4),
                                                      std::string_view("\0\0\xFF\xFD", 4)};
  return Convert(text, IconvName(encoding), "UTF-8", 1, kReplacement[static_cast<int>(encoding)]);
}

}  // namespace tivoran
