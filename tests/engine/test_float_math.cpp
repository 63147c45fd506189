// The game's own sinf, cosf, atan2f, expf and powf: close to the exact values over many inputs,
// the C rules at the special values, and the same bits on every machine (the digest below is what
// x86-64, arm64 and WebAssembly builds all give; a replay recorded on one plays on the others only
// while it holds).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

#include "engine/base/FloatMath.h"

namespace {

// Distance in representable floats (0: the same float).
int64_t ulps(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) ? 0 : INT64_MAX;
    auto key = [](float f) {
        int32_t i;
        std::memcpy(&i, &f, 4);
        return i < 0 ? int64_t(INT32_MIN) - i : int64_t(i);
    };
    return std::llabs(key(a) - key(b));
}

uint32_t bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The inputs: a fixed spread of every scale the game meets and far beyond, drawn from a seeded
// generator whose output the C++ standard fixes.
std::vector<float> inputs(float lo, float hi, int n, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<float> v;
    for (int i = 0; i < n; ++i) {
        double u = double(rng()) / 4294967296.0;
        v.push_back(float(lo + (hi - lo) * u));
    }
    return v;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

}  // namespace

// glibc's double functions are accurate far beyond a float; ours must round to within one float.
TEST(FloatMath, WithinOneUlpOfTheExactValueOverManyInputs) {
    struct Range {
        float lo, hi;
    };
    for (Range r : {Range{-7, 7}, Range{-100, 100}, Range{-1e5f, 1e5f}, Range{-1e-3f, 1e-3f}}) {
        for (float x : inputs(r.lo, r.hi, 200000, 1)) {
            ASSERT_LE(ulps(bb_sinf(x), float(std::sin(double(x)))), 1) << "sin " << x;
            ASSERT_LE(ulps(bb_cosf(x), float(std::cos(double(x)))), 1) << "cos " << x;
        }
    }
    std::vector<float> ys = inputs(-50, 50, 200000, 2), xs = inputs(-50, 50, 200000, 3);
    for (size_t i = 0; i < ys.size(); ++i)
        ASSERT_LE(ulps(bb_atan2f(ys[i], xs[i]), float(std::atan2(double(ys[i]), double(xs[i])))), 1)
            << ys[i] << ", " << xs[i];
    for (float x : inputs(-104, 89, 200000, 4))
        ASSERT_LE(ulps(bb_expf(x), float(std::exp(double(x)))), 1) << "exp " << x;
    std::vector<float> bases = inputs(0, 40, 200000, 5), powers = inputs(-12, 12, 200000, 6);
    for (size_t i = 0; i < bases.size(); ++i)
        ASSERT_LE(ulps(bb_powf(bases[i], powers[i]), float(std::pow(double(bases[i]), double(powers[i])))), 1)
            << bases[i] << " ^ " << powers[i];
    // The double forms the figures' and the oval ball's shapes are built with.
    for (float x : inputs(-7, 7, 100000, 7)) {
        EXPECT_NEAR(bb_sin(x), std::sin(double(x)), 4e-16);
        EXPECT_NEAR(bb_cos(x), std::cos(double(x)), 4e-16);
    }
}

