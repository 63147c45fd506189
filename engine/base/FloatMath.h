#pragma once
// One implementation of the transcendental functions on every platform. The C libraries of the
// desktop, the phones and the browser round sinf, cosf, atan2f, expf and powf differently (and
// glibc picks another variant on a CPU with fused multiply-add), so a match replayed elsewhere would
// drift apart after a few hundred steps. These are computed in double precision with plain IEEE
// additions, multiplications and divisions only (the build forbids contracting them into fused
// operations), so their float results are the same everywhere and within one unit in the last
// place of the exact value.
//
// The build includes this header first in every C++ file (Box2D's own included), and routes the C
// names below to these functions, so that Box2D's rotations and the game's own calls agree.
#ifdef __cplusplus
#include <cmath>
extern "C" {
#else
#include <math.h>
#endif

float bb_sinf(float x);
float bb_cosf(float x);
float bb_atan2f(float y, float x);
float bb_expf(float x);
float bb_powf(float x, float y);
double bb_sin(double x);
double bb_cos(double x);
double bb_atan2(double y, double x);

#ifdef __cplusplus
}
#endif

#ifdef BB_ROUTE_FLOAT_MATH
#define sinf(x) bb_sinf(x)
#define cosf(x) bb_cosf(x)
#define atan2f(y, x) bb_atan2f(y, x)
#define expf(x) bb_expf(x)
#define powf(x, y) bb_powf(x, y)
#endif
