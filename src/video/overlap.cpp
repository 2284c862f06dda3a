#include "video/overlap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/convert.h"
#include "video/avi_info.h"

namespace tivoran {

namespace {

void OpenInto(Ui& ui, CompareControls& w, Control& edit) {
  std::optional<std::string> path = ui.OpenDialog(w.OpenDialog1);
  if (path) edit.SetText(*path);
}

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Find is greyed while a search runs, so that no second search starts from
// inside the first one while it lets the window process events.
class FindDisabled {
 public:
  explicit FindDisabled(Control& find) : find_(find), was_(find.Enabled) { find.Enabled = false; }
  ~FindDisabled() { find_.Enabled = was_; }
  FindDisabled(const FindDisabled&) = delete;
  FindDisabled& operator=(const FindDisabled&) = delete;

 private:
  Control& find_;
  bool was_;
};

constexpr std::size_t kBlock = 64 * 1024;
// Events are processed this often while one large frame is compared.
constexpr std::size_t kBlocksPerPoll = 256;

enum class Same { Yes, No, Stopped };

// Compares two stored frames: sizes first (from the index, nothing read),
// then block by block up to the first difference, so no more is read than
// the bytes compared. budget counts down the bytes part 1 may still have
// read; once spent, no frame is compared any more.
Same CompareFrames(VideoStream& one, std::int64_t a, VideoStream& two, std::int64_t b,
                   std::uint64_t size, std::uint64_t& budget, const std::function<bool()>& poll) {
  std::optional<std::uint64_t> sizeA = one.FrameSize(a);
  if (!sizeA || *sizeA != size) return Same::No;
  if (size > budget) {
    budget = 0;
    return Same::No;
  }
  std::vector<char> x(std::min<std::uint64_t>(size, kBlock));
  std::vector<char> y(x.size());
  std::size_t blocks = 0;
  for (std::uint64_t done = 0; done < size; done += x.size()) {
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(x.size(), size - done));
    budget -= n;
    if (!one.ReadFrameBytes(a, done, x.data(), n) || !two.ReadFrameBytes(b, done, y.data(), n) ||
        std::memcmp(x.data(), y.data(), n) != 0) {
      return Same::No;
    }
    if (++blocks % kBlocksPerPoll == 0 && !poll()) return Same::Stopped;
  }
  return Same::Yes;
}

}  // namespace

OverlapResult FindOverlap(VideoStream& part1, VideoStream& part2,
                          const std::function<bool(std::int64_t)>& visit,
                          const std::function<bool()>& poll) {
  const std::int64_t first = part2.Info().start;
  // A first frame of part 2 that cannot be read matches nothing.
  const std::optional<std::uint64_t> size = part2.FrameSize(first);
  // Distinct key frames are distinct bytes of part 1, so a search never
  // needs to read more than the file holds; a hostile index naming the same
  // bytes again and again cannot make it read more.
  std::uint64_t budget = part1.FileSize();

  OverlapResult result;
  result.frame = part1.Info().length;
  do {
    std::int64_t previous = result.frame;
    result.frame = part1.FindPreviousKeyFrame(result.frame - 1);
    if (result.frame >= previous) result.frame = -1;  // an index that does not go back
    if (!visit(result.frame)) {
      result.stopped = true;
      break;
    }
    if (!size) continue;
    Same same = CompareFrames(part1, result.frame, part2, first, *size, budget, poll);
    result.found = same == Same::Yes;
    if (same == Same::Stopped) {
      result.stopped = true;
      break;
    }
  } while (!result.found && result.frame > 0);
  return result;
}

void CompareButton1Click(Ui& ui, CompareControls& w) { OpenInto(ui, w, w.Edit1); }
void CompareButton2Click(Ui& ui, CompareControls& w) { OpenInto(ui, w, w.Edit2); }

void CompareButton3Click(Ui& ui, CompareControls& w) {
  if (!w.Button3.Enabled) return;
  cmpr(ui, w);
}

SearchOutcome cmpr(Ui& ui, CompareControls& w, const bool* stop) {
  FindDisabled busy(w.Button3);
  w.Label3.SetText("Loading video streams ...");
  w.Label4.SetText("");
  w.Label2.SetText("");
  ui.ProcessMessages();

  SearchOutcome outcome;
  auto fail = [&](const std::string& which, const std::string& path) {
    w.Label3.SetText("Loading video streams ... ERROR");
    ui.ProcessMessages();
    outcome.problem = VideoFileProblem(path);
    if (outcome.problem.empty()) {
      outcome.problem = "no video stream can be read from " + which + " \"" + path + "\"";
    }
    return outcome;
  };
  std::unique_ptr<VideoStream> part1 = OpenVideoStream(w.Edit1.Text());
  if (!part1) return fail("part 1", w.Edit1.Text());
  std::unique_ptr<VideoStream> part2 = OpenVideoStream(w.Edit2.Text());
  if (!part2) return fail("part 2", w.Edit2.Text());
  w.Label3.SetText("Loading video streams ... OK");
  ui.ProcessMessages();

  auto going = [&] { return !(stop && *stop); };
  OverlapResult result = FindOverlap(
      *part1, *part2,
      [&](std::int64_t frame) {
        w.SearchFrame = ClampToInt(frame);
        w.Label2.SetText(IntToStr(frame));
        ui.ProcessMessages();
        return going();
      },
      [&] {
        ui.ProcessMessages();
        return going();
      });

  w.Label4.SetText(result.found ? "FOUND !" : "NOT FOUND !");
  ui.ProcessMessages();
  ui.Pause(2000);
  outcome.found = result.found;
  outcome.stopped = result.stopped;
  if (!result.found && !result.stopped) {
    outcome.problem = "the first frame of part 2 matches no key frame of part 1";
  }
  return outcome;
}

}  // namespace tivoran
