#pragma once
// Offering a repaired copy of a source whose line ends are lone CR or LF
// bytes: the reader ends a line at CR only, so an LF-only file would load as
// one long line.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/context.h"

namespace tivoran {

// The content with an LF after every lone CR and a CR before every lone LF.
// A CR is lone when neither neighbour is LF, an LF when neither neighbour is
// CR; neighbours are those of the content as given.
struct RepairedLineEnds {
  std::string bytes;
  std::size_t loneCount = 0;
};
RepairedLineEnds RepairLineEnds(std::string_view content);
// The number of lone line ends alone, without building the copy.
std::size_t CountLoneLineEnds(std::string_view content);

// The name of the repaired copy: "_fix" before the extension of the last path
// component (from its last '.'), or at the end when it has none.
std::string FixedCopyName(std::string_view path);

// Offers a repaired copy of a source whose line ends are lone CR or LF bytes.
// The source itself is never changed; on saving, Edit1 is set to the copy.
void Checkcrlf(Context& cx);

}  // namespace tivoran
