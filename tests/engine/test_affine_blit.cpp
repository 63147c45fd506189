// Pictures drawn onto parallelograms straight into ARGB pixels: where they land, what they never
// touch, and how they blend, on every blending path this build has, and that the paths agree to
// the bit.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/render/sdl/AffineBlit.h"

namespace {

using eng::AffineCorners;
using eng::ArgbPicture;
using eng::ArgbPixels;
using eng::BlitPath;
using eng::BlitTint;

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kGuard = 0x12345678u;

// A target of w x h pixels inside a border of guard pixels, to see that nothing outside is written.
struct GuardedTarget {
    static constexpr int kBorder = 4;
    int w, h, pitch;
    std::vector<uint32_t> all;
    GuardedTarget(int w, int h, uint32_t fill)
        : w(w), h(h), pitch(w + 2 * kBorder), all(size_t(pitch) * (h + 2 * kBorder), kGuard) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) at(x, y) = fill;
    }
    uint32_t& at(int x, int y) { return all[size_t(y + kBorder) * pitch + x + kBorder]; }
    ArgbPixels pixels() { return {&at(0, 0), pitch, w, h}; }
    int guardsTouched() const {
        int n = 0;
        for (int y = 0; y < h + 2 * kBorder; ++y)
            for (int x = 0; x < pitch; ++x) {
                const bool inside = x >= kBorder && x < kBorder + w && y >= kBorder && y < kBorder + h;
                n += !inside && all[size_t(y) * pitch + x] != kGuard;
            }
        return n;
    }
};

// Corners of an upright w x h rectangle at (x, y) showing uv rectangle (u0, v0)-(u1, v1) the right
// way up: the origin is its bottom-left corner, the first edge runs right, the second up.
AffineCorners upright(float x, float y, float w, float h, float u0 = 0, float v0 = 0, float u1 = 1,
                      float v1 = 1) {
    return {{x, x + w, x}, {y + h, y + h, y}, {u0, u1, u0}, {v1, v1, v0}};
}

class AffineBlit : public testing::TestWithParam<BlitPath> {};

std::string pathName(const testing::TestParamInfo<BlitPath>& info) {
    switch (info.param) {
        case BlitPath::Sse2:
            return "Sse2";
        case BlitPath::Vector:
            return "Vector";
        case BlitPath::Scalar:
            return "Scalar";
    }
    return "Unknown";
}

TEST_P(AffineBlit, CornersPlaceThePictureTurnedOrMirroredAndNothingLandsOutsideTheTarget) {
    // 2 x 2: red, green over blue, white.
    const uint32_t texels[4] = {kRed, kGreen, kBlue, kWhite};
    const ArgbPicture picture{texels, 2, 2, 2};
    struct Case {
        const char* what;
        AffineCorners corners;
        uint32_t topLeft, topRight, bottomLeft, bottomRight;  // of the 8 x 8 square at (0, 0)
    } cases[] = {
        {"upright", upright(0, 0, 8, 8), kRed, kGreen, kBlue, kWhite},
        // Bottom edge along the picture's left column, downwards: a quarter turn.
        {"stored turned", {{0, 8, 0}, {8, 8, 0}, {0, 0, 1}, {0, 1, 0}}, kGreen, kWhite, kRed, kBlue},
        {"mirrored", {{8, 0, 8}, {8, 8, 0}, {0, 1, 0}, {1, 1, 0}}, kGreen, kRed, kWhite, kBlue},
        {"half a turn", {{8, 0, 8}, {0, 0, 8}, {0, 1, 0}, {1, 1, 0}}, kWhite, kBlue, kGreen, kRed},
    };
    for (const Case& c : cases) {
        GuardedTarget target(8, 8, 0);
        ArgbPixels px = target.pixels();
        ASSERT_TRUE(eng::blitAffine(picture, c.corners, BlitTint{}, px, 0, 0, GetParam())) << c.what;
        EXPECT_EQ(target.at(1, 1), c.topLeft) << c.what;
        EXPECT_EQ(target.at(6, 1), c.topRight) << c.what;
        EXPECT_EQ(target.at(1, 6), c.bottomLeft) << c.what;
        EXPECT_EQ(target.at(6, 6), c.bottomRight) << c.what;
        EXPECT_EQ(target.guardsTouched(), 0) << c.what;
    }

    // A diamond reaching past every side of a target that sits at (10, 20) in the same pixels.
    GuardedTarget target(6, 6, 0);
    ArgbPixels px = target.pixels();
    const AffineCorners diamond{{13, 23, 3}, {36, 26, 26}, {0, 1, 0}, {1, 1, 0}};
    ASSERT_TRUE(eng::blitAffine(picture, diamond, BlitTint{}, px, 10, 20, GetParam()));
    EXPECT_EQ(target.guardsTouched(), 0);
    EXPECT_NE(target.at(3, 3), 0u) << "the middle is covered";
}

