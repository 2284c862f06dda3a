#pragma once
// Reads lines of text out of a file's bytes: a line ends at CR LF, at a lone
// CR or at a lone LF, so files written on any system read alike; a Ctrl-Z
// (26) ends the text; a last line without a line end is read like any other.
#include <cstddef>
#include <string_view>

namespace tivoran {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

class TextReader {
 public:
  explicit TextReader(std::string_view data);
  // The next line, without its line end; false at the end of the text.
  // controlFree, when given, tells whether the line holds no byte below 32.
  bool Next(std::string_view& line, bool* controlFree = nullptr);
  // The text began with a UTF-8 byte-order mark, which was set aside.
  bool HadBom() const { return bom_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  bool bom_ = false;
};

}  // namespace tivoran
