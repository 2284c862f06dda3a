#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "platform/composed_text.h"
#include "platform/failure.h"
#include "platform/huge_pages.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// Blocks from this size on are pages mapped for them alone, on huge-page
// boundaries and with huge pages where the system offers them: reading into
// fresh memory costs a fault for each page, and one huge page spares 511 of
// them. On a 10 MiB source that is most of the time the read takes; so
// placed, reading costs less than mapping the file did.
constexpr std::size_t kMapFrom = 1 << 20;

// A block of at least bytes; bytes becomes its size.
char* Allocate(std::size_t& bytes) {
  if (bytes < kMapFrom) return new char[bytes];
  bytes = WholeHugePages(bytes);
  void* block = MapOnHugePages(bytes);
  if (block == nullptr) throw std::bad_alloc();
  return static_cast<char*>(block);
}

void Free(char* block, std::size_t bytes) {
  if (!block) return;
  if (bytes < kMapFrom) {
    delete[] block;
  } else {
    ::munmap(block, bytes);
  }
}

// A block that is given back unless it is handed on.
struct Block {
  char* data = nullptr;
  std::size_t capacity = 0;
  ~Block() { Free(data, capacity); }
  void Grow(std::size_t size) {
    std::size_t larger = capacity * 2;
    char* grown = Allocate(larger);
    std::memcpy(grown, data, size);
    Free(data, capacity);
    data = grown;
    capacity = larger;
  }
};

struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string TooLarge(const std::string& path) {
  return Compose(TR_NOOP("Messages", "\"%1\" is too large to be a subtitle file"), {path});
}

}  // namespace

void FileBytes::Open(const std::string& path, long long maxSize) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
    // Anything but a readable regular file within the limit goes the plain
    // way, which refuses it with the reason.
    std::string data = ReadWholeFile(path, maxSize);
    Block block{nullptr, data.size() + 1};
    block.data = Allocate(block.capacity);
    std::memcpy(block.data, data.data(), data.size());
    Release();
    data_ = block.data;
    capacity_ = block.capacity;
    size_ = data.size();
    block.data = nullptr;
    return;
  }
  // One byte more than the size told, so that a file still growing is
  // noticed; its bytes are read on up to the limit. A file cut short while
  // it is read simply gives fewer bytes.
  Block block{nullptr, static_cast<std::size_t>(st.st_size) + 1};
  block.data = Allocate(block.capacity);
  std::size_t size = 0;
  for (;;) {
    if (size == block.capacity) {
      if (static_cast<long long>(size) > maxSize) throw Failure(TooLarge(path));
      block.Grow(size);
    }
    const ssize_t n = ::read(file.fd, block.data + size, block.capacity - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(IoErrorText("read", path));
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
  }
  if (static_cast<long long>(size) > maxSize) throw Failure(TooLarge(path));
  Release();
  data_ = block.data;
  capacity_ = block.capacity;
  size_ = size;
  block.data = nullptr;
}

char* FileBytes::Resize(std::size_t size) {
  if (size <= capacity_) {
    size_ = size;
    return data_;
  }
  std::size_t larger = size;
  if (capacity_ >= kMapFrom) {
    // A mapped block grows by moving page mappings, not bytes.
    larger = WholeHugePages(larger);
    void* grown = ::mremap(data_, capacity_, larger, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
  } else {
    char* grown = Allocate(larger);
    if (size_ > 0) std::memcpy(grown, data_, size_);
    Free(data_, capacity_);
    data_ = grown;
  }
  capacity_ = larger;
  size_ = size;
  return data_;
}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
  if (this == &other) return *this;
  Release();
  data_ = other.data_;
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.data_ = nullptr;
  other.size_ = 0;
  other.capacity_ = 0;
  return *this;
}

void FileBytes::Release() {
  Free(data_, capacity_);
  data_ = nullptr;
  size_ = 0;
  capacity_ = 0;
}

}  // namespace tivoran
