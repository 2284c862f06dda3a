#pragma once
// The desktop's default application for plain text, found the freedesktop
// way (mimeapps.list, then the mimeinfo.cache of the installed
// applications), and its command for one file built from the Exec line of
// its desktop entry: a program and its arguments, for a direct start without
// a shell.
#include <optional>
#include <string>
#include <vector>

namespace tivoran {

struct XdgDirs {
  std::string configHome;               // XDG_CONFIG_HOME
  std::vector<std::string> configDirs;  // XDG_CONFIG_DIRS
  std::string dataHome;                 // XDG_DATA_HOME
  std::vector<std::string> dataDirs;    // XDG_DATA_DIRS
  std::vector<std::string> desktops;    // XDG_CURRENT_DESKTOP, lower case

  // The directories of this process's environment, with their defaults.
  static XdgDirs FromEnvironment();
};

// Program and arguments that open the file in the default text/plain
// application; nothing when the desktop names none that is installed.
std::optional<std::vector<std::string>> TextEditorCommand(const XdgDirs& dirs,
                                                          const std::string& path);

// The arguments of a desktop entry's Exec value with the file put in for
// its field code (as one argument), or appended when it has none; nothing
// when the value cannot be read.
std::optional<std::vector<std::string>> ExpandExec(const std::string& exec,
                                                   const std::string& path);

}  // namespace tivoran
