#pragma once
#include "core/context.h"

namespace tivoran {

// "Change Frame Rate": multiplies every time or frame number by one
// coefficient.
void changefps(Context& cx);

}  // namespace tivoran
