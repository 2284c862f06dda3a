#pragma once
// Builds small AVI files byte by byte, for the cases that a real encoder
// does not make: OpenDML indexes, chosen key-frame flags, hostile sizes.
#include <cstdint>
#include <string>
#include <vector>

namespace tivoran::testing {

struct AviFrame {
  std::string bytes;
  bool key = true;
};

struct AviLayout {
  std::uint32_t scale = 1;
  std::uint32_t rate = 25;
  std::uint32_t start = 0;
  // The header's length in frames; by default the number of frames.
  std::int64_t length = -1;
  std::int32_t width = 64;
  std::int32_t height = 48;
  std::vector<AviFrame> frames;
  enum class Index { Idx1, Idx1Absolute, OpenDml, None } index = Index::Idx1;
  // With the OpenDML index: how many entries of the index of indexes name
  // the one chunk index, and whether an idx1 is written too.
  int superIndexEntries = 1;
  bool alsoIdx1 = false;
  // An audio stream (with one chunk per frame) before the video stream.
  bool audioFirst = false;
};

std::string BuildAvi(const AviLayout& layout);

// Little-endian 32-bit value written over bytes at offset.
void PutU32(std::string& bytes, std::size_t offset, std::uint32_t value);
// Offset of the first occurrence of a four-character code.
std::size_t FindFourcc(const std::string& bytes, const char* fourcc);

}  // namespace tivoran::testing
