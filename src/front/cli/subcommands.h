#pragma once
// The subcommands: each builds the job the window would build from the same
// values, or asks the engine what the window's buttons ask.
#include <iosfwd>

#include "front/cli/cli_options.h"
#include "front/cli/terminal_ui.h"

namespace tivoran {

// Runs one subcommand; results are printed to out, boxes go through ui.
// Gives the exit status: 0 when the run did its work and showed no error
// box, 1 when it showed one or the checks refused the job.
int RunSubcommand(const CliOptions& options, TerminalUi& ui, std::ostream& out);

}  // namespace tivoran
