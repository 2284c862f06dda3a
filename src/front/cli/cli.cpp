#include "front/cli/cli.h"

#include <unistd.h>

#include <iostream>

#include "front/cli/cli_options.h"
#include "front/cli/subcommands.h"
#include "front/cli/terminal_ui.h"

namespace tivoran {

int RunCli(int argc, char** argv) {
  CliOptions options;
  if (auto status = ParseCli(argc, argv, options)) return *status;
  TerminalUi ui(options.rule, ::isatty(STDIN_FILENO) != 0, std::cin, std::cerr);
  int status = RunSubcommand(options, ui, std::cout);
  std::cout.flush();
  return status;
}

}  // namespace tivoran
