#include "sync/fit.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/composed_text.h"
#include "platform/translatable.h"
#include "sync/correlation.h"
#include "sync/voice_activity.h"

namespace tivoran::sync {

namespace {

// The longest film followed: enough for any feature, and it bounds the
// transforms' memory (a four-hour film needs about 100 MiB of them).
constexpr std::size_t kMaxFrames = 4 * 3600 * 100;
// Less speech than this is no speech (a cough, a door).
constexpr std::size_t kMinSpeechFrames = 300;
// A break is used only when it raises the match above chance by this share,
// and moves the offset by at least this much: a split always fits a little
// better, by chance alone.
constexpr double kSplitGain = 0.10;
constexpr double kMinBreakFrames = 50;
// Each side of a break holds at least this many shown stretches.
constexpr std::size_t kMinPart = 5;
// The matches at offsets this close to the best (frames) are its own slope,
// not rivals, and are left out of the spread it is judged against.
constexpr std::ptrdiff_t kPeakWidth = 500;
// A map is trusted when at least this share of the cues finds its speech
// where the map puts it; subtitles of another film reach about a half in a
// film full of talk.
constexpr double kClearShare = 0.7;
constexpr double kAgreeFrames = 15;
// Factors followed further when a break is tried.
constexpr std::size_t kSplitFactors = 3;

struct Interval {
  std::int64_t start_ms;
  std::int64_t end_ms;
};

// Where cues are shown, as sorted stretches that do not overlap: two cues
// shown at once count once.
std::vector<Interval> Shown(const std::vector<Cue>& cues) {
  std::vector<Interval> out;
  for (const Cue& c : cues) {
    std::int64_t s = std::max<std::int64_t>(c.start_ms, 0);
    if (c.end_ms > s) out.push_back({s, c.end_ms});
  }
  std::sort(out.begin(), out.end(),
            [](const Interval& a, const Interval& b) { return a.start_ms < b.start_ms; });
  std::vector<Interval> merged;
  for (const Interval& i : out) {
    if (!merged.empty() && i.start_ms <= merged.back().end_ms) {
      merged.back().end_ms = std::max(merged.back().end_ms, i.end_ms);
    } else {
      merged.push_back(i);
    }
  }
  return merged;
}

std::int64_t FrameOf(double ms) { return static_cast<std::int64_t>(std::llround(ms / kFrameMs)); }

struct Span {
  std::int64_t from;  // frames, from <= to
  std::int64_t to;
};

// The stretches on the film's frame scale for factor a, cut at `limit`
// frames: no lag in range reaches a frame further out.
std::vector<Span> Scaled(const std::vector<Interval>& shown, double a, std::int64_t limit) {
  std::vector<Span> out;
  for (const Interval& i : shown) {
    std::int64_t from = std::min(FrameOf(a * static_cast<double>(i.start_ms)), limit);
    std::int64_t to = std::min(FrameOf(a * static_cast<double>(i.end_ms)), limit);
    out.push_back({from, std::max(from, to)});
  }
  return out;
}

std::vector<std::uint8_t> Signal(const std::vector<Span>& spans) {
  std::vector<std::uint8_t> s(spans.empty() ? 0 : static_cast<std::size_t>(spans.back().to), 0);
  for (const Span& sp : spans) {
    std::fill(s.begin() + sp.from, s.begin() + sp.to, 1);
  }
  return s;
}

// A subtitle is shown a little before the words and kept a little after
// them, so any offset that keeps the speech inside the cues matches equally
// well by overlap alone, and so does a factor close to the right one. Frames
// near a cue's edges count less: the best match then keeps the speech clear
// of the edges, in the middle of the room the cues leave, where the right
// factor and offset put it.
constexpr std::int64_t kEdgeFrames = 25;

std::vector<float> Weights(const std::vector<Span>& spans) {
  std::vector<float> s(spans.empty() ? 0 : static_cast<std::size_t>(spans.back().to), 0.0f);
  for (const Span& sp : spans) {
    for (std::int64_t f = sp.from; f < sp.to; ++f) {
      std::int64_t edge = std::min(f - sp.from, sp.to - 1 - f) + 1;
      s[static_cast<std::size_t>(f)] =
          static_cast<float>(std::min(edge, kEdgeFrames)) / kEdgeFrames;
    }
  }
  return s;
}

// The middle of the run of lags that share the highest count: shown stretches
// a little longer than the speech match equally well anywhere along it.
struct Peak {
  double lag = 0;  // frames
  double value = 0;
  std::size_t at = 0;  // index into the counts
};

Peak FindPeak(const std::vector<double>& counts, std::size_t max_lag) {
  Peak p;
  if (counts.empty()) return p;
  std::size_t best =
      static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  // Sums by transform carry rounding far below this.
  const double level = counts[best] - 1e-6 * std::max(1.0, std::abs(counts[best]));
  std::size_t lo = best, hi = best;
  while (lo > 0 && counts[lo - 1] >= level) --lo;
  while (hi + 1 < counts.size() && counts[hi + 1] >= level) ++hi;
  p.at = best;
  p.value = counts[best];
  p.lag = (static_cast<double>(lo) + static_cast<double>(hi)) / 2 - static_cast<double>(max_lag);
  return p;
}

struct Candidate {
  Factor factor;
  std::vector<Span> spans;
  double shown = 0;  // frames shown, weighed
  std::vector<double> counts;
  Peak peak;
  double score = 0;  // what the factors are ranked by
};

// Prefix sums of the speech in blocks of `step` frames, read past either end
// as no speech.
class SpeechSums {
 public:
  SpeechSums(const std::vector<std::uint8_t>& v, std::int64_t step)
      : step_(step),
        sums_((v.size() + static_cast<std::size_t>(step) - 1) / static_cast<std::size_t>(step) + 1,
              0) {
    for (std::size_t i = 0; i < v.size(); ++i)
      sums_[i / static_cast<std::size_t>(step) + 1] += v[i];
    for (std::size_t i = 1; i < sums_.size(); ++i) sums_[i] += sums_[i - 1];
  }
  std::int32_t Before(std::int64_t block) const {
    if (block <= 0) return 0;
    auto last = static_cast<std::int64_t>(sums_.size()) - 1;
    return sums_[static_cast<std::size_t>(std::min(block, last))];
  }
  std::int64_t blocks() const { return static_cast<std::int64_t>(sums_.size()) - 1; }
  std::int64_t step() const { return step_; }

