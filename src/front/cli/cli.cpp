#include "front/cli/cli.h"

#include <cstdio>

namespace tivoran {

int RunCli(int, char**) {
  std::fprintf(stderr, "error: the command line is not available yet\n");
  return 1;
}

}  // namespace tivoran
