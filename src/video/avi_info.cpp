#include "video/avi_info.h"

#include "platform/failure.h"

namespace tivoran {

void openaviClick(Context&) { throw NotAvailable("Reading the AVI frame rate"); }
void ReadFrameRate(Context&, const std::string&) { throw NotAvailable("Reading the AVI frame rate"); }
int GetVideoTime(Context&, const std::string&) { throw NotAvailable("Reading the AVI duration"); }

std::optional<VideoFacts> DescribeVideo(const std::string&) {
  throw NotAvailable("Reading AVI files");
}

}  // namespace tivoran
