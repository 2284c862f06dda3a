#pragma once
// Where a film's sound holds speech, per 10 ms frame from the film's start.
#include <cstdint>
#include <string>
#include <vector>

#include "sync/outcome.h"
#include "sync/sound_decoder.h"

namespace tivoran::sync {

// `audio_stream` counts the film's audio streams from 0. Fails as
// DecodeSound does.
Outcome<std::vector<std::uint8_t>> ReadFilmSpeech(const std::string& path, int audio_stream = 0,
                                                  const Reporting& reporting = {});

}  // namespace tivoran::sync
