#pragma once
#include <string_view>

#include "core/context.h"

namespace tivoran {

// "Conversion to": converts the loaded source into the format named in
// convto.
void Conv_m2s(Context& cx);
// The check of a SubRip source; true when the conversion goes on. Reports
// the first line that looks like a time line (a digit first, an arrow in it)
// but cannot be read as one; OK on that report stops the conversion.
bool CheckSubRipNb(Context& cx);

// The target format named by a convto text: 'S' SubViewer 2.0, 'M'
// MicroDVD, 'A' SSA version 4, 'R' SubRip.
char TargetLetter(std::string_view convtoText);

}  // namespace tivoran
