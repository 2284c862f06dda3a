#pragma once
namespace tivoran {
// Runs the command line (a subcommand given); returns the exit status.
int RunCli(int argc, char** argv);
}  // namespace tivoran
