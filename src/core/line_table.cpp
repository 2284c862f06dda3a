#include "core/line_table.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <string>

#ifdef __linux__
#include <sys/mman.h>

#include "platform/huge_pages.h"
#endif

namespace tivoran {

namespace {

#ifdef __linux__
// Blocks from this size on are mapped pages of their own and grow with
// mremap, which moves page mappings instead of copying the bytes; the heap's
// realloc copies a block that cannot grow where it lies. A streamed target's
// table (a little over 256 KiB, reused) and the kinds of a source of a few
// MB are mapped too: filled, each would cost a fault for every 4 KiB page.
constexpr std::size_t kMapFrom = 256 << 10;

void* Resize(void* block, std::size_t oldBytes, std::size_t& newBytes) {
  if (newBytes < kMapFrom) return std::realloc(block, newBytes);
  newBytes = WholeHugePages(newBytes);
  if (oldBytes >= kMapFrom) {
    void* grown = ::mremap(block, oldBytes, newBytes, MREMAP_MAYMOVE);
    return grown == MAP_FAILED ? nullptr : grown;
  }
  void* grown = MapOnHugePages(newBytes);
  if (grown != nullptr && oldBytes > 0) {
    std::memcpy(grown, block, oldBytes);
    std::free(block);
  }
  return grown;
}

void Release(void* block, std::size_t bytes) {
  if (bytes >= kMapFrom) {
    ::munmap(block, bytes);
  } else {
    std::free(block);
  }
}
#else
void* Resize(void* block, std::size_t, std::size_t& newBytes) {
  return std::realloc(block, newBytes);
}
void Release(void* block, std::size_t) { std::free(block); }
#endif

// Grows a block to hold at least needed elements, by half again its size at
// least so that appending stays cheap.
template <class T>
void Grow(T*& block, std::size_t& capacity, std::size_t needed) {
  if (needed <= capacity) return;
  std::size_t next = capacity + capacity / 2;
  if (next < needed) next = needed;
  if (next < 4096 / sizeof(T)) next = 4096 / sizeof(T);
  std::size_t bytes = next * sizeof(T);
  void* grown = Resize(block, capacity * sizeof(T), bytes);
  if (!grown) throw std::bad_alloc();
  block = static_cast<T*>(grown);
  capacity = bytes / sizeof(T);
}

}  // namespace

LineTable::LineTable(const LineTable& other) : first_(other.first_) { *this = other; }

LineTable& LineTable::operator=(const LineTable& other) {
  if (this == &other) return *this;
  first_ = other.first_;
  Clear();
  base_ = other.base_;
  if (other.kindCount_ > 0) {
    Grow(kinds_, kindCapacity_, other.kindCount_);
    std::memcpy(kinds_, other.kinds_, other.kindCount_);
    kindCount_ = other.kindCount_;
  }
  RoomForBytes(other.byteCount_);
  RoomForSpans(other.spanCount_);
  if (other.byteCount_ > 0) std::memcpy(bytes_, other.bytes_, other.byteCount_);
  if (other.spanCount_ > 0) std::memcpy(spans_, other.spans_, other.spanCount_ * sizeof(Span));
  byteCount_ = other.byteCount_;
  spanCount_ = other.spanCount_;
  return *this;
}

LineTable::~LineTable() {
  Release(bytes_, byteCapacity_);
  Release(spans_, spanCapacity_ * sizeof(Span));
  Release(kinds_, kindCapacity_);
}

std::uint32_t LineTable::Length(std::size_t n) {
  if (n >= kInBase) throw std::bad_alloc();
  return static_cast<std::uint32_t>(n);
}

void LineTable::RoomForBytes(std::size_t more) {
  if (byteCount_ + more > std::numeric_limits<std::uint32_t>::max()) throw std::bad_alloc();
  Grow(bytes_, byteCapacity_, byteCount_ + more);
}

void LineTable::RoomForSpans(std::size_t more) { Grow(spans_, spanCapacity_, spanCount_ + more); }

void LineTable::AddSpan(Span s) {
  RoomForSpans(1);
  Forget(spanCount_);
  spans_[spanCount_++] = s;
}

void LineTable::RoomForKinds() const {
  // As large as the index at once (the loader reserves that for the whole
  // source, so the kinds are never copied), and cleared a step ahead of the
  // entries: a loader setting kinds line by line makes a call only now and
  // then, and the pages of a table of a few long lines stay untouched.
  Grow(kinds_, kindCapacity_, spanCapacity_);
  const std::size_t cleared = std::min(spanCapacity_, spanCount_ + (std::size_t{64} << 10));
  std::memset(kinds_ + kindCount_, 0, cleared - kindCount_);
  kindCount_ = cleared;
}

char LineTable::Classify(int index, char (*classify)(std::string_view)) const {
  const std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_ || i >= spanCount_) return classify({});
  if (kindCount_ < spanCount_) {
    // As large as the index at once: the loader reserves that for the whole
    // source, so the kinds are never copied as they grow.
    Grow(kinds_, kindCapacity_, spanCapacity_);
    std::memset(kinds_ + kindCount_, 0, spanCount_ - kindCount_);
    kindCount_ = spanCount_;
  }
  if (kinds_[i] == '\0') kinds_[i] = classify(View(spans_[i]));
  return kinds_[i];
}

