#pragma once
namespace tivoran {
// What the program sets on the application before its window opens.
void PrepareApplication();
// Opens the main window and runs the event loop until it is closed.
int RunWindow(int argc, char** argv);
}  // namespace tivoran
