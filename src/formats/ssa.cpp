#include "formats/ssa.h"

#include "formats/lines_text.h"

namespace tivoran {

const std::string& SsaHeader() {
  static const std::string header =
      Lines({"[Script Info]",
             "; This is a Sub Station Alpha v4 script.",
             "Title:",
             "Original Script:",
             "Original Translation:",
             "Original Editing:",
             "Original Timing:",
             "Original Script Checking:",
             "Synch Point:",
             "Script Updated By:",
             "Update Details:",
             "ScriptType: v4.00",
             "Collisions: Normal",
             "PlayResY: 864",
             "PlayDepth: 0",
             "Timer: 100.0000",
             "",
             "[V4 Styles]",
             "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
             "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
             "MarginV, AlphaLevel, Encoding",
             "Style: Default,Arial,50,65535,65535,65535,-2147483640,-1,0,1,3,0,2,30,30,30,0,0",
             "",
             "[Events]",
             "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text"});
  return header;
}

}  // namespace tivoran
