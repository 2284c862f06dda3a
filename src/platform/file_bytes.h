#pragma once
// A source file's bytes, read once into memory of our own. The file is not
// mapped: a file shortened while mapped (an editor saving in place while a
// job runs) would end the program with SIGBUS at the first page gone, and
// would show zero bytes in place of the text of a page cut short.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace tivoran {

class FileBytes {
 public:
  FileBytes() = default;
  ~FileBytes() { Release(); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  FileBytes(FileBytes&& other) noexcept { *this = static_cast<FileBytes&&>(other); }
  FileBytes& operator=(FileBytes&& other) noexcept;

  // Reads the file (a regular file of at most maxSize bytes). Throws Failure
  // naming the file as ReadWholeFile does; on failure the bytes held before
  // are kept.
  void Open(const std::string& path, long long maxSize = kMaxTextFileSize);
  // Gives the bytes back; bytes() is empty afterwards.
  void Release();
  std::string_view bytes() const { return {data_, size_}; }
  // Makes the bytes size long, the first ones kept, and gives them to be
  // written in place (text decoded into the block, a source whose lines get
  // their line ends made alike). Grows the block without copying where the
  // system can; pages past what is written are never touched.
  char* Resize(std::size_t size);

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;  // of the block data_ points to
};

}  // namespace tivoran