std::uint32_t LineTable::Put(std::string_view text) {
  const std::uint32_t offset = static_cast<std::uint32_t>(byteCount_);
  if (text.empty()) return offset;
  // Text taken from this table moves when the block grows: copy it from its
  // offset afterwards.
  const std::less<const char*> before;
  const bool inside =
      bytes_ && !before(text.data(), bytes_) && before(text.data(), bytes_ + byteCount_);
  const std::size_t from = inside ? static_cast<std::size_t>(text.data() - bytes_) : 0;
  RoomForBytes(text.size());
  std::memcpy(bytes_ + offset, inside ? bytes_ + from : text.data(), text.size());
  byteCount_ += text.size();
  return offset;
}

void LineTable::SetSlowly(int index, std::string_view text) {
  if (index < first_) return;
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (i < spanCount_) {
    Forget(i);
    Span& s = spans_[i];
    if (!InBase(s) && text.size() <= s.length) {
      // Shorter or equal: rewrite in place (never in the base, which is
      // not ours to change).
      std::memmove(bytes_ + s.offset, text.data(), text.size());
      s.length = static_cast<std::uint32_t>(text.size());
      return;
    }
    const std::less<const char*> before;
    const bool fromTail = !InBase(s) && !before(text.data(), bytes_ + s.offset) &&
                          before(text.data(), bytes_ + byteCount_);
    if (i + 1 == spanCount_ && EndsOwnBytes(s) && !fromTail) {
      byteCount_ = s.offset;  // the last entry's bytes are reused
    }
    const std::uint32_t offset = Put(text);
    spans_[i] = {offset, Length(text.size())};
    return;
  }
  RoomForSpans(i + 1 - spanCount_);
  while (spanCount_ < i) {
    Forget(spanCount_);
    spans_[spanCount_++] = {static_cast<std::uint32_t>(byteCount_), 0};
  }
  AddSpan({Put(text), Length(text.size())});
}

void LineTable::Append(int index, std::string_view text) {
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_ || i >= spanCount_) return;
  Forget(i);
  if (EndsOwnBytes(spans_[i])) {
    Put(text);
    spans_[i].length = Length(spans_[i].length + text.size());
    return;
  }
  // The entry moves to the end of the own bytes, then the text follows it
  // there; the room is made first, so that the entry is copied from where
  // it lies after the block has grown.
  const Span old = spans_[i];
  RoomForBytes(LengthOf(old) + text.size());
  const std::uint32_t offset = Put(View(old));
  const std::size_t joined = LengthOf(old) + text.size();
  Put(text);
  spans_[i] = {offset, Length(joined)};
}