 private:
  std::int64_t step_;
  std::vector<std::int32_t> sums_;
};

// Counts of speech under the given stretches at every lag from `lo` to `hi`
// (in blocks), kept up to date as stretches are added one by one: this is
// what finds a break.
class LagCounts {
 public:
  LagCounts(const SpeechSums& sums, std::int64_t lo, std::int64_t hi)
      : sums_(sums), lo_(lo), hi_(hi), counts_(static_cast<std::size_t>(hi - lo + 1), 0) {}

  void Add(const Span& s) {
    const std::int64_t from = s.from / sums_.step();
    const std::int64_t to = (s.to + sums_.step() - 1) / sums_.step();
    // Only lags that put the stretch over the film change.
    std::int64_t lo = std::max(lo_, 1 - to);
    std::int64_t hi = std::min(hi_, sums_.blocks() - 1 - from);
    for (std::int64_t b = lo; b <= hi; ++b) {
      counts_[static_cast<std::size_t>(b - lo_)] += sums_.Before(to + b) - sums_.Before(from + b);
    }
  }
  double Best() const { return *std::max_element(counts_.begin(), counts_.end()); }
  // The lag of the best count, in frames.
  double BestLag() const {
    std::vector<double> c(counts_.begin(), counts_.end());
    return (FindPeak(c, 0).lag + static_cast<double>(lo_)) * static_cast<double>(sums_.step());
  }

