#pragma once
// The handlers that switch the main window's controls on and off to match
// the chosen option, and the switch routines they are made of.
#include "window/controls.h"

namespace tivoran {

void EnableSourceRate(Controls& c);
void DisableSourceRate(Controls& c);
void EnableTargetRate(Controls& c);
void DisableTargetRate(Controls& c);
void EnableUse(Controls& c);
void DisableUse(Controls& c);
void EnableReferenceTime(Controls& c);
void DisableReferenceTime(Controls& c);
void DisableSplit(Controls& c);
// The join's part 2 and offset, with their buttons.
void SwitchJoin(Controls& c, bool on);

void ShiftToSubViewerClicked(Controls& c);
void ShiftToMicroDvdClicked(Controls& c);
// "Adjust (SRT)" enables what "Adjust (SV2)" enables.
void ShiftToSubRipClicked(Controls& c);
void ExpandDelaysClicked(Controls& c);
void FilterClicked(Controls& c);
void FrameRateClicked(Controls& c);
void ConvertClicked(Controls& c);
void SynchronizeClicked(Controls& c);
void JoinClicked(Controls& c);
void SplitClicked(Controls& c);
void UseClicked(Controls& c);
void ConvertToChanged(Controls& c);

}  // namespace tivoran
