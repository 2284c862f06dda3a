#pragma once
// Tests on eight bytes at once, for the scans that look at every byte of a
// source: each is nonzero exactly when one of the eight bytes passes.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tivoran {

inline constexpr std::uint64_t kByteOnes = 0x0101010101010101ULL;
inline constexpr std::uint64_t kByteHighs = 0x8080808080808080ULL;

// The eight bytes from p on, in one word.
inline std::uint64_t LoadWord(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// One of the bytes of w is below n (n at most 128).
inline std::uint64_t HasByteBelow(std::uint64_t w, unsigned n) {
  return (w - kByteOnes * n) & ~w & kByteHighs;
}

// One of the bytes of w is c.
inline std::uint64_t HasByte(std::uint64_t w, char c) {
  return HasByteBelow(w ^ (kByteOnes * static_cast<unsigned char>(c)), 1);
}

// The starts of sixteen-byte windows over a text of n bytes (n at least
// 16 + ahead), each window with ahead bytes after it read too: every place
// from 0 to n - ahead - 1 lies in one, the last window moved back to end at
// the last place, over places already passed. look(start) is asked of each
// in order and stops the walk by giving true; gives whether one did.
template <class Look>
bool AnySixteenByteWindow(std::size_t n, std::size_t ahead, Look look) {
  for (std::size_t i = 0;; i += 16) {
    const std::size_t at = n - i >= 16 + ahead ? i : n - 16 - ahead;
    if (look(at)) return true;
    if (at != i || n - i == 16 + ahead) return false;
  }
}

}  // namespace tivoran
