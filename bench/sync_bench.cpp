// A whole synchronisation to a film's sound, as the sync command will run it:
// the sound decoded, its speech found, a subtitle lined up with it. The
// subtitle is made here from the film's known speech times by the inverse of
// film = a * source + b, each cue shown up to 300 ms before its words and
// kept up to 300 ms after them, as real ones are.
//
//   sync_bench FILM SPEECH_TIMES FROM/TO OFFSET_MS [--split] [--progress]
//
// FROM/TO names the factor by its rates ("25/23.976", or "1"); SPEECH_TIMES
// holds "start_ms end_ms" a line. Prints the map found and how far the cues'
// starts land from their words; exits 1 when the factor is not the one the
// subtitle was made with or the starts miss their words (median over 50 ms,
// or under 95 % within 200 ms).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "sync/film_speech.h"
#include "sync/fit.h"

namespace {

using tivoran::sync::Cue;
using tivoran::sync::Factor;

int Usage() {
  std::fprintf(stderr,
               "usage: sync_bench FILM SPEECH_TIMES FROM/TO OFFSET_MS [--split] [--progress]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) return Usage();
  const std::string film = argv[1];
  const std::string factor_name = argv[3];
  const double b = std::atof(argv[4]);
  bool split = false, progress = false;
  for (int i = 5; i < argc; ++i) {
    if (std::strcmp(argv[i], "--split") == 0) {
      split = true;
    } else if (std::strcmp(argv[i], "--progress") == 0) {
      progress = true;
    } else {
      return Usage();
    }
  }
  const Factor* factor = nullptr;
  for (const Factor& f : tivoran::sync::UsualFactors()) {
    std::string name = *f.from ? std::string(f.from) + "/" + f.to : "1";
    if (name == factor_name) factor = &f;
  }
  if (!factor) {
    std::fprintf(stderr, "sync_bench: no usual factor %s\n", factor_name.c_str());
    return 2;
  }

  std::ifstream in(argv[2]);
  std::vector<Cue> cues;
  std::vector<double> belongs;  // where each cue's start belongs in the film
  std::mt19937 rng(27);
  std::uniform_real_distribution<double> slack(0, 300);
  for (double s = 0, e = 0; in >> s >> e;) {
    double start = s - slack(rng), end = e + slack(rng);
    double from = (start - b) / factor->value;
    if (from < 0) continue;
    cues.push_back({std::llround(from), std::llround((end - b) / factor->value)});
    belongs.push_back(start);
  }

  tivoran::sync::Reporting reporting;
  const auto began = std::chrono::steady_clock::now();
  if (progress) {
    reporting.progress = [&](const tivoran::sync::Progress& p) {
      double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      std::fprintf(stderr, "%8.3f s  %-16s %5.1f %%\n", s, p.phase, p.done * 100);
    };
  }
  auto speech = tivoran::sync::ReadFilmSpeech(film, 0, reporting);
  if (!speech) {
    std::fprintf(stderr, "sync_bench: %s\n", speech.failure().message.c_str());
    return 1;
  }
  auto map = tivoran::sync::FitToSpeech(cues, speech.value(), {.split = split}, reporting);
  if (!map) {
    std::fprintf(stderr, "sync_bench: %s\n", map.failure().message.c_str());
    return 1;
  }

  std::vector<double> errors;
  for (std::size_t i = 0; i < cues.size(); ++i) {
    errors.push_back(std::abs(map->Apply(static_cast<double>(cues[i].start_ms)) - belongs[i]));
  }
  std::sort(errors.begin(), errors.end());
  const double median = errors[errors.size() / 2];
  const double within =
      static_cast<double>(std::upper_bound(errors.begin(), errors.end(), 200.0) - errors.begin()) /
      static_cast<double>(errors.size());
  std::printf(
      "%zu cues, factor %s/%s, offset %.0f ms, confidence %.2f%s; starts: median %.0f ms off, "
      "%.1f %% within 200 ms\n",
      cues.size(), map->factor.from, map->factor.to, map->offset_ms, map->confidence,
      map->clear ? "" : " (not clear)", median, within * 100);
  return map->factor.value == factor->value && median <= 50 && within >= 0.95 ? 0 : 1;
}
