#include "operations/delay_expander.h"

#include "platform/failure.h"

namespace tivoran {

void expanddelay(Context&) { throw NotAvailable("The Delay Expander"); }

}  // namespace tivoran
