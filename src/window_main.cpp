// tivoran-window: the main window of Tivoran, started by tivoran when it is
// given no arguments.
#include "front/qt/window.h"

int main(int argc, char** argv) { return tivoran::RunWindow(argc, argv); }
