#include "engine/render/null/NullRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/image/Texture.h"

namespace eng {

namespace {
// Read-backs hand out real pixels (a screenshot may be saved), all clear.
bool blankImage(Image& out, int width, int height) {
    if (!out.initWithSize(width, height)) return false;
    out.getData().assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    return true;
}

size_t codePoints(const std::string& s, size_t begin, size_t end) {
    size_t n = 0;
    for (size_t i = begin; i < end; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}
}  // namespace

Vec2 DrawRecord::center() const {
    Vec2 sum;
    for (const QuadVertex& v : quad.v) sum += v.position;
    return sum * 0.25f;
}

void* NullRenderer::createTexture(const Image& image) {
    if (image.getWidth() <= 0 || image.getHeight() <= 0) return nullptr;
    const uintptr_t handle = m_nextHandle++;
    m_live.insert(handle);
    return reinterpret_cast<void*>(handle);
}

void NullRenderer::destroyTexture(void* handle) {
    if (m_live.erase(reinterpret_cast<uintptr_t>(handle)) == 0)
        logWarning("NullRenderer: destroyTexture of an unknown handle %p", handle);
}

void NullRenderer::beginFrame(const Color4B&) { m_currentCount = 0; }

// A frame's records overwrite the ones of the frame before last in place, so their labels keep
// their storage: a headless frame of a few hundred quads allocates nothing.
DrawRecord& NullRenderer::nextRecord() {
    if (m_offscreen) {
        m_offscreenList.emplace_back();
        return m_offscreenList.back();
    }
    if (m_currentCount == m_current.size()) m_current.emplace_back();
    return m_current[m_currentCount++];
}

void NullRenderer::drawQuads(const Texture* texture, const Quad* quads, size_t count, BlendMode blend,
                             std::string_view label) {
    if (!m_keepsDrawList) return;
    for (size_t i = 0; i < count; ++i) {
        DrawRecord& r = nextRecord();
        r.texture = texture;
        if (r.label != label) r.label.assign(label);  // a record in place mostly keeps its label
        r.quad = quads[i];
        r.blend = blend;
    }
}

void NullRenderer::drawSolidQuad(const Quad& quad) {
    if (!m_keepsDrawList) return;
    DrawRecord& r = nextRecord();
    r.texture = nullptr;
    r.label.clear();
    r.quad = quad;
    r.blend = BlendMode::ALPHA;
}

void NullRenderer::endFrame() {
    m_current.resize(m_currentCount);
    m_last.swap(m_current);
    m_currentCount = 0;
    ++m_frames;
}

bool NullRenderer::readPixels(Image& out) {
    return blankImage(out, static_cast<int>(m_target.width), static_cast<int>(m_target.height));
}

bool NullRenderer::beginOffscreen(int width, int height, const Rect& area) {
    if (m_offscreen || width <= 0 || height <= 0) return false;
    m_offscreen = true;
    m_offscreenW = width;
    m_offscreenH = height;
    m_offscreenList.clear();
    return true;
}

bool NullRenderer::endOffscreen(Image& out) {
    if (!m_offscreen) return false;
    m_offscreen = false;
    m_lastOffscreen.swap(m_offscreenList);
    m_offscreenList.clear();
    return blankImage(out, m_offscreenW, m_offscreenH);
}

// The size a real font would give, near enough for layout: 0.6 of the size per character, 1.2
// of it per line, wrapped at maxWidth.
bool NullRenderer::renderText(const TextStyle& style, const std::string& text, Image& out) {
    const float charW = 0.6f * style.size, lineH = 1.2f * style.size;
    float width = 0;
    int lines = 0;
    size_t begin = 0;
    while (true) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        float w = codePoints(text, begin, end) * charW;
        int rows = 1;
        if (style.maxWidth > 0 && w > style.maxWidth) {
            rows = static_cast<int>(std::ceil(w / style.maxWidth));
            w = style.maxWidth;
        }
        width = std::max(width, w);
        lines += rows;
        if (end >= text.size()) break;
        begin = end + 1;
    }
    // The slack keeps float products such as 3 * 0.6 * 20 from rounding up a whole pixel.
    const int pad = 2 * std::max(0, style.outline);
    const int pw = std::max(1, static_cast<int>(std::ceil(width - 1e-3f)) + pad);
    const int ph = std::max(1, static_cast<int>(std::ceil(lines * lineH - 1e-3f)) + pad);
    return out.initWithSize(pw, ph);  // a texture here is only its size
}

void NullRenderer::setViewport(const Rect&, float, float, const Size& targetSize) {
    if (targetSize.width >= 1 && targetSize.height >= 1) m_target = targetSize;
}

std::vector<DrawRecord> NullRenderer::findByLabel(const std::string& label) const {
    std::vector<DrawRecord> out;
    for (const DrawRecord& r : m_last)
        if (r.label == label) out.push_back(r);
    return out;
}

}  // namespace eng
