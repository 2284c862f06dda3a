#pragma once
// Finds the map t' = a*t + b that lines subtitles up with the speech of a
// film (or with another subtitle known to be in time): a among the usual
// ratios of two frame rates, b within ten minutes either way, optionally
// with one break after which b changes.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sync/outcome.h"
#include "sync/reporting.h"

namespace tivoran::sync {

struct Cue {
  std::int64_t start_ms = 0;
  std::int64_t end_ms = 0;
};

// a = from / to: subtitles timed for a film at `from` frames a second, shown
// with one at `to` (a = 1 when the rates agree).
struct Factor {
  double value = 1.0;
  const char* from = "";  // "25", "23.976", ...
  const char* to = "";
};

// 1 and the ratios between 23.976, 24, 25 and 29.97 that films are
// converted by, each both ways.
const std::vector<Factor>& UsualFactors();

struct SyncMap {
  Factor factor;
  double offset_ms = 0;  // b
  // With a break: source times from break_ms on take offset_after_ms.
  std::optional<double> break_ms;
  double offset_after_ms = 0;
  // The share (0..1) of the cues whose speech is centred within 150 ms of
  // where the map puts them: near 1 for a good match, well under a half for
  // chance.
  double confidence = 0;
  // How far the best match of the whole signal stands above its matches at
  // other offsets, in standard deviations of them (grows with the number of
  // cues; chance gives about 2-3).
  double spread_score = 0;
  // False when the match is not clearly better than chance: the map should
  // not be used unless the person insists.
  bool clear = false;

  double Apply(double source_ms) const {
    double b = break_ms && source_ms >= *break_ms ? offset_after_ms : offset_ms;
    return factor.value * source_ms + b;
  }
};

struct FitOptions {
  bool split = false;  // also try one break
  std::int64_t max_offset_ms = 600000;
  // Names what the cues are lined up with, in messages ("FILM", "OTHER.srt").
  std::string against = "the film";
};

// At least this many cues are needed for a fit that means anything.
constexpr std::size_t kMinCues = 10;

// Lines `cues` (source times) up with `speech` (one entry per 10 ms from the
// film's start, 1 = speech). Fails when there are too few cues or no speech.
Outcome<SyncMap> FitToSpeech(const std::vector<Cue>& cues, const std::vector<std::uint8_t>& speech,
                             const FitOptions& options = {}, const Reporting& reporting = {});

// The same against the cues of a subtitle known to be in time.
Outcome<SyncMap> FitToReference(const std::vector<Cue>& cues, const std::vector<Cue>& reference,
                                const FitOptions& options = {}, const Reporting& reporting = {});

// Where cues are shown, per 10 ms frame from 0.
std::vector<std::uint8_t> CueActivity(const std::vector<Cue>& cues);

}  // namespace tivoran::sync
