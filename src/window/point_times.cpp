/*
 * Splits the typed synchronisation points and gives the current start time of each subtitle named
 * as #N, reading the loaded source's cues at most once per call.
 */
#include "window/point_times.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "operations/synchronize.h"
#include "platform/convert.h"

namespace tivoran {

std::vector<std::string> PointTexts(const std::string& typed) {
  std::vector<std::string> points;
  std::string point;
  // The added ';' flushes the last point, and runs of separators give no empty points, so "#2=1;;
  // #7=3" gives two.
  for (char ch : typed + ";") {
    if (ch == ';' || ch == ' ' || ch == '\t') {
      if (!point.empty()) points.push_back(point);
      point.clear();
    } else {
      point += ch;
    }
  }
  return points;
}

namespace {

// H:MM:SS.mmm, the shape a point's time is typed in.
std::string PointTime(double ms) {
  // Negative times show as 0 and hours are not wrapped: 3723004.4 ms gives 1:02:03.004.
  const long long t = std::llround(std::max(ms, 0.0));
  char text[40];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld.%03lld", t / 3600000, t / 60000 % 60,
                t / 1000 % 60, t % 1000);
  return text;
}

// The N of "#N=...", when the point names a subtitle by its number.
std::optional<int> SubtitleNumber(const std::string& point) {
  if (!point.starts_with('#')) return std::nullopt;
  // Without '=', find gives npos and the rest of the point is taken; nine digits at most keep stoi
  // from overflowing.
  const std::string digits = point.substr(1, point.find('=') - 1);
  if (digits.empty() || digits.size() > 9 ||
      digits.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int n = std::stoi(digits);
  if (n < 1) return std::nullopt;
  return n;
}

}  // namespace

std::string PointTimesText(JobRun& run, const std::vector<std::string>& points, double sourceFps) {
  std::optional<std::vector<SourceCue>> cues;
  std::string text;
  for (const std::string& point : points) {
    const std::optional<int> n = SubtitleNumber(point);
    if (!n) continue;
    if (!cues) {
      // A MicroDVD source's frames are read at the rate in the window's box.
      const double kept = run.state.values.sourceFps;
      // The box's rate is used only while the cues are read, then restored.
      run.state.values.sourceFps = sourceFps;
      cues = SourceCues(run);
      run.state.values.sourceFps = kept;
    }
    if (!text.empty()) text += ", ";
    text += "#" + IntToStr(*n);
    // N counts from 1, so #3 is cues[2]; #5 with four cues is past the last.
    text += static_cast<std::size_t>(*n) <= cues->size()
                ? " now " + PointTime((*cues)[*n - 1].start)
                : " is past the last subtitle";
  }
  return text;
}

}  // namespace tivoran
