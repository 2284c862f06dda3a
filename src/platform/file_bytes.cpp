#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/failure.h"

namespace tivoran {

namespace {

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

void FileBytes::Open(const std::string& path, long long maxSize) {
  // Anything but a readable regular file within the limit goes the plain
  // way, which refuses it with the reason.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
    std::string data = ReadWholeFile(path, maxSize);
    auto copy = std::make_unique_for_overwrite<char[]>(data.size());
    std::memcpy(copy.get(), data.data(), data.size());
    data_ = std::move(copy);
    size_ = data.size();
    return;
  }
  // One byte more than the size told, so that a file still growing is
  // noticed; its bytes are read on up to the limit. A file cut short while
  // it is read simply gives fewer bytes.
  std::size_t capacity = static_cast<std::size_t>(st.st_size) + 1;
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t size = 0;
  for (;;) {
    if (size == capacity) {
      if (static_cast<long long>(capacity) > maxSize) {
        throw Failure("\"" + path + "\" is too large to be a subtitle file");
      }
      const std::size_t larger = capacity * 2;
      auto grown = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(grown.get(), data.get(), size);
      data = std::move(grown);
      capacity = larger;
    }
    const ssize_t n = ::read(file.fd, data.get() + size, capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(IoErrorText("read", path));
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (static_cast<long long>(size) > maxSize) {
    throw Failure("\"" + path + "\" is too large to be a subtitle file");
  }
  data_ = std::move(data);
  size_ = size;
}

void FileBytes::Release() {
  data_.reset();
  size_ = 0;
}

}  // namespace tivoran
