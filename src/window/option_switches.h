#pragma once
// The handlers that switch the main window's controls on and off to match
// the chosen option, and the switch routines they are made of.
#include "window/controls.h"

namespace tivoran {

void frameon(Controls& c);
void frameoff(Controls& c);
void tframeon(Controls& c);
void tframeoff(Controls& c);
void changeon(Controls& c);
void changeoff(Controls& c);
void timeon(Controls& c);
void timeoff(Controls& c);
void splitoff(Controls& c);

void SubVClick(Controls& c);
void MiniDClick(Controls& c);
// "Adjust (SRT)" enables what "Adjust (SV2)" enables.
void SubRClick(Controls& c);
void delexpClick(Controls& c);
void deaffilterClick(Controls& c);
void frchngClick(Controls& c);
void MDP2SV2Click(Controls& c);
void SplitClick(Controls& c);
void coefchkClick(Controls& c);
void convtoChange(Controls& c);

}  // namespace tivoran
