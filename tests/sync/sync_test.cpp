// Synchronisation against films made at test time: sentences spoken at
// known times, subtitles made from those times by a known map and
// starting up to 300 ms off the words, as real ones do.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "film_maker.h"
#include "support/files.h"
#include "sync/film_speech.h"
#include "sync/fit.h"
#include "sync/sound_decoder.h"
#include "sync/voice_activity.h"

namespace tivoran::sync {
namespace {

using testing::Films;
using testing::Spoken;

// The speech of each film, read once.
const std::vector<std::uint8_t>& SpeechOf(const std::string& path) {
  static std::vector<std::pair<std::string, std::vector<std::uint8_t>>> read;
  for (const auto& [p, v] : read) {
    if (p == path) return v;
  }
  Outcome<std::vector<std::uint8_t>> got = ReadFilmSpeech(path);
  EXPECT_TRUE(got.ok()) << got.failure().message;
  read.emplace_back(path, got.ok() ? got.value() : std::vector<std::uint8_t>{});
  return read.back().second;
}

// A subtitle for the film's speech as a subtitle for another release would
// hold it: cue k shown in the film from start_ms to end_ms, its source times
// by the inverse of film = a * source + b.
struct Subtitle {
  std::vector<Cue> cues;        // source times
  std::vector<double> film_ms;  // where each cue's start belongs in the film
};

struct Shape {
  double a = 1;
  double b_ms = 0;
  // A second part from this film time on, its source times moved by
  // `break_ms` more, with the cues of [break_from_ms, +break_ms) missing (an
  // advertisement the other release lacks).
  std::int64_t break_from_ms = -1;
  double break_ms = 0;
  double missing = 0;  // the share of cues left out at random
  unsigned seed = 1;
};

Subtitle MakeSubtitle(const std::vector<Spoken>& speech, const Shape& shape) {
  std::mt19937 rng(shape.seed);
  // Shown up to 300 ms before the words and kept up to 300 ms after them,
  // as a subtitler leaves the eye time to find and finish a line.
  std::uniform_real_distribution<double> lead(0, 300);
  std::uniform_real_distribution<double> linger(0, 300);
  std::uniform_real_distribution<double> chance(0, 1);
  Subtitle sub;
  for (const Spoken& s : speech) {
    double start = static_cast<double>(s.start_ms) - lead(rng);
    double end = static_cast<double>(s.end_ms) + linger(rng);
    if (chance(rng) < shape.missing) continue;
    double b = shape.b_ms;
    if (shape.break_from_ms >= 0 && s.start_ms >= shape.break_from_ms) {
      if (s.start_ms < shape.break_from_ms + shape.break_ms) continue;
      b += shape.break_ms;
    }
    double from = (start - b) / shape.a;
    double to = (end - b) / shape.a;
    if (from < 0) continue;
    sub.cues.push_back({std::llround(from), std::llround(to)});
    sub.film_ms.push_back(start);
  }
  return sub;
}

struct Accuracy {
  double median_ms;
  double within_200;  // share of cues
};

Accuracy Measure(const Subtitle& sub, const SyncMap& map) {
  std::vector<double> errors;
  for (std::size_t i = 0; i < sub.cues.size(); ++i) {
    errors.push_back(
        std::abs(map.Apply(static_cast<double>(sub.cues[i].start_ms)) - sub.film_ms[i]));
  }
  std::vector<double> sorted = errors;
  std::sort(sorted.begin(), sorted.end());
  double within = static_cast<double>(
      std::count_if(errors.begin(), errors.end(), [](double e) { return e <= 200; }));
  return {sorted[sorted.size() / 2], within / static_cast<double>(errors.size())};
}

std::string Describe(const SyncMap& m) {
  std::string s = "factor " + std::string(m.factor.from) + "/" + m.factor.to + " offset " +
                  std::to_string(m.offset_ms) + " confidence " + std::to_string(m.confidence) +
                  " spread " + std::to_string(m.spread_score);
  if (m.break_ms)
    s += " break at " + std::to_string(*m.break_ms) + " then " + std::to_string(m.offset_after_ms);
  return s;
}

TEST(FilmSpeech, FollowsTheSpokenSentencesUnderNoiseAndMusic) {
  FILMS_OR_SKIP(films);
  const std::vector<std::uint8_t>& heard = SpeechOf(films->mkv);
  ASSERT_NEAR(static_cast<double>(heard.size()) * kFrameMs, static_cast<double>(films->length_ms),
              100);
  std::vector<std::uint8_t> truth(heard.size(), 0);
  for (const Spoken& s : films->speech) {
    for (std::int64_t f = s.start_ms / kFrameMs;
         f < s.end_ms / kFrameMs && f < static_cast<std::int64_t>(truth.size()); ++f) {
      truth[static_cast<std::size_t>(f)] = 1;
    }
  }
  // Frames that agree, with the chords and without.
  double agree[2] = {0, 0}, count[2] = {0, 0};
  for (std::size_t f = 0; f < heard.size(); ++f) {
    auto ms = static_cast<std::int64_t>(f) * kFrameMs;
    int music = ms >= films->music_from_ms && ms < films->music_to_ms;
    agree[music] += heard[f] == truth[f];
    count[music] += 1;
  }
  EXPECT_GE(agree[0] / count[0], 0.85);
  EXPECT_GE(agree[1] / count[1], 0.85);
}

std::vector<Cue> CueList(int n) {
  std::vector<Cue> cues;
  for (int i = 0; i < n; ++i) cues.push_back({i * 3000, i * 3000 + 2000});
  return cues;
}

const std::vector<Spoken>& SpeechTimes(const Films& films) { return films.speech; }

// The speech of a film of `minutes` as a detector gives it: lines of 0.9 to
// 3.2 s with pauses of 0.4 to 3 s, and their times.
struct Speech {
  std::vector<Spoken> spoken;
  std::vector<std::uint8_t> frames;
};

Speech Dialogue(int minutes, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<std::int64_t> line(900, 3200), pause(400, 3000);
  Speech out;
  const std::int64_t length_ms = std::int64_t{minutes} * 60 * 1000;
  for (std::int64_t at = 5000;;) {
    std::int64_t length = line(rng);
    if (at + length > length_ms) break;
    out.spoken.push_back({at, at + length});
    at += length + pause(rng);
  }
  out.frames.assign(static_cast<std::size_t>(length_ms / kFrameMs), 0);
  for (const Spoken& s : out.spoken) {
    std::fill(out.frames.begin() + s.start_ms / kFrameMs, out.frames.begin() + s.end_ms / kFrameMs,
              1);
  }
  return out;
}

// Every usual factor, offsets from a minute early to two minutes late: the
// factor's family is found (the close ones are parted below), the starts
// land where they belong, and a break is not invented.
TEST(FitToSpeech, FindsEveryUsualFactorAndOffset) {
  FILMS_OR_SKIP(films);
  const std::vector<std::uint8_t>& heard = SpeechOf(films->mkv);
  const double offsets[] = {60000, 0, -15000, -45000, -90000, -120000};
  unsigned seed = 1;
  std::size_t k = 0;
  for (const Factor& f : UsualFactors()) {
    for (int twice = 0; twice < 2; ++twice) {
      Shape shape{f.value, offsets[k++ % std::size(offsets)], -1, 0, 0, seed++};
      Subtitle sub = MakeSubtitle(SpeechTimes(*films), shape);
      SCOPED_TRACE(std::string(f.from) + "/" + f.to + " b " + std::to_string(shape.b_ms));
      ASSERT_GE(sub.cues.size(), kMinCues);
      Outcome<SyncMap> fit = FitToSpeech(sub.cues, heard, {.split = true});
      ASSERT_TRUE(fit.ok()) << fit.failure().message;
      SCOPED_TRACE(Describe(fit.value()));
      EXPECT_NEAR(fit->factor.value / f.value, 1, 0.0025);
      EXPECT_TRUE(fit->clear);
      EXPECT_FALSE(fit->break_ms.has_value());
      Accuracy acc = Measure(sub, fit.value());
      EXPECT_LE(acc.median_ms, 50);
      EXPECT_GE(acc.within_200, 0.95);
    }
  }
}

// Over a short film 25/24 and 25/23.976 (0.1 % apart) move the cues by less
// than their own looseness, and the table above only asks for the right
// family; over a feature's length they part by seconds and must be told
// apart exactly. The speech of a half-hour feature, as a detector gives it.
TEST(FitToSpeech, TellsCloseFactorsApartOverAFeature) {
  const auto [spoken, speech] = Dialogue(30, 8);
  const double film = 24000.0 / 1001;
  for (double a : {25 / film, 25.0 / 24, 1.0, 24 / film, film / 24, 24.0 / 25, film / 25}) {
    Subtitle sub = MakeSubtitle(spoken, {a, -20000, -1, 0, 0.05, 4});
    Outcome<SyncMap> fit = FitToSpeech(sub.cues, speech);
    ASSERT_TRUE(fit.ok()) << fit.failure().message;
    SCOPED_TRACE(Describe(fit.value()));
    EXPECT_EQ(fit->factor.value, a);
    EXPECT_TRUE(fit->clear);
    Accuracy acc = Measure(sub, fit.value());
    EXPECT_LE(acc.median_ms, 50);
    EXPECT_GE(acc.within_200, 0.95);
  }
}

// The containers' own ways of storing the sound (Opus in MKV, AAC in MP4 with
// its priming samples, PCM in AVI) all keep the film's time, and so does a
// sound that starts after the picture.
TEST(FitToSpeech, ReadsTheSoundOfEachContainer) {
  FILMS_OR_SKIP(films);
  struct Case {
    std::string film;
    std::int64_t sound_starts_ms;
  } cases[] = {{films->mkv, 0}, {films->mp4, 0}, {films->avi, 0}, {films->late, 2000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.film);
    std::vector<Spoken> spoken = SpeechTimes(*films);
    for (Spoken& s : spoken) {
      s.start_ms += c.sound_starts_ms;
      s.end_ms += c.sound_starts_ms;
    }
    Subtitle sub = MakeSubtitle(spoken, {25.0 / 24, -7000, -1, 0, 0, 99});
    Outcome<SyncMap> fit = FitToSpeech(sub.cues, SpeechOf(c.film));
    ASSERT_TRUE(fit.ok()) << fit.failure().message;
    SCOPED_TRACE(Describe(fit.value()));
    EXPECT_EQ(fit->factor.value, 25.0 / 24);
    Accuracy acc = Measure(sub, fit.value());
    EXPECT_LE(acc.median_ms, 50);
    EXPECT_GE(acc.within_200, 0.95);
  }
}

// A stretch of the film the subtitle lacks (an advertisement): the cues
// after it are 20-40 s late. Without a break the fit can only serve one part.
TEST(FitToSpeech, PlacesOneBreakWhenAskedAndItHelps) {
  FILMS_OR_SKIP(films);
  const std::vector<std::uint8_t>& heard = SpeechOf(films->mkv);
  struct Case {
    double a, b_ms;
    std::int64_t from_ms;
    double break_ms;
  } cases[] = {{1, -4000, 45000, 20000}, {24.0 / 25, 3000, 35000, 40000}};
  for (const Case& c : cases) {
    Subtitle sub = MakeSubtitle(SpeechTimes(*films), {c.a, c.b_ms, c.from_ms, c.break_ms, 0, 7});
    SCOPED_TRACE(std::to_string(c.break_ms));
    Outcome<SyncMap> fit = FitToSpeech(sub.cues, heard, {.split = true});
    ASSERT_TRUE(fit.ok()) << fit.failure().message;
    SCOPED_TRACE(Describe(fit.value()));
    EXPECT_NEAR(fit->factor.value / c.a, 1, 0.0025);
    EXPECT_TRUE(fit->clear);
    ASSERT_TRUE(fit->break_ms.has_value());
    EXPECT_GE(Measure(sub, fit.value()).within_200, 0.90);

    Outcome<SyncMap> whole = FitToSpeech(sub.cues, heard);
    ASSERT_TRUE(whole.ok());
    EXPECT_FALSE(whole->break_ms.has_value());
    EXPECT_LT(Measure(sub, whole.value()).within_200, 0.90);
  }
}

// Two releases' subtitles, each with its own jitter and cues missing: the
// one is lined up with the other as it would be with the film.
TEST(FitToReference, LinesUpWithAnotherSubtitle) {
  FILMS_OR_SKIP(films);
  Subtitle reference = MakeSubtitle(SpeechTimes(*films), {1, 0, -1, 0, 0.2, 5});
  Subtitle sub = MakeSubtitle(SpeechTimes(*films), {25 / (24000.0 / 1001), -30000, -1, 0, 0.1, 6});
  Outcome<SyncMap> fit = FitToReference(sub.cues, reference.cues);
  ASSERT_TRUE(fit.ok()) << fit.failure().message;
  SCOPED_TRACE(Describe(fit.value()));
  EXPECT_NEAR(fit->factor.value / (25 / (24000.0 / 1001)), 1, 0.0025);
  EXPECT_TRUE(fit->clear);
  Accuracy acc = Measure(sub, fit.value());
  EXPECT_LE(acc.median_ms, 50);
  EXPECT_GE(acc.within_200, 0.95);
}

// A film without speech, and subtitles that belong to some other film, do
// not give a map that looks trustworthy.
TEST(FitToSpeech, DoesNotTrustChance) {
  FILMS_OR_SKIP(films);
  Subtitle sub = MakeSubtitle(SpeechTimes(*films), {1, 0, -1, 0, 0, 3});
  Outcome<SyncMap> quiet =
      FitToSpeech(sub.cues, SpeechOf(films->no_speech), {.against = "quiet.mkv"});
  if (!quiet.ok()) {
    EXPECT_EQ(quiet.failure().message, "no speech found in quiet.mkv");
  } else {
    EXPECT_FALSE(quiet->clear) << Describe(quiet.value());
  }

  std::mt19937 rng(11);
  std::uniform_int_distribution<std::int64_t> at(0, 100000), length(800, 3500);
  std::vector<Cue> elsewhere;
  for (int i = 0; i < 35; ++i) {
    std::int64_t s = at(rng);
    elsewhere.push_back({s, s + length(rng)});
  }
  Outcome<SyncMap> other = FitToSpeech(elsewhere, SpeechOf(films->mkv));
  ASSERT_TRUE(other.ok()) << other.failure().message;
  EXPECT_FALSE(other->clear) << Describe(other.value());
}

TEST(ReadFilmSpeech, RefusesWhatHoldsNoSoundToRead) {
  FILMS_OR_SKIP(films);
  tivoran::testing::TempDir dir;
  std::string text = dir.Write("notes.mkv", std::string(3000, '\x5a'));
  std::string gone = dir.File("gone.mkv");
  struct Case {
    std::string path;
    int stream;
    std::string message;
  } cases[] = {
      {films->no_audio, 0, films->no_audio + ": the film has no audio stream"},
      {films->mkv, 1, films->mkv + ": the film has no audio stream 1 (it has 1, counted from 0)"},
      {gone, 0, gone + ": the file cannot be opened"},
      {dir.path(), 0, dir.path() + ": not a file"},
  };
  for (const Case& c : cases) {
    Outcome<std::vector<std::uint8_t>> got = ReadFilmSpeech(c.path, c.stream);
    ASSERT_FALSE(got.ok()) << c.path;
    EXPECT_EQ(got.failure().message, c.message);
    EXPECT_FALSE(got.failure().stopped);
  }
  Outcome<std::vector<std::uint8_t>> got = ReadFilmSpeech(text);
  ASSERT_FALSE(got.ok());
  EXPECT_EQ(got.failure().message.rfind(text + ": not a film that can be read (", 0), 0u)
      << got.failure().message;
}

TEST(FitToSpeech, RefusesFewerThanTenCues) {
  std::vector<std::uint8_t> speech(6000, 0);
  std::fill(speech.begin() + 100, speech.begin() + 3000, 1);
  std::vector<Cue> cues = CueList(9);
  Outcome<SyncMap> fit = FitToSpeech(cues, speech);
  ASSERT_FALSE(fit.ok());
  EXPECT_EQ(fit.failure().message, "too few subtitles to synchronise: 9 (at least 10 are needed)");
  Outcome<SyncMap> ref = FitToReference(CueList(12), cues, {.against = "other.srt"});
  ASSERT_FALSE(ref.ok());
  EXPECT_EQ(ref.failure().message,
            "other.srt: too few subtitles to synchronise with: 9 (at least 10 are needed)");
}

// The decoder's progress runs from 0 to 1 in order; a stop is heard before
// the next packet, and the outcome says it was a stop, not a fault.
TEST(DecodeSound, ReportsProgressAndStops) {
  FILMS_OR_SKIP(films);
  std::vector<double> seen;
  Reporting watch{[&](const Progress& p) {
                    EXPECT_STREQ(p.phase, kDecodingPhase);
                    seen.push_back(p.done);
                  },
                  nullptr};
  ASSERT_TRUE(ReadFilmSpeech(films->mp4, 0, watch).ok());
  ASSERT_GE(seen.size(), 10u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.front(), 0.0);
  EXPECT_EQ(seen.back(), 1.0);

  // Stopped after the first report, and after the one past half way.
  for (double stop_at : {0.0, 0.5}) {
    SCOPED_TRACE(stop_at);
    bool stop = false;
    int reports_after_stop = 0;
    std::int64_t handed = 0, handed_at_stop = 0;
    Reporting stopping{[&](const Progress& p) {
                         if (stop) ++reports_after_stop;
                         if (!stop && p.done >= stop_at) {
                           stop = true;
                           handed_at_stop = handed;
                         }
                       },
                       [&] { return stop; }};
    Outcome<DecodedSound> got = DecodeSound(
        films->mp4, 0, kSpeechRate,
        [&](const float*, std::size_t n) { handed += static_cast<std::int64_t>(n); }, stopping);
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.failure().stopped);
    EXPECT_EQ(got.failure().message, films->mp4 + ": stopped");
    EXPECT_EQ(reports_after_stop, 0);
    // Nothing decoded after the stop beyond the packet under way.
    EXPECT_LE(handed - handed_at_stop, kSpeechRate / 10);
  }
}

// The fit's progress, and a stop after any of its reports: every step asks,
// the break search included, and nothing is reported after the stop.
TEST(FitToSpeech, ReportsProgressAndStopsAfterAnyStep) {
  const auto [spoken, speech] = Dialogue(5, 3);
  Subtitle sub = MakeSubtitle(spoken, {1, 2000, -1, 0, 0, 4});
  // Offsets within a minute keep the many fits below quick.
  const FitOptions options{.split = true, .max_offset_ms = 60000};

  std::vector<double> seen;
  Reporting watch{[&](const Progress& p) {
                    EXPECT_STREQ(p.phase, kLiningUpPhase);
                    seen.push_back(p.done);
                  },
                  nullptr};
  ASSERT_TRUE(FitToSpeech(sub.cues, speech, options, watch).ok());
  ASSERT_GE(seen.size(), 5u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.front(), 0.0);
  EXPECT_EQ(seen.back(), 1.0);

  for (std::size_t stop_after = 1; stop_after < seen.size(); ++stop_after) {
    SCOPED_TRACE(stop_after);
    std::size_t reports = 0;
    Reporting stopping{[&](const Progress&) { ++reports; }, [&] { return reports >= stop_after; }};
    Outcome<SyncMap> got = FitToSpeech(sub.cues, speech, options, stopping);
    ASSERT_FALSE(got.ok());
    EXPECT_TRUE(got.failure().stopped);
    EXPECT_EQ(got.failure().message, "stopped");
    EXPECT_EQ(reports, stop_after);
  }
}

}  // namespace
}  // namespace tivoran::sync
