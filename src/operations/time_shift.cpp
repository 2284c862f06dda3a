#include "operations/time_shift.h"

#include "platform/failure.h"

namespace tivoran {

void AdjustPart(Context&) { throw NotAvailable("The time shift"); }
void MainAdjust(Context&) { throw NotAvailable("The time shift"); }
std::string adjust(Context&, const std::string&, char) { throw NotAvailable("The time shift"); }

}  // namespace tivoran
