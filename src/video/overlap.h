#pragma once
// The Avi Compare window's logic (TForm1): finds the key frame of part 1
// whose stored bytes equal the first frame of part 2.
#include "platform/controls.h"
#include "platform/ui.h"

namespace tivoran {

// The two "Open" buttons and "Find".
void CompareButton1Click(Ui& ui, CompareControls& w);
void CompareButton2Click(Ui& ui, CompareControls& w);
void CompareButton3Click(Ui& ui, CompareControls& w);
// The search: reads the paths from w.Edit1 and w.Edit2, shows its progress
// in the window's labels and leaves its finding in w.SearchFrame.
void cmpr(Ui& ui, CompareControls& w);

}  // namespace tivoran
