#ifndef LIB_BASE_SIMD_H_
#define LIB_BASE_SIMD_H_

// The processor's vector instructions, where it has them and the build does
// not ask for the portable code (VELMO_NO_SIMD): code that uses them keeps
// a portable form under #if !VELMO_SSE2, which every platform can run.
#if defined(__SSE2__) && !defined(VELMO_NO_SIMD)
#define VELMO_SSE2 1
#include <emmintrin.h>
#else
#define VELMO_SSE2 0
#endif

#endif  // LIB_BASE_SIMD_H_
