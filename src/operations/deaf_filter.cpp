#include "operations/deaf_filter.h"

#include "platform/failure.h"

namespace tivoran {

void deaf_filter(Context&) { throw NotAvailable("The subtitle file filtering"); }

}  // namespace tivoran
