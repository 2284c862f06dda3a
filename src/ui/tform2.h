#pragma once
// The main window's logic: it owns the context (job state, controls, Ui) and
// exposes the handlers that the front ends call. Every handler catches the
// program's failures at its boundary and shows them in an error box.
#include <functional>
#include <string>

#include "core/context.h"

namespace tivoran {

constexpr const char* kApplicationTitle = "Tivoran";

class TForm2 {
 public:
  explicit TForm2(Ui& ui);
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  Context& context() { return cx_; }
  JobState& job() { return cx_.job; }
  Controls& controls() { return cx_.controls; }

  // Window creation.
  void FormCreate();
  // Options.
  void SubVClick();
  void MiniDClick();
  void SubRClick();
  void delexpClick();
  void deaffilterClick();
  void frchngClick();
  void MDP2SV2Click();
  // Check boxes: the front end sets Checked first, then calls the handler.
  void SplitClick();
  void coefchkClick();
  // Buttons.
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void FindFRTClick();
  void EditSourceClick();
  void openaviClick();
  void AutoClick();
  void GOClick();
  void StopClick();
  void _ExitClick();
  // A file named when the window was started becomes the source; one that
  // does not exist is named in a box all the same, so the user sees why
  // nothing was read.
  void TakeSourceArgument(const std::string& path);

  // Set by the front end: closes the window (and so ends the program).
  std::function<void()> OnClose;

 private:
  void Guard(const std::function<void()>& handler);
  void Edit1Changed();
  void ChooseTarget(Control& edit);
  void convtoChanged();

  Context cx_;
  // Edit1 changed while a job was running: its change handling runs when
  // the job has ended, so that the job's table is not replaced under it.
  bool edit1ChangePending_ = false;
};

}  // namespace tivoran
