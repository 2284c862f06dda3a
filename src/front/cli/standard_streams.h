#pragma once
// "-" as a source or a target: standard input is read whole into a
// temporary file, and a target meant for standard output is written to one
// and then copied there, so that a job only ever reads and replaces regular
// files (a pipe cannot be read twice, nor replaced by a rename).
#include <iosfwd>
#include <string>

#include "front/cli/cli_options.h"

namespace tivoran {

class StandardStreams {
 public:
  StandardStreams() = default;
  // Removes the temporaries, as the signal handlers do when a signal ends
  // the run first.
  ~StandardStreams();
  StandardStreams(const StandardStreams&) = delete;
  StandardStreams& operator=(const StandardStreams&) = delete;

  // Puts temporary files in place of "-" in the options: standard input is
  // read at once. False (after an error line on err) when it cannot be read
  // or a temporary cannot be made.
  bool Take(CliOptions& options, std::ostream& err);
  // Whether the source is standard input, which then cannot answer questions.
  bool ReadsInput() const { return !inputPath_.empty(); }
  // Copies the target written for standard output there, when the job wrote
  // it. False (after an error line on err) when the copy failed.
  bool GiveOutput(std::ostream& err);

 private:
  bool ReadInput(std::string& path, std::ostream& err);
  bool MakeOutput(std::string& path, std::ostream& err);

  std::string inputPath_;
  int inputSlot_ = -1;
  std::string outputFolder_;
  int outputFolderSlot_ = -1;
  std::string outputPath_;
  int outputSlot_ = -1;
};

}  // namespace tivoran
