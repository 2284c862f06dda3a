#include "operations/frame_rate.h"

#include <optional>
#include <string>
#include <utility>

#include "core/time_codes.h"
#include "operations/frame_fields.h"
#include "operations/retime.h"
#include "platform/convert.h"
#include "platform/failure.h"

namespace tivoran {

namespace {

// The one coefficient of the run: desired over detected last time, a typed
// coefficient, or target over source rate.
double Coefficient(Context& cx) {
  const JobState& job = cx.job;
  const Controls& c = cx.controls;
  if (c.coefchk.Checked && c.use.Text().find("time") != std::string::npos) {
    // A last time of 0 (or less) gives no ratio to scale by: refuse the job
    // rather than divide by it.
    if (job.DetectedLastRef <= 0) {
      throw Failure("The detected last ref. time is " + FormatTime(job.DetectedLastRef) +
                    ": the frame rate cannot be changed toward a desired last time");
    }
    return static_cast<double>(job.DesiredLastRef) / job.DetectedLastRef;
  }
  if (c.coefchk.Checked) return ParseDecimal(cx.ui, c.coefedit.Text());
  return DivideChecked(job.TargetFps, job.SourceFps);
}

// A frame field multiplied by the coefficient; an empty field stays empty.
std::string ScaledFrame(const std::string& frame, double coefficient) {
  if (frame.empty()) return "{}";
  return FrameField(IntToStr(FloorInt(StrToInt(frame) * coefficient)));
}

}  // namespace

void changefps(Context& cx) {
  JobState& job = cx.job;
  const double coefficient = Coefficient(cx);
  Retiming rule;
  rule.times = [&](const SubtitleTimes& t) {
    return std::pair(FloorInt(t.start * coefficient), FloorInt(t.end * coefficient));
  };
  rule.mdvdLine = [&](const std::string& line) {
    std::optional<FrameFields> fields = SplitFrameFields(job, line);
    if (!fields) return line;
    return ScaledFrame(fields->start, coefficient) + ScaledFrame(fields->end, coefficient) +
           fields->rest;
  };
  RetimeSource(cx, rule);
  job.EndText = job.UserBreak ? "User break ! " : "Job done.";
}

}  // namespace tivoran
