/*
 * Answers whether the AVX2 steps may run, combining one processor check with a switch tests can
 * flip.
 */
#include "core/byte_shuffles.h"

namespace tivoran {

namespace {

// Starts true: the steps run wherever AVX2 is present until a test turns them off.
bool gAllowed = true;

}  // namespace

void AllowByteShuffles(bool allow) { gAllowed = allow; }

bool HaveByteShuffles() {
#ifdef TIVORAN_BYTE_SHUFFLES
  static const bool have = __builtin_cpu_supports("avx2");
  return have && gAllowed;
#else
  return false;
#endif
}

}  // namespace tivoran
