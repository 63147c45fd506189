#include "engine/render/sdl/SdlRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/image/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/sdl/AffineBlit.h"

namespace eng {

namespace {

// Textures and read-backs use ARGB8888: the software renderer blits it without conversion and
// every accelerated backend supports it. Images are RGBA bytes and are converted at the edges.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Frames copied out of sheets for drawing by hand: those under an eighth of their sheet, those
// drawn upright under three quarters of their size, and no more than this many bytes of them at once.
constexpr size_t kFrameShare = 8;
constexpr float kShrunkBelow = 0.75f;
constexpr size_t kFrameBytesKept = size_t(16) << 20;

// Whether a quad's first edge (ax, ay) runs along the x axis and its second (bx, by) along the y
// axis, in target pixels: upright, though perhaps mirrored or scaled.
bool uprightEdges(float ax, float ay, float bx, float by) {
    return std::fabs(ay) < 1e-3f * std::fabs(ax) && std::fabs(bx) < 1e-3f * std::fabs(by);
}

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool intersect(const SDL_Rect& a, const SDL_Rect& b, SDL_Rect& out) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    out = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    return out.w > 0 && out.h > 0;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface) : m_renderer(renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_renderer, &info) == 0) {
        m_software = info.flags & SDL_RENDERER_SOFTWARE;
        m_surfaceTarget = m_software && !SDL_RenderGetWindow(m_renderer);
    }
    if (m_surfaceTarget && surface && surface->format->format == kTextureFormat && !SDL_MUSTLOCK(surface))
        m_surface = surface;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    m_mapping = mainMapping();
}

SdlRenderer::~SdlRenderer() {
    for (auto& entry : m_fonts) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    for (auto& off : m_offscreens)
        if (!off.flat) SDL_DestroyTexture(off.target);
    if (m_flatTarget) SDL_DestroyTexture(m_flatTarget);
    if (m_affineScratch) SDL_DestroyTexture(m_affineScratch);
    if (m_ttfStarted) TTF_Quit();
}

