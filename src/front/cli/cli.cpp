#include "front/cli/cli.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string_view>

#include "front/cli/cli_options.h"
#include "front/cli/subcommands.h"
#include "front/cli/terminal_ui.h"

namespace tivoran {

bool IsSubcommand(const char* word) {
  static constexpr std::string_view kNames[] = {"adjust", "sync",   "convert", "framerate",
                                                "expand", "filter", "times",   "avi",
                                                "video",  "compare"};
  return std::find(std::begin(kNames), std::end(kNames), std::string_view(word)) !=
         std::end(kNames);
}

int RunCli(int argc, char** argv) {
  CliOptions options;
  if (auto status = ParseCli(argc, argv, options)) return *status;
  TerminalUi ui(options.rule, ::isatty(STDIN_FILENO) != 0, std::cin, std::cerr);
  ui.showPhases = ::isatty(STDERR_FILENO) != 0;
  int status = RunSubcommand(options, ui, std::cout);
  std::cout.flush();
  return status;
}

}  // namespace tivoran
