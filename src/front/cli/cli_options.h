#pragma once
// What the command line asks for, read from the arguments.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "front/cli/terminal_ui.h"

namespace tivoran {

// The reference time fields as the user would type them.
struct RefFields {
  std::optional<std::string> sign;
  std::string hour, min, sec, hundredths;
};

// Splits "[+|-]H:M:S[.F]" into the five fields; nothing when the text has
// another shape or more than two fraction digits.
std::optional<RefFields> ParseRefTime(const std::string& text);

struct CliOptions {
  std::string command;  // adjust, sync, join, convert, framerate, expand, filter, times, avi,
                        // compare
  std::string source;
  std::string target;
  std::string target2;
  bool mdvd = false;
  std::string adjustTo = "subviewer";  // subviewer, microdvd or subrip
  std::optional<RefFields> ref;
  bool shiftBy = false;  // --by: ref is the amount every subtitle moves by
  std::string autoPart1;
  std::string autoPart2;
  std::string convertTo;  // subviewer, microdvd, subrip or ssa
  std::string coef;
  std::string lastTime;
  std::string delay;
  bool confirm = false;
  std::string fps = "25.000";
  bool fpsGiven = false;  // --fps given: it beats a MicroDVD source's rate line
  std::string targetFps = "25.000";
  // sync
  std::vector<std::string> points;
  std::string video;
  std::string reference;
  int audioStream = 0;
  bool syncSplit = false;
  bool force = false;
  std::string syncTo;  // a format name as convert --to gives it; empty: the source's
  // join (source is part 1)
  std::string part2;
  std::string part1Video;
  std::string joinOffset;
  std::string joinTo;  // a format name as convert --to gives it; empty: part 1's
  AnswerRule rule = AnswerRule::Ask;
  // Many files at once: with outDir every name given (source, target,
  // target2, moreSources) is a source, and each target is named after its
  // source in outDir; jobs of them run at once.
  std::string outDir;
  int jobs = 1;
  std::vector<std::string> moreSources;
};

// Reads the arguments. Gives the exit status when the run ends here (help,
// version: 0; a command line that cannot be understood: 2), nothing when the
// options are to be run.
std::optional<int> ParseCli(int argc, char** argv, CliOptions& options);

// The format name for a word of convert --to (srt or subrip, sub or
// subviewer, mdvd or microdvd, ssa; any case); nothing for another word.
std::optional<std::string> ConvertFormat(std::string_view word);

}  // namespace tivoran
