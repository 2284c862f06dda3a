#pragma once
// The main window's logic without a toolkit: its controls, what each click
// and edit does, and GO, which builds a job from the controls and runs it.
// The front end draws the controls and calls the handlers; every handler
// catches the program's failures at its boundary and shows them in a box.
#include <functional>
#include <optional>
#include <string>

#include "core/job.h"
#include "core/run_state.h"
#include "engine/job_checks.h"
#include "window/controls.h"
#include "window/ui.h"

namespace tivoran {

constexpr const char* kApplicationTitle = "Tivoran";

class MainWindowLogic {
 public:
  explicit MainWindowLogic(Ui& ui);
  MainWindowLogic(const MainWindowLogic&) = delete;
  MainWindowLogic& operator=(const MainWindowLogic&) = delete;

  Controls& controls() { return controls_; }
  // What the window keeps between jobs: the loaded source among it.
  RunState& state() { return state_; }
  Ui& ui() { return ui_; }
  // A job (GO) is running: a second GO is refused until it returns.
  bool JobRunning() const { return jobRunning_; }
  // The cut marks the Auto button placed for the next job.
  const std::optional<CutMarks>& cutMarks() const { return cutMarks_; }
  // Cut marks placed otherwise than by the Auto button (a test, a session
  // restored); choosing another source forgets them.
  void SetCutMarks(std::optional<CutMarks> marks) { cutMarks_ = marks; }
  // Whether the last GO ran its job (it passed the checks and its source
  // could be read).
  bool LastJobAccepted() const { return lastJobAccepted_; }

  // The job the controls describe now.
  Job JobFromControls() const;
  // The checks GO makes before it runs a job, alone: every refusal is told,
  // the refused field gets the focus. True when the job would run.
  bool CheckJob();

  // Window creation.
  void WindowCreated();
  // Options.
  void ShiftToSubViewerClicked();
  void ShiftToMicroDvdClicked();
  void ShiftToSubRipClicked();
  void ExpandDelaysClicked();
  void FilterClicked();
  void FrameRateClicked();
  void ConvertClicked();
  void SynchronizeClicked();
  void JoinClicked();
  // Check boxes: the front end sets Checked first, then calls the handler.
  void SplitClicked();
  void UseClicked();
  // Buttons.
  void ChooseSourceClicked();
  void ChooseTargetClicked();
  void ChooseSecondTargetClicked();
  void FindFirstTimeClicked();
  void EditSourceClicked();
  void ReadVideoRateClicked();
  void AutoClicked();
  // The join's part 2, and its offset read from part 1's video.
  void ChooseJoinPart2Clicked();
  void JoinOffsetClicked();
  void GoClicked();
  // Synchronize: the map is found by lining the source up with the speech
  // of a film, or with another subtitle file, each chosen in a dialog.
  void SoundSyncClicked();
  void ReferenceSyncClicked();
  void StopClicked();
  void ExitClicked();
  // A file named when the window was started becomes the source; one that
  // does not exist is named in a box all the same, so the user sees why
  // nothing was read.
  void TakeSourceArgument(const std::string& path);

  // Set by the front end: closes the window (and so ends the program).
  std::function<void()> OnClose;

 private:
  // How a job run from the window talks: boxes through the front end, its
  // progress in the bar and the line counter, Stop from the button.
  class JobDialogue : public Dialogue {
   public:
    explicit JobDialogue(MainWindowLogic& window) : window_(window) {}
    Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
               const std::string& title) override;
    void JobDone(const std::string& text, const std::vector<std::string>& written) override;
    std::string InputBox(const std::string& caption, const std::string& prompt,
                         const std::string& defaultText) override;
    void Progress(const JobProgress& progress) override;
    bool StopRequested() override { return window_.stopRequested_; }
    void CutMarkMet() override { window_.controls_.CutFoundLabel.Enabled = true; }
    void PhaseProgress(const char* phase, double done) override;

   private:
    MainWindowLogic& window_;
  };

  void Guard(const std::function<void()>& handler);
  // What GO does first: the displays of the last job cleared, typed values
  // shown as the job reads them; gives the job.
  Job StartJob();
  void ShowChecked(const std::optional<JobField>& refused,
                   const std::optional<std::string>& lastTimeShown);
  void SourceChanged();
  void ChooseTarget(Control& edit);
  void ConvertToChanged();
  // The last reference time of the source named in the window, found as
  // choosing it finds it (a MicroDVD source's stated rate goes into the rate
  // box first).
  std::string SeekLast();
  void GreyWhileRunning(bool running);
  // Runs a job as GO does: the controls greyed, the outcome shown.
  void RunFromWindow(const Job& job);
  // A synchronisation against the film or subtitle file chosen in dialog.
  void SyncAgainst(const FileDialogSpec& dialog, bool film);
  // The current times of the #N points typed, below the points.
  void ShowPointTimes();

  Ui& ui_;
  Controls controls_;
  RunState state_;
  JobDialogue dialogue_{*this};
  bool jobRunning_ = false;
  bool stopRequested_ = false;
  bool lastJobAccepted_ = false;
  std::optional<CutMarks> cutMarks_;
  // The controls greyed while a job runs, with the state they had.
  std::vector<std::pair<Control*, bool>> greyed_;
  // The source edit changed while a job was running: its change handling
  // runs when the job has ended, so that the job's table is not replaced
  // under it.
  bool sourceChangePending_ = false;
};

}  // namespace tivoran
