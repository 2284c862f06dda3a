#pragma once
// The save dialog of a target, made for the format the checked option
// writes: that format's filter and extension come first, and a name typed
// without an extension gets it.
#include <string>

#include "platform/controls.h"

namespace tivoran {

FileDialogSpec TargetDialog(const Controls& c);
// The chosen name with the dialog's extension added when its last part has
// none.
std::string WithTargetExtension(const std::string& path, const FileDialogSpec& dialog);

}  // namespace tivoran
