#pragma once
namespace tivoran {
// Opens the main window and runs the event loop until it is closed.
int RunWindow(int argc, char** argv);
}  // namespace tivoran