 private:
  const SpeechSums& sums_;
  std::int64_t lo_, hi_;
  std::vector<std::int32_t> counts_;
};

// A break is searched in blocks of this many frames (every lag of every
// stretch at each possible break would cost minutes for a feature), then
// each part's offset is set to the frame.
constexpr std::int64_t kBreakStep = 10;

struct Break {
  std::size_t at;  // first stretch after it
  double total;    // overlap of both parts, in frames (to a block)
  double before;   // lags, frames
  double after;
};

// Each stretch added costs a pass over every lag; the stop is asked after
// this many (a few milliseconds of work).
constexpr std::size_t kStretchesBetweenPolls = 64;

// Null when there is no room for a break, or when `stopped` was set because
// the person stopped the work.
std::optional<Break> BestBreak(const std::vector<Span>& spans, const SpeechSums& coarse,
                               const SpeechSums& fine, std::int64_t max_lag,
                               const Reporting& reporting, bool& stopped) {
  const std::size_t n = spans.size();
  if (n < 2 * kMinPart) return std::nullopt;
  auto poll = [&](std::size_t k) {
    if (k % kStretchesBetweenPolls == 0 && reporting.Stopped()) stopped = true;
    return stopped;
  };
  const std::int64_t reach = (max_lag + kBreakStep - 1) / kBreakStep;
  std::vector<double> before(n + 1, 0), after(n + 1, 0);
  {
    LagCounts c(coarse, -reach, reach);
    for (std::size_t k = 0; k < n - kMinPart; ++k) {
      if (poll(k)) return std::nullopt;
      c.Add(spans[k]);
      before[k + 1] = c.Best();
    }
  }
  {
    LagCounts c(coarse, -reach, reach);
    for (std::size_t k = n; k-- > kMinPart;) {
      if (poll(k)) return std::nullopt;
      c.Add(spans[k]);
      after[k] = c.Best();
    }
  }
  Break best{0, -1, 0, 0};
  for (std::size_t k = kMinPart; k + kMinPart <= n; ++k) {
    if (before[k] + after[k] > best.total) best = {k, before[k] + after[k], 0, 0};
  }
  // Each part's lag, first to the block, then to the frame near it.
  auto lag_of = [&](std::size_t from, std::size_t to) {
    LagCounts c(coarse, -reach, reach);
    for (std::size_t k = from; k < to; ++k) c.Add(spans[k]);
    auto near = static_cast<std::int64_t>(std::llround(c.BestLag()));
    LagCounts exact(fine, std::max(-max_lag, near - 2 * kBreakStep),
                    std::min(max_lag, near + 2 * kBreakStep));
    for (std::size_t k = from; k < to; ++k) exact.Add(spans[k]);
    return exact.BestLag();
  };
  best.before = lag_of(0, best.at);
  if (reporting.Stopped()) {
    stopped = true;
    return std::nullopt;
  }
  best.after = lag_of(best.at, n);
  return best;
}

// Factors closer than this to the best one are told apart cue by cue: over
// a short film they shift the cues by less than the cues' own looseness, so
// the match of the whole signal cannot choose between them reliably.
constexpr double kCloseFactors = 0.005;

struct LineFit {
  double b = 0;     // frames
  double cost = 0;  // sum of absolute residuals, frames
};

// The whole of the speech runs a cue touches, so that a cue placed a little
// off still finds the speech's true ends; but no further than a few seconds
// either way, which also bounds the work in a film heard as one long run.
constexpr std::int64_t kMaxRunReach = 300;

void ExtendRun(const std::vector<std::uint8_t>& speech, std::int64_t& first, std::int64_t& last) {
  const auto frames = static_cast<std::int64_t>(speech.size());
  const std::int64_t low = std::max<std::int64_t>(0, first - kMaxRunReach);
  const std::int64_t high = std::min(frames - 1, last + kMaxRunReach);
  while (first > low && speech[static_cast<std::size_t>(first - 1)]) --first;
  while (last < high && speech[static_cast<std::size_t>(last + 1)]) ++last;
}

// The offset (and its cost) that best puts each speech centre at
// a * cue centre + b, by least absolute deviations: a cue whose speech the
// detector missed or merged must not pull the line.
LineFit FitLine(const std::vector<double>& cue_mid, const std::vector<double>& speech_mid,
                double a) {
  std::vector<double> r(cue_mid.size());
  for (std::size_t i = 0; i < r.size(); ++i) r[i] = speech_mid[i] - a * cue_mid[i];
  std::vector<double> sorted = r;
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2),
                   sorted.end());
  LineFit fit{sorted[sorted.size() / 2], 0};
  for (double x : r) fit.cost += std::abs(x - fit.b);
  return fit;
}