void* SdlRenderer::createTexture(const Image& image) {
    int w = image.getWidth(), h = image.getHeight();
    if (w <= 0 || h <= 0 || image.getData().size() < size_t(w) * h * 4) {
        logWarning("SdlRenderer: cannot make a texture of a %dx%d picture", w, h);
        return nullptr;
    }
    // Streaming, so the pixels are converted straight into the texture's own memory: a large
    // picture is gone over once, with no buffer of its size in between.
    SDL_Texture* texture = SDL_CreateTexture(m_renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!texture) {
        logWarning("SdlRenderer: cannot make a %dx%d texture: %s", w, h, SDL_GetError());
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        logWarning("SdlRenderer: cannot fill a %dx%d texture: %s", w, h, SDL_GetError());
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    // A picture decoded in the texture's own order is copied row by row, any other converted.
    const Uint32 from =
        image.getPixelOrder() == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32;
    SDL_ConvertPixels(w, h, from, image.getData().data(), w * 4, kTextureFormat, pixels, pitch);
    SDL_UnlockTexture(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Smooth scaling where the GPU does it; the software renderer's triangles sample the nearest
    // texel anyway, and its smooth turned copies cost twice as much as its plain ones.
    SDL_SetTextureScaleMode(texture, m_software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    if (image.isOpaque()) m_opaque.insert(texture);
    // The software renderer keeps a streaming texture's pixels where the lock hands them out; the
    // renderer's own turned copies read them there.
    if (m_software && SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        m_pictures[texture] = ArgbPicture{static_cast<const uint32_t*>(pixels), pitch / 4, w, h};
        SDL_UnlockTexture(texture);
    }
    return texture;
}

PixelOrder SdlRenderer::getTexturePixelOrder() const {
    // BGRA32 names the byte order of ARGB8888 on this machine's endianness.
    return kTextureFormat == SDL_PIXELFORMAT_BGRA32 ? PixelOrder::BGRA : PixelOrder::RGBA;
}

void SdlRenderer::destroyTexture(void* handle) {
    if (!handle) return;
    // A queued batch may still refer to it.
    if (m_batchTexture == handle || !m_affineQueue.empty()) flush();
    m_opaque.erase(static_cast<SDL_Texture*>(handle));
    m_pictures.erase(static_cast<SDL_Texture*>(handle));
    if (auto frames = m_frames.find(static_cast<SDL_Texture*>(handle)); frames != m_frames.end()) {
        for (const auto& frame : frames->second) m_frameBytes -= frame.second.size() * 4;
        m_frames.erase(frames);
    }
    SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

SdlRenderer::Mapping SdlRenderer::mainMapping() const {
    Mapping m;
    if (m_hasViewport) {
        m.ox = m_viewport.origin.x;
        m.oy = m_viewport.origin.y + m_viewport.size.height;
        m.sx = m_scaleX;
        m.sy = m_scaleY;
    } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
        m.oy = float(h);
    }
    return m;
}

void SdlRenderer::setViewport(const Rect& pixelViewport, float scaleX, float scaleY, const Size&) {
    flush();
    m_viewport = pixelViewport;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    m_hasViewport = true;
    if (m_offscreens.empty()) m_mapping = mainMapping();
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    flush();
    present();  // a deferred one the host did not get to
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    m_clearColour = clear;
    m_mapping = mainMapping();
    updateVisible();
    m_inFrame = true;
    // In software the clear waits for the frame's first picture, which most often covers the
    // target opaquely anyway: then the clear is skipped.
    m_clearPending = true;
    if (!m_software) resolveClear();
}

void SdlRenderer::resolveClear() {
    if (!m_clearPending) return;
    m_clearPending = false;
    SDL_SetRenderDrawColor(m_renderer, m_clearColour.r, m_clearColour.g, m_clearColour.b, m_clearColour.a);
    SDL_RenderClear(m_renderer);
}

// Whether the quad with these corners (target pixels, bounds x0..x1, y0..y1) leaves no pixel of the
// main target as it was.
bool SdlRenderer::coversTarget(SDL_Texture* texture, const SDL_Vertex* v, BlendMode blend, bool solid,
                               float x0, float y0, float x1, float y1) const {
    if (!m_offscreens.empty() || !m_clips.empty() || blend != BlendMode::ALPHA) return false;
    if (solid ? v[0].color.a != 255 || !oneColour(v) : !drawnOpaque(v) || !m_opaque.count(texture))
        return false;
    const bool upright = uprightEdges(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y,
                                      v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y);
    return upright && x0 <= float(m_visible.x) && y0 <= float(m_visible.y) &&
           x1 >= float(m_visible.x + m_visible.w) && y1 >= float(m_visible.y + m_visible.h);
}

void SdlRenderer::queue(SDL_Texture* texture, const Quad* quads, size_t count, BlendMode blend, bool solid) {
    if (count == 0) return;
    if (!m_clips.empty() && m_clips.back().empty) return;
    if (!m_vertices.empty() &&
        (texture != m_batchTexture || blend != m_batchBlend || solid != m_batchSolid)) {
        flush();
    }
    m_batchTexture = texture;
    m_batchBlend = blend;
    m_batchSolid = solid;
    const Mapping& m = m_mapping;
    for (size_t i = 0; i < count; ++i) {
        SDL_Vertex corner[4];
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool clear = true;
        for (int k = 0; k < 4; ++k) {
            const QuadVertex& v = quads[i].v[k];
            corner[k].position.x = m.ox + v.position.x * m.sx;
            corner[k].position.y = m.oy - v.position.y * m.sy;
            corner[k].color = {v.color.r, v.color.g, v.color.b, v.color.a};
            corner[k].tex_coord.x = v.uv.x;
            corner[k].tex_coord.y = v.uv.y;
            clear = clear && v.color.a == 0;
            const SDL_FPoint& p = corner[k].position;
            x0 = k ? std::min(x0, p.x) : p.x, x1 = k ? std::max(x1, p.x) : p.x;
            y0 = k ? std::min(y0, p.y) : p.y, y1 = k ? std::max(y1, p.y) : p.y;
        }
        // What cannot be seen is not drawn: fully transparent, or outside the target and clip.
        if (clear || x1 <= m_visible.x || y1 <= m_visible.y || x0 >= m_visible.x + m_visible.w ||
            y0 >= m_visible.y + m_visible.h)
            continue;
        if (m_clearPending && m_offscreens.empty()) {
            if (coversTarget(texture, corner, blend, solid, x0, y0, x1, y1)) {
                m_clearPending = false;
            } else {
                resolveClear();
            }
        }
        if (m_software && !solid && drawAffine(texture, corner, blend)) continue;
        // An opaque picture drawn untinted and opaque needs no blending: the batch copies it.
        const bool opaque =
            !solid && blend == BlendMode::ALPHA && drawnOpaque(corner) && m_opaque.count(texture);
        if (!m_vertices.empty() && opaque != m_batchOpaque) flush();
        flushAffine();  // what went before is drawn first
        m_batchOpaque = opaque;
        // SDL's software renderer copies quads that line up with the axes as rectangles, and that
        // copy cannot turn a picture a quarter (frames stored rotated in a sheet come out
        // transposed). A hundredth of a pixel off the axes keeps those on the triangle path.
        const Vec2 along = quads[i].v[1].uv - quads[i].v[0].uv;
        if (m_software && std::fabs(along.y) > std::fabs(along.x)) corner[0].position.y += 0.01f;
        int base = int(m_vertices.size());
        m_vertices.insert(m_vertices.end(), corner, corner + 4);
        // Corners are bottom-left, bottom-right, top-left, top-right.
        const int tri[6] = {0, 1, 2, 2, 1, 3};
        for (int k : tri) m_indices.push_back(base + k);
    }
}

// White and fully opaque on all four corners.
bool SdlRenderer::drawnOpaque(const SDL_Vertex* v) {
    for (int k = 0; k < 4; ++k) {
        const SDL_Color& c = v[k].color;
        if (c.r != 255 || c.g != 255 || c.b != 255 || c.a != 255) return false;
    }
    return true;
}

// One colour on all four corners.
bool SdlRenderer::oneColour(const SDL_Vertex* v) {
    for (int k = 1; k < 4; ++k) {
        const SDL_Color& a = v[0].color;
        const SDL_Color& b = v[k].color;
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) return false;
    }
    return true;
}

// SDL's software renderer turns a picture by making a turned copy of it in a new surface, fills
// triangles pixel by pixel and blends tinted or scaled pictures a pixel at a time. A sprite in one
// colour on a parallelogram (upright, turned, mirrored, scaled or stored turned in its sheet) that
// needs blending is drawn here instead, straight from the picture into the target's pixels.
bool SdlRenderer::drawAffine(SDL_Texture* texture, const SDL_Vertex* v, BlendMode blend) {
    const auto picture = m_pictures.find(texture);
    if (picture == m_pictures.end() || !oneColour(v)) return false;
    const SDL_FPoint p0 = v[0].position, p1 = v[1].position, p2 = v[2].position, p3 = v[3].position;
    const float ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
    if (std::fabs(p0.x + ax + bx - p3.x) > 0.05f || std::fabs(p0.y + ay + by - p3.y) > 0.05f) return false;
    const SDL_FPoint t0 = v[0].tex_coord, t1 = v[1].tex_coord, t2 = v[2].tex_coord;
    // An opaque picture upright on screen and in its sheet, drawn untinted, is copied without
    // blending: SDL's own copy does that best.
    if (uprightEdges(ax, ay, bx, by) && t1.y == t0.y && t2.x == t0.x && blend == BlendMode::ALPHA &&
        drawnOpaque(v) && m_opaque.count(texture))
        return false;

    const float x0 = std::min({p0.x, p1.x, p2.x, p3.x}), x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    const float y0 = std::min({p0.y, p1.y, p2.y, p3.y}), y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    const SDL_Rect bounds{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1) - std::floor(x0)),
                          int(std::ceil(y1) - std::floor(y0))};
    SDL_Rect area;
    if (!intersect(bounds, m_visible, area)) return true;  // nothing of it can be seen

    AffineCorners corners{{p0.x, p1.x, p2.x}, {p0.y, p1.y, p2.y}, {t0.x, t1.x, t2.x}, {t0.y, t1.y, t2.y}};
    const ArgbPicture source = frameOf(texture, picture->second, corners);
    const BlitTint tint{v[0].color.r, v[0].color.g, v[0].color.b, v[0].color.a, blend == BlendMode::ADDITIVE};
    flushBatch();
    if (m_surface && (m_offscreens.empty() || m_offscreens.back().inSurface)) {
        // Straight into the surface, once SDL has drawn what came before.
        SDL_RenderFlush(m_renderer);
        const int pitch = m_surface->pitch / 4;
        ArgbPixels target{static_cast<uint32_t*>(m_surface->pixels) + size_t(area.y) * pitch + area.x, pitch,
                          area.w, area.h};
        blitAffine(source, corners, tint, target, area.x, area.y);
        ++m_batches;
        return true;
    }
    // Elsewhere the target's pixels under a run of them are read, drawn on and put back at once.
    if (!affineScratch(area.w, area.h)) return false;
    const long pixels = long(area.w) * area.h;
    if (!m_affineQueue.empty()) {
        SDL_Rect grown;
        SDL_UnionRect(&m_affineArea, &area, &grown);
        // Pictures far apart are not worth the pixels between them.
        if (long(grown.w) * grown.h > 2 * (m_affinePixelsQueued + pixels) ||
            !affineScratch(grown.w, grown.h)) {
            flushAffine();
        } else {
            m_affineArea = grown;
        }
    }
    if (m_affineQueue.empty()) {
        m_affineArea = area;
        m_affinePixelsQueued = 0;
    }
    m_affineQueue.push_back({source, corners, tint, area});
    m_affinePixelsQueued += pixels;
    return true;
}

