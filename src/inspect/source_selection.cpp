#include "inspect/source_selection.h"

#include "platform/failure.h"

namespace tivoran {

// Until the source inspection lands, a new source only forgets the old one.
void Edit1Change(Context& cx) {
  cx.controls.dispfilert.SetText("");
  cx.job.CutLinesAdded = false;
  cx.job.ReadCursor = 0;
  cx.job.SourceCount = 0;
}
void FindFRTClick(Context&) { throw NotAvailable("The reference time detection"); }
void SeekLast(Context&, std::string& text) { text = "<unknown>"; }

}  // namespace tivoran
