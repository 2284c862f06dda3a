#pragma once
// The edges of a trie, from a node and a byte to a child node, kept in one
// open-addressing table: no allocation per edge, 12 bytes a slot and at
// most three slots in four in use.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tivoran {

class TrieEdges {
 public:
  // The child of node by byte c, or 0 when it has none (node 0 is the root,
  // which is nobody's child).
  std::uint32_t Find(std::uint32_t node, char c) const;
  // Makes child (not 0) the child of node by byte c, in place of any other.
  void Set(std::uint32_t node, char c, std::uint32_t child);
  void Clear();

 private:
  struct Slot {
    std::uint32_t node;
    std::uint32_t child;  // 0: a free slot
    unsigned char c;
  };
  // The slot of the edge, or the free slot where it would go.
  std::size_t SlotOf(std::uint32_t node, unsigned char c) const;
  void Grow();

  std::vector<Slot> slots_;  // a power of two of them, or none
  std::size_t used_ = 0;
  int shift_ = 64;  // 64 minus the bits of a slot index
};

}  // namespace tivoran