void SdlRenderer::flushAffine() {
    if (m_affineQueue.empty()) return;
    const SDL_Rect& area = m_affineArea;
    m_affinePixels.resize(size_t(area.w) * area.h);
    if (SDL_RenderReadPixels(m_renderer, &area, kTextureFormat, m_affinePixels.data(), area.w * 4) != 0) {
        static bool logged = false;
        if (!logged) logWarning("SdlRenderer: cannot read back pixels to draw on: %s", SDL_GetError());
        logged = true;
        m_affineQueue.clear();
        return;
    }
    for (const QueuedAffine& q : m_affineQueue) {
        ArgbPixels under{m_affinePixels.data() + size_t(q.area.y - area.y) * area.w + (q.area.x - area.x),
                         area.w, q.area.w, q.area.h};
        blitAffine(q.picture, q.corners, q.tint, under, q.area.x, q.area.y);
    }
    const SDL_Rect scratch{0, 0, area.w, area.h};
    SDL_UpdateTexture(m_affineScratch, &scratch, m_affinePixels.data(), area.w * 4);
    SDL_RenderCopy(m_renderer, m_affineScratch, &scratch, &area);
    ++m_batches;
    m_affineQueue.clear();
}

// A frame of a large sheet, drawn turned, reads a short run of texels from each of many rows far
// apart, and waits on memory for nearly every one; a picture drawn upright at a fraction of its
// size reads one texel of every few. Each such frame is copied once into a small picture of its
// own, rows packed together (and an upright one already shrunk to its size on screen), and drawn
// from there; `corners` are moved onto it.
ArgbPicture SdlRenderer::frameOf(SDL_Texture* texture, const ArgbPicture& sheet, AffineCorners& corners) {
    const TexelRect frame = texelsSpanned(corners, sheet.width, sheet.height);
    const int x0 = frame.x0, y0 = frame.y0, w = frame.x1 - frame.x0, h = frame.y1 - frame.y0;
    if (w <= 0 || h <= 0) return sheet;
    // Upright on screen and in the sheet, the first edge spans the frame's width, the second its height.
    const float across = std::fabs(corners.x[1] - corners.x[0]), up = std::fabs(corners.y[2] - corners.y[0]);
    const bool upright = corners.v[1] == corners.v[0] && corners.u[2] == corners.u[0] &&
                         uprightEdges(corners.x[1] - corners.x[0], corners.y[1] - corners.y[0],
                                      corners.x[2] - corners.x[0], corners.y[2] - corners.y[0]);
    int outW = w, outH = h;
    if (upright && (across < kShrunkBelow * w || up < kShrunkBelow * h)) {
        outW = std::clamp(int(std::lround(across)), 1, w);
        outH = std::clamp(int(std::lround(up)), 1, h);
    } else if (size_t(w) * h * kFrameShare > size_t(sheet.width) * sheet.height) {
        return sheet;  // much of its picture: read in place
    }
    auto& frames = m_frames[texture];
    const std::array<int, 6> key{x0, y0, w, h, outW, outH};
    auto it = frames.find(key);
    if (it == frames.end()) {
        if (m_frameBytes + size_t(outW) * outH * 4 > kFrameBytesKept) {
            flush();  // queued pictures may be drawing from the frames
            for (auto& entry : m_frames) entry.second.clear();
            m_frameBytes = 0;
        }
        // Nearest texels, taken at the centres of the packed picture's pixels.
        std::vector<uint32_t> pixels(size_t(outW) * outH);
        for (int y = 0; y < outH; ++y) {
            const uint32_t* row =
                sheet.pixels + size_t(y0 + std::min(h - 1, (2 * y + 1) * h / (2 * outH))) * sheet.pitch + x0;
            uint32_t* out = &pixels[size_t(y) * outW];
            if (outW == w) {
                std::memcpy(out, row, size_t(w) * 4);
            } else {
                for (int x = 0; x < outW; ++x) out[x] = row[std::min(w - 1, (2 * x + 1) * w / (2 * outW))];
            }
        }
        m_frameBytes += pixels.size() * 4;
        it = frames.emplace(key, std::move(pixels)).first;
    }
    for (int k = 0; k < 3; ++k) {
        corners.u[k] = (corners.u[k] * sheet.width - float(x0)) / float(w);
        corners.v[k] = (corners.v[k] * sheet.height - float(y0)) / float(h);
    }
    return ArgbPicture{it->second.data(), outW, outW, outH};
}

