/*
 * Opens the first video stream of a non-AVI container through libav functions loaded at run time,
 * and serves its header facts, key-frame positions and stored packet bytes without decoding them.
 * Open checks the file, limits input to the file protocol, picks the stream and marks all others
 * discarded, then derives rate, scale, origin and length and keeps the first packet's bytes. Key
 * frames are gathered lazily on the first query, from the container's index or by one walk over
 * the packets, then sorted and deduplicated by frame. Any other frame's bytes come from seeking to
 * its key's timestamp and taking the next packet of the stream; LoadKeys and Load both move the
 * one demuxer, so each seeks before reading.
 */
#include "platform/video_libav.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/libav_libraries.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
}

namespace tivoran {

namespace {

// Without the libraries (see libav_libraries.h) only AVI files are read.
#define TIVORAN_LIBAV_FUNCTIONS(X)              \
  X(avutil, av_log_set_level)                   \
  X(avutil, av_dict_set)                        \
  X(avutil, av_dict_free)                       \
  X(avcodec, av_packet_alloc)                   \
  X(avcodec, av_packet_free)                    \
  X(avcodec, av_packet_unref)                   \
  X(avformat, avformat_open_input)              \
  X(avformat, avformat_find_stream_info)        \
  X(avformat, avformat_close_input)             \
  X(avformat, av_read_frame)                    \
  X(avformat, av_seek_frame)                    \
  X(avformat, avformat_index_get_entries_count) \
  X(avformat, avformat_index_get_entry)

TIVORAN_LIBAV_API(Libav, LoadLibav, TIVORAN_LIBAV_FUNCTIONS)

struct FormatCloser {
  void operator()(AVFormatContext* f) const { LoadLibav()->avformat_close_input(&f); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { LoadLibav()->av_packet_free(&p); }
};
using Packet = std::unique_ptr<AVPacket, PacketFree>;

// Packets of other streams read after a seek before one of ours comes; a
// file that never brings one is taken as unreadable there.
constexpr int kMaxPacketsAfterSeek = 1 << 14;
// No real index comes near this; it bounds a scan of a hostile file.
constexpr std::size_t kMaxKeys = 1 << 25;

// NaN and non-positive values give 0, values at or above UINT32_MAX saturate, and the rest round
// to nearest, so 1439.6 gives 1440.
std::uint32_t ClampU32(long double v) {
  if (!(v > 0)) return 0;
  return v >= UINT32_MAX ? UINT32_MAX : static_cast<std::uint32_t>(std::llround(v));
}

class LibavVideoStream : public VideoStream {
 public:
  static std::unique_ptr<VideoStream> Open(const std::string& path);

  const VideoStreamInfo& Info() const override { return info_; }

  std::int64_t FindPreviousKeyFrame(std::int64_t position) const override {
    LoadKeys();
    // upper_bound finds the first key after position, so the one before it is at or before: with
    // keys 0, 250 and 500, position 300 gives 250, and position -1 gives -1.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), position,
                               [](std::int64_t p, const Key& k) { return p < k.frame; });
    if (it == keys_.begin()) return -1;
    return (it - 1)->frame;
  }

  std::optional<std::uint64_t> FrameSize(std::int64_t position) override {
    // The first frame's bytes were kept by Open, so this answer needs neither the index nor a
    // seek.
    if (position == info_.start && hasFirst_) return first_.size();  // needs no index
    // A size from the index spares a seek; a size of 0 falls through to reading the packet itself.
    if (const Key* key = KeyAt(position); key && key->size > 0) {
      return static_cast<std::uint64_t>(key->size);
    }
    const std::string* bytes = Load(position);
    if (!bytes) return std::nullopt;
    return bytes->size();
  }

  bool ReadFrameBytes(std::int64_t position, std::uint64_t offset, void* out,
                      std::size_t count) override {
    const std::string* bytes = Load(position);
    // Written so that no sum can overflow: offset is checked against the size first, then count
    // against what is left after it.
    if (!bytes || offset > bytes->size() || count > bytes->size() - offset) return false;
    if (count > 0) std::memcpy(out, bytes->data() + offset, count);
    return true;
  }

  std::uint64_t FileSize() const override { return fileSize_; }

 private:
  struct Key {
    std::int64_t frame;
    std::int64_t timestamp;  // in the stream's time base
    std::int64_t size;       // 0 when the index does not tell
  };

