#include "video/auto_cut.h"

#include "platform/failure.h"

namespace tivoran {

void AutoClick(Context&) { throw NotAvailable("The automatic cut placement"); }
void AnalizeSub(Context&) { throw NotAvailable("The automatic cut placement"); }
void AddCutLines(Context& cx) {
  if (cx.job.CutLinesAdded) throw NotAvailable("The automatic cut placement");
}

}  // namespace tivoran