void LineTable::Truncate(int index, std::size_t length) {
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_ || i >= spanCount_) return;
  Forget(i);
  if (length < LengthOf(spans_[i])) {
    spans_[i].length = static_cast<std::uint32_t>(length) | (spans_[i].length & kInBase);
  }
}

void LineTable::PopBack() {
  if (spanCount_ == 0) return;
  const Span& s = spans_[spanCount_ - 1];
  if (EndsOwnBytes(s)) byteCount_ = s.offset;
  --spanCount_;
}

std::string_view LineTable::Joined(int first, int last) const {
  if (first < first_ || last < first || static_cast<std::size_t>(last - first_) >= spanCount_) {
    return {};
  }
  const std::size_t from = static_cast<std::size_t>(first - first_);
  const std::size_t to = static_cast<std::size_t>(last - first_);
  std::size_t end = spans_[from].offset;
  for (std::size_t i = from; i <= to; ++i) {
    if (InBase(spans_[i]) || spans_[i].offset != end) return {};
    end += spans_[i].length;
  }
  return std::string_view(bytes_ + spans_[from].offset, end - spans_[from].offset);
}

void LineTable::DropFront(int count) {
  if (count <= 0) return;
  const std::size_t n = static_cast<std::size_t>(count);
  kindCount_ = 0;
  if (n >= spanCount_) {
    byteCount_ = spanCount_ = 0;
    return;
  }
  const std::size_t keptCount = spanCount_ - n;
  // Entries stored one after the other (as a streamed target's are) move
  // down in one piece, in place: a copy would hold a long entry twice.
  std::size_t end = spans_[n].offset;
  bool inOrder = true;
  for (std::size_t i = n; i < spanCount_ && inOrder; ++i) {
    inOrder = !InBase(spans_[i]) && spans_[i].offset == end;
    end += LengthOf(spans_[i]);
  }
  if (inOrder) {
    const std::uint32_t from = spans_[n].offset;
    std::memmove(bytes_, bytes_ + from, end - from);
    for (std::size_t i = n; i < spanCount_; ++i) spans_[i].offset -= from;
    std::memmove(spans_, spans_ + n, keptCount * sizeof(Span));
    spanCount_ = keptCount;
    byteCount_ = end - from;
    return;
  }
  // Otherwise they are copied out, then stored again from the start.
  std::string kept;
  for (std::size_t i = n; i < spanCount_; ++i) kept.append(View(spans_[i]));
  std::memmove(spans_, spans_ + n, keptCount * sizeof(Span));
  spanCount_ = keptCount;
  byteCount_ = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < spanCount_; ++i) {
    const std::size_t length = LengthOf(spans_[i]);
    spans_[i] = {Put(std::string_view(kept).substr(at, length)), Length(length)};
    at += length;
  }
}

void LineTable::Insert(int index, std::string_view text) {
  std::size_t i = static_cast<std::size_t>(index - first_);
  if (index < first_) return;
  if (i >= spanCount_) {
    Set(index, text);
    return;
  }
  Span s{Put(text), Length(text.size())};
  RoomForSpans(1);
  std::memmove(spans_ + i + 1, spans_ + i, (spanCount_ - i) * sizeof(Span));
  spans_[i] = s;
  if (i < kindCount_) {
    Grow(kinds_, kindCapacity_, kindCount_ + 1);
    std::memmove(kinds_ + i + 1, kinds_ + i, kindCount_ - i);
    kinds_[i] = '\0';
    ++kindCount_;
  }
  ++spanCount_;
}

void LineTable::PushBaseSlowly(std::size_t offset, std::size_t length) {
  if (offset > kMaxOffset) throw std::bad_alloc();
  AddSpan({static_cast<std::uint32_t>(offset), Length(length) | kInBase});
}

void LineTable::Reserve(std::size_t bytes, std::size_t lines) {
  if (bytes > byteCount_) RoomForBytes(bytes - byteCount_);
  if (lines > spanCount_) RoomForSpans(lines - spanCount_);
}

}  // namespace tivoran
