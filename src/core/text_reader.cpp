#include "core/text_reader.h"

#include "core/word_bytes.h"

namespace tivoran {

namespace {

// The position of the first byte below 32 from i on (n when none), eight
// bytes at a time: line ends and control bytes are all below 32.
std::size_t FirstBelow32(const char* s, std::size_t i, std::size_t n) {
  for (; n - i >= 8; i += 8) {
    if (HasByteBelow(LoadWord(s + i), 32) != 0) break;
  }
  while (i < n && static_cast<unsigned char>(s[i]) >= 32) ++i;
  return i;
}

}  // namespace

TextReader::TextReader(std::string_view data) : data_(data) {
  if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bom_ = true;
    pos_ = kUtf8Bom.size();
  }
}

bool TextReader::Next(std::string_view& line, bool* controlFree) {
  if (pos_ >= data_.size()) return false;
  const char* const s = data_.data();
  const std::size_t n = data_.size();
  std::size_t end = FirstBelow32(s, pos_, n);
  bool clean = true;
  // A control byte other than a line end is part of the line, except a
  // Ctrl-Z: nothing after it is text.
  while (end < n && s[end] != '\r' && s[end] != '\n') {
    if (s[end] == '\x1a') {
      data_ = data_.substr(0, end);
      if (end == pos_) return false;
      break;
    }
    clean = false;
    end = FirstBelow32(s, end + 1, n);
  }
  if (controlFree) *controlFree = clean;
  line = std::string_view(s + pos_, end - pos_);
  pos_ = end;
  if (pos_ >= data_.size()) return true;
  if (s[pos_] == '\r' && pos_ + 1 < data_.size() && s[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  return true;
}

}  // namespace tivoran
