#pragma once
// Tests on eight bytes at once, for the scans that look at every byte of a
// source: each is nonzero exactly when one of the eight bytes passes.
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

}  // namespace tivoran