  // Converts a timestamp into a frame number counted from origin_: seconds = (timestamp - origin)
  // * num / den, then frame = round(seconds * rate / scale); with time base 1/1000 and rate
  // 24000/1001, timestamp 1001 gives 1.001 s and frame 24.
  std::int64_t FrameOf(std::int64_t timestamp) const {
    // In long double: a hostile file's timestamps may be anything.
    long double seconds =
        (static_cast<long double>(timestamp) - origin_) * st_->time_base.num / st_->time_base.den;
    // A stream without a frame rate, or a time base that makes the result infinite or NaN, maps
    // every timestamp to frame 0.
    if (info_.scale == 0 || !std::isfinite(seconds)) return 0;
    long double frame = std::round(seconds * info_.rate / info_.scale);
    return static_cast<std::int64_t>(std::clamp<long double>(frame, -(1LL << 53), 1LL << 53));
  }

  static std::int64_t TimestampOf(const AVPacket& p) {
    // Both may be AV_NOPTS_VALUE, which callers check for.
    return p.pts != AV_NOPTS_VALUE ? p.pts : p.dts;
  }

  // The next packet of our stream, or nothing.
  Packet ReadOwnPacket() {
    Packet p(av_->av_packet_alloc());
    if (!p) return nullptr;
    for (int n = 0; n < kMaxPacketsAfterSeek; ++n) {
      // A read error or the end of the file ends the search.
      if (av_->av_read_frame(fmt_.get(), p.get()) < 0) return nullptr;
      if (p->stream_index == st_->index) return p;
      // The packet is reused for the next read, so its data is released first.
      av_->av_packet_unref(p.get());
    }
    return nullptr;
  }

  // Key frames from the container's index; a container without one (MPEG-TS)
  // is walked once, packet by packet, without decoding.
  void LoadKeys() const {
    if (keysLoaded_) return;
    // Set before the work, so that a failing or empty scan still runs only once.
    keysLoaded_ = true;
    // Reading packets moves the demuxer, which the const query methods must be able to do.
    auto* self = const_cast<LibavVideoStream*>(this);
    self->cachedFrame_ = INT64_MIN;
    // A seek makes the demuxer read the whole index (an MKV reads its cues
    // on the first seek only).
    bool seekable = av_->av_seek_frame(fmt_.get(), st_->index, origin_, AVSEEK_FLAG_BACKWARD) >= 0;
    int n = av_->avformat_index_get_entries_count(st_);
    for (int i = 0; i < n && keys_.size() < kMaxKeys; ++i) {
      const AVIndexEntry* e = av_->avformat_index_get_entry(st_, i);
      // Only entries marked as key frames count, and those marked as discarded are skipped.
      if (!e || !(e->flags & AVINDEX_KEYFRAME) || (e->flags & AVINDEX_DISCARD_FRAME)) continue;
      keys_.push_back({FrameOf(e->timestamp), e->timestamp, e->size});
    }
    if (keys_.empty() && seekable) {
      // Ends when ReadOwnPacket gives nothing: the end of the file, an error, or too many packets
      // of other streams in a row.
      while (Packet p = self->ReadOwnPacket()) {
        if ((p->flags & AV_PKT_FLAG_KEY) && TimestampOf(*p) != AV_NOPTS_VALUE) {
          keys_.push_back({FrameOf(TimestampOf(*p)), TimestampOf(*p), p->size});
        }
        if (keys_.size() >= kMaxKeys) break;
      }
    }
    // A stable sort followed by unique keeps, of several entries that round to one frame, the
    // first in index order.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    keys_.erase(std::unique(keys_.begin(), keys_.end(),
                            [](const Key& a, const Key& b) { return a.frame == b.frame; }),
                keys_.end());
  }

  const Key* KeyAt(std::int64_t position) const {
    LoadKeys();
    auto it = std::lower_bound(keys_.begin(), keys_.end(), position,
                               [](const Key& k, std::int64_t p) { return k.frame < p; });
    // Only an exact key frame matches; a position between keys gives null.
    return it != keys_.end() && it->frame == position ? &*it : nullptr;
  }

  // The stored bytes of the first frame or of a key frame.
  const std::string* Load(std::int64_t position) {
    if (position == info_.start && hasFirst_) return &first_;
    // A failure is cached too, so asking again for a frame that could not be read costs no further
    // seek.
    if (position == cachedFrame_) return cachedOk_ ? &cached_ : nullptr;
    cachedFrame_ = position;
    cachedOk_ = false;
    cached_.clear();
    const Key* key = KeyAt(position);
    if (!key) return nullptr;
    // AVSEEK_FLAG_BACKWARD lands at or before the key's timestamp, and the next packet of the
    // stream is taken as that key's bytes.
    if (av_->av_seek_frame(fmt_.get(), st_->index, key->timestamp, AVSEEK_FLAG_BACKWARD) < 0) {
      return nullptr;
    }
    Packet p = ReadOwnPacket();
    if (!p) return nullptr;
    cached_.assign(reinterpret_cast<const char*>(p->data), static_cast<std::size_t>(p->size));
    cachedOk_ = true;
    return &cached_;
  }

