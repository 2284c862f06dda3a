/*
 * Builds piecewise-straight time maps from user points, applies them, prints them and parses the
 * times the points are given in. Make sorts and checks the points, then turns each neighbouring
 * pair into a stretch whose line passes through both points. Apply picks a stretch by source time.
 * DescribeMap prints each stretch through Seconds and FrameRatePair, which matches a factor
 * against the ratios of the listed frame rates. ParsePointTime stands apart from the map and
 * returns whole milliseconds.
 */
#include "operations/point_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/composed_text.h"
#include "platform/translatable.h"

namespace tivoran {

std::optional<std::string> PointMap::Make(std::vector<MapPoint> points, PointMap& map) {
  // With fewer than two points the map is left as it was.
  if (points.size() < 2)
    return TR_NOOP("Messages", "two points at least are needed to synchronise");
  // The stable sort keeps the given order among equal source times, so a repeat is named in the
  // order the user gave the points.
  std::stable_sort(points.begin(), points.end(),
                   [](const MapPoint& a, const MapPoint& b) { return a.from < b.from; });
  for (std::size_t i = 1; i < points.size(); ++i) {
    const MapPoint& a = points[i - 1];
    const MapPoint& b = points[i];
    if (b.from == a.from) {
      return Compose(TR_NOOP("Messages", "the points %1 and %2 start from the same time"),
                     {a.name, b.name});
    }
    // Source times are strictly rising after the check above, and this one makes target times
    // strictly rising too, so every stretch's factor is above 0.
    if (b.to <= a.to) {
      return Compose(b.to == a.to ? TR_NOOP("Messages",
                                            "the point %1 runs the map backwards: it comes after "
                                            "%2 in the source but would be shown at the same time")
                                  : TR_NOOP("Messages",
                                            "the point %1 runs the map backwards: it comes after "
                                            "%2 in the source but would be shown before it"),
                     {b.name, a.name});
    }
  }
  // The map is cleared only once every point has passed, so a refusal leaves it as it was.
  map.stretches_.clear();
  for (std::size_t i = 1; i < points.size(); ++i) {
    const MapPoint& a = points[i - 1];
    const MapPoint& b = points[i];
    MapStretch s;
    s.from = a.from;
    // Points 0 -> 1000 and 10000 -> 11500 give factor (11500 - 1000) / (10000 - 0) = 1.05 and
    // offset 1000 - 1.05 * 0 = 1000.
    s.factor = (b.to - a.to) / (b.from - a.from);
    s.offset = a.to - s.factor * a.from;
    map.stretches_.push_back(s);
  }
  return std::nullopt;
}

PointMap PointMap::FromStretches(std::vector<MapStretch> stretches) {
  PointMap map;
  map.stretches_ = std::move(stretches);
  return map;
}

double PointMap::Apply(double t) const {
  if (stretches_.empty()) return t;
  // The last stretch that starts at or before t; the first one reaches back
  // to the beginning of the film.
  std::size_t i = stretches_.size() - 1;
  while (i > 0 && t < stretches_[i].from) --i;
  // A time after the last point continues the last stretch's line.
  return stretches_[i].factor * t + stretches_[i].offset;
}

namespace {

struct Rate {
  double value;
  const char* name;
};

constexpr Rate kRates[] = {{24000.0 / 1001.0, "23.976"},
                           {24.0, "24"},
                           {25.0, "25"},
                           {30000.0 / 1001.0, "29.97"},
                           {30.0, "30"}};

// Milliseconds as seconds with three decimals; with sign set, a time that is not negative gets a
// '+'.
std::string Seconds(double ms, bool sign) {
  char text[48];
  std::snprintf(text, sizeof text, sign ? "%+.3f" : "%.3f", ms / 1000.0);
  // "-0.000" says nothing "+0.000" does not.
  if (sign && std::string(text) == "-0.000") return "+0.000";
  return text;
}

}  // namespace

std::string FrameRatePair(double factor) {
  const Rate* bestA = nullptr;
  const Rate* bestB = nullptr;
  // Within 0.1 %; of two pairs with one ratio (24 / 23.976, 30 / 29.97)
  // the first listed is named.
  double bestError = 0.001 + 1e-12;
  for (const Rate& a : kRates) {
    for (const Rate& b : kRates) {
      // A rate against itself gives ratio 1, which is not a change of rate.
      if (&a == &b) continue;
      const double ratio = a.value / b.value;
      const double error = std::abs(factor - ratio) / ratio;
      if (error < bestError) {
        bestError = error;
        bestA = &a;
        bestB = &b;
      }
    }
  }
  // A factor nearer 1 than any pair is no change of rate.
  if (!bestA || std::abs(factor - 1.0) <= std::abs(factor - bestA->value / bestB->value)) return {};
  return std::string(bestA->name) + " / " + bestB->name;
}

std::string DescribeMap(const PointMap& map) {
  std::string text;
  const auto& stretches = map.Stretches();
  for (std::size_t i = 0; i < stretches.size(); ++i) {
    const MapStretch& s = stretches[i];
    if (i > 0) text += "\n";
    char factor[32];
    std::snprintf(factor, sizeof factor, "x%.5f", s.factor);
    const std::string pair = FrameRatePair(s.factor);
    std::string line = pair.empty() ? Compose(TR_NOOP("Messages", "offset %1 s, factor %2"),
                                              {Seconds(s.offset, true), factor})
                                    : Compose(TR_NOOP("Messages", "offset %1 s, factor %2 = %3"),
                                              {Seconds(s.offset, true), factor, pair});
    // A lone stretch gets no range; the first of several covers everything before the second's
    // start.
    if (stretches.size() > 1) {
      line = i == 0 ? Compose(TR_NOOP("Messages", "before %1 s: %2"),
                              {Seconds(stretches[1].from, false), line})
                    : Compose(TR_NOOP("Messages", "from %1 s: %2"), {Seconds(s.from, false), line});
    }
    text += line;
  }
  return text;
}

// "1:02:03,5" gives (1 * 60 + 2) * 60 + 3 = 3723 s, plus 500 for the fraction: 3723500 ms.
std::optional<long long> ParsePointTime(const std::string& text) {
  long long fields[3] = {0, 0, 0};
  std::size_t at = 0;
  for (int f = 0; f < 3; ++f) {
    const std::size_t begin = at;
    // Each field takes at most six digits; a seventh then fails the ':' test or the end test.
    while (at < text.size() && at - begin < 6 && text[at] >= '0' && text[at] <= '9') {
      fields[f] = fields[f] * 10 + (text[at] - '0');
      ++at;
    }
    if (at == begin) return std::nullopt;
    if (f < 2) {
      if (at >= text.size() || text[at] != ':') return std::nullopt;
      ++at;
    }
  }
  if (fields[1] > 59 || fields[2] > 59) return std::nullopt;
  long long ms = ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000;
  if (at < text.size() && (text[at] == '.' || text[at] == ',')) {
    ++at;
    const std::size_t begin = at;
    long long scale = 100;
    // The scale goes 100, 10, 1, so the digits are tenths, hundredths and thousandths; a fourth
    // digit stops the loop and then fails the end test.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - begin < 3) {
      ms += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    if (at == begin) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  return ms;
}

}  // namespace tivoran