// A picture of at least w x h pixels to put drawn pixels back through, copied without blending.
bool SdlRenderer::affineScratch(int w, int h) {
    if (m_affineScratch && m_affineScratchW >= w && m_affineScratchH >= h) return true;
    if (m_affineScratch) SDL_DestroyTexture(m_affineScratch);
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(m_renderer, &targetW, &targetH);
    m_affineScratchW = std::max(w, targetW);
    m_affineScratchH = std::max(h, targetH);
    m_affineScratch = SDL_CreateTexture(m_renderer, kTextureFormat, SDL_TEXTUREACCESS_STREAMING,
                                        m_affineScratchW, m_affineScratchH);
    if (!m_affineScratch) return false;
    SDL_SetTextureBlendMode(m_affineScratch, SDL_BLENDMODE_NONE);
    return true;
}

void SdlRenderer::flush() {
    flushAffine();
    flushBatch();
}

void SdlRenderer::flushBatch() {
    if (m_vertices.empty()) return;
    if (m_batchSolid) {
        SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(m_batchBlend));
    } else {
        SDL_SetTextureBlendMode(m_batchTexture, m_batchOpaque ? SDL_BLENDMODE_NONE : sdlBlend(m_batchBlend));
    }
    if (SDL_RenderGeometry(m_renderer, m_batchSolid ? nullptr : m_batchTexture, m_vertices.data(),
                           int(m_vertices.size()), m_indices.data(), int(m_indices.size())) != 0) {
        static bool logged = false;
        if (!logged) logWarning("SdlRenderer: drawing failed: %s", SDL_GetError());
        logged = true;
    }
    ++m_batches;
    m_vertices.clear();
    m_indices.clear();
}

