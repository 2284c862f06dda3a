#pragma once
#include "core/context.h"

namespace tivoran {

// Offers a repaired copy of a source whose line ends are lone CR or LF bytes.
void Checkcrlf(Context& cx);

}  // namespace tivoran
