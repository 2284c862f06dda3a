/*
 * Decodes the chosen audio stream at kSpeechRate and feeds each block straight to a voice
 * detector, returning its per-frame flags or the decoder's failure.
 */
#include "sync/film_speech.h"

#include "sync/voice_activity.h"

namespace tivoran::sync {

Outcome<std::vector<std::uint8_t>> ReadFilmSpeech(const std::string& path, int audio_stream,
                                                  const Reporting& reporting) {
  VoiceActivityDetector detector;
  Outcome<DecodedSound> decoded = DecodeSound(
      path, audio_stream, kSpeechRate,
      [&](const float* samples, std::size_t count) { detector.Feed(samples, count); }, reporting);
  if (!decoded) return decoded.failure();
  return detector.Finish();
}

}  // namespace tivoran::sync
