#pragma once
// Reads lines of text out of a file's bytes: a line ends at CR (an LF right
// after it belongs to the line end); a lone LF is an ordinary byte; a Ctrl-Z
// (26) ends the text; a last line without a line end is read like any other.
#include <string_view>

namespace tivoran {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

class TextReader {
 public:
  explicit TextReader(std::string_view data);
  // The next line, without its line end; false at the end of the text.
  bool Next(std::string_view& line);
  // The text began with a UTF-8 byte-order mark, which was set aside.
  bool HadBom() const { return bom_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  bool bom_ = false;
};

}  // namespace tivoran
