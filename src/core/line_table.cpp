#include "core/line_table.h"

namespace tivoran {

std::size_t LineTable::Put(std::string_view text) {
  std::size_t offset = buffer_.size();
  buffer_.append(text);
  return offset;
}

void LineTable::Set(int index, std::string_view text) {
  if (index < first_) return;
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (i < spans_.size()) {
    Span& s = spans_[i];
    if (text.size() <= s.length) {
      // Shorter or equal: rewrite in place.
      buffer_.replace(s.offset, text.size(), text);
      s.length = text.size();
      return;
    }
    if (i + 1 == spans_.size() && s.offset + s.length == buffer_.size()) {
      buffer_.resize(s.offset);
    }
    s = {Put(text), text.size()};
    return;
  }
  while (spans_.size() < i) spans_.push_back({buffer_.size(), 0});
  spans_.push_back({Put(text), text.size()});
}

void LineTable::Append(int index, std::string_view text) {
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_ || i >= spans_.size()) return;
  Span& s = spans_[i];
  if (s.offset + s.length == buffer_.size()) {
    buffer_.append(text);
    s.length += text.size();
    return;
  }
  std::string joined(buffer_, s.offset, s.length);
  joined.append(text);
  s = {Put(joined), joined.size()};
}

void LineTable::Truncate(int index, std::size_t length) {
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_ || i >= spans_.size()) return;
  if (length < spans_[i].length) spans_[i].length = length;
}

void LineTable::PopBack() {
  if (spans_.empty()) return;
  const Span& s = spans_.back();
  if (s.offset + s.length == buffer_.size()) buffer_.resize(s.offset);
  spans_.pop_back();
}

void LineTable::Insert(int index, std::string_view text) {
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_) return;
  if (i >= spans_.size()) {
    Set(index, text);
    return;
  }
  Span s{Put(text), text.size()};
  spans_.insert(spans_.begin() + static_cast<std::ptrdiff_t>(i), s);
}

void LineTable::Clear() {
  buffer_.clear();
  spans_.clear();
}

void LineTable::Reserve(std::size_t bytes, std::size_t lines) {
  buffer_.reserve(bytes);
  spans_.reserve(lines);
}

}  // namespace tivoran