void SdlRenderer::drawQuads(const Texture* texture, const Quad* quads, size_t count, BlendMode blend,
                            std::string_view) {
    if (!texture || !texture->getBackendHandle()) return;
    queue(static_cast<SDL_Texture*>(texture->getBackendHandle()), quads, count, blend, false);
}

void SdlRenderer::drawSolidQuad(const Quad& quad) { queue(nullptr, &quad, 1, BlendMode::ALPHA, true); }

void SdlRenderer::applyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
    } else if (!m_clips.back().empty) {
        SDL_RenderSetClipRect(m_renderer, &m_clips.back().rect);
    }
    // An empty clip draws nothing: queue() drops quads while it is on top.
    updateVisible();
}

void SdlRenderer::updateVisible() {
    int w = 0, h = 0;
    if (!m_offscreens.empty()) {
        w = m_offscreens.back().width;
        h = m_offscreens.back().height;
    } else {
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    }
    m_visible = {0, 0, w, h};
    if (!m_clips.empty() && !m_clips.back().empty) intersect(m_visible, m_clips.back().rect, m_visible);
}

void SdlRenderer::pushClip(const Rect& r) {
    flush();
    const Mapping& m = m_mapping;
    float x0 = m.ox + r.getMinX() * m.sx, x1 = m.ox + r.getMaxX() * m.sx;
    float y0 = m.oy - r.getMaxY() * m.sy, y1 = m.oy - r.getMinY() * m.sy;
    int ix0 = int(std::lround(std::min(x0, x1))), ix1 = int(std::lround(std::max(x0, x1)));
    int iy0 = int(std::lround(std::min(y0, y1))), iy1 = int(std::lround(std::max(y0, y1)));
    ClipState clip{{ix0, iy0, ix1 - ix0, iy1 - iy0}, ix1 <= ix0 || iy1 <= iy0};
    if (!m_clips.empty() && !clip.empty) {
        if (m_clips.back().empty) {
            clip.empty = true;
        } else {
            clip.empty = !intersect(clip.rect, m_clips.back().rect, clip.rect);
        }
    }
    m_clips.push_back(clip);
    applyClip();
}

