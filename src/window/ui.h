#pragma once
// Everything the window asks of a front end beyond what a job asks: file
// dialogs, event pumping, a pause, the text editor and the Avi Compare
// window. Implemented by the Qt front end and the scripted double of the
// tests.
#include <optional>
#include <string>

#include "platform/dialogue.h"
#include "window/controls.h"

namespace tivoran {

class Ui : public Dialogue {
 public:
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

}  // namespace tivoran
