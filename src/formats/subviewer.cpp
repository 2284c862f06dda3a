#include "formats/subviewer.h"

#include "formats/lines_text.h"

namespace tivoran {

const std::string& SubViewerHeader() {
  static const std::string header =
      Lines({"[INFORMATION]", "[AUTHOR]", "[SOURCE]", "[PRG]", "[FILEPATH]", "[DELAY]",
             "[CD TRACK]", "[COMMENT]", "[END INFORMATION]", "", "[SUBTITLE]",
             "[COLF]&HFFFFFF,[STYLE]no,[SIZE]18,[FONT]Arial"});
  return header;
}

}  // namespace tivoran