// The centre of the speech heard under each shown stretch, placed by a
// coarse factor and lag; a stretch without speech under it is left out.
void SpeechCentres(const std::vector<Interval>& shown, const std::vector<std::uint8_t>& speech,
                   double a, double lag, std::vector<double>& cue_mid,
                   std::vector<double>& speech_mid) {
  const auto frames = static_cast<std::int64_t>(speech.size());
  for (const Interval& i : shown) {
    double from_source = static_cast<double>(i.start_ms) / kFrameMs;
    double to_source = static_cast<double>(i.end_ms) / kFrameMs;
    std::int64_t from = std::llround(a * from_source + lag);
    std::int64_t to = std::llround(a * to_source + lag);
    from = std::clamp<std::int64_t>(from, 0, frames);
    to = std::clamp<std::int64_t>(to, 0, frames);
    std::int64_t first = -1, last = -1;
    for (std::int64_t f = from; f < to; ++f) {
      if (!speech[static_cast<std::size_t>(f)]) continue;
      if (first < 0) first = f;
      last = f;
    }
    if (first < 0) continue;
    ExtendRun(speech, first, last);
    cue_mid.push_back((from_source + to_source) / 2);
    speech_mid.push_back((static_cast<double>(first) + static_cast<double>(last) + 1) / 2);
  }
}

// The share of shown stretches whose speech is centred within kAgreeFrames
// of where the map puts them; a stretch with no speech under it disagrees.
double Agreement(const std::vector<Interval>& shown, const std::vector<std::uint8_t>& speech,
                 const SyncMap& map) {
  if (shown.empty()) return 0;
  const auto frames = static_cast<std::int64_t>(speech.size());
  std::size_t agree = 0;
  for (const Interval& i : shown) {
    double from = map.Apply(static_cast<double>(i.start_ms)) / kFrameMs;
    double to = map.Apply(static_cast<double>(i.end_ms)) / kFrameMs;
    std::int64_t f0 = std::clamp<std::int64_t>(std::llround(from), 0, frames);
    std::int64_t f1 = std::clamp<std::int64_t>(std::llround(to), 0, frames);
    std::int64_t first = -1, last = -1;
    for (std::int64_t f = f0; f < f1; ++f) {
      if (!speech[static_cast<std::size_t>(f)]) continue;
      if (first < 0) first = f;
      last = f;
    }
    if (first < 0) continue;
    ExtendRun(speech, first, last);
    double centre = (static_cast<double>(first) + static_cast<double>(last) + 1) / 2;
    if (std::abs(centre - (from + to) / 2) <= kAgreeFrames) ++agree;
  }
  return static_cast<double>(agree) / static_cast<double>(shown.size());
}

// The fit's progress in steps of about equal cost: the transform of the
// speech, each pair of factors correlated, the close factors parted, and
// each factor a break is tried for. The stop is asked after every step.
class Steps {
 public:
  Steps(const Reporting& reporting, int total) : reporting_(reporting), total_(total) {
    reporting_.Report(kLiningUpPhase, 0);
  }
  // False when the person asked to stop.
  bool Done() {
    ++done_;
    reporting_.Report(kLiningUpPhase, std::min(1.0, static_cast<double>(done_) / total_));
    return !reporting_.Stopped();
  }

 private:
  const Reporting& reporting_;
  int total_;
  int done_ = 0;
};

Failure Stopped() { return Failure{"stopped", true}; }

}  // namespace

const std::vector<Factor>& UsualFactors() {
  constexpr double kFilm = 24000.0 / 1001;  // 23.976
  constexpr double kNtsc = 30000.0 / 1001;  // 29.97
  static const std::vector<Factor> factors = {
      {1.0, "", ""},
      {25 / kFilm, "25", "23.976"},
      {kFilm / 25, "23.976", "25"},
      {25.0 / 24, "25", "24"},
      {24.0 / 25, "24", "25"},
      {24 / kFilm, "24", "23.976"},
      {kFilm / 24, "23.976", "24"},
      {kNtsc / 25, "29.97", "25"},
      {25 / kNtsc, "25", "29.97"},
  };
  return factors;
}