void SdlRenderer::popClip() {
    if (m_clips.empty()) return;
    flush();
    m_clips.pop_back();
    applyClip();
}

bool SdlRenderer::readTarget(int width, int height, std::vector<uint8_t>& rgba) {
    rgba.resize(size_t(width) * height * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
        logWarning("SdlRenderer: cannot read pixels: %s", SDL_GetError());
        return false;
    }
    return true;
}

void SdlRenderer::endFrame() {
    resolveClear();
    flush();
    m_inFrame = false;
    m_presentPending = true;
    if (!m_deferPresent) present();
}

void SdlRenderer::present() {
    if (!m_presentPending) return;
    m_presentPending = false;
    SDL_RenderPresent(m_renderer);
}

bool SdlRenderer::readPixels(Image& out) {
    if (!m_offscreens.empty()) return false;
    if (!m_inFrame && !m_presentPending && !m_surfaceTarget) {
        logWarning("SdlRenderer: the last frame is gone after present; nothing to read");
        return false;
    }
    resolveClear();
    flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    std::vector<uint8_t> rgba;
    if (!readTarget(w, h, rgba)) return false;
    // A frame on screen is opaque whatever the target's alpha channel holds.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return out.initWithRawData(rgba.data(), w, h);
}

bool SdlRenderer::beginOffscreen(int width, int height, const Rect& area) {
    if (width <= 0 || height <= 0 || area.size.width <= 0 || area.size.height <= 0) {
        logWarning("SdlRenderer: bad off-screen target %dx%d", width, height);
        return false;
    }
    if (m_offscreens.empty()) resolveClear();
    flush();
    SDL_Texture* target =
        SDL_CreateTexture(m_renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        logWarning("SdlRenderer: cannot make a %dx%d off-screen target: %s", width, height, SDL_GetError());
        return false;
    }
    if (!pushTarget(target, width, height, area, false)) {
        SDL_DestroyTexture(target);
        return false;
    }
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    return true;
}

// Draws into `target` from now on, `area` (design points) mapped onto its width x height pixels
// from the top left, without clips.
bool SdlRenderer::pushTarget(SDL_Texture* target, int width, int height, const Rect& area, bool flat) {
    OffscreenState state{target, SDL_GetRenderTarget(m_renderer), m_mapping, m_clips, width, height, flat};
    if (SDL_SetRenderTarget(m_renderer, target) != 0) {
        logWarning("SdlRenderer: cannot draw off-screen: %s", SDL_GetError());
        return false;
    }
    m_offscreens.push_back(state);
    m_clips.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    updateVisible();
    m_mapping.sx = width / area.size.width;
    m_mapping.sy = height / area.size.height;
    m_mapping.ox = -area.origin.x * m_mapping.sx;
    m_mapping.oy = height + area.origin.y * m_mapping.sy;
    return true;
}

