#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// How much of the file a filter is given at first, and then at a time.
constexpr std::size_t kPiece = 256 * 1024;

// Reads into data from from until to is reached or the file ends (ended);
// gives where the bytes read end.
std::size_t ReadUpTo(int fd, char* data, std::size_t from, std::size_t to, bool& ended,
                     const std::string& path) {
  while (from < to) {
    const ssize_t n = ::read(fd, data + from, to - from);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(IoErrorText("read", path));
    if (n == 0) {
      ended = true;
      break;
    }
    from += static_cast<std::size_t>(n);
  }
  return from;
}

// Reads on into block from size to the file's end; gives the size. A file
// that grows while it is read is read on, up to the limit.
std::size_t ReadRest(int fd, Block& block, std::size_t size, long long maxSize,
                     const std::string& path) {
  for (bool ended = false; !ended;) {
    if (size == block.capacity) {
      if (static_cast<long long>(size) > maxSize) throw Failure(TooLarge(path));
      block.Grow(size);
    }
    size = ReadUpTo(fd, block.data, size, block.capacity, ended, path);
  }
  if (static_cast<long long>(size) > maxSize) throw Failure(TooLarge(path));
  return size;
}

// Keeps a file's bytes as they are.
struct KeepAsRead : ReadFilter {
  bool Turns(std::string_view) override { return false; }
  std::size_t Room(std::size_t size) const override { return size; }
  std::size_t Turn(std::string_view, bool, char*, std::size_t& written) override {
    written = 0;
    return 0;
  }
};

}  // namespace

void FileBytes::Open(const std::string& path, long long maxSize) {
  KeepAsRead keep;
  Open(path, keep, maxSize);
}

void FileBytes::Open(const std::string& path, ReadFilter& filter, long long maxSize) {
  Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat st {};
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > maxSize) {
    // Anything but a readable regular file within the limit goes the plain
    // way, which refuses it with the reason.
    const std::string data = ReadWholeFile(path, maxSize);
    Block block{nullptr, data.size() + 1};
    std::size_t size = data.size();
    if (filter.Turns(data)) {
      block.capacity = filter.Room(data.size()) + 1;
      block.data = Allocate(block.capacity);
      filter.Turn(data, true, block.data, size);
    } else {
      block.data = Allocate(block.capacity);
      std::memcpy(block.data, data.data(), data.size());
    }
    Take(block.data, size, block.capacity);
    block.data = nullptr;
    return;
  }
  // One byte more than the size told, so that a file still growing is
  // noticed. A file cut short while it is read simply gives fewer bytes.
  Block block{nullptr, static_cast<std::size_t>(st.st_size) + 1};
  block.data = Allocate(block.capacity);
  bool ended = false;
  std::size_t size =
      ReadUpTo(file.fd, block.data, 0, std::min(kPiece, block.capacity), ended, path);
  if (!filter.Turns(std::string_view(block.data, size))) {
    if (!ended) size = ReadRest(file.fd, block, size, maxSize, path);
    Take(block.data, size, block.capacity);
    block.data = nullptr;
    return;
  }
  // Turned a piece at a time; the block's first bytes hold the piece, and
  // its pages past them are never touched.
  Block out{nullptr, filter.Room(block.capacity)};
  out.data = Allocate(out.capacity);
  std::size_t written = 0;
  std::size_t piece = std::min(kPiece, block.capacity);
  std::size_t total = size;
  for (;;) {
    while (out.capacity < written + filter.Room(size)) out.Grow(written);
    std::size_t turned = 0;
    const std::size_t taken =
        filter.Turn(std::string_view(block.data, size), ended, out.data + written, turned);
    written += turned;
    if (ended) break;
    std::memmove(block.data, block.data + taken, size - taken);
    size -= taken;
    // A filter that could take nothing is given a longer piece.
    if (size == piece) piece *= 2;
    while (block.capacity < piece) block.Grow(size);
    const std::size_t before = size;
    size = ReadUpTo(file.fd, block.data, size, piece, ended, path);
    total += size - before;
    if (static_cast<long long>(total) > maxSize) throw Failure(TooLarge(path));
  }
  Take(out.data, written, out.capacity);
  out.data = nullptr;
}

void FileBytes::Take(char* data, std::size_t size, std::size_t capacity) {
  Release();
  data_ = data;
  size_ = size;
  capacity_ = capacity;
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
