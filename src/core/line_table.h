#pragma once
// A table of text lines stored back to back in one buffer, so that a table
// of 400,000 lines costs one allocation and an index rather than 400,000
// strings. Entries are numbered from a first index (0 for the source and the
// side table, 1 for the output table); an index outside the stored entries
// reads as the empty text.
//
// An entry may also refer to bytes held elsewhere, a base (the source file
// as read), so that loading a source copies none of its lines.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tivoran {

class LineTable {
 public:
  explicit LineTable(int firstIndex = 0) : first_(firstIndex) {}
  LineTable(const LineTable& other);
  LineTable& operator=(const LineTable& other);
  ~LineTable();

  std::string_view operator[](int index) const {
    std::size_t i = static_cast<std::size_t>(index - first_);
    if (index < first_ || i >= spanCount_) return {};
    return View(spans_[i]);
  }
  // Number of entries stored (not the job's counter, which may be smaller).
  int Stored() const { return static_cast<int>(spanCount_); }
  // A letter that classifies the entry at index, as classify gives it: worked
  // out the first time it is asked for and kept until the entry changes, so
  // that routines looking at one line again and again classify it once.
  char Kind(int index, char (*classify)(std::string_view)) const {
    const std::size_t i = static_cast<std::size_t>(index - first_);
    if (index >= first_ && i < spanCount_ && i < kindCount_ && kinds_[i] != '\0') return kinds_[i];
    return Classify(index, classify);
  }
  // The kind kept for the entry at index, '\0' when none is (yet).
  char KeptKind(int index) const {
    const std::size_t i = static_cast<std::size_t>(index - first_);
    return index >= first_ && i < spanCount_ && i < kindCount_ ? kinds_[i] : '\0';
  }
  // Keeps kind as the entry's kind, for a caller that has worked it out
  // already (as the loader has, with the line at hand); the entry must be
  // stored.
  void SetKind(int index, char kind) {
    const std::size_t i = static_cast<std::size_t>(index - first_);
    if (index < first_ || i >= spanCount_) return;
    if (i >= kindCount_) RoomForKinds();
    kinds_[i] = kind;
  }
  // Bytes held in the table's own buffer.
  std::size_t Bytes() const { return byteCount_; }

  // Stores text at index: appends when index is the next free one, replaces
  // an entry otherwise; entries skipped over read as empty.
  void Set(int index, std::string_view text) {
    const std::size_t i = static_cast<std::size_t>(index - first_);
    if (index >= first_ && i == spanCount_ && spanCount_ < spanCapacity_ &&
        text.size() <= byteCapacity_ - byteCount_ && byteCount_ + text.size() < kInBase) {
      // The usual call, an entry added at the end of a table with room for
      // it: nothing grows, so a text taken from this table stays where it
      // is. Inline: every output line is stored so.
      Forget(i);
      if (!text.empty()) std::memcpy(bytes_ + byteCount_, text.data(), text.size());
      spans_[spanCount_++] = {static_cast<std::uint32_t>(byteCount_),
                              static_cast<std::uint32_t>(text.size())};
      byteCount_ += text.size();
      return;
    }
    SetSlowly(index, text);
  }
  // Appends an entry after the last stored one.
  void PushBack(std::string_view text) { AddSpan({Put(text), Length(text.size())}); }
  // Appends the bytes to the entry at index (which must be stored).
  void Append(int index, std::string_view text);
  // Shortens the entry at index to its first length bytes.
  void Truncate(int index, std::size_t length);
  // Removes the last stored entry; its bytes are reused when it was the last
  // one written.
  void PopBack();
  // The entries first to last as one text when they lie back to back in the
  // table's own bytes (as entries appended one after the other do); empty
  // otherwise.
  std::string_view Joined(int first, int last) const;
  // Removes the first count entries; the others move down by count. Meant
  // for tables from which all but a few entries at the end are removed.
  void DropFront(int count);
  // Inserts an entry before index, moving the later ones up by one.
  void Insert(int index, std::string_view text);
  // Entries added by PushBase refer to bytes from base on; the caller keeps
  // those bytes unchanged while such entries are stored.
  void SetBase(const char* base) { base_ = base; }
  // Appends an entry that is the length bytes at offset from the base. (The
  // loader calls it for every line: the usual case is kept inline.)
  void PushBase(std::size_t offset, std::size_t length) {
    if (offset <= kMaxOffset && length < kInBase && spanCount_ < spanCapacity_) {
      Forget(spanCount_);
      spans_[spanCount_++] = {static_cast<std::uint32_t>(offset),
                              static_cast<std::uint32_t>(length) | kInBase};
      return;
    }
    PushBaseSlowly(offset, length);
  }
  // Forgets every entry and the base; the memory is kept for the next job.
  void Clear() {
    byteCount_ = spanCount_ = 0;
    base_ = nullptr;
    kindCount_ = 0;
  }
  void Reserve(std::size_t bytes, std::size_t lines);

 private:
  // Offsets and lengths of 32 bits halve the index of a table of short
  // lines; a table never nears 4 GiB (sources are limited to 256 MiB).
  // The top bit of the length marks an entry in the base.
  struct Span {
    std::uint32_t offset;
    std::uint32_t length;
  };
  static constexpr std::uint32_t kInBase = 0x80000000u;
  static constexpr std::size_t kMaxOffset = 0xFFFFFFFFu;
  static bool InBase(Span s) { return (s.length & kInBase) != 0; }
  static std::uint32_t LengthOf(Span s) { return s.length & ~kInBase; }
  std::string_view View(Span s) const {
    return std::string_view((InBase(s) ? base_ : bytes_) + s.offset, LengthOf(s));
  }
  // Whether s is the last bytes written to this table's own buffer.
  bool EndsOwnBytes(Span s) const { return !InBase(s) && s.offset + s.length == byteCount_; }
  static std::uint32_t Length(std::size_t n);
  // Copies text (which may lie in this table) to the end of the bytes and
  // returns its offset.
  std::uint32_t Put(std::string_view text);
  void AddSpan(Span s);
  void PushBaseSlowly(std::size_t offset, std::size_t length);
  // Set, where the entry replaces one or the table must grow.
  void SetSlowly(int index, std::string_view text);
  // Kind, for an entry whose kind is not known yet.
  char Classify(int index, char (*classify)(std::string_view)) const;
  // The kind kept for entry i no longer holds.
  void Forget(std::size_t i) {
    if (i < kindCount_) kinds_[i] = '\0';
  }
  // Makes room for kinds up to at least the entries stored, the new ones
  // unknown.
  void RoomForKinds() const;
  void RoomForBytes(std::size_t more);
  void RoomForSpans(std::size_t more);

  int first_;
  const char* base_ = nullptr;
  // Both grow without copying once large: the system moves page mappings
  // (see line_table.cpp) instead of copying the bytes into fresh memory.
  char* bytes_ = nullptr;
  std::size_t byteCount_ = 0;
  std::size_t byteCapacity_ = 0;
  Span* spans_ = nullptr;
  std::size_t spanCount_ = 0;
  std::size_t spanCapacity_ = 0;
  // The kinds worked out so far, by entry; '\0' for none. The first
  // kindCount_ are set (they may run past the entries stored: an entry
  // forgets its kind as it is added); filled only once asked for, and grown
  // as the index is (a string would copy itself into fresh memory as it
  // doubles).
  mutable char* kinds_ = nullptr;
  mutable std::size_t kindCount_ = 0;
  mutable std::size_t kindCapacity_ = 0;
};

}  // namespace tivoran
