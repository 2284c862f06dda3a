#include "operations/split.h"

#include "platform/failure.h"

namespace tivoran {

void CopyPart(Context&) { throw NotAvailable("The split at cut marks"); }

}  // namespace tivoran
