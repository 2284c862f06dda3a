#include "operations/conversion.h"

#include "platform/failure.h"

namespace tivoran {

void Conv_m2s(Context&) { throw NotAvailable("The format conversion"); }
bool CheckSubRipNb(Context&) { throw NotAvailable("The format conversion"); }

}  // namespace tivoran
