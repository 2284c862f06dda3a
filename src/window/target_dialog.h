#pragma once
// The file dialogs of the source and the targets. A target's save dialog is
// made for the format the checked option writes: that format's filter and
// extension come first, and a name typed without an extension gets it. Both
// open in the source's folder, and the target's suggests the source's name
// with the target's extension.
#include <string>

#include "window/controls.h"

namespace tivoran {

FileDialogSpec SourceDialog(const Controls& c);
FileDialogSpec TargetDialog(const Controls& c);
// The chosen name with the dialog's extension added when its last part has
// none.
std::string WithTargetExtension(const std::string& path, const FileDialogSpec& dialog);

}  // namespace tivoran
