#include "platform/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace tivoran {

void* MapOnHugePages(std::size_t bytes) {
  // A huge page more than asked for, so that a boundary lies within it; the
  // ends outside the block are given back at once.
  const std::size_t reserved = bytes + kHugePage;
  void* raw = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  char* const first = static_cast<char*>(raw);
  char* const block = reinterpret_cast<char*>(
      (reinterpret_cast<std::uintptr_t>(first) + kHugePage - 1) & ~(std::uintptr_t{kHugePage} - 1));
  if (block > first) ::munmap(first, static_cast<std::size_t>(block - first));
  if (char* const end = block + bytes; end < first + reserved) {
    ::munmap(end, static_cast<std::size_t>(first + reserved - end));
  }
  // The mapping keeps the advice as it grows.
  ::madvise(block, bytes, MADV_HUGEPAGE);
  return block;
}

}  // namespace tivoran
