#pragma once
// The built program run as a user runs it from a shell.
#include <optional>
#include <string>
#include <vector>

namespace tivoran::testing {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program with no terminal on standard input, no DISPLAY and a
// window platform that does not exist. Standard input is empty, or a pipe
// that gives input (written whole before anything is read back). The
// program speaks English (LANG=C, whatever the session says) unless the
// environment given ("NAME=value") asks otherwise.
Outcome Tivoran(const std::vector<std::string>& args,
                const std::optional<std::string>& input = std::nullopt,
                const std::vector<std::string>& environment = {});

}  // namespace tivoran::testing
