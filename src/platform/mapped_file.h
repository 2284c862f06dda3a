#pragma once
// A source file's bytes, read once: mapped into memory where the system
// allows it (the pages are the system's file cache, so nothing is copied and
// no fresh memory is touched), read into one buffer otherwise.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files.h"

namespace tivoran {

class MappedFile {
 public:
  MappedFile() = default;
  ~MappedFile() { Release(); }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }
  MappedFile& operator=(MappedFile&& other) noexcept;

  // Maps the file (a regular file of at most maxSize bytes). Throws Failure
  // naming the file as ReadWholeFile does; on failure the bytes held before
  // are kept.
  void Open(const std::string& path, long long maxSize = kMaxTextFileSize);
  // Gives the bytes back; bytes() is empty afterwards.
  void Release();
  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
  bool mapped_ = false;
  std::string buffer_;  // the bytes when the file could not be mapped
};

}  // namespace tivoran
