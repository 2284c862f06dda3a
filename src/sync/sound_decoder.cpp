#include "sync/sound_decoder.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/composed_text.h"
#include "platform/libav_libraries.h"
#include "platform/translatable.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avutil.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libavutil/macros.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace tivoran::sync {

namespace {

// Loaded on first use (see libav_libraries.h).
#define TIVORAN_SOUND_FUNCTIONS(X)          \
  X(avutil, av_log_set_level)               \
  X(avutil, av_dict_set)                    \
  X(avutil, av_dict_free)                   \
  X(avutil, av_frame_alloc)                 \
  X(avutil, av_frame_free)                  \
  X(avutil, av_frame_unref)                 \
  X(avutil, av_channel_layout_default)      \
  X(avutil, av_channel_layout_copy)         \
  X(avutil, av_channel_layout_uninit)       \
  X(avutil, av_strerror)                    \
  X(avutil, av_opt_set_int)                 \
  X(avcodec, av_packet_alloc)               \
  X(avcodec, av_packet_free)                \
  X(avcodec, av_packet_unref)               \
  X(avcodec, avcodec_find_decoder)          \
  X(avcodec, avcodec_alloc_context3)        \
  X(avcodec, avcodec_free_context)          \
  X(avcodec, avcodec_parameters_to_context) \
  X(avcodec, avcodec_open2)                 \
  X(avcodec, avcodec_send_packet)           \
  X(avcodec, avcodec_receive_frame)         \
  X(avformat, avformat_open_input)          \
  X(avformat, avformat_find_stream_info)    \
  X(avformat, avformat_close_input)         \
  X(avformat, av_read_frame)                \
  X(swresample, swr_alloc_set_opts2)        \
  X(swresample, swr_init)                   \
  X(swresample, swr_free)                   \
  X(swresample, swr_convert)                \
  X(swresample, swr_get_out_samples)

TIVORAN_LIBAV_API(Libav, LoadLibav, TIVORAN_SOUND_FUNCTIONS)

struct FormatCloser {
  void operator()(AVFormatContext* f) const { LoadLibav()->avformat_close_input(&f); }
};
struct CodecFree {
  void operator()(AVCodecContext* c) const { LoadLibav()->avcodec_free_context(&c); }
};
struct PacketFree {
  void operator()(AVPacket* p) const { LoadLibav()->av_packet_free(&p); }
};
struct FrameFree {
  void operator()(AVFrame* f) const { LoadLibav()->av_frame_free(&f); }
};
struct ResamplerFree {
  void operator()(SwrContext* s) const { LoadLibav()->swr_free(&s); }
};

std::string Reason(const Libav& av, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  if (av.av_strerror(code, text, sizeof text) < 0) return "error " + std::to_string(code);
  return text;
}

// Turns the decoder's frames into mono samples at the wanted rate, and keeps
// the film's time: a stream that starts after the film does gets silence in
// front, one that starts before loses its first samples.
class Converter {
 public:
  Converter(const Libav& av, int rate, const SoundSink& sink) : av_(av), rate_(rate), sink_(sink) {}

  // False when the resampler refuses the frame's format.
  bool Put(const AVFrame& frame, double start_seconds) {
    if (!Matches(frame) && !Open(frame)) return false;
    if (!started_) {
      started_ = true;
      std::int64_t lead = std::llround(start_seconds * rate_);
      if (lead > 0) {
        // A real film starts its sound within seconds; a hostile timestamp
        // must not make us write hours of silence.
        lead = std::min<std::int64_t>(lead, std::int64_t{rate_} * 600);
        std::vector<float> zeros(4096, 0.0f);
        for (std::int64_t left = lead; left > 0;) {
          auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, 4096));
          Hand(zeros.data(), n);
          left -= static_cast<std::int64_t>(n);
        }
        lead_ = lead;
      } else {
        skip_ = -lead;
      }
    }
    int room = av_.swr_get_out_samples(swr_.get(), frame.nb_samples);
    if (room < 0) return false;
    out_.resize(static_cast<std::size_t>(room) + 16);
    auto* out = reinterpret_cast<std::uint8_t*>(out_.data());
    int n =
        av_.swr_convert(swr_.get(), &out, static_cast<int>(out_.size()),
                        const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    if (n < 0) return false;
    Hand(out_.data(), static_cast<std::size_t>(n));
    return true;
  }