  // Open returns early when LoadLibav gives null, so every stream it creates has the functions.
  const Libav* av_ = LoadLibav();
  std::unique_ptr<AVFormatContext, FormatCloser> fmt_;
  // Points into fmt_'s streams and is valid only while fmt_ is open.
  AVStream* st_ = nullptr;
  VideoStreamInfo info_;
  std::int64_t origin_ = 0;  // timestamp of the first frame
  std::uint64_t fileSize_ = 0;
  std::string first_;
  bool hasFirst_ = false;
  mutable std::vector<Key> keys_;
  mutable bool keysLoaded_ = false;
  std::int64_t cachedFrame_ = INT64_MIN;
  std::string cached_;
  bool cachedOk_ = false;
};

std::unique_ptr<VideoStream> LibavVideoStream::Open(const std::string& path) {
  struct stat st {};
  // Rejects missing and non-regular files; the size from stat is what FileSize reports.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  const Libav* av = LoadLibav();
  if (!av) return nullptr;
  auto s = std::unique_ptr<LibavVideoStream>(new LibavVideoStream());
  s->fileSize_ = static_cast<std::uint64_t>(st.st_size);

  // The name is a file name, never a URL: "file:" and a list of allowed
  // protocols keep the library from reading anything else (another file
  // named inside a playlist, the network).
  AVDictionary* options = nullptr;
  av->av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* raw = nullptr;
  std::string url = "file:" + path;
  // On failure avformat_open_input frees the context itself, so raw is not handed to fmt_ then.
  int opened = av->avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av->av_dict_free(&options);
  if (opened < 0) return nullptr;
  // From here on, every early return closes the input through fmt_.
  s->fmt_.reset(raw);
  if (av->avformat_find_stream_info(raw, nullptr) < 0) return nullptr;

  for (unsigned i = 0; i < raw->nb_streams; ++i) {
    AVStream* candidate = raw->streams[i];
    bool video = candidate->codecpar->codec_type == AVMEDIA_TYPE_VIDEO &&
                 !(candidate->disposition & AV_DISPOSITION_ATTACHED_PIC);
    // The first video stream that is not a cover picture wins; later video streams are discarded
    // like all the rest.
    if (video && !s->st_) {
      s->st_ = candidate;
    } else {
      candidate->discard = AVDISCARD_ALL;  // never read the other streams' packets
    }
  }
  if (!s->st_) return nullptr;
  AVStream* v = s->st_;

  AVRational rate = v->avg_frame_rate;
  // When neither rate is valid, rate and scale stay 0, and the length below then comes only from
  // nb_frames.
  if (rate.num <= 0 || rate.den <= 0) rate = v->r_frame_rate;
  if (rate.num > 0 && rate.den > 0) {
    s->info_.rate = static_cast<std::uint32_t>(rate.num);
    s->info_.scale = static_cast<std::uint32_t>(rate.den);
  }
  s->info_.width = v->codecpar->width;
  s->info_.height = v->codecpar->height;

  // Read before any seek, so this is the stream's first packet in file order.
  Packet first = s->ReadOwnPacket();
  if (first) {
    s->first_.assign(reinterpret_cast<const char*>(first->data),
                     static_cast<std::size_t>(first->size));
    s->hasFirst_ = true;
  }
  // The origin is the stream's start time, else the first packet's timestamp, else 0.
  if (v->start_time != AV_NOPTS_VALUE) {
    s->origin_ = v->start_time;
  } else if (first && TimestampOf(*first) != AV_NOPTS_VALUE) {
    s->origin_ = TimestampOf(*first);
  }

  // Without a frame count, the duration in the stream's time base is used, else the container's
  // duration in AV_TIME_BASE units: 5400 s at 25/1 gives 135000 frames; with neither, the length
  // stays 0.
  if (v->nb_frames > 0) {
    s->info_.length = ClampU32(static_cast<long double>(v->nb_frames));
  } else if (s->info_.scale != 0) {
    long double seconds = 0;
    if (v->duration != AV_NOPTS_VALUE) {
      seconds = static_cast<long double>(v->duration) * v->time_base.num / v->time_base.den;
    } else if (raw->duration != AV_NOPTS_VALUE) {
      seconds = static_cast<long double>(raw->duration) / AV_TIME_BASE;
    }
    s->info_.length = ClampU32(seconds * s->info_.rate / s->info_.scale);
  }
  return s;
}

}  // namespace

std::unique_ptr<VideoStream> OpenLibavVideoStream(const std::string& path) {
  return LibavVideoStream::Open(path);
}

}  // namespace tivoran
