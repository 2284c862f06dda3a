#pragma once
// Films with speech at known times, made by espeak-ng (the voice), sox
// (noise and music) and ffmpeg (the film) the first time a test asks, and
// kept in the build tree for the other test processes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tivoran::sync::testing {

struct Spoken {
  std::int64_t start_ms;
  std::int64_t end_ms;
};

struct Films {
  // The same sound in three containers: sentences over noise, with chords
  // under the sentences between music_from_ms and music_to_ms.
  std::string mkv, mp4, avi;
  std::string late;       // the MKV's sound starting 2 s after its picture
  std::string no_speech;  // the noise and chords alone
  std::string no_audio;   // a picture without sound
  std::vector<Spoken> speech;
  std::int64_t length_ms = 0;
  std::int64_t music_from_ms = 0;
  std::int64_t music_to_ms = 0;
};

// The films, or nullptr with the name of the missing tool in `missing` (or
// the failed step in `failed`).
const Films* TestFilms(std::string& missing, std::string& failed);

// A SubRip file of the film's sentences ("line 1", ...), timed for a
// release where the film's time is a * source + b.
std::string SubRipFor(const std::vector<Spoken>& speech, double a, double b);

// The films for a test; nothing, with the test failed, when making them
// failed, and nothing alone when a tool is missing (FILMS_OR_SKIP skips).
inline const Films* FilmsOrSkip() {
  std::string missing, failed;
  const Films* films = TestFilms(missing, failed);
  if (!films && failed.empty()) return nullptr;
  EXPECT_NE(films, nullptr) << "making the test films failed at: " << failed;
  return films;
}

}  // namespace tivoran::sync::testing

#define FILMS_OR_SKIP(name)                                                              \
  const ::tivoran::sync::testing::Films* name = ::tivoran::sync::testing::FilmsOrSkip(); \
  if (!name) {                                                                           \
    if (::testing::Test::HasFailure()) return;                                           \
    GTEST_SKIP() << "espeak-ng, sox or ffmpeg is not installed";                         \
  }
