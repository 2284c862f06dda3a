#pragma once
// A time map given by points "this time should be shown at that time": one
// straight line through two points, a line per stretch between neighbouring
// points when there are more (an ad break, a longer intro), each end
// continuing its nearest stretch. Times are milliseconds.
#include <optional>
#include <string>
#include <vector>

namespace tivoran {

struct MapPoint {
  double from = 0.0;  // the time in the source
  double to = 0.0;    // the time it is to be shown at
  std::string name;   // as the user gave it, to name it in a refusal
};

// One stretch of a map: t' = factor * t + offset, from `from` on.
struct MapStretch {
  double from = 0.0;
  double factor = 1.0;
  double offset = 0.0;
};

class PointMap {
 public:
  // Sorts the points by their source time. A refusal names the point that
  // makes the map run backwards or that repeats a source time; nothing
  // when the map holds.
  static std::optional<std::string> Make(std::vector<MapPoint> points, PointMap& map);
  // A map from its stretches (the first one's `from` is not read).
  static PointMap FromStretches(std::vector<MapStretch> stretches);

  double Apply(double t) const;
  const std::vector<MapStretch>& Stretches() const { return stretches_; }

 private:
  std::vector<MapStretch> stretches_;
};

// "25 / 23.976": the pair of usual frame rates whose ratio is nearest the
// factor, when within 0.1 % of it and the factor is not 1; empty otherwise.
std::string FrameRatePair(double factor);

// The map as printed: a line for each stretch, with its offset in seconds,
// its factor and the frame-rate pair it matches, e.g.
// "offset +1.250 s, factor x1.04271 = 25 / 23.976". A stretch after the
// first names the source time it starts at.
std::string DescribeMap(const PointMap& map);

// "H:M:S[.F]" or "H:M:S[,F]" with up to three fraction digits (a decimal
// fraction of a second), in milliseconds; nothing for another shape.
std::optional<long long> ParsePointTime(const std::string& text);

}  // namespace tivoran
