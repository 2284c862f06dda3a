#pragma once
#include "core/context.h"

namespace tivoran {

// "Conversion to": converts the loaded source into the format named in
// convto.
void Conv_m2s(Context& cx);
// The numbering check of a SubRip source; true when the conversion goes on.
bool CheckSubRipNb(Context& cx);

}  // namespace tivoran
