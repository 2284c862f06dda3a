#include "core/text_reader.h"

#include <cstring>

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
  const void* cr = std::memchr(begin, '\r', left);
  if (!cr) {
    line = std::string_view(begin, left);
    pos_ = data_.size();
    return true;
  }
  std::size_t length = static_cast<std::size_t>(static_cast<const char*>(cr) - begin);
  line = std::string_view(begin, length);
  pos_ += length + 1;
  if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
  return true;
}

}  // namespace tivoran
