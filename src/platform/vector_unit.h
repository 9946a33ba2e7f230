// The processor's 256-bit vector instructions, for code that chooses them at run time.
//
// Where TESK_CAN_BUILD_AVX is 1, a function marked TESK_AVX may use the AVX intrinsics, and may be called
// once `hasAvx` has said so. The rest of the library is compiled for any processor.
#pragma once

#if defined(__x86_64__)
#include <immintrin.h>
#define TESK_CAN_BUILD_AVX 1
#define TESK_AVX __attribute__((target("avx")))
#elif defined(_M_X64)
#include <intrin.h>
#define TESK_CAN_BUILD_AVX 1
#define TESK_AVX
#else
#define TESK_CAN_BUILD_AVX 0
#endif

namespace tesk::platform {

/// Whether the processor has AVX and the operating system preserves its registers.
inline bool hasAvx()
{
#if defined(__x86_64__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
#elif defined(_M_X64)
    constexpr int kAvxAndSavedState = 1 << 28 | 1 << 27;
    constexpr unsigned kBothRegisterHalves = 0b110;
    int features[4];
    __cpuid(features, 1);
    return (features[2] & kAvxAndSavedState) == kAvxAndSavedState &&
           (_xgetbv(0) & kBothRegisterHalves) == kBothRegisterHalves;
#else
    return false;
#endif
}

} // namespace tesk::platform
