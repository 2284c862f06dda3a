#pragma once
// How a job talks to the person who runs it: boxes that tell or ask, the
// input box of a time correction, the end of a job, its progress and the
// Stop button. The window shows real dialogs and a progress bar, the
// command line writes to standard error and answers by its rules, the tests
// script the answers. Nothing below the front ends knows which.
#include <string>
#include <vector>

namespace tivoran {

enum class BoxKind { Error, Information, Confirmation, Plain };
// The buttons of a box; the first one is the default (what Enter presses),
// except in YesNoDefaultNo: a question whose Yes cannot be undone.
enum class Buttons { Ok, YesNo, OkCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };

// Where a job stands: lines read of the source (the counter the window
// shows), and the bar's position of its end.
struct JobProgress {
  int linesRead = 0;
  int position = 0;
  int end = 0;
};

class Dialogue {
 public:
  virtual ~Dialogue() = default;

  // A modal message box; the text is shown as given, CR LF being line ends.
  // A title is given only where the box has one of its own.
  virtual Answer Box(BoxKind kind, Buttons buttons, const std::string& text,
                     const std::string& title = {}) = 0;
  // The box that ends a job which wrote its targets: the end text and the
  // files written. The window names them in the box; elsewhere, where the
  // user named them, the text is shown alone.
  virtual void JobDone(const std::string& text, const std::vector<std::string>& written) {
    (void)written;
    Box(BoxKind::Information, Buttons::Ok, text);
  }
  // A modal input box; gives back the edited text, or the default text when
  // the user cancels it.
  virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& defaultText) = 0;
  // Called once per source line a job reads, and where a long step waits;
  // the window redraws its bar and processes its events (a Stop click among
  // them) here.
  virtual void Progress(const JobProgress& progress) { (void)progress; }
  // Whether the person asked the running job to stop.
  virtual bool StopRequested() { return false; }
  // Whether Progress and StopRequested are to be asked at every source line.
  // A dialogue that shows no line counter and has no Stop button says no,
  // and a job's reading skips the two calls a line (asked once per run).
  virtual bool FollowsLines() const { return true; }
  // A split met its cut mark.
  virtual void CutMarkMet() {}
  // How far a long step without source lines is (a film's sound being
  // decoded): its name and the share done, 0..1; a null phase ends it.
  virtual void PhaseProgress(const char* phase, double done) {
    (void)phase;
    (void)done;
  }
};

// Shorthands for the boxes the program shows.
void ShowError(Dialogue& talk, const std::string& text);
void ShowInformation(Dialogue& talk, const std::string& text);
void ShowMessage(Dialogue& talk, const std::string& text);
// A Yes/No question in a box of the given kind; true for Yes.
bool AskYesNo(Dialogue& talk, BoxKind kind, const std::string& text, const std::string& title = {});
// The same question with No as the default answer.
bool AskYesNoDefaultNo(Dialogue& talk, BoxKind kind, const std::string& text);
// The box that ends a job which wrote these files.
void ShowJobDone(Dialogue& talk, const std::string& text, const std::vector<std::string>& written);

}  // namespace tivoran
