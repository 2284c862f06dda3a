#pragma once
// Everything modal or visual that the window logic asks of a front end:
// message boxes, the input box, file dialogs, event pumping, a pause and the
// text editor. Implemented by the Qt front end, the terminal front end and
// the scripted double of the tests.
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace tivoran {

enum class BoxKind { Error, Information, Confirmation, Plain };
// The buttons of a box; the first one is the default (what Enter presses),
// except in YesNoDefaultNo: a question whose Yes cannot be undone.
enum class Buttons { Ok, YesNo, OkCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };

class Ui {
 public:
  virtual ~Ui() = default;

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
  // Open and save dialogs; nothing when the user cancels.
  virtual std::optional<std::string> OpenDialog(const FileDialogSpec& dialog) = 0;
  virtual std::optional<std::string> SaveDialog(const FileDialogSpec& dialog) = 0;
  // Lets the window process its pending events (a Stop click among them) and
  // redraw the controls that changed.
  virtual void ProcessMessages() = 0;
  // Waits without processing events.
  virtual void Pause(int milliseconds) = 0;
  // Opens an existing file in the desktop's text editor without waiting.
  virtual void OpenInEditor(const std::string& path) = 0;
  // The Avi Compare window, shown without being modal, and closed again.
  virtual void ShowCompareWindow(CompareControls& window) { (void)window; }
  virtual void CloseCompareWindow(CompareControls& window) { (void)window; }
};

// Shorthands for the boxes the program shows.
void ShowError(Ui& ui, const std::string& text);
void ShowInformation(Ui& ui, const std::string& text);
void ShowMessage(Ui& ui, const std::string& text);
// A Yes/No question in a box of the given kind; true for Yes.
bool AskYesNo(Ui& ui, BoxKind kind, const std::string& text, const std::string& title = {});
// The same question with No as the default answer.
bool AskYesNoDefaultNo(Ui& ui, BoxKind kind, const std::string& text);
// The box that ends a job which wrote these files.
void ShowJobDone(Ui& ui, const std::string& text, const std::vector<std::string>& written);

}  // namespace tivoran
