/*
 * Runs one subcommand from the command line. Runs with --out-dir go straight to the batch runner.
 * Otherwise the standard streams are taken first, so that "-" can stand for a source or target,
 * and taking them must succeed or the run ends with 1. Then the subcommand runs with its target on
 * std::cout, and the streams are given back afterwards.
 */
#include "front/cli/cli.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string_view>

#include "front/cli/batch.h"
#include "front/cli/cli_options.h"
#include "front/cli/standard_streams.h"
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
  if (!options.outDir.empty()) return RunBatch(options, std::cerr);
  StandardStreams streams;
  if (!streams.Take(options, std::cerr)) return 1;
  // Questions are asked only when standard input is a terminal and is not being read as the
  // source, so that subtitle text on stdin is never taken as an answer.
  TerminalUi ui(options.rule, ::isatty(STDIN_FILENO) != 0 && !streams.ReadsInput(), std::cin,
                std::cerr);
  ui.showPhases = ::isatty(STDERR_FILENO) != 0;
  int status = RunSubcommand(options, ui, std::cout);
  // The flush comes before GiveOutput so that buffered target text is out before the streams are
  // handed back; a failure there turns status into 1 even after a successful run.
  std::cout.flush();
  if (!streams.GiveOutput(std::cerr)) status = 1;
  return status;
}

}  // namespace tivoran
