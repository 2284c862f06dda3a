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

// Turns a file's bytes into other bytes as they are read, a piece at a time,
// so that the file's own bytes are never held whole: a UTF-16 source is
// decoded into UTF-8 with no block of twice its text's size that is
// touched once and thrown away.
class ReadFilter {
 public:
  virtual ~ReadFilter() = default;
  // Told the file's first bytes (all of them, or at least 64 KiB): whether
  // its bytes are to be turned at all, or kept as they are.
  virtual bool Turns(std::string_view head) = 0;
  // The most bytes that size bytes of the file turn into.
  virtual std::size_t Room(std::size_t size) const = 0;
  // Turns the front of piece into bytes at out (which has Room(piece.size())
  // bytes) and gives how many of piece it took; what it left comes again at
  // the front of the next piece. At the file's end (last) it takes it all.
  virtual std::size_t Turn(std::string_view piece, bool last, char* out, std::size_t& written) = 0;
};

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
  // The same, the bytes turned by filter as it decides from the first ones.
  // Whether it turned them, it says itself.
  void Open(const std::string& path, ReadFilter& filter, long long maxSize = kMaxTextFileSize);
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

  void Take(char* data, std::size_t size, std::size_t capacity);
};

}  // namespace tivoran
