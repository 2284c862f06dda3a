#pragma once
// The subcommands: each is a scripted user of the main window's logic.
#include <iosfwd>

#include "front/cli/cli_options.h"
#include "front/cli/terminal_ui.h"

namespace tivoran {

// Runs one subcommand; results are printed to out, boxes go through ui.
// Gives the exit status: 0 when the run did its work and showed no error
// box, 1 when it showed one or the validation refused the job.
int RunSubcommand(const CliOptions& options, TerminalUi& ui, std::ostream& out);

// The convto text for a --to name: the four short names map to the four
// items, any other text is typed as it is.
std::string ConvtoText(const std::string& to);

}  // namespace tivoran
