/*
 * Glue between the Avi Compare window's controls and the overlap search. The Open buttons fill the
 * path edits from a file dialog. Find runs SearchPart2InPart1 on the two edits' paths with a
 * SearchWatch whose callbacks write progress into the labels and let the window process messages.
 * A scoped guard greys Find for the whole search, which is also what makes a Find click arriving
 * during that search do nothing.
 */
#include "window/compare_window.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/convert.h"
#include "platform/translatable.h"

namespace tivoran {

namespace {

// A cancelled dialog leaves the edit as it was; a chosen path goes through SetText, so any
// OnChange hook of the edit runs.
void OpenInto(Ui& ui, CompareControls& w, Control& edit) {
  std::optional<std::string> path = ui.OpenDialog(w.VideoDialog);
  if (path) edit.SetText(*path);
}

// Find is greyed while a search runs, so that no second search starts from
// inside the first one while it lets the window process events.
class FindDisabled {
 public:
  // The enabled state at entry is recorded so the destructor puts back that value rather than
  // forcing true; copying is deleted so the restore happens once.
  explicit FindDisabled(Control& find) : find_(find), was_(find.Enabled) { find.Enabled = false; }
  ~FindDisabled() { find_.Enabled = was_; }
  FindDisabled(const FindDisabled&) = delete;
  FindDisabled& operator=(const FindDisabled&) = delete;

 private:
  Control& find_;
  bool was_;
};

}  // namespace

void CompareOpenPart1Click(Ui& ui, CompareControls& w) { OpenInto(ui, w, w.Part1PathEdit); }
void CompareOpenPart2Click(Ui& ui, CompareControls& w) { OpenInto(ui, w, w.Part2PathEdit); }

void CompareFindClick(Ui& ui, CompareControls& w) {
  // A click that arrives while Find is greyed, such as one processed during a running search,
  // returns at once.
  if (!w.FindButton.Enabled) return;
  SearchInCompareWindow(ui, w);
}

SearchOutcome SearchInCompareWindow(Ui& ui, CompareControls& w, const bool* stop) {
  FindDisabled busy(w.FindButton);
  w.LoadingLabel.SetText(TR_NOOP("CompareWindow", "Loading video streams ..."));
  w.OutcomeLabel.SetText("");
  w.SearchFrameLabel.SetText("");
  // Lets the cleared labels and the loading text show before the streams are opened.
  ui.ProcessMessages();

  // With no stop flag given, the search stops only when it finishes or when visit or poll report
  // false.
  auto going = [&] { return !(stop && *stop); };
  SearchWatch watch;
  watch.loaded = [&](bool ok) {
    w.LoadingLabel.SetText(ok ? TR_NOOP("CompareWindow", "Loading video streams ... OK")
                              : TR_NOOP("CompareWindow", "Loading video streams ... ERROR"));
    ui.ProcessMessages();
  };
  watch.visit = [&](std::int64_t frame) {
    // Frames are 64-bit and are clamped into int range for SearchFrame; for example, a frame above
    // INT_MAX is stored as INT_MAX, while the label still shows the full number.
    w.SearchFrame = static_cast<int>(std::clamp<std::int64_t>(frame, INT_MIN, INT_MAX));
    w.SearchFrameLabel.SetText(IntToStr(frame));
    ui.ProcessMessages();
    return going();
  };
  watch.poll = [&] {
    ui.ProcessMessages();
    return going();
  };
  SearchOutcome outcome = SearchPart2InPart1(w.Part1PathEdit.Text(), w.Part2PathEdit.Text(), watch);
  // When a stream could not be opened, the loading label already reads ERROR, and SearchFrame and
  // the outcome label are left untouched; the problem text is only in the returned outcome.
  if (!outcome.loaded) return outcome;
  w.SearchFrame = outcome.searchFrame;
  // A stopped search is not found, so it also shows NOT FOUND.
  w.OutcomeLabel.SetText(outcome.found ? TR_NOOP("CompareWindow", "FOUND !")
                                       : TR_NOOP("CompareWindow", "NOT FOUND !"));
  ui.ProcessMessages();
  // Find stays greyed through this pause, until busy goes out of scope on return.
  ui.Pause(2000);
  return outcome;
}

}  // namespace tivoran
