#pragma once
// Fresh memory for large blocks, mapped on huge-page boundaries with huge
// pages asked for where the system offers them: every fresh page costs a
// fault when it is first written, and one huge page spares 511 of them, but
// only a huge page's worth of a mapping that starts on its boundary can be
// one.
#include <cstddef>

namespace tivoran {

inline constexpr std::size_t kHugePage = 2 << 20;

// bytes rounded up to whole huge pages.
constexpr std::size_t WholeHugePages(std::size_t bytes) {
  return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

// bytes (whole huge pages) of fresh pages on a huge-page boundary, to be
// given back with munmap (or grown with mremap); null when the system has
// none to give.
void* MapOnHugePages(std::size_t bytes);

}  // namespace tivoran