// Back to the target before the last pushTarget, with its mapping and clips.
SdlRenderer::OffscreenState SdlRenderer::popTarget() {
    OffscreenState state = m_offscreens.back();
    m_offscreens.pop_back();
    SDL_SetRenderTarget(m_renderer, state.previous);
    m_mapping = state.mapping;
    m_clips = state.clips;
    applyClip();
    return state;
}

bool SdlRenderer::beginFlatLayer(const Rect& area) {
    // SDL's software renderer blends a stretched picture pixel by pixel without its fast paths:
    // a zoomed frame cost twice a plain one. Drawn at its own size and stretched once, a zoomed
    // subtree costs less than a plain frame. A GPU stretches for nothing.
    if (!m_software || !m_offscreens.empty() || area.size.width <= 0 || area.size.height <= 0) return false;
    int targetW = 0, targetH = 0;
    SDL_GetRendererOutputSize(m_renderer, &targetW, &targetH);
    const int width = int(std::ceil(area.size.width * m_mapping.sx));
    const int height = int(std::ceil(area.size.height * m_mapping.sy));
    if (width <= 0 || height <= 0 || width > targetW || height > targetH) return false;
    flush();
    // The layer's pixels stand for whole design pixels: its area grows to a whole number of them.
    const Rect whole(area.origin.x, area.origin.y, width / m_mapping.sx, height / m_mapping.sy);
    if (m_surface) {
        // Drawn in the surface's own top-left corner, what was there kept aside: pictures the
        // renderer draws itself go straight in, and the stretch reads plain memory.
        // Nothing drawn yet: the corner holds last frame's pixels, and the clear waits for the end.
        if (!m_clearPending) {
            SDL_RenderFlush(m_renderer);
            copyFromSurface(width, height, m_flatSaved);
        }
        if (!pushTarget(nullptr, width, height, whole, true)) return false;
        m_offscreens.back().inSurface = true;
        m_clips.push_back(ClipState{{0, 0, width, height}, false});
        applyClip();
    } else {
        resolveClear();
        if (!m_flatTarget || m_flatWidth < targetW || m_flatHeight < targetH) {
            if (m_flatTarget) SDL_DestroyTexture(m_flatTarget);
            m_flatTarget =
                SDL_CreateTexture(m_renderer, kTextureFormat, SDL_TEXTUREACCESS_TARGET, targetW, targetH);
            m_flatWidth = m_flatTarget ? targetW : 0;
            m_flatHeight = m_flatTarget ? targetH : 0;
            if (!m_flatTarget) {
                logWarning("SdlRenderer: cannot make a %dx%d layer: %s", targetW, targetH, SDL_GetError());
                return false;
            }
        }
        if (!pushTarget(m_flatTarget, width, height, whole, true)) return false;
    }
    m_flatRequested = area;
    m_flatArea = whole;
    const SDL_Rect used{0, 0, width, height};
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_clearColour.r, m_clearColour.g, m_clearColour.b, 255);
    SDL_RenderFillRect(m_renderer, &used);
    return true;
}

void SdlRenderer::endFlatLayer(const Rect& onto) {
    if (m_offscreens.empty() || !m_offscreens.back().flat) return;
    flush();
    const OffscreenState state = popTarget();
    const SDL_Rect source{0, 0, state.width, state.height};
    const Mapping& m = m_mapping;
    // `onto` is where the asked-for area lands; the layer's whole pixels reach a little further.
    const float scaleX = onto.size.width / m_flatRequested.size.width;
    const float scaleY = onto.size.height / m_flatRequested.size.height;
    const float x0 = onto.origin.x, y1 = onto.origin.y + m_flatArea.size.height * scaleY;
    const SDL_FRect dest{m.ox + x0 * m.sx, m.oy - y1 * m.sy, m_flatArea.size.width * scaleX * m.sx,
                         m_flatArea.size.height * scaleY * m.sy};
    if (!state.inSurface) {
        SDL_SetTextureBlendMode(m_flatTarget, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_renderer, m_flatTarget, &source, &dest);
        return;
    }
    SDL_RenderFlush(m_renderer);
    copyFromSurface(state.width, state.height, m_flatPixels);
    const int left = int(std::lround(dest.x)), top = int(std::lround(dest.y));
    const SDL_Rect onScreen{left, top, int(std::lround(dest.x + dest.w)) - left,
                            int(std::lround(dest.y + dest.h)) - top};
    if (m_clearPending) {
        // The layer was the frame's first picture: the clear is needed only where it does not reach.
        SDL_Rect covered;
        if (!intersect(onScreen, m_visible, covered) || covered.x != m_visible.x ||
            covered.y != m_visible.y || covered.w != m_visible.w || covered.h != m_visible.h ||
            !m_clips.empty()) {
            resolveClear();
            SDL_RenderFlush(m_renderer);
        }
        m_clearPending = false;
    } else if (onScreen.x > 0 || onScreen.y > 0 || onScreen.x + onScreen.w < state.width ||
               onScreen.y + onScreen.h < state.height) {
        // What the layer's corner covered comes back unless the stretched layer covers it again.
        copyToSurface(state.width, state.height, m_flatSaved);
    }
    stretchIntoSurface(m_flatPixels, state.width, state.height, onScreen);
}