  void Flush() {
    if (!swr_) return;
    out_.resize(4096);
    auto* out = reinterpret_cast<std::uint8_t*>(out_.data());
    int n = av_.swr_convert(swr_.get(), &out, static_cast<int>(out_.size()), nullptr, 0);
    if (n > 0) Hand(out_.data(), static_cast<std::size_t>(n));
  }

  std::int64_t handed() const { return handed_; }
  std::int64_t lead() const { return lead_; }

 private:
  bool Matches(const AVFrame& f) const {
    return swr_ && f.format == format_ && f.sample_rate == inRate_ &&
           f.ch_layout.nb_channels == channels_;
  }

  bool Open(const AVFrame& f) {
    Flush();
    swr_.reset();
    if (f.sample_rate <= 0 || f.ch_layout.nb_channels <= 0) return false;
    AVChannelLayout in{};
    // The zero order: the stream gives a channel count but not which
    // channel is where, so take the usual layout for that count.
    if (f.ch_layout.order == AVChannelOrder{}) {
      av_.av_channel_layout_default(&in, f.ch_layout.nb_channels);
    } else if (av_.av_channel_layout_copy(&in, &f.ch_layout) < 0) {
      return false;
    }
    AVChannelLayout mono{};
    av_.av_channel_layout_default(&mono, 1);
    SwrContext* raw = nullptr;
    int made =
        av_.swr_alloc_set_opts2(&raw, &mono, AV_SAMPLE_FMT_FLT, rate_, &in,
                                static_cast<AVSampleFormat>(f.format), f.sample_rate, 0, nullptr);
    av_.av_channel_layout_uninit(&in);
    av_.av_channel_layout_uninit(&mono);
    swr_.reset(raw);
    if (raw) {
      // The resampler's defaults are made for listening: from 48 kHz down to
      // 8 kHz they spend hundreds of products on every sample, as much as
      // decoding itself. A speech detector that reads 300-3400 Hz needs no
      // such band edge; a short filter without blending between phases
      // costs a few times less.
      av_.av_opt_set_int(raw, "filter_size", 8, 0);
      av_.av_opt_set_int(raw, "linear_interp", 0, 0);
    }
    if (made < 0 || !raw || av_.swr_init(raw) < 0) {
      swr_.reset();
      return false;
    }
    format_ = f.format;
    inRate_ = f.sample_rate;
    channels_ = f.ch_layout.nb_channels;
    return true;
  }

  void Hand(const float* p, std::size_t n) {
    if (skip_ > 0) {
      auto drop =
          static_cast<std::size_t>(std::min<std::int64_t>(skip_, static_cast<std::int64_t>(n)));
      p += drop;
      n -= drop;
      skip_ -= static_cast<std::int64_t>(drop);
    }
    if (n == 0) return;
    sink_(p, n);
    handed_ += static_cast<std::int64_t>(n);
  }

  const Libav& av_;
  int rate_;
  const SoundSink& sink_;
  std::unique_ptr<SwrContext, ResamplerFree> swr_;
  int format_ = -1;
  int inRate_ = 0;
  int channels_ = 0;
  bool started_ = false;
  std::int64_t skip_ = 0;
  std::int64_t lead_ = 0;
  std::int64_t handed_ = 0;
  std::vector<float> out_;
};

}  // namespace

