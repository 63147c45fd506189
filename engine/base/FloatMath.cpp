#include "engine/base/FloatMath.h"

#include <cstdint>
#include <limits>

// Everything below is double arithmetic, exact operations (nearbyint, ldexp, frexp, fmod, fabs)
// and Taylor series short enough that their truncation stays far below a float's last bit.

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiOver2 = 1.57079632679489655800e+00;
constexpr double kPiOver6 = 5.23598775598298815658e-01;
constexpr double kSqrt3 = 1.73205080756887719318e+00;
constexpr double kTanPiOver12 = 2.67949192431122695559e-01;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits and a tail: k times each part is exact for |k| < 2^20.
constexpr double kPio2Part1 = 1.57079632673412561417e+00;
constexpr double kPio2Part2 = 6.07710050630396597660e-11;
constexpr double kPio2Tail = 2.02226624879595063154e-21;
// ln 2 in a 32-bit head and its tail.
constexpr double kLn2Hi = 6.93147180369123816490e-01;
constexpr double kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kSqrtHalf = 7.07106781186547572737e-01;

// sin and cos of r, |r| <= pi/4 (Taylor to r^19 and r^18).
double sinKernel(double r) {
    const double z = r * r;
    double p = -1.0 / 121645100408832000.0;  // -1/19!
    p = p * z + 1.0 / 355687428096000.0;
    p = p * z - 1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return r + r * z * p;
}

double cosKernel(double r) {
    const double z = r * r;
    double p = 1.0 / 6402373705728000.0;  // 1/18!
    p = p * z - 1.0 / 20922789888000.0;
    p = p * z + 1.0 / 87178291200.0;
    p = p * z - 1.0 / 479001600.0;
    p = p * z + 1.0 / 3628800.0;
    p = p * z - 1.0 / 40320.0;
    p = p * z + 1.0 / 720.0;
    p = p * z - 1.0 / 24.0;
    p = p * z + 0.5;
    return 1.0 - z * p;
}

// x = r + quadrant * pi/2 with |r| <= pi/4; quadrant in 0..3.
double reduce(double x, int& quadrant) {
    // Far out, an exact remainder of 2pi first; such angles carry no meaningful digits anyway.
    if (std::fabs(x) > 1.0e6) x = std::fmod(x, 2 * kPi);
    const double k = std::nearbyint(x * kTwoOverPi);
    double r = x - k * kPio2Part1;
    r = r - k * kPio2Part2;
    r = r - k * kPio2Tail;
    quadrant = int(int64_t(k) & 3);
    return r;
}

// atan of t >= 0 (finite).
double atanPositive(double t) {
    bool inverted = t > 1;
    if (inverted) t = 1 / t;
    bool shifted = t > kTanPiOver12;
    if (shifted) t = (t * kSqrt3 - 1) / (t + kSqrt3);  // atan t = pi/6 + atan t'
    const double z = t * t;
    double p = 0;
    for (int n = 27; n >= 3; n -= 2) p = p * z + ((n & 2) ? -1.0 : 1.0) / n;  // -1/3 + z/5 - ...
    double a = t + t * z * p;
    if (shifted) a += kPiOver6;
    if (inverted) a = kPiOver2 - a;
    return a;
}

// e^x for finite x.
double expCore(double x) {
    if (x > 709.0) return std::numeric_limits<double>::infinity();
    if (x < -746.0) return 0;
    const double k = std::nearbyint(x * kInvLn2);
    const double r = (x - k * kLn2Hi) - k * kLn2Lo;  // |r| <= 0.35
    // 1 + r + r^2/2! + ... + r^13/13!, nested as 1 + r (1 + r/2 (1 + r/3 (...))).
    double p = 1;
    for (int n = 13; n >= 1; --n) p = 1 + r * p / n;
    return std::ldexp(p, int(k));
}

// log x for finite x > 0.
double logCore(double x) {
    int e = 0;
    double f = std::frexp(x, &e);  // x = f * 2^e, f in [0.5, 1)
    if (f < kSqrtHalf) {
        f *= 2;
        --e;
    }
    const double s = (f - 1) / (f + 1);  // |s| <= 0.172; log f = 2 atanh s
    const double z = s * s;
    double p = 0;
    for (int n = 23; n >= 3; n -= 2) p = p * z + 1.0 / n;
    const double logF = 2 * (s + s * z * p);
    return (e * kLn2Hi + logF) + e * kLn2Lo;
}

bool isInteger(float y) { return std::floor(y) == y; }
// Odd integers only exist below 2^24 among floats; above, every float is even.
bool isOddInteger(float y) { return isInteger(y) && std::fabs(y) < 16777216.0f && std::fmod(y, 2.0f) != 0; }

}  // namespace

extern "C" {

double bb_sin(double x) {
    if (!std::isfinite(x)) return x - x;  // NaN
    int q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return sinKernel(r);
        case 1:
            return cosKernel(r);
        case 2:
            return -sinKernel(r);
        default:
            return -cosKernel(r);
    }
}

double bb_cos(double x) {
    if (!std::isfinite(x)) return x - x;
    int q = 0;
    const double r = reduce(x, q);
    switch (q) {
        case 0:
            return cosKernel(r);
        case 1:
            return -sinKernel(r);
        case 2:
            return -cosKernel(r);
        default:
            return sinKernel(r);
    }
}

float bb_sinf(float x) {
    // Tiny angles: sin x is x itself to a float's precision (and keeps the sign of zero).
    if (std::fabs(x) < 1.0e-4f) return x;
    return float(bb_sin(x));
}

float bb_cosf(float x) { return float(bb_cos(x)); }

double bb_atan2(double y, double x) {
    if (std::isnan(y) || std::isnan(x)) return x + y;
    const double sign = std::signbit(y) ? -1.0 : 1.0;
    if (std::isinf(y)) {
        if (std::isinf(x)) return sign * (x > 0 ? kPi / 4 : 3 * kPi / 4);
        return sign * kPiOver2;
    }
    if (std::isinf(x)) return x > 0 ? sign * 0.0 : sign * kPi;
    if (y == 0) return std::signbit(x) ? sign * kPi : sign * 0.0;
    if (x == 0) return sign * kPiOver2;
    double a = atanPositive(std::fabs(y) / std::fabs(x));
    if (x < 0) a = kPi - a;
    return sign * a;
}

float bb_atan2f(float y, float x) { return float(bb_atan2(y, x)); }

float bb_expf(float x) {
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return x > 0 ? x : 0.0f;
    return float(expCore(x));
}

float bb_powf(float x, float y) {
    const float inf = std::numeric_limits<float>::infinity();
    if (y == 0 || x == 1) return 1.0f;
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool odd = isOddInteger(y);
    if (x == 0) {
        if (y < 0) return odd ? std::copysign(inf, x) : inf;
        return odd ? x : 0.0f;
    }
    if (std::isinf(y)) {
        const float ax = std::fabs(x);
        if (ax == 1) return 1.0f;
        return (ax < 1) == (y < 0) ? inf : 0.0f;
    }
    if (std::isinf(x)) {
        if (x > 0) return y < 0 ? 0.0f : inf;
        if (y < 0) return odd ? -0.0f : 0.0f;
        return odd ? -inf : inf;
    }
    if (x < 0 && !isInteger(y)) return std::numeric_limits<float>::quiet_NaN();
    const double magnitude = expCore(double(y) * logCore(std::fabs(double(x))));
    return float(x < 0 && odd ? -magnitude : magnitude);
}

}  // extern "C"
