#pragma once
#include "core/context.h"

namespace tivoran {

// "Delay Expander": lengthens every subtitle by the delay without running
// into the next one.
void expanddelay(Context& cx);

}  // namespace tivoran
