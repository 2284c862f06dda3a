#include "video/overlap.h"

#include "platform/failure.h"

namespace tivoran {

void CompareButton1Click(Ui&, CompareControls&) { throw NotAvailable("The overlap finder"); }
void CompareButton2Click(Ui&, CompareControls&) { throw NotAvailable("The overlap finder"); }
void CompareButton3Click(Ui&, CompareControls&) { throw NotAvailable("The overlap finder"); }
void cmpr(Ui&, CompareControls&) { throw NotAvailable("The overlap finder"); }

}  // namespace tivoran
