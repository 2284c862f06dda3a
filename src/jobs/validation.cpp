#include "jobs/validation.h"

#include "platform/failure.h"

namespace tivoran {

bool ErrorChecking(Context&) { throw NotAvailable("The job validation"); }

}  // namespace tivoran
