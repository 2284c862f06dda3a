#include "operations/delay_expander.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/line_formats.h"
#include "core/line_tests.h"
#include "core/lines.h"
#include "core/time_codes.h"
#include "operations/frame_fields.h"
#include "platform/convert.h"

namespace tivoran {

namespace {

constexpr int kDefaultBound = 250;  // after the old end, when no subtitle follows
constexpr int kSvGap = 25;          // left before the next SubViewer subtitle
constexpr double kMdvdGapSeconds = 0.25;

// Lines read ahead are read again by the main pass: the look-ahead reads do
// not step the progress bar, and the read position is put back afterwards.
class LookAhead {
 public:
  explicit LookAhead(Context& cx)
      : cx_(cx), cursor_(cx.job.ReadCursor), bracePos_(cx.job.BracePos) {}
  ~LookAhead() {
    cx_.job.ReadCursor = cursor_;
    cx_.job.BracePos = bracePos_;
  }
  LookAhead(const LookAhead&) = delete;
  LookAhead& operator=(const LookAhead&) = delete;

  bool More() const { return cx_.job.ReadCursor < cx_.job.SourceCount; }
  const std::string& Read() { return readline(cx_, false); }

 private:
  Context& cx_;
  int cursor_;
  int bracePos_;
};

// A SubViewer time line lengthened by the delay, up to 25 centiseconds
// before the start of the next time line (or 250 after its old end when
// there is none), and never shortened.
std::string ExpandSvTimes(Context& cx, std::string_view line, double delay) {
  auto [start, end] = ParseSvTimes(line);
  std::int64_t bound = std::int64_t{end} + kDefaultBound;
  {
    LookAhead ahead(cx);
    while (ahead.More()) {
      const std::string& next = ahead.Read();
      if (LineKind(next) == 'S') {
        bound = ParseSvTimes(next).first;
        break;
      }
    }
  }
  const std::int64_t oldEnd = end;
  std::int64_t newEnd = oldEnd + FloorInt(delay * 100);
  if (newEnd > bound) newEnd = oldEnd >= bound - kSvGap ? oldEnd : bound - kSvGap;
  // newEnd now lies between the old end and the bound, both 32-bit times.
  std::string out = FormatTime(start);
  out += ',';
  out += FormatTime(static_cast<int>(newEnd));
  out += CRLF;
  return out;
}

// The start frame of the line after a MicroDVD line, when one can be read.
// A next line without '{', or whose first field is empty or not a whole
// number, gives nothing: no bound applies then.
std::optional<int> NextStartFrame(Context& cx) {
  LookAhead ahead(cx);
  if (!ahead.More()) return std::nullopt;
  const std::string& next = ahead.Read();
  JobState& job = cx.job;
  job.BracePos = PosOf(next, '{');
  if (job.BracePos == 0) return std::nullopt;
  std::string frame = ReadMFrame(job, next);
  if (frame.empty()) return std::nullopt;
  return WholeNumber(frame);
}

// A MicroDVD line whose end frame grows by the delay at the source rate, up
// to a quarter second before the start of the next line; the start frame is
// written back as it was.
std::string ExpandMdvdFrames(Context& cx, const std::string& line, double delay) {
  JobState& job = cx.job;
  auto fields = SplitFrameFields(job, line);
  if (!fields) return line;
  std::string out = FrameField(fields->start);
  if (fields->end.empty()) {
    out += "{}";
  } else {
    std::int64_t newEnd = FloorInt(StrToInt(fields->end) + delay * job.SourceFps);
    if (std::optional<int> next = NextStartFrame(cx); next && *next < newEnd) {
      newEnd = std::int64_t{*next} - FloorInt(job.SourceFps * kMdvdGapSeconds);
    }
    out += FrameField(IntToStr(newEnd));
  }
  out += fields->rest;
  return out;
}

}  // namespace

void expanddelay(Context& cx) {
  JobState& job = cx.job;
  const double delay = ParseDecimal(cx.ui, cx.controls.delay.Text());
  char fileKind = 'X';
  std::string line;
  while (delay != 0 && job.ReadCursor < job.SourceCount && !job.UserBreak) {
    line = readline(cx, true);
    const char kind = LineKind(line);
    if (kind == 'S') {
      if (fileKind == 'X') fileKind = 'S';
      line = ExpandSvTimes(cx, line, delay);
    } else if (kind == 'M') {
      if (fileKind == 'X') fileKind = 'M';
      line = ExpandMdvdFrames(cx, line, delay);
    }
    // The source table holds no blank lines: give back the empty line after
    // each SubViewer text.
    if (fileKind == 'S' && kind == 'T') line += CRLF;
    SaveLine(job, line);
  }
  // A delay of 0 does nothing and ends as a break does.
  job.EndText = !job.UserBreak && delay != 0 ? "Job done." : "User break ! ";
}

}  // namespace tivoran
