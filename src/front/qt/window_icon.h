#pragma once
#include <QIcon>

namespace tivoran {
// The program's icon: the one installed beside the program, else the one of
// the icon theme, else the one of the source tree (a program run from its
// build tree); an empty icon when none is found.
QIcon WindowIcon();
}  // namespace tivoran
