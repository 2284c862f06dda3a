// The map made from points, the frame-rate pair a factor is named by, and
// the point times as typed.
#include "operations/point_map.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tivoran {
namespace {

// One table row: the points a map is built from, and source times with the shown times the map
// must give.
struct MapCase {
  const char* name;
  std::vector<MapPoint> points;
  std::vector<std::pair<double, double>> mapped;  // source time -> shown time
};

TEST(PointMap, MapsByStraightLinesThroughThePoints) {
  // The points (1000, 2000) and (10000, 21000) give a slope of 19000 / 9000, so source 0 maps to
  // 2000 - 1000 x 2.1111 = -111.111. With three points each pair of neighbours has its own line:
  // slope 1 up to 100000, then 40000 / 10000 = 4, which also goes on past the last point.
  const MapCase cases[] = {
      {"two points: one line, continued beyond both",
       {{1000, 2000, "a"}, {10000, 21000, "b"}},
       {{0, -111.111}, {1000, 2000}, {4000, 8333.333}, {10000, 21000}, {20000, 42111.111}}},
      {"given out of order: sorted by source time",
       {{10000, 21000, "b"}, {1000, 2000, "a"}},
       {{4000, 8333.333}}},
      {"three points: a break between the second and the third",
       {{0, 1000, "a"}, {100000, 101000, "b"}, {110000, 141000, "c"}},
       {{-1000, 0}, {50000, 51000}, {105000, 121000}, {200000, 141000 + 90000 * 4.0}}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    PointMap map;
    // Make returns nothing on success and a message otherwise.
    ASSERT_EQ(PointMap::Make(c.points, map), std::nullopt);
    for (const auto& [from, to] : c.mapped) EXPECT_NEAR(map.Apply(from), to, 0.001) << from;
  }
}

TEST(PointMap, RefusesAMapThatRunsBackwardsByNamingThePoint) {
  struct Refusal {
    std::vector<MapPoint> points;
    std::string said;
  };
  // The messages quote each point's label exactly as it was given.
  const Refusal cases[] = {
      {{{1000, 5000, "\"#1=0:0:5\""}, {9000, 4000, "\"#2=0:0:4\""}},
       "the point \"#2=0:0:4\" runs the map backwards: it comes after \"#1=0:0:5\" in the source "
       "but would be shown before it"},
      {{{1000, 5000, "A"}, {9000, 5000, "B"}},
       "the point B runs the map backwards: it comes after A in the source but would be shown at "
       "the same time"},
      {{{1000, 5000, "A"}, {1000, 6000, "B"}}, "the points A and B start from the same time"},
      {{{1000, 5000, "A"}}, "two points at least are needed to synchronise"},
  };
  for (const Refusal& c : cases) {
    PointMap map;
    EXPECT_EQ(PointMap::Make(c.points, map), c.said);
  }
}

TEST(PointMap, NamesTheFrameRatePairOfAFactorWithinATenthOfAPercent) {
  // Factors such as 1.04271, a rounded 25 / 23.976, still find their pair; factors far from every
  // pair listed here give an empty name.
  const std::pair<double, const char*> cases[] = {
      {25.0 / (24000.0 / 1001.0), "25 / 23.976"},
      {1.04271, "25 / 23.976"},
      {25.0 / 24.0, "25 / 24"},  // close to the first pair, not confused with it
      {24.0 / 25.0, "24 / 25"},
      {(24000.0 / 1001.0) / 25.0, "23.976 / 25"},
      {1.001, "24 / 23.976"},
      {1.0, ""},
      {1.0003, ""},  // nearer 1 than any pair
      {1.02, ""},
      {2.11111, ""},
  };
  for (const auto& [factor, pair] : cases) EXPECT_EQ(FrameRatePair(factor), pair) << factor;
}

TEST(PointMap, DescribesEachStretch) {
  PointMap map;
  // The slope (105521.083 - 1250) / 100000 is 1.04271, which names the pair, and the offset is the
  // time shown for source 0.
  ASSERT_EQ(PointMap::Make({{0, 1250, "a"}, {100000, 105521.083, "b"}}, map), std::nullopt);
  EXPECT_EQ(DescribeMap(map), "offset +1.250 s, factor x1.04271 = 25 / 23.976");

  // Each stretch is given as its start, factor and offset. With factor 1, source 59999 becomes
  // 59499, while 60000 starts the second stretch and becomes 90000.
  const PointMap broken = PointMap::FromStretches({{0, 1, -500}, {60000, 1, 30000}});
  EXPECT_EQ(DescribeMap(broken),
            "before 60.000 s: offset -0.500 s, factor x1.00000\n"
            "from 60.000 s: offset +30.000 s, factor x1.00000");
  EXPECT_DOUBLE_EQ(broken.Apply(59999), 59499);
  EXPECT_DOUBLE_EQ(broken.Apply(60000), 90000);
}

TEST(PointMap, ReadsPointTimes) {
  // Times are h:m:s with an optional fraction of one to three digits after a dot or a comma, read
  // as a decimal part, so .25 is 250 ms. Minutes of 60, a missing field, a sign, trailing text and
  // empty input are all refused.
  const std::pair<const char*, std::optional<long long>> cases[] = {
      {"0:00:01", 1000},
      {"1:02:03.5", 3723500},
      {"0:0:1.25", 1250},
      {"0:00:01,234", 1234},
      {"10:00:00.001", 36000001},
      {"0:60:00", std::nullopt},
      {"0:00:01.2345", std::nullopt},
      {"0:00:01.", std::nullopt},
      {"1:00", std::nullopt},
      {"-0:00:01", std::nullopt},
      {"0:00:01x", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, ms] : cases) EXPECT_EQ(ParsePointTime(text), ms) << text;
}

}  // namespace
}  // namespace tivoran
