#pragma once
// Small helpers the widgets and emitters share to build quads in world space. Internal to the
// engine (not part of Engine.h).
#include <algorithm>
#include <cmath>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace eng::detail {

// The accumulated opacity handed down the tree (0..1) as a vertex alpha, times `alpha`.
inline uint8_t vertexAlpha(float opacity, uint8_t alpha = 255) {
    float a = std::clamp(opacity, 0.0f, 1.0f) * static_cast<float>(alpha);
    return static_cast<uint8_t>(std::lround(a));
}

inline uint8_t mul8(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

inline Color4B tint(const Color3B& own, const Color3B& inherited, uint8_t alpha) {
    return {mul8(own.r, inherited.r), mul8(own.g, inherited.g), mul8(own.b, inherited.b), alpha};
}

// A quad over the local rectangle `r` under `t`, showing the texture area `uv` (u0, v0 at the
// top-left of the picture, rows top to bottom).
inline Quad makeQuad(const AffineTransform& t, const Rect& r, float u0, float v0, float u1, float v1,
                     const Color4B& c) {
    Quad q;
    q.v[0] = {t.apply({r.getMinX(), r.getMinY()}), {u0, v1}, c};
    q.v[1] = {t.apply({r.getMaxX(), r.getMinY()}), {u1, v1}, c};
    q.v[2] = {t.apply({r.getMinX(), r.getMaxY()}), {u0, v0}, c};
    q.v[3] = {t.apply({r.getMaxX(), r.getMaxY()}), {u1, v0}, c};
    return q;
}

}  // namespace eng::detail
