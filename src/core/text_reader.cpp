#include "core/text_reader.h"

namespace tivoran {

TextReader::TextReader(std::string_view data) : data_(data) {
  if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bom_ = true;
    pos_ = kUtf8Bom.size();
  }
}

bool TextReader::NextFrom(std::size_t end, std::string_view& line, bool* controlFree) {
  const char* const s = data_.data();
  const std::size_t n = data_.size();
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
