#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tivoran {

void MappedFile::Open(const std::string& path, long long maxSize) {
  // Anything but a readable regular file of a size to map goes the plain
  // way, which refuses it with the reason.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  struct stat st {};
  void* map = MAP_FAILED;
  if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 &&
      st.st_size <= maxSize) {
    // Populated at once: one call maps every page instead of a fault for
    // each, and the job reads them all anyway.
    map = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                 MAP_PRIVATE | MAP_POPULATE, fd, 0);
  }
  if (fd >= 0) ::close(fd);
  if (map == MAP_FAILED) {
    // An empty file has nothing to map, and some file systems cannot map.
    std::string data = ReadWholeFile(path, maxSize);
    Release();
    buffer_ = std::move(data);
    data_ = buffer_.data();
    size_ = buffer_.size();
    return;
  }
  Release();
  data_ = static_cast<const char*>(map);
  size_ = static_cast<std::size_t>(st.st_size);
  mapped_ = true;
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
  if (this == &other) return *this;
  Release();
  mapped_ = other.mapped_;
  size_ = other.size_;
  buffer_ = std::move(other.buffer_);
  // A short buffer's bytes move with the string object.
  data_ = mapped_ ? other.data_ : buffer_.data();
  other.mapped_ = false;
  other.data_ = nullptr;
  other.size_ = 0;
  return *this;
}

void MappedFile::Release() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  mapped_ = false;
  data_ = nullptr;
  size_ = 0;
  std::string().swap(buffer_);
}

}  // namespace tivoran
