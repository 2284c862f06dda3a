#include "operations/delay_expander.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "formats/line_road.h"
#include "operations/frame_fields.h"
#include "operations/retime.h"
#include "platform/convert.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

constexpr int kDefaultBound = 250;  // centiseconds after the old end, when no subtitle follows
constexpr int kGap = 25;            // centiseconds left before the next subtitle
constexpr double kMdvdGapSeconds = 0.25;

// Lines read ahead are read again by the main pass: the look-ahead reads do
// not step the progress bar, and the read position is put back afterwards.
class LookAhead {
 public:
  explicit LookAhead(JobRun& run) : run_(run), cursor_(run.state.readCursor) {}
  ~LookAhead() { run_.state.readCursor = cursor_; }
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;

  bool More() const { return run_.state.readCursor < run_.state.source.count; }
  const std::string& Read() { return ReadSourceLine(run_, false); }

 private:
  JobRun& run_;
  int cursor_;
};

// A SubViewer (centiseconds) or SubRip (milliseconds) subtitle lengthened
// by the delay, up to a quarter second before the start of the next
// subtitle of its kind (or 2.5 seconds after its old end when there is
// none), and never shortened.
std::pair<int, int> ExpandTimes(JobRun& run, const SubtitleTimes& times, double delay) {
  const int perSecond = times.Ms() ? 1000 : 100;
  std::int64_t bound = std::int64_t{times.end} + kDefaultBound * perSecond / 100;
  {
    LookAhead ahead(run);
    while (ahead.More()) {
      const std::string& next = ahead.Read();
      if (SourceKind(run.state, run.state.readCursor - 1) == times.kind) {
        bound = ReadTimeLine(next, times.kind).start;
        break;
      }
    }
  }
  const std::int64_t gap = kGap * perSecond / 100;
  const std::int64_t oldEnd = times.end;
  std::int64_t newEnd = oldEnd + FloorInt(delay * perSecond);
  if (newEnd > bound) newEnd = oldEnd >= bound - gap ? oldEnd : bound - gap;
  // newEnd now lies between the old end and the bound, both 32-bit times.
  return {times.start, static_cast<int>(newEnd)};
}

// The start frame of the line after a MicroDVD line, when one can be read.
// A next line without '{', or whose first field is empty or not a whole
// number, gives nothing: no bound applies then.
std::optional<int> NextStartFrame(JobRun& run) {
  LookAhead ahead(run);
  if (!ahead.More()) return std::nullopt;
  const std::string& next = ahead.Read();
  int at = PosOf(next, '{');
  if (at == 0) return std::nullopt;
  const std::string_view frame = FrameTextAt(next, at);
  if (frame.empty()) return std::nullopt;
  return WholeNumber(frame);
}

// A MicroDVD line whose end frame grows by the delay at the source rate, up
// to a quarter second before the start of the next line; the start frame is
// written back as it was.
std::string ExpandMdvdFrames(JobRun& run, const std::string& line, double delay) {
  RunState& state = run.state;
  auto fields = SplitFrameFields(line);
  if (!fields) return line;
  std::string out = FrameField(fields->start);
  if (fields->end.empty()) {
    out += "{}";
  } else {
    const int oldEnd = StrToInt(fields->end);
    std::int64_t newEnd = FloorInt(oldEnd + delay * state.values.sourceFps);
    if (std::optional<int> next = NextStartFrame(run); next && *next < newEnd) {
      newEnd = std::int64_t{*next} - FloorInt(state.values.sourceFps * kMdvdGapSeconds);
      // A next subtitle that starts before this one (a file out of order),
      // or too soon after its start, would pull the end before the start:
      // the subtitle keeps its end then.
      const std::optional<int> start = WholeNumber(fields->start);
      if (start && newEnd < *start) newEnd = oldEnd;
    }
    out += FrameField(IntToStr(newEnd));
  }
  out += fields->rest;
  return out;
}

}  // namespace

void ExpandDelays(JobRun& run) {
  RunState& state = run.state;
  // The checks refused a delay that is no number.
  const double delay = DecimalValue(run.job.delay).value_or(0.0);
  if (delay != 0) {
    Retiming rule;
    rule.times = [&](const SubtitleTimes& t) { return ExpandTimes(run, t, delay); };
    rule.mdvdLine = [&](const std::string& line) { return ExpandMdvdFrames(run, line, delay); };
    RetimeSource(run, rule);
  }
  // A delay of 0 does nothing and ends as a break does.
  state.endMessage = !state.userStopped && delay != 0 ? TR_NOOP("Messages", "Job done.")
                                                      : TR_NOOP("Messages", "User break ! ");
}

}  // namespace tivoran
