#pragma once
// The sound of a film, decoded to one channel at a low rate and handed on in
// blocks as it comes: a two-hour film is never held as samples.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "sync/outcome.h"
#include "sync/reporting.h"

namespace tivoran::sync {

struct DecodedSound {
  int rate = 0;                   // samples per second handed on
  std::int64_t samples = 0;       // how many were handed on in all
  std::int64_t lead_samples = 0;  // of them, silence put before the first
                                  // decoded sample (a stream that starts late)
};

using SoundSink = std::function<void(const float* samples, std::size_t count)>;

// Decodes audio stream `audio_stream` (0 = the file's first audio stream,
// counting audio streams only) of the file at `path` to mono float samples
// at `rate` per second, in time order from the film's start, and hands them
// to `sink`. Fails, with a message that names the file, when libav is not
// installed, the file cannot be read, it has no such audio stream, or the
// person stops it.
Outcome<DecodedSound> DecodeSound(const std::string& path, int audio_stream, int rate,
                                  const SoundSink& sink, const Reporting& reporting = {});

}  // namespace tivoran::sync
