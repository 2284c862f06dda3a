#pragma once
#include "core/context.h"

namespace tivoran {

// Decides whether a job may run; each problem in its own box.
bool ErrorChecking(Context& cx);

}  // namespace tivoran
