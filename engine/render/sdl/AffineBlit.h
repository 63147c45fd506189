#pragma once
// Draws a picture mapped onto a parallelogram (a sprite turned, flipped, mirrored or stored turned
// in its sheet) into 32-bit ARGB pixels, sampling the nearest texel. SDL's software renderer turns
// a picture by making a turned copy of it in a fresh surface and blitting that; going straight from
// the picture to the target costs a tenth of it.
#include <cstdint>
#include <vector>

namespace eng {

// 32-bit pixels 0xAARRGGBB, `pitch` pixels a row.
struct ArgbPixels {
    uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

struct ArgbPicture {
    const uint32_t* pixels = nullptr;
    int pitch = 0;
    int width = 0, height = 0;
};

// Three corners of the parallelogram in target pixels (x right, y down): `origin`, the end of the
// first edge and the end of the second; the fourth is `along + up - origin`. Each has its picture
// point in uv (0..1 across the picture, 0 at its top row).
struct AffineCorners {
    float x[3], y[3];
    float u[3], v[3];
};

// The texels the corners' uvs span, [x0, x1) x [y0, y1), rounded to whole texels and kept inside a
// width x height picture; empty (x1 <= x0 or y1 <= y0) when they span none.
struct TexelRect {
    int x0, y0, x1, y1;
};
TexelRect texelsSpanned(const AffineCorners& corners, int width, int height);

struct BlitTint {
    uint8_t r = 255, g = 255, b = 255, a = 255;  // multiplies every texel
    bool additive = false;                       // added onto the target instead of blended over it
};

// How blitAffine blends four pixels at once: with SSE2 (every x86-64), with the compiler's portable
// vector types (NEON on arm64, SIMD128 in the browser), or a pixel at a time (any other CPU). Every
// path gives the same pixels; each build has the scalar path and those its compiler can target.
enum class BlitPath { Scalar, Vector, Sse2 };

// The paths this build has, the fastest first: the one blitAffine takes unless told.
std::vector<BlitPath> blitPaths();
BlitPath fastestBlitPath();

// Draws the parallelogram into `target`, whose top-left pixel is at (`left`, `top`) in the same
// pixels as the corners; only pixels inside the target are touched. Pixel centres inside the
// parallelogram take the texel under them, clamped to the picture rectangle the corners' uvs span,
// so a frame never shows its neighbour in a sheet. Blending is straight alpha "over" with the
// target's alpha kept as coverage; additive adds the premultiplied colour and keeps the alpha.
// Returns false (drawing nothing) when the corners do not span an area.
bool blitAffine(const ArgbPicture& picture, const AffineCorners& corners, const BlitTint& tint,
                ArgbPixels& target, int left, int top, BlitPath path = fastestBlitPath());

}  // namespace eng
