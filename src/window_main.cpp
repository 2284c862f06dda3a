// tivoran-window: the main window of Tivoran, started by tivoran when it is
// given no arguments.
#include "front/qt/window.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
  // Before the window's threads start, so that they inherit the settings.
  tivoran::InstallSignalHandlers();
  return tivoran::RunWindow(argc, argv);
}