std::vector<std::uint8_t> CueActivity(const std::vector<Cue>& cues) {
  std::vector<Interval> shown = Shown(cues);
  std::vector<Span> spans;
  for (const Interval& i : shown) {
    std::int64_t from =
        std::min<std::int64_t>(FrameOf(static_cast<double>(i.start_ms)), kMaxFrames);
    std::int64_t to = std::min<std::int64_t>(FrameOf(static_cast<double>(i.end_ms)), kMaxFrames);
    spans.push_back({from, std::max(from, to)});
  }
  return Signal(spans);
}

Outcome<SyncMap> FitToSpeech(const std::vector<Cue>& cues,
                             const std::vector<std::uint8_t>& speech_in, const FitOptions& options,
                             const Reporting& reporting) {
  if (cues.size() < kMinCues) {
    return Failure{Compose(
        TR_NOOP("Messages", "too few subtitles to synchronise: %1 (at least %2 are needed)"),
        {std::to_string(cues.size()), std::to_string(kMinCues)})};
  }
  std::vector<std::uint8_t> cut;
  const std::vector<std::uint8_t>* speech = &speech_in;
  if (speech_in.size() > kMaxFrames) {
    cut.assign(speech_in.begin(), speech_in.begin() + kMaxFrames);
    speech = &cut;
  }
  const std::size_t heard = static_cast<std::size_t>(std::count(speech->begin(), speech->end(), 1));
  if (heard < kMinSpeechFrames)
    return Failure{Compose(TR_NOOP("Messages", "no speech found in %1"), {options.against})};
  std::vector<Interval> shown = Shown(cues);
  if (shown.empty())
    return Failure{
        TR_NOOP("Messages", "the subtitles are never shown (every cue ends before it starts)")};

  const auto max_lag = static_cast<std::int64_t>(
      std::clamp<std::int64_t>(options.max_offset_ms, 0, 24 * 3600 * 1000) / kFrameMs);
  const auto frames = static_cast<std::int64_t>(speech->size());
  const std::int64_t limit = frames + max_lag;
  const double speech_share = static_cast<double>(heard) / static_cast<double>(frames);

  std::vector<Candidate> candidates;
  std::size_t longest = 0;
  for (const Factor& f : UsualFactors()) {
    Candidate c{f, Scaled(shown, f.value, limit), 0, {}, {}, 0};
    for (float w : Weights(c.spans)) c.shown += w;
    if (!c.spans.empty()) longest = std::max(longest, static_cast<std::size_t>(c.spans.back().to));
    candidates.push_back(std::move(c));
  }
  const int pairs = static_cast<int>((candidates.size() + 1) / 2);
  Steps steps(reporting, 1 + pairs + 1 + (options.split ? static_cast<int>(kSplitFactors) : 0));
  if (reporting.Stopped()) return Stopped();
  Correlator correlator(*speech, longest, static_cast<std::size_t>(max_lag));
  if (!steps.Done()) return Stopped();
  for (std::size_t i = 0; i < candidates.size(); i += 2) {
    std::vector<float> first = Weights(candidates[i].spans);
    std::vector<float> second;
    std::vector<double> unused;
    if (i + 1 < candidates.size()) second = Weights(candidates[i + 1].spans);
    correlator.Correlate(first, second, candidates[i].counts,
                         i + 1 < candidates.size() ? candidates[i + 1].counts : unused);
    if (!steps.Done()) return Stopped();
  }
  for (Candidate& c : candidates) {
    c.peak = FindPeak(c.counts, static_cast<std::size_t>(max_lag));
    // The speech caught, counted on the film's time: once the cues hold the
    // speech, longer cues (a larger factor) catch no more of it. Taking off
    // what chance would give cues this long favoured the smaller of two
    // close factors.
    c.score = c.peak.value;
  }
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
  const Candidate& best = candidates.front();

  SyncMap map;
  map.factor = best.factor;
  map.offset_ms = best.peak.lag * kFrameMs;
  {
    std::vector<double> cue_mid, speech_mid;
    SpeechCentres(shown, *speech, best.factor.value, best.peak.lag, cue_mid, speech_mid);
    if (cue_mid.size() >= kMinCues) {
      double lowest = -1;
      for (const Factor& f : UsualFactors()) {
        if (std::abs(f.value / best.factor.value - 1) > kCloseFactors) continue;
        LineFit line = FitLine(cue_mid, speech_mid, f.value);
        if (lowest < 0 || line.cost < lowest) {
          lowest = line.cost;
          map.factor = f;
          map.offset_ms = line.b * kFrameMs;
        }
      }
    }
  }

  // The spread of the matches at the offsets that put most of the subtitle
  // over the film: lags that leave it beside the film match nothing and
  // would make any peak look strong.
  {
    std::vector<double> shown_before;  // weight shown before a frame
    std::vector<float> s = Weights(best.spans);
    shown_before.assign(s.size() + 1, 0);
    for (std::size_t i = 0; i < s.size(); ++i) shown_before[i + 1] = shown_before[i] + s[i];
    auto before = [&](std::int64_t u) {
      return shown_before[static_cast<std::size_t>(
          std::clamp<std::int64_t>(u, 0, static_cast<std::int64_t>(s.size())))];
    };
    double sum = 0, sum2 = 0, n = 0;
    for (std::size_t j = 0; j < best.counts.size(); ++j) {
      auto lag = static_cast<std::int64_t>(j) - max_lag;
      if (std::abs(static_cast<std::ptrdiff_t>(j) - static_cast<std::ptrdiff_t>(best.peak.at)) <
          kPeakWidth)
        continue;
      double inside = static_cast<double>(before(frames - lag) - before(-lag));
      if (inside * 2 < best.shown) continue;
      sum += best.counts[j];
      sum2 += best.counts[j] * best.counts[j];
      n += 1;
    }
    if (n >= 2) {
      double mean = sum / n;
      double spread = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
      map.spread_score = spread > 0 ? (best.peak.value - mean) / spread : 0;
    }
  }

  if (!steps.Done()) return Stopped();

  if (options.split) {
    const SpeechSums coarse(*speech, kBreakStep), fine(*speech, 1);
    // A split is judged by plain overlap above chance, so the whole is too.
    auto above_chance = [&](const std::vector<Span>& spans, double overlap) {
      double frames_shown = 0;
      for (const Span& sp : spans) frames_shown += static_cast<double>(sp.to - sp.from);
      return overlap - speech_share * frames_shown;
    };
    const std::int64_t reach = (max_lag + kBreakStep - 1) / kBreakStep;
    LagCounts whole(coarse, -reach, reach);
    for (const Span& sp : best.spans) whole.Add(sp);
    const double single = above_chance(best.spans, whole.Best());
    double best_gain = 0;
    for (std::size_t i = 0; i < candidates.size() && i < kSplitFactors; ++i) {
      const Candidate& c = candidates[i];
      bool stopped = false;
      std::optional<Break> b = BestBreak(c.spans, coarse, fine, max_lag, reporting, stopped);
      if (stopped || !steps.Done()) return Stopped();
      if (!b || std::abs(b->after - b->before) < kMinBreakFrames) continue;
      double split = above_chance(c.spans, b->total);
      if (single <= 0 || split < single * (1 + kSplitGain) || split - single <= best_gain) continue;
      best_gain = split - single;
      map.factor = c.factor;
      map.offset_ms = b->before * kFrameMs;
      map.offset_after_ms = b->after * kFrameMs;
      // Between the last stretch before the break and the first after it.
      const Interval& last = shown[b->at - 1];
      const Interval& next = shown[b->at];
      map.break_ms = (static_cast<double>(last.end_ms) + static_cast<double>(next.start_ms)) / 2;
    }
  }
  map.confidence = Agreement(shown, *speech, map);
  map.clear = map.confidence >= kClearShare;
  return map;
}

Outcome<SyncMap> FitToReference(const std::vector<Cue>& cues, const std::vector<Cue>& reference,
                                const FitOptions& options, const Reporting& reporting) {
  if (reference.size() < kMinCues) {
    return Failure{
        Compose(TR_NOOP("Messages",
                        "%1: too few subtitles to synchronise with: %2 (at least %3 are needed)"),
                {options.against, std::to_string(reference.size()), std::to_string(kMinCues)})};
  }
  return FitToSpeech(cues, CueActivity(reference), options, reporting);
}

}  // namespace tivoran::sync
