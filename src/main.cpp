// Tivoran: with no arguments (or just a file to open) the main window, with a
// subcommand the command line, which needs no display.
//
// The command line links no window toolkit, so that a job starts in a few
// milliseconds and a few MiB: the window is a program of its own,
// tivoran-window, installed beside this one, which this one becomes when it
// is given no arguments.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "front/cli/cli.h"
#include "platform/signals.h"

namespace {

#ifdef TIVORAN_WINDOW_PROGRAM
// Becomes the window, with the file (if any) as its source.
int StartWindow(char* file) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string path = TIVORAN_WINDOW_PROGRAM;
  if (n > 0) {
    std::string dir(self, static_cast<std::size_t>(n));
    dir.erase(dir.find_last_of('/') + 1);
    path = dir + path;
  }
  char* const args[] = {path.data(), file, nullptr};
  ::execv(path.c_str(), args);
  std::fprintf(stderr, "error: cannot start the window \"%s\": %s\n", path.c_str(),
               std::strerror(errno));
  return 1;
}

// A single argument that names an existing file and no subcommand is a file
// to open in the window, as a file manager hands it over.
bool IsFileToOpen(const char* arg) {
  struct stat st {};
  return arg[0] != '-' && !tivoran::IsSubcommand(arg) && ::stat(arg, &st) == 0 &&
         S_ISREG(st.st_mode);
}
#endif

}  // namespace

int main(int argc, char** argv) {
  tivoran::InstallSignalHandlers();
#ifdef TIVORAN_WINDOW_PROGRAM
  if (argc <= 1) return StartWindow(nullptr);
  if (argc == 2 && IsFileToOpen(argv[1])) return StartWindow(argv[1]);
#endif
  return tivoran::RunCli(argc, argv);
}
