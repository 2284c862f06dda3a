#pragma once
// A source file's bytes, read once into memory of our own. The file is not
// mapped: a file shortened while mapped (an editor saving in place while a
// job runs) would end the program with SIGBUS at the first page gone, and
// would show zero bytes in place of the text of a page cut short. Reading
// 10 MiB costs a few milliseconds.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tivoran {

class FileBytes {
 public:
  // Reads the file (a regular file of at most maxSize bytes). Throws Failure
  // naming the file as ReadWholeFile does; on failure the bytes held before
  // are kept.
  void Open(const std::string& path, long long maxSize = kMaxTextFileSize);
  // Gives the bytes back; bytes() is empty afterwards.
  void Release();
  std::string_view bytes() const { return {data_.get(), size_}; }

 private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
};

}  // namespace tivoran
