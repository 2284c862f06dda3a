#pragma once
// An up-down control bound to an edit box.
#include "window/controls.h"

namespace tivoran {

// One step (delta +1 or -1) of an up-down control bound to an edit box: the
// position first follows the number typed in the box, when there is one,
// then moves within the range without wrapping, and the new number is
// written into the box.
void StepUpDown(Control& upDown, Control& edit, int delta);

}  // namespace tivoran
