#pragma once
// Steps over text thirty-two or sixteen bytes at a time with the byte
// shuffles and blends of AVX2 (the UTF-16 converters, the widening of LF
// line ends). The baseline x86-64 build cannot assume AVX2: such steps are
// compiled for it alone (BYTE_SHUFFLES on the function) and taken only where
// the processor has it, with a plain way beside them for other processors.

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TIVORAN_BYTE_SHUFFLES 1
// Lambdas do not take the attribute from the function around them, so the
// steps use none.
#define BYTE_SHUFFLES __attribute__((target("avx2")))
#endif

namespace tivoran {

// This processor has AVX2 (asked once), and the steps are allowed.
bool HaveByteShuffles();
// Turns the steps off, or back on, for a test of the plain way.
void AllowByteShuffles(bool allow);

}  // namespace tivoran