Outcome<DecodedSound> DecodeSound(const std::string& path, int audio_stream, int rate,
                                  const SoundSink& sink, const Reporting& reporting) {
  auto fail = [&](const std::string& why) {
    return Failure{Compose(TR_NOOP("Messages", "%1: %2"), {path, why})};
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return fail(TR_NOOP("Messages", "the file cannot be opened"));
  if (!S_ISREG(st.st_mode)) return fail(TR_NOOP("Messages", "not a file"));
  if (rate < 1000 || rate > 48000)
    return fail(Compose(TR_NOOP("Messages", "unusable sample rate %1"), {std::to_string(rate)}));
  const Libav* av = LoadLibav();
  if (!av)
    return fail(TR_NOOP(
        "Messages", "the sound cannot be decoded: libavcodec or libswresample is not installed"));

  // The name is a file name, never a URL: "file:" and a list of allowed
  // protocols keep the library from reading anything else.
  AVDictionary* options = nullptr;
  av->av_dict_set(&options, "protocol_whitelist", "file", 0);
  AVFormatContext* raw = nullptr;
  std::string url = "file:" + path;
  int opened = av->avformat_open_input(&raw, url.c_str(), nullptr, &options);
  av->av_dict_free(&options);
  if (opened < 0)
    return fail(
        Compose(TR_NOOP("Messages", "not a film that can be read (%1)"), {Reason(*av, opened)}));
  std::unique_ptr<AVFormatContext, FormatCloser> fmt(raw);
  if (int r = av->avformat_find_stream_info(raw, nullptr); r < 0) {
    return fail(Compose(TR_NOOP("Messages", "not a film that can be read (%1)"), {Reason(*av, r)}));
  }

  AVStream* stream = nullptr;
  int audio_count = 0;
  for (unsigned i = 0; i < raw->nb_streams; ++i) {
    AVStream* s = raw->streams[i];
    if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && audio_count++ == audio_stream) {
      stream = s;
    } else {
      s->discard = AVDISCARD_ALL;  // never read the other streams' packets
    }
  }
  if (!stream) {
    if (audio_count == 0) return fail(TR_NOOP("Messages", "the film has no audio stream"));
    return fail(
        Compose(TR_NOOP("Messages", "the film has no audio stream %1 (it has %2, counted from 0)"),
                {std::to_string(audio_stream), std::to_string(audio_count)}));
  }

  const AVCodec* codec = av->avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return fail(TR_NOOP("Messages", "no decoder for the film's sound"));
  std::unique_ptr<AVCodecContext, CodecFree> decoder(av->avcodec_alloc_context3(codec));
  if (!decoder || av->avcodec_parameters_to_context(decoder.get(), stream->codecpar) < 0) {
    return fail(TR_NOOP("Messages", "no decoder for the film's sound"));
  }
  decoder->pkt_timebase = stream->time_base;
  if (int r = av->avcodec_open2(decoder.get(), codec, nullptr); r < 0) {
    return fail(
        Compose(TR_NOOP("Messages", "the film's sound cannot be decoded (%1)"), {Reason(*av, r)}));
  }

  std::unique_ptr<AVPacket, PacketFree> packet(av->av_packet_alloc());
  std::unique_ptr<AVFrame, FrameFree> frame(av->av_frame_alloc());
  if (!packet || !frame) return fail(TR_NOOP("Messages", "out of memory"));

  // Times are counted from the film's start, which need not be 0 (a
  // transport stream starts anywhere).
  const double film_start =
      raw->start_time != AV_NOPTS_VALUE ? static_cast<double>(raw->start_time) / AV_TIME_BASE : 0.0;
  const double time_base = av_q2d(stream->time_base);
  double length = 0;
  if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0) {
    length = static_cast<double>(stream->duration) * time_base;
  } else if (raw->duration != AV_NOPTS_VALUE && raw->duration > 0) {
    length = static_cast<double>(raw->duration) / AV_TIME_BASE;
  }

  Converter converter(*av, rate, sink);
  bool refused = false;
  auto drain = [&]() {
    while (av->avcodec_receive_frame(decoder.get(), frame.get()) >= 0) {
      double start = 0;
      if (frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        start = static_cast<double>(frame->best_effort_timestamp) * time_base - film_start;
        if (!std::isfinite(start)) start = 0;
      }
      if (!converter.Put(*frame, start)) refused = true;
      av->av_frame_unref(frame.get());
    }
  };

  double reported = 0;
  reporting.Report(kDecodingPhase, 0);
  while (!refused) {
    // Asked before every packet: one packet is milliseconds of work at most,
    // so a stop is heard at once, whatever the codec.
    if (reporting.Stopped()) return Failure{path + ": stopped", true};
    int r = av->av_read_frame(raw, packet.get());
    if (r < 0) break;  // the end, or a damaged tail: keep what was decoded
    if (packet->stream_index == stream->index) {
      if (length > 0 && packet->pts != AV_NOPTS_VALUE) {
        double done = std::clamp(
            (static_cast<double>(packet->pts) * time_base - film_start) / length, 0.0, 1.0);
        if (done - reported >= 0.01) {
          reported = done;
          reporting.Report(kDecodingPhase, done);
        }
      }
      // A damaged packet is skipped, as a player would.
      if (av->avcodec_send_packet(decoder.get(), packet.get()) >= 0) drain();
    }
    av->av_packet_unref(packet.get());
  }
  if (refused) return fail(TR_NOOP("Messages", "the film's sound cannot be converted"));
  if (av->avcodec_send_packet(decoder.get(), nullptr) >= 0) drain();
  converter.Flush();
  if (converter.handed() == 0)
    return fail(TR_NOOP("Messages", "the film's audio stream holds no sound that can be decoded"));
  reporting.Report(kDecodingPhase, 1.0);
  return DecodedSound{rate, converter.handed(), converter.lead()};
}

}  // namespace tivoran::sync
