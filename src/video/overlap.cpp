#include "video/overlap.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/avi_file.h"
#include "platform/convert.h"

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

}  // namespace

void CompareButton1Click(Ui& ui, CompareControls& w) { OpenInto(ui, w, w.Edit1); }
void CompareButton2Click(Ui& ui, CompareControls& w) { OpenInto(ui, w, w.Edit2); }

void CompareButton3Click(Ui& ui, CompareControls& w) {
  if (!w.Button3.Enabled) return;
  cmpr(ui, w);
}

void cmpr(Ui& ui, CompareControls& w) {
  FindDisabled busy(w.Button3);
  w.Label3.SetText("Loading video streams ...");
  w.Label4.SetText("");
  w.Label2.SetText("");
  ui.ProcessMessages();

  auto fail = [&] {
    w.Label3.SetText("Loading video streams ... ERROR");
    ui.ProcessMessages();
  };
  std::unique_ptr<AviVideoStream> part1 = AviVideoStream::Open(w.Edit1.Text());
  if (!part1) return fail();
  const std::int64_t length = part1->Info().length;
  std::unique_ptr<AviVideoStream> part2 = AviVideoStream::Open(w.Edit2.Text());
  if (!part2) return fail();
  w.Label3.SetText("Loading video streams ... OK");
  ui.ProcessMessages();

  // Frames are compared whole, whatever the size of the picture: a stored
  // frame may be larger than width x height bytes. A frame that cannot be
  // read matches nothing.
  std::optional<std::string> first = part2->ReadFrame(part2->Info().start);
  part2.reset();

  std::int64_t frame = length;
  bool match = false;
  do {
    frame = part1->FindPreviousKeyFrame(frame - 1);
    w.SearchFrame = ClampToInt(frame);
    w.Label2.SetText(IntToStr(frame));
    ui.ProcessMessages();
    std::optional<std::string> candidate = part1->ReadFrame(frame);
    match = first && candidate && *first == *candidate;
  } while (!match && frame > 0);

  w.Label4.SetText(match ? "FOUND !" : "NOT FOUND !");
  ui.ProcessMessages();
  ui.Pause(2000);
}

}  // namespace tivoran
