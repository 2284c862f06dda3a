/*
 * Stores trie edges in one linear-probing hash table keyed by node and byte. Set grows the table
 * before a new edge could fill more than three slots in four, so the probe in SlotOf always ends
 * at the edge or at a free slot. Clear empties it, and Find on an empty table answers 0 without
 * probing.
 */
#include "operations/trie_edges.h"

#include <bit>

namespace tivoran {

std::size_t TrieEdges::SlotOf(std::uint32_t node, unsigned char c) const {
  // Multiplicative hashing: the top bits of the product index the table.
  const std::uint64_t key = (std::uint64_t{node} << 8) | c;
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
  while (slots_[i].child != 0 && (slots_[i].node != node || slots_[i].c != c)) i = (i + 1) & mask;
  return i;
}

std::uint32_t TrieEdges::Find(std::uint32_t node, char c) const {
  if (slots_.empty()) return 0;
  return slots_[SlotOf(node, static_cast<unsigned char>(c))].child;
}

void TrieEdges::Set(std::uint32_t node, char c, std::uint32_t child) {
  // The check runs before the slot is known, so a replacement can grow the table too: with 16
  // slots, used_ 12 gives 13*4 = 52 > 48 and the table doubles.
  if ((used_ + 1) * 4 > slots_.size() * 3) Grow();
  const auto byte = static_cast<unsigned char>(c);
  Slot& slot = slots_[SlotOf(node, byte)];
  if (slot.child == 0) ++used_;
  slot = Slot{node, child, byte};
}

void TrieEdges::Grow() {
  const std::size_t size = slots_.empty() ? 16 : slots_.size() * 2;
  std::vector<Slot> old(size, Slot{0, 0, 0});
  old.swap(slots_);
  shift_ = 64 - std::countr_zero(size);
  for (const Slot& slot : old) {
    if (slot.child != 0) slots_[SlotOf(slot.node, slot.c)] = slot;
  }
}

void TrieEdges::Clear() {
  slots_.clear();
  used_ = 0;
  shift_ = 64;
}

}  // namespace tivoran
