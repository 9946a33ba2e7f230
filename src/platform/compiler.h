// What standard C++ cannot say to the compiler.
#pragma once

/// Keeps a function's locals out of the stack frame of a caller that recurses deeply.
#if defined(_MSC_VER)
#define TESK_NOINLINE __declspec(noinline)
#else
#define TESK_NOINLINE __attribute__((noinline))
#endif

/// Promises that what a pointer reaches is reached through no other pointer in the same scope.
#define TESK_RESTRICT __restrict
