// The C runtime's sines, cosines, arctangents, exponentials, logarithms and powers, and its square roots.
//
// MinGW's static library defines these functions itself, in x87 code whose sine and cosine reduce the angle
// by a 66-bit π, and a static link takes them from there. Defined here, they call msvcrt.dll's instead, where
// the library's other mathematical functions come from too. The functions that are exact wherever they come
// from (remainders, rounding, scaling by powers of 2) are left to the static library.
//
// A square root is exact only when it is rounded once. The static library's takes the x87 unit's, which
// rounds to the precision that the calling thread has set, and a host that sets 64 bits gets it rounded
// twice. The compiler calls `sqrt` wherever it does not inline the instruction, and the address of
// `std::sqrt` is this function too, so defining it here makes every square root of the library SSE's.
#include <cerrno>
#include <cmath>
#include <emmintrin.h>

extern "C" {

double sqrt(double x)
{
    if (x < 0) errno = EDOM;
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(x)));
}

float sqrtf(float x)
{
    if (x < 0) errno = EDOM;
    return _mm_cvtss_f32(_mm_sqrt_ss(_mm_set_ss(x)));
}

// The slots of the import table that the loader fills with msvcrt.dll's functions.
extern double (*__imp_sin)(double);
extern double (*__imp_cos)(double);
extern double (*__imp_atan2)(double, double);
extern double (*__imp_exp)(double);
extern double (*__imp_log)(double);
extern double (*__imp_pow)(double, double);

double sin(double x)
{
    return __imp_sin(x);
}

double cos(double x)
{
    return __imp_cos(x);
}

/// What the compiler makes of a sine and a cosine of one angle.
void sincos(double x, double* sine, double* cosine)
{
    *sine = __imp_sin(x);
    *cosine = __imp_cos(x);
}

double atan2(double y, double x)
{
    return __imp_atan2(y, x);
}

double exp(double x)
{
    return __imp_exp(x);
}

double log(double x)
{
    return __imp_log(x);
}

double pow(double x, double y)
{
    return __imp_pow(x, y);
}

} // extern "C"
