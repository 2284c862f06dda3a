#include "core/text_reader.h"

namespace tivoran {

TextReader::TextReader(std::string_view data) : data_(data) {
  if (data_.substr(0, kUtf8Bom.size()) == kUtf8Bom) {
    bom_ = true;
    pos_ = kUtf8Bom.size();
  }
  // Nothing after a Ctrl-Z is text.
  std::size_t eof = data_.find('\x1a', pos_);
  if (eof != std::string_view::npos) data_ = data_.substr(0, eof);
}

bool TextReader::Next(std::string_view& line) {
  if (pos_ >= data_.size()) return false;
  const char* begin = data_.data() + pos_;
  std::size_t left = data_.size() - pos_;
  // Most lines are short: a plain scan for the first CR or LF beats two
  // memchr calls over the rest of the text.
  std::size_t length = 0;
  while (length < left && begin[length] != '\r' && begin[length] != '\n') ++length;
  line = std::string_view(begin, length);
  pos_ += length;
  if (pos_ >= data_.size()) return true;
  if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  return true;
}

}  // namespace tivoran