TEST(FloatMath, SpecialValuesFollowTheCRules) {
    struct Case {
        const char* what;
        float got, want;
    };
    const float tiny = std::numeric_limits<float>::denorm_min();
    const Case cases[] = {
        {"sin -0", bb_sinf(-0.0f), -0.0f},
        {"sin inf", bb_sinf(kInf), kNaN},
        {"cos nan", bb_cosf(kNaN), kNaN},
        {"cos 0", bb_cosf(0), 1},
        {"atan2 +0,-0", bb_atan2f(0.0f, -0.0f), float(M_PI)},
        {"atan2 -0,-1", bb_atan2f(-0.0f, -1), -float(M_PI)},
        {"atan2 -0,+0", bb_atan2f(-0.0f, 0.0f), -0.0f},
        {"atan2 1,0", bb_atan2f(1, 0), float(M_PI / 2)},
        {"atan2 inf,-inf", bb_atan2f(kInf, -kInf), float(3 * M_PI / 4)},
        {"atan2 -1,inf", bb_atan2f(-1, kInf), -0.0f},
        {"atan2 nan", bb_atan2f(kNaN, 1), kNaN},
        {"exp -inf", bb_expf(-kInf), 0},
        {"exp 100", bb_expf(100), kInf},
        {"exp -110", bb_expf(-110), 0},
        {"exp -100 (subnormal)", bb_expf(-100), float(std::exp(-100.0))},
        {"pow nan^0", bb_powf(kNaN, 0), 1},
        {"pow 1^nan", bb_powf(1, kNaN), 1},
        {"pow -8^(1/3)", bb_powf(-8, 1.0f / 3), kNaN},
        {"pow -2^3", bb_powf(-2, 3), -8},
        {"pow -2^-2", bb_powf(-2, -2), 0.25f},
        {"pow -0^-3", bb_powf(-0.0f, -3), -kInf},
        {"pow 0^-2", bb_powf(0, -2), kInf},
        {"pow -0^3", bb_powf(-0.0f, 3), -0.0f},
        {"pow -1^inf", bb_powf(-1, kInf), 1},
        {"pow 0.5^-inf", bb_powf(0.5f, -kInf), kInf},
        {"pow 2^-inf", bb_powf(2, -kInf), 0},
        {"pow -inf^-3", bb_powf(-kInf, -3), -0.0f},
        {"pow -inf^2", bb_powf(-kInf, 2), kInf},
        {"pow 2^128", bb_powf(2, 128), kInf},
        {"pow 2^-149", bb_powf(2, -149), tiny},
        {"pow 2^10", bb_powf(2, 10), 1024},
    };
    for (const Case& c : cases) {
        if (std::isnan(c.want)) {
            EXPECT_TRUE(std::isnan(c.got)) << c.what;
        } else {
            EXPECT_EQ(bits(c.got), bits(c.want)) << c.what << ": " << c.got << " for " << c.want;
        }
    }
}

// The same inputs give the same bits everywhere. The digest is of a million results.
TEST(FloatMath, TheSameBitsOnEveryMachine) {
    uint64_t digest = 1469598103934665603ull;  // FNV-1a over the results' bits
    auto mix = [&](float f) {
        uint32_t b = bits(f);
        for (int i = 0; i < 4; ++i) {
            digest ^= (b >> (8 * i)) & 0xFF;
            digest *= 1099511628211ull;
        }
    };
    std::vector<float> a = inputs(-40, 40, 200000, 11), b = inputs(-40, 40, 200000, 12);
    for (size_t i = 0; i < a.size(); ++i) {
        mix(bb_sinf(a[i]));
        mix(bb_cosf(a[i]));
        mix(bb_atan2f(a[i], b[i]));
        mix(bb_expf(a[i] * 2));
        mix(bb_powf(std::fabs(a[i]), b[i] / 4));
    }
    EXPECT_EQ(digest, 0xb5d6bcef3008882cull) << std::hex << digest;
}

// The build routes the C names to the game's functions, in Box2D and in the game alike.
TEST(FloatMath, TheCNamesAreRouted) {
    volatile float x = 0.7f;
    EXPECT_EQ(bits(sinf(x)), bits(bb_sinf(x)));
    EXPECT_EQ(bits(cosf(x)), bits(bb_cosf(x)));
    EXPECT_EQ(bits(atan2f(x, 2.0f)), bits(bb_atan2f(x, 2.0f)));
    EXPECT_EQ(bits(expf(x)), bits(bb_expf(x)));
    EXPECT_EQ(bits(powf(x, 3.5f)), bits(bb_powf(x, 3.5f)));
}
