#pragma once
// A table of text lines stored back to back in one buffer, so that a table
// of 400,000 lines costs one allocation and an index rather than 400,000
// strings. Entries are numbered from a first index (0 for the source and the
// side table, 1 for the output table); an index outside the stored entries
// reads as the empty text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tivoran {

class LineTable {
 public:
  explicit LineTable(int firstIndex = 0) : first_(firstIndex) {}

  std::string_view operator[](int index) const {
    std::size_t i = static_cast<std::size_t>(index - first_);
    if (index < first_ || i >= spans_.size()) return {};
    return std::string_view(buffer_).substr(spans_[i].offset, spans_[i].length);
  }
  // Number of entries stored (not the job's counter, which may be smaller).
  int Stored() const { return static_cast<int>(spans_.size()); }

  // Stores text at index: appends when index is the next free one, replaces
  // an entry otherwise; entries skipped over read as empty.
  void Set(int index, std::string_view text);
  // Appends an entry after the last stored one.
  void PushBack(std::string_view text) {
    spans_.push_back({buffer_.size(), text.size()});
    buffer_.append(text);
  }
  // Appends the bytes to the entry at index (which must be stored).
  void Append(int index, std::string_view text);
  // Shortens the entry at index to its first length bytes.
  void Truncate(int index, std::size_t length);
  // Removes the last stored entry; its bytes are reused when it was the last
  // one written.
  void PopBack();
  // Inserts an entry before index, moving the later ones up by one.
  void Insert(int index, std::string_view text);
  void Clear();
  void Reserve(std::size_t bytes, std::size_t lines);

 private:
  struct Span {
    std::size_t offset;
    std::size_t length;
  };
  std::size_t Put(std::string_view text);

  int first_;
  std::string buffer_;
  std::vector<Span> spans_;
};

}  // namespace tivoran
