/*
 * Reads an AVI file through a ByteSource, either a stdio file or a view of bytes in memory, into
 * an AviVideoStream. AviParser walks the top-level chunks for hdrl, movi and idx1 and takes the
 * first strl list whose strh says "vids" as the stream. It fills the frame list from that stream's
 * OpenDML indx, which is one standard index or an index of them, or else from idx1, and then lists
 * the key frames. Each count and offset taken from the file is bounded by the file size or a fixed
 * cap before use, and the stream's accessors map a position to a frame and read its bytes on
 * demand.
 */
#include "platform/avi_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>

namespace tivoran {

namespace {

// Owns the FILE and closes it on destruction; copying is deleted so it is closed once. The size is
// the one fstat gave at open.
class FileSource : public ByteSource {
 public:
  explicit FileSource(std::FILE* f, std::uint64_t size) : f_(f), size_(size) {}
  ~FileSource() override { std::fclose(f_); }
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  std::uint64_t Size() const override { return size_; }
  bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
    // Written as count > size_ - offset so that offset + count cannot overflow: with size 100,
    // offset 90 and count 20, the read fails.
    if (offset > size_ || count > size_ - offset) return false;
    if (count == 0) return true;
    if (fseeko(f_, static_cast<off_t>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, count, f_) == count;
  }

 private:
  std::FILE* f_;
  std::uint64_t size_;
};

class MemorySource : public ByteSource {
 public:
  // Holds a view only; the bytes must outlive the source.
  explicit MemorySource(std::string_view bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  bool ReadAt(std::uint64_t offset, void* out, std::size_t count) override {
    if (offset > bytes_.size() || count > bytes_.size() - offset) return false;
    if (count > 0) std::memcpy(out, bytes_.data() + offset, count);
    return true;
  }

 private:
  std::string_view bytes_;
};

// Little-endian, as every number in a RIFF file is stored.
std::uint32_t U32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint64_t U64(const unsigned char* p) {
  return static_cast<std::uint64_t>(U32(p)) | static_cast<std::uint64_t>(U32(p + 4)) << 32;
}
bool Is(const unsigned char* p, const char (&id)[5]) { return std::memcmp(p, id, 4) == 0; }

// No real AVI file comes near these; they only bound what a hostile one can
// make the reader do.
constexpr int kMaxChunksPerList = 1 << 16;
constexpr std::uint64_t kMaxIndexEntries = 1ULL << 25;
constexpr std::uint32_t kMaxSuperIndexEntries = 1 << 16;
constexpr std::size_t kIndexBlockBytes = 1 << 16;

constexpr std::uint32_t kIdx1KeyFrame = 0x10;
// In a standard index entry, the top bit of the size field is set on frames that are not key
// frames; ReadStandardIndex masks it off the size.
constexpr std::uint32_t kOdmlNotKey = 0x80000000u;

struct Chunk {
  unsigned char id[4];
  unsigned char listType[4];  // for LIST and RIFF chunks
  std::uint64_t pos;          // of the chunk header
  std::uint64_t dataPos;      // of the data (after the list type for a list)
  std::uint64_t dataSize;     // of the data (without the list type)
  bool isList;
};

}  // namespace

class AviParser {
 public:
  // The file size is read once, and every later bound is checked against it.
  explicit AviParser(AviVideoStream& s) : s_(s), src_(*s.source_), fileSize_(src_.Size()) {}

  // The headers and, when the index is wanted, the index; false when the
  // file holds no video stream (or no index of it).
  bool Parse(bool withIndex = true) {
    unsigned char head[12];
    if (!src_.ReadAt(0, head, sizeof head)) return false;
    if (!Is(head, "RIFF") || !Is(head + 8, "AVI ")) return false;
    // The RIFF size counts the bytes after its 8-byte header; clamping means a truncated file is
    // walked only as far as it goes: a size field of 1000 in a 600-byte file gives riffEnd 600.
    std::uint64_t riffEnd = std::min<std::uint64_t>(8 + std::uint64_t{U32(head + 4)}, fileSize_);

    std::optional<Chunk> hdrl, movi, idx1;
    // Only the first chunk of each kind is kept; later duplicates are ignored.
    Walk(12, riffEnd, [&](const Chunk& c) {
      if (c.isList && Is(c.listType, "hdrl") && !hdrl) hdrl = c;
      if (c.isList && Is(c.listType, "movi") && !movi) movi = c;
      if (!c.isList && Is(c.id, "idx1") && !idx1) idx1 = c;
      return true;
    });
    if (!hdrl || !ReadHeaders(*hdrl)) return false;
    if (!withIndex) return true;

    bool indexed = false;
    // The OpenDML index is preferred. When it fails part way, the frames it added are cleared so
    // that idx1 starts from an empty list.
    if (indx_) indexed = ReadOdmlIndex(*indx_);
    if (!indexed) {
      s_.frames_.clear();
      if (idx1 && movi) indexed = ReadIdx1(*idx1, *movi);
    }
    if (!indexed) return false;

    // Because i only rises, keys_ comes out ascending, which the upper_bound in
    // FindPreviousKeyFrame depends on.
    for (std::size_t i = 0; i < s_.frames_.size(); ++i) {
      if (s_.frames_[i].key) s_.keys_.push_back(static_cast<std::uint32_t>(i));
    }
    return true;
  }

