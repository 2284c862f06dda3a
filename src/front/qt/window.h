#pragma once
#include <memory>

namespace tivoran {
class MainWindow;
// The main window as the program opens it: with the settings it remembered
// from the last run, which it keeps again when it closes.
std::unique_ptr<MainWindow> OpenMainWindow();
// What the program sets on the application before its window opens.
void PrepareApplication();
// Opens the main window and runs the event loop until it is closed.
int RunWindow(int argc, char** argv);
}  // namespace tivoran
