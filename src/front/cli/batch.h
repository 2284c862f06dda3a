#pragma once
// Many sources in one run: `--out-dir DIR SOURCE...` runs the subcommand once
// per source, each job in a process of its own, and writes each target into
// DIR under its source's name with the target format's extension.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "front/cli/cli_options.h"

namespace tivoran {

// Whether the subcommand writes one target from one source, so that it can
// run over many.
bool WritesOneTarget(std::string_view command);

// Every file named on a batch's command line, in the order given.
std::vector<std::string> BatchSources(const CliOptions& options);

// Where a batch writes the target of a source: in the out folder, under the
// source's name with the target format's extension (the source's own when
// the format stays the source's).
std::string BatchTargetPath(const CliOptions& options, const std::string& source);

// The usage errors of the file names that the parser cannot see: a TARGET
// missing, more than one source without --out-dir, standard output named
// twice; with --out-dir, standard input or a name that is no existing file
// (a TARGET given out of habit), or a split. Prints the error and gives 2.
std::optional<int> FileNamesUsageError(const CliOptions& options);

// Runs a batch; progress (on a terminal) and the summary go to err. Gives
// 0 when every source was done, else 1.
int RunBatch(const CliOptions& options, std::ostream& err);

}  // namespace tivoran