 private:
  // Calls f for each chunk that lies wholly inside [begin, end); stops at
  // the first one that does not, or when f returns false.
  void Walk(std::uint64_t begin, std::uint64_t end, const std::function<bool(const Chunk&)>& f) {
    std::uint64_t pos = begin;
    // The pos <= end test comes first so that end - pos cannot wrap, and kMaxChunksPerList ends a
    // walk over a huge run of tiny chunks.
    for (int n = 0; n < kMaxChunksPerList && pos <= end && end - pos >= 8; ++n) {
      unsigned char h[8];
      if (!src_.ReadAt(pos, h, sizeof h)) return;
      Chunk c{};
      std::memcpy(c.id, h, 4);
      std::uint64_t size = U32(h + 4);
      // A chunk that claims more than is left stops the walk rather than being clipped.
      if (size > end - pos - 8) return;
      c.pos = pos;
      c.isList = Is(h, "LIST");
      c.dataPos = pos + 8;
      c.dataSize = size;
      if (c.isList) {
        // A list needs at least its 4-byte type; the type is excluded from dataPos and dataSize.
        if (size < 4 || !src_.ReadAt(pos + 8, c.listType, 4)) return;
        c.dataPos += 4;
        c.dataSize -= 4;
      }
      if (!f(c)) return;
      // Chunk data is padded to an even length: a 5-byte chunk at pos is followed by the next at
      // pos + 14.
      pos += 8 + size + (size & 1);
    }
  }

  // streamNumber counts strl lists only, which is the number the movi chunk ids carry. Because
  // those ids hold two digits, a stream at 100 or more is refused.
  bool ReadHeaders(const Chunk& hdrl) {
    int streamNumber = 0;
    bool found = false;
    Walk(hdrl.dataPos, hdrl.dataPos + hdrl.dataSize, [&](const Chunk& c) {
      if (!c.isList || !Is(c.listType, "strl")) return true;
      if (ReadStreamList(c)) {
        found = true;
        stream_ = streamNumber;
        return false;
      }
      ++streamNumber;
      return true;
    });
    return found && stream_ < 100;
  }

  // True when the list describes a video stream; its facts are then kept.
  bool ReadStreamList(const Chunk& strl) {
    bool video = false;
    bool header = false;
    Walk(strl.dataPos, strl.dataPos + strl.dataSize, [&](const Chunk& c) {
      if (Is(c.id, "strh") && !header) {
        header = true;
        unsigned char h[36];
        if (c.dataSize < sizeof h || !src_.ReadAt(c.dataPos, h, sizeof h)) return false;
        if (!Is(h, "vids")) return false;
        video = true;
        s_.info_.scale = U32(h + 20);
        s_.info_.rate = U32(h + 24);
        s_.info_.start = U32(h + 28);
        s_.info_.length = U32(h + 32);
      } else if (Is(c.id, "strf") && video) {
        unsigned char f[12];
        if (c.dataSize >= sizeof f && src_.ReadAt(c.dataPos, f, sizeof f)) {
          s_.info_.width = static_cast<std::int32_t>(U32(f + 4));
          s_.info_.height = static_cast<std::int32_t>(U32(f + 8));
        }
      } else if (Is(c.id, "indx") && video) {
        indx_ = c;
      }
      return true;
    });
    return video;
  }

  // Two decimal digits of the stream number, as chunk names begin.
  bool OwnChunk(const unsigned char* id) const {
    // Stream 3 gives "03": "03dc" is a frame, "03pc" is not.
    if (id[0] != '0' + stream_ / 10 || id[1] != '0' + stream_ % 10) return false;
    return !(id[2] == 'p' && id[3] == 'c');  // palette changes are no frames
  }

  // Caps the frame list at kMaxIndexEntries or at one frame per 8 bytes of file plus one: an
  // 800-byte file allows at most 101.
  bool Full() const {
    return s_.frames_.size() >= kMaxIndexEntries || s_.frames_.size() >= fileSize_ / 8 + 1;
  }

