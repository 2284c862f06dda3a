// Tivoran: with no arguments the main window, with a subcommand the command
// line, which needs no display.
#include "front/cli/cli.h"
#ifdef TIVORAN_HAVE_QT
#include "front/qt/window.h"
#endif

int main(int argc, char** argv) {
#ifdef TIVORAN_HAVE_QT
  if (argc <= 1) return tivoran::RunWindow(argc, argv);
#endif
  return tivoran::RunCli(argc, argv);
}
