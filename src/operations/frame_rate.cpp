#include "operations/frame_rate.h"

#include "platform/failure.h"

namespace tivoran {

void changefps(Context&) { throw NotAvailable("Change Frame Rate"); }

}  // namespace tivoran