  // An entry outside the file is still added, so positions stay aligned with index order; At
  // refuses it later. The test is written so that offset + size cannot overflow.
  void Add(std::uint64_t offset, std::uint32_t size, bool key) {
    bool readable = offset <= fileSize_ && size <= fileSize_ - offset;
    s_.frames_.push_back({offset, size, key, readable});
  }

  // Calls f for each entry of entrySize bytes of a table of count entries
  // at pos, reading it in blocks; stops when f returns false.
  bool ForEachEntry(std::uint64_t pos, std::uint64_t count, std::size_t entrySize,
                    const std::function<bool(const unsigned char*)>& f) {
    std::vector<unsigned char> block;
    // With 16-byte entries, each read brings in 4096 of them; an entry larger than a block is
    // still read one at a time.
    std::size_t perBlock = std::max<std::size_t>(1, kIndexBlockBytes / entrySize);
    for (std::uint64_t done = 0; done < count;) {
      std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(perBlock, count - done));
      block.resize(n * entrySize);
      // A failed read rejects the whole table, while f returning false (the list is Full) ends it
      // as a success.
      if (!src_.ReadAt(pos + done * entrySize, block.data(), block.size())) return false;
      for (std::size_t i = 0; i < n; ++i) {
        if (!f(block.data() + i * entrySize)) return true;
      }
      done += n;
    }
    return true;
  }

  bool ReadIdx1(const Chunk& idx1, const Chunk& movi) {
    // Offsets count from the list type of the movi list, or, in some files,
    // from the start of the file: the first entry of our stream tells which.
    const std::uint64_t moviBase = movi.dataPos - 4;
    std::optional<std::uint64_t> base;
    // dataSize / 16 drops any partial entry at the end.
    return ForEachEntry(idx1.dataPos, idx1.dataSize / 16, 16, [&](const unsigned char* e) {
      if (!OwnChunk(e)) return true;
      std::uint64_t offset = U32(e + 8);
      // Decided once, from the first entry of the stream: the movi base stays unless its id fails
      // to match there and does match at the bare offset.
      if (!base) {
        base = moviBase;
        unsigned char id[4];
        if (!(src_.ReadAt(moviBase + offset, id, 4) && std::memcmp(id, e, 4) == 0) &&
            src_.ReadAt(offset, id, 4) && std::memcmp(id, e, 4) == 0) {
          base = 0;
        }
      }
      // The + 8 skips the frame chunk's own header to reach its data.
      Add(*base + offset + 8, U32(e + 12), (U32(e + 4) & kIdx1KeyFrame) != 0);
      return !Full();
    });
  }

  // A standard index (of chunks): 24 bytes of header, then entries.
  bool ReadStandardIndex(std::uint64_t pos, std::uint64_t size) {
    unsigned char h[24];
    if (size < sizeof h || !src_.ReadAt(pos, h, sizeof h)) return false;
    std::uint16_t longs = U16(h);
    // Bytes 0 and 1 give the 4-byte words per entry, and byte 3 gives the index type; an entry
    // needs at least an offset and a size.
    if (h[3] != 1 || longs < 2) return false;  // not an index of chunks
    // The stated count is cut to what the chunk holds: 1024 bytes with 8-byte entries allow at
    // most 125.
    std::uint64_t count = std::min<std::uint64_t>(U32(h + 4), (size - 24) / (longs * 4u));
    std::uint64_t baseOffset = U64(h + 12);
    return ForEachEntry(pos + 24, count, longs * 4u, [&](const unsigned char* e) {
      std::uint32_t sizeField = U32(e + 4);
      std::uint64_t offset = U32(e);
      // An offset that would overflow becomes UINT64_MAX, which Add marks as unreadable.
      bool inRange = baseOffset <= UINT64_MAX - offset;
      Add(inRange ? baseOffset + offset : UINT64_MAX, sizeField & ~kOdmlNotKey,
          (sizeField & kOdmlNotKey) == 0);
      return !Full();
    });
  }

  bool ReadOdmlIndex(const Chunk& indx) {
    unsigned char h[24];
    if (indx.dataSize < sizeof h || !src_.ReadAt(indx.dataPos, h, sizeof h)) return false;
    // An indx can itself be a standard index rather than an index of them.
    if (h[3] == 1) return ReadStandardIndex(indx.dataPos, indx.dataSize);
    if (h[3] != 0 || U16(h) != 4) return false;  // not an index of indexes
    std::uint64_t count = std::min<std::uint64_t>(
        {U32(h + 4), (indx.dataSize - 24) / 16, std::uint64_t{kMaxSuperIndexEntries}});
    bool any = false;
    bool ok = ForEachEntry(indx.dataPos + 24, count, 16, [&](const unsigned char* e) {
      std::uint64_t at = U64(e);
      unsigned char ch[8];
      // The first 8 bytes of each entry give the position of an index chunk. Reading its 8-byte
      // header there proves at + 8 <= fileSize_, so the size test below cannot wrap.
      if (at > fileSize_ || !src_.ReadAt(at, ch, 8)) return false;
      std::uint64_t chunkSize = U32(ch + 4);
      if (chunkSize > fileSize_ - at - 8) return false;
      // One bad sub-index rejects the whole indx, and Parse then falls back to idx1.
      if (!ReadStandardIndex(at + 8, chunkSize)) return false;
      any = true;
      return !Full();
    });
    // A super index with no entries also fails.
    return ok && any;
  }

