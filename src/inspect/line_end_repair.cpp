#include "inspect/line_end_repair.h"

namespace tivoran {

void Checkcrlf(Context&) {}

}  // namespace tivoran