TEST_P(AffineBlit, AFrameOfASheetNeverShowsItsNeighboursAndFlatCornersDrawNothing) {
    // 4 x 1: the frame is the left half (red), its neighbour green. The frame's uvs reach a fifth
    // into the neighbour's first texel, as rounded sheet coordinates do; that texel stays unseen.
    const uint32_t texels[4] = {kRed, kRed, kGreen, kGreen};
    const ArgbPicture picture{texels, 4, 4, 1};
    GuardedTarget target(16, 16, 0);
    ArgbPixels px = target.pixels();
    const AffineCorners turned{{2, 14.1f, -2.1f}, {9, 16, -3}, {0, 0.55f, 0}, {1, 1, 0}};
    ASSERT_TRUE(eng::blitAffine(picture, turned, BlitTint{}, px, 0, 0, GetParam()));
    int red = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_NE(target.at(x, y), kGreen) << x << "," << y;
            red += target.at(x, y) == kRed;
        }
    EXPECT_GT(red, 20);

    GuardedTarget flat(4, 4, kBlue);
    ArgbPixels fp = flat.pixels();
    EXPECT_FALSE(eng::blitAffine(picture, {{0, 4, 8}, {0, 4, 8}, {0, 1, 0}, {1, 1, 0}}, BlitTint{}, fp, 0, 0,
                                 GetParam()));
    EXPECT_EQ(flat.at(1, 1), kBlue);
}

TEST_P(AffineBlit, BlendsOverTintsAndAddsWithStraightAlpha) {
    struct Case {
        const char* what;
        uint32_t texel, under;
        BlitTint tint;
        uint32_t want;
    } cases[] = {
        {"opaque covers", kRed, kBlue, {}, kRed},
        {"clear leaves the target", 0x00FF0000u, kBlue, {}, kBlue},
        {"half red over opaque blue", 0x80FF0000u, kBlue, {}, 0xFF80007Fu},
        {"half red over nothing keeps coverage", 0x80FF0000u, 0x00000000u, {}, 0x80800000u},
        {"tinted green: red becomes black", kRed, kBlue, {0, 255, 0, 255, false}, 0xFF000000u},
        {"faded by the tint's alpha", kWhite, 0xFF000000u, {255, 255, 255, 64, false}, 0xFF404040u},
        {"added and saturated, alpha kept",
         0x80FF8000u,
         0x40C00010u,
         {255, 255, 255, 255, true},
         0x40FF4010u},
    };
    for (const Case& c : cases) {
        // Eight texels wide, so that the four-at-a-time path and the pixel-at-a-time tail both run.
        std::vector<uint32_t> texels(9, c.texel);
        const ArgbPicture picture{texels.data(), 9, 9, 1};
        GuardedTarget target(9, 1, c.under);
        ArgbPixels px = target.pixels();
        ASSERT_TRUE(eng::blitAffine(picture, upright(0, 0, 9, 1), c.tint, px, 0, 0, GetParam())) << c.what;
        for (int x = 0; x < 9; ++x) {
            const uint32_t got = target.at(x, 0);
            for (int shift = 0; shift < 32; shift += 8) {
                const int g = int(got >> shift & 0xFF), w = int(c.want >> shift & 0xFF);
                EXPECT_LE(std::abs(g - w), 1) << c.what << " pixel " << x << " byte " << shift / 8 << ": "
                                              << std::hex << got << " want " << c.want;
            }
        }
    }
}

// A picture of every alpha from clear to opaque, drawn upright, turned, scaled, stored turned and
// mirrored, plain, tinted and added, over a target of every colour: each path gives the scalar
// path's pixels exactly.
TEST_P(AffineBlit, GivesTheScalarPathsPixelsExactly) {
    std::mt19937 rng(11);
    constexpr int kSize = 37;  // odd, so that rows end in a tail of one to three pixels
    std::vector<uint32_t> texels(kSize * kSize);
    for (int i = 0; i < kSize * kSize; ++i) {
        // Whole runs of clear and of opaque texels as well as everything between.
        const int band = i / kSize % 4;
        const uint32_t alpha = band == 0 ? 0 : band == 1 ? 255 : rng() & 0xFF;
        texels[i] = alpha << 24 | (rng() & 0xFFFFFF);
    }
    const ArgbPicture picture{texels.data(), kSize, kSize, kSize};
    const AffineCorners placements[] = {
        upright(3, 2, kSize, kSize),                                // upright, texel for pixel
        upright(0.4f, 1.3f, 40.7f, 22.2f, 0.1f, 0.2f, 0.9f, 0.7f),  // scaled part of it
        {{20, 44, 2}, {2, 20, 26}, {0, 1, 0}, {1, 1, 0}},           // turned
        {{0, 0, 40}, {40, 0, 40}, {0, 0, 1}, {0, 1, 0}},            // stored turned
        {{44, 2, 44}, {40, 40, 3}, {0, 1, 0}, {1, 1, 0}},           // mirrored
    };
    const BlitTint tints[] = {
        {},
        {200, 90, 255, 255, false},
        {255, 255, 255, 120, false},
        {30, 160, 250, 77, false},
        {255, 255, 255, 255, true},
    };
    std::vector<uint32_t> under(48 * 48);
    for (uint32_t& p : under) p = rng();
    for (size_t pi = 0; pi < std::size(placements); ++pi)
        for (size_t ti = 0; ti < std::size(tints); ++ti) {
            std::vector<uint32_t> want = under, got = under;
            ArgbPixels wantPixels{want.data(), 48, 48, 48}, gotPixels{got.data(), 48, 48, 48};
            ASSERT_TRUE(
                eng::blitAffine(picture, placements[pi], tints[ti], wantPixels, 0, 0, BlitPath::Scalar));
            ASSERT_TRUE(eng::blitAffine(picture, placements[pi], tints[ti], gotPixels, 0, 0, GetParam()));
            EXPECT_NE(want, under) << "placement " << pi << " tint " << ti << " drew something";
            for (size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(got[i], want[i])
                    << "placement " << pi << " tint " << ti << " pixel " << i % 48 << "," << i / 48
                    << std::hex << ": " << got[i] << " want " << want[i];
        }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, AffineBlit, testing::ValuesIn(eng::blitPaths()), pathName);

}  // namespace