  AviVideoStream& s_;
  ByteSource& src_;
  std::uint64_t fileSize_;
  int stream_ = 0;
  std::optional<Chunk> indx_;
};

// The parser fills the stream in place; on failure the stream and its source are destroyed.
std::unique_ptr<AviVideoStream> AviVideoStream::Open(std::unique_ptr<ByteSource> source) {
  if (!source) return nullptr;
  std::unique_ptr<AviVideoStream> s(new AviVideoStream());
  s->source_ = std::move(source);
  AviParser parser(*s);
  if (!parser.Parse()) return nullptr;
  return s;
}

namespace {

// Only a regular file is accepted, since the size must come from fstat.
std::unique_ptr<ByteSource> OpenFile(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  struct stat st {};
  if (::fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fclose(f);
    return nullptr;
  }
  return std::make_unique<FileSource>(f, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace

std::unique_ptr<AviVideoStream> AviVideoStream::Open(const std::string& path) {
  return Open(OpenFile(path));
}

// Parse(false) stops after the headers, so no index is read.
std::optional<AviStreamInfo> AviVideoStream::ReadHeader(std::unique_ptr<ByteSource> source) {
  if (!source) return std::nullopt;
  std::unique_ptr<AviVideoStream> s(new AviVideoStream());
  s->source_ = std::move(source);
  AviParser parser(*s);
  if (!parser.Parse(false)) return std::nullopt;
  return s->info_;
}

std::optional<AviStreamInfo> AviVideoStream::ReadHeader(const std::string& path) {
  return ReadHeader(OpenFile(path));
}

std::unique_ptr<AviVideoStream> AviVideoStream::OpenMemory(std::string_view bytes) {
  return Open(std::make_unique<MemorySource>(bytes));
}

// With start 0, keys {0, 30, 60} and position 45, upper_bound finds 60 and the answer is 30. With
// 100 indexed frames, position 1000 is taken as 99 and gives 60.
std::int64_t AviVideoStream::FindPreviousKeyFrame(std::int64_t position) const {
  std::int64_t start = info_.start;
  if (position < start || keys_.empty()) return -1;
  std::int64_t index = std::min<std::int64_t>(position - start, IndexedFrames() - 1);
  // The last key frame whose index is not above index.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), static_cast<std::uint64_t>(index));
  if (it == keys_.begin()) return -1;
  return start + static_cast<std::int64_t>(*(it - 1));
}

// Positions count from the header's start. A frame outside the file or larger than kMaxFrameBytes
// is refused, which also bounds what ReadFrame allocates.
const AviVideoStream::Frame* AviVideoStream::At(std::int64_t position) const {
  std::int64_t index = position - static_cast<std::int64_t>(info_.start);
  if (position < static_cast<std::int64_t>(info_.start) || index >= IndexedFrames()) {
    return nullptr;
  }
  const Frame& frame = frames_[static_cast<std::size_t>(index)];
  if (!frame.readable || frame.size > kMaxFrameBytes) return nullptr;
  return &frame;
}

std::optional<std::string> AviVideoStream::ReadFrame(std::int64_t position) {
  const Frame* frame = At(position);
  if (!frame) return std::nullopt;
  std::string bytes(frame->size, '\0');
  if (!source_->ReadAt(frame->offset, bytes.data(), bytes.size())) return std::nullopt;
  return bytes;
}

std::optional<std::uint64_t> AviVideoStream::FrameSize(std::int64_t position) {
  const Frame* frame = At(position);
  if (!frame) return std::nullopt;
  return frame->size;
}

bool AviVideoStream::ReadFrameBytes(std::int64_t position, std::uint64_t offset, void* out,
                                    std::size_t count) {
  const Frame* frame = At(position);
  // Written so that offset + count cannot overflow; the range must lie within the frame.
  if (!frame || offset > frame->size || count > frame->size - offset) return false;
  return source_->ReadAt(frame->offset + offset, out, count);
}

std::uint64_t AviVideoStream::FileSize() const { return source_->Size(); }

}  // namespace tivoran
