#include "operations/frame_rate.h"

#include <optional>
#include <string>
#include <utility>

#include "core/time_codes.h"
#include "operations/frame_fields.h"
#include "operations/retime.h"
#include "platform/composed_text.h"
#include "platform/convert.h"
#include "platform/failure.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {}  // namespace

double FrameRateCoefficient(JobRun& run) {
  const RunState& state = run.state;
  const FrameRateMethod method = run.job.frameRateMethod;
  if (method == FrameRateMethod::ToLastTime) {
    // A last time of 0 (or less) gives no ratio to scale by: refuse the job
    // rather than divide by it.
    if (state.values.detectedLastTime <= 0) {
      throw Failure(Compose(TR_NOOP("Messages",
                                    "The detected last ref. time is %1: the frame rate cannot be "
                                    "changed toward a desired last time"),
                            {FormatTime(state.values.detectedLastTime)}));
    }
    return static_cast<double>(state.values.desiredLastTime) / state.values.detectedLastTime;
  }
  // The checks refused a coefficient that is no number.
  if (method == FrameRateMethod::ByCoefficient)
    return DecimalValue(run.job.coefficient).value_or(0.0);
  return DivideChecked(state.values.targetFps, state.values.sourceFps);
}

namespace {

// A frame field multiplied by the coefficient; an empty field stays empty.
std::string ScaledFrame(const std::string& frame, double coefficient) {
  if (frame.empty()) return "{}";
  return FrameField(IntToStr(FloorInt(StrToInt(frame) * coefficient)));
}

}  // namespace

void ChangeFrameRate(JobRun& run) {
  RunState& state = run.state;
  const double coefficient = FrameRateCoefficient(run);
  Retiming rule;
  rule.times = [&](const SubtitleTimes& t) {
    return std::pair(FloorInt(t.start * coefficient), FloorInt(t.end * coefficient));
  };
  rule.mdvdLine = [&](const std::string& line) {
    std::optional<FrameFields> fields = SplitFrameFields(line);
    if (!fields) return line;
    return ScaledFrame(fields->start, coefficient) + ScaledFrame(fields->end, coefficient) +
           fields->rest;
  };
  RetimeSource(run, rule);
  state.endMessage =
      state.userStopped ? TR_NOOP("Messages", "User break ! ") : TR_NOOP("Messages", "Job done.");
}

}  // namespace tivoran
