#pragma once
namespace tivoran {
// Runs the command line (a subcommand given); returns the exit status.
int RunCli(int argc, char** argv);
// Whether the word names a subcommand.
bool IsSubcommand(const char* word);
}  // namespace tivoran
