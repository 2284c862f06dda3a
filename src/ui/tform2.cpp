/*
 * Routes the front end's events for the main window to the free handler functions, passing them
 * the shared context. Most handlers run inside Guard, which turns failures into error boxes. When
 * Edit1 changes while a job runs, the change is only flagged, and GOClick replays it once the job
 * has ended.
 */
#include "ui/tform2.h"

#include <filesystem>
#include <new>
#include <system_error>

#include "core/lines.h"
#include "inspect/source_selection.h"
#include "jobs/go.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "ui/option_switches.h"
#include "ui/target_dialog.h"
#include "video/auto_cut.h"
#include "video/avi_info.h"

namespace tivoran {

namespace {

// Why a source named by the user cannot be read; empty when it is a file.
std::string MissingSourceText(const std::string& path) {
  // The error_code overload keeps is_directory from throwing. A path that is neither a file nor a
  // folder, or whose check fails, is reported as missing.
  if (FileExists(path)) return {};
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return "\"" + path + "\" is a folder, not a file";
  return "\"" + path + "\" does not exist";
}

}  // namespace

// The lambdas capture this. TForm2 cannot be copied, and declaring the copy deleted also
// suppresses an implicit move, so the captured pointer keeps naming this object.
TForm2::TForm2(Ui& ui) : cx_(ui) {
  cx_.controls.Edit1.OnChange = [this] { Edit1Changed(); };
  cx_.controls.convto.OnChange = [this] { convtoChanged(); };
  FormCreate();
}

// Only Failure and std::bad_alloc become error boxes; any other exception passes on to the caller.
void TForm2::Guard(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const Failure& failure) {
    ShowError(cx_.ui, failure.what());
  } catch (const std::bad_alloc&) {
    ShowError(cx_.ui, "Out of memory");
  }
}

void TForm2::FormCreate() { cx_.controls.Button1.Hint = "Open source file"; }

void TForm2::SubVClick() { tivoran::SubVClick(cx_.controls); }
void TForm2::MiniDClick() { tivoran::MiniDClick(cx_.controls); }
void TForm2::SubRClick() { tivoran::SubRClick(cx_.controls); }
void TForm2::delexpClick() { tivoran::delexpClick(cx_.controls); }
void TForm2::deaffilterClick() { tivoran::deaffilterClick(cx_.controls); }
void TForm2::frchngClick() { tivoran::frchngClick(cx_.controls); }
void TForm2::MDP2SV2Click() { tivoran::MDP2SV2Click(cx_.controls); }
void TForm2::SplitClick() { tivoran::SplitClick(cx_.controls); }
void TForm2::coefchkClick() { tivoran::coefchkClick(cx_.controls); }
void TForm2::convtoChanged() { tivoran::convtoChange(cx_.controls); }

void TForm2::Edit1Changed() {
  if (cx_.JobRunning) {
    edit1ChangePending_ = true;
    return;
  }
  Guard([this] { Edit1Change(cx_); });
}

void TForm2::Button1Click() {
  Guard([this] {
    if (auto path = cx_.ui.OpenDialog(SourceDialog(cx_.controls))) {
      cx_.controls.Edit1.SetText(*path);
    }
  });
  // The field is cleared even when the dialog was cancelled or a failure was shown.
  cx_.controls.dispfilert.SetText("");
}

void TForm2::Button2Click() { ChooseTarget(cx_.controls.Edit2); }

void TForm2::Button3Click() { ChooseTarget(cx_.controls.Edit3); }

void TForm2::ChooseTarget(Control& edit) {
  const FileDialogSpec dialog = TargetDialog(cx_.controls);
  // The same spec is passed back so that its DefaultName pattern supplies the extension. A
  // cancelled dialog leaves the edit as it was.
  if (auto path = cx_.ui.SaveDialog(dialog)) edit.SetText(WithTargetExtension(*path, dialog));
}

void TForm2::FindFRTClick() {
  // A click during a running job is dropped, not queued.
  if (cx_.JobRunning) return;
  Guard([this] { tivoran::FindFRTClick(cx_); });
}

// Opens the source in the desktop's text editor; the path goes to the editor
// as one argument, never through a command line.
void TForm2::EditSourceClick() {
  const std::string& path = cx_.controls.Edit1.Text();
  if (path.empty()) {
    ShowError(cx_.ui, "Please choose a source file to edit !");
    return;
  }
  if (std::string missing = MissingSourceText(path); !missing.empty()) {
    ShowError(cx_.ui, "Cannot edit the source:" + std::string(CRLF) + missing);
    return;
  }
  // The lambda captures path by reference, and path is the reference to Edit1's text taken above.
  Guard([&] { cx_.ui.OpenInEditor(path); });
}

void TForm2::openaviClick() {
  Guard([this] { tivoran::openaviClick(cx_); });
}

void TForm2::AutoClick() {
  if (cx_.JobRunning) return;
  Guard([this] { tivoran::AutoClick(cx_); });
}

void TForm2::GOClick() {
  tivoran::GOClick(cx_);
  // If the job is still running after GO, the flag stays set until a later GOClick finds the job
  // ended; the change is then replayed exactly once.
  if (edit1ChangePending_ && !cx_.JobRunning) {
    edit1ChangePending_ = false;
    Edit1Changed();
  }
}

void TForm2::StopClick() { tivoran::StopClick(cx_); }

void TForm2::TakeSourceArgument(const std::string& path) {
  cx_.controls.Edit1.SetText(path);
  // An empty argument only clears the source and shows no box.
  if (path.empty()) return;
  if (std::string missing = MissingSourceText(path); !missing.empty()) ShowError(cx_.ui, missing);
}

void TForm2::_ExitClick() {
  // With no OnClose set by the front end, this click does nothing.
  if (OnClose) OnClose();
}

}  // namespace tivoran