// The surface's top-left w x h pixels, row by row, and back.
void SdlRenderer::copyFromSurface(int w, int h, std::vector<uint32_t>& out) const {
    out.resize(size_t(w) * h);
    const int pitch = m_surface->pitch / 4;
    const uint32_t* pixels = static_cast<const uint32_t*>(m_surface->pixels);
    for (int y = 0; y < h; ++y) std::memcpy(&out[size_t(y) * w], pixels + size_t(y) * pitch, size_t(w) * 4);
}

void SdlRenderer::copyToSurface(int w, int h, const std::vector<uint32_t>& in) {
    const int pitch = m_surface->pitch / 4;
    uint32_t* pixels = static_cast<uint32_t*>(m_surface->pixels);
    for (int y = 0; y < h; ++y) std::memcpy(pixels + size_t(y) * pitch, &in[size_t(y) * w], size_t(w) * 4);
}

// The w x h picture stretched over `onto` (surface pixels) without blending, nearest pixels, inside
// what is visible.
void SdlRenderer::stretchIntoSurface(const std::vector<uint32_t>& picture, int w, int h,
                                     const SDL_Rect& onto) {
    SDL_Rect area;
    if (onto.w <= 0 || onto.h <= 0 || !intersect(onto, m_visible, area)) return;
    m_stretchColumns.resize(size_t(area.w));
    for (int x = 0; x < area.w; ++x)
        m_stretchColumns[x] = std::min(w - 1, int((2 * int64_t(area.x + x - onto.x) + 1) * w / (2 * onto.w)));
    const int pitch = m_surface->pitch / 4;
    uint32_t* pixels = static_cast<uint32_t*>(m_surface->pixels);
    int lastSource = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const int sourceRow = std::min(h - 1, int((2 * int64_t(y - onto.y) + 1) * h / (2 * onto.h)));
        uint32_t* out = pixels + size_t(y) * pitch + area.x;
        if (sourceRow == lastSource) {
            std::memcpy(out, out - pitch, size_t(area.w) * 4);  // a row shown twice is copied
            continue;
        }
        const uint32_t* row = &picture[size_t(sourceRow) * w];
        for (int x = 0; x < area.w; ++x) out[x] = row[m_stretchColumns[x]];
        lastSource = sourceRow;
    }
}

bool SdlRenderer::endOffscreen(Image& out) {
    if (m_offscreens.empty() || m_offscreens.back().flat) return false;
    flush();
    std::vector<uint8_t> rgba;
    const OffscreenState& top = m_offscreens.back();
    bool ok = readTarget(top.width, top.height, rgba);
    const OffscreenState state = popTarget();
    SDL_DestroyTexture(state.target);
    if (!ok) return false;
    // Blending onto a transparent target leaves premultiplied colour; pictures are straight alpha.
    for (size_t i = 0; i < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 0) {
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
        } else if (a < 255) {
            for (int c = 0; c < 3; ++c)
                rgba[i + c] = uint8_t(std::min(255u, (rgba[i + c] * 255u + a / 2) / a));
        }
    }
    return out.initWithRawData(rgba.data(), state.width, state.height);
}

}  // namespace eng
