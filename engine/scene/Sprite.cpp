/*
 * Draws one rectangle of a texture as a quad. The setters pick the texture, the rectangle and
 * optionally a sprite frame, then finish in setContentSize, which marks the cached local quad
 * stale. draw rebuilds that quad only when it is stale and applies the node's transform to it on
 * each call, so moving a sprite never touches the cache. The sprite holds its own reference on
 * both texture and frame.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

Sprite::Sprite() { Node::setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite::~Sprite() {
    if (m_frame) m_frame->release();
    if (m_texture) m_texture->release();
}

Sprite* Sprite::create() {
    auto* s = new Sprite();
    if (!s->init()) {
        // Not yet handed to the autorelease pool, so a failed sprite is deleted directly.
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

// A picture that cannot be loaded gives an empty sprite (and a log line) rather than null, so
// a missing file never takes the game down.
Sprite* Sprite::create(const std::string& fileName) {
    Sprite* s = create();
    if (s) s->setTexture(fileName);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* s = create();
    if (s && texture) s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* s = create();
    if (s && texture) {
        // The texture goes first because setTexture resets the rectangle to the whole picture and
        // would overwrite the one asked for.
        s->setTexture(texture);
        s->setTextureRect(rect);
    }
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    if (s && frame) s->setSpriteFrame(frame);
    return s;
}

// Unlike creation from a file name, a name that yields no frame gives null, so callers must check
// the result.
Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

void Sprite::setTexture(Texture* texture) {
    // Retained before the releases below: the same texture may be set again, or the old frame may
    // hold its last other reference.
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
    if (m_frame) {
        m_frame->release();
        m_frame = nullptr;
    }
    m_rectRotated = false;
    m_frameOffset = Vec2();
    if (texture) {
        m_rect = Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                      static_cast<float>(texture->getPixelsHigh()));
        m_sourceName = texture->getPath();
    } else {
        m_rect = Rect();
        m_sourceName.clear();
    }
    // Needed even when the size is unchanged, since this call is what marks the cached corners and
    // uvs stale.
    setContentSize(m_rect.size);
}

void Sprite::setTexture(const std::string& fileName) {
    Texture* t = Director::getInstance()->getTextureCache()->addImage(fileName);
    if (!t) {
        logWarning("Sprite: cannot load %s", fileName.c_str());
        // A failed load leaves the current picture in place.
        return;
    }
    setTexture(t);
}

// Null keeps the current picture, whereas setTexture with a null texture clears it.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logWarning("Sprite: null sprite frame ignored");
        return;
    }
    frame->retain();
    if (m_frame) m_frame->release();
    m_frame = frame;
    Texture* t = frame->getTexture();
    if (t) t->retain();
    if (m_texture) m_texture->release();
    m_texture = t;
    m_rect = frame->getRect();
    m_rectRotated = frame->isRotated();
    m_frameOffset = frame->getOffset();
    m_sourceName = frame->getName();
    // The untrimmed size, so anchoring and layout ignore how much of the border was trimmed away.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName)) setSpriteFrame(f);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    if (m_frame) {
        m_frame->release();
        m_frame = nullptr;
    }
    m_rect = rect;
    m_rectRotated = rotated;
    m_frameOffset = Vec2();
    // The rectangle is measured as stored: a rotated 30x50 one shows as 50x30, which becomes the
    // content size unless both sides of untrimmedSize are positive.
    const Size logical = rotated ? Size(rect.size.height, rect.size.width) : rect.size;
    setContentSize(untrimmedSize.width > 0 && untrimmedSize.height > 0 ? untrimmedSize : logical);
}

void Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    m_localDirty = true;
}

// Needs a non-null texture; draw checks that first.
void Sprite::updateLocalQuad() {
    m_localDirty = false;
    const float texW = static_cast<float>(m_texture->getPixelsWide());
    const float texH = static_cast<float>(m_texture->getPixelsHigh());
    // The picture as shown (a rotated frame is stored a quarter turn clockwise, so its shown width
    // is the stored height), placed in the untrimmed box by the frame's offset.
    const float w = m_rectRotated ? m_rect.size.height : m_rect.size.width;
    const float h = m_rectRotated ? m_rect.size.width : m_rect.size.height;
    Vec2 offset = m_frameOffset;
    if (m_flipX) offset.x = -offset.x;
    if (m_flipY) offset.y = -offset.y;
    // The picture is centred in the content box, then shifted. A 60x40 picture in a 100x80 box
    // with offset (5, -10) starts at (25, 10); flipped in x it starts at (15, 10), the mirror
    // image within the same box.
    const float x0 = (m_contentSize.width - w) / 2 + offset.x;
    const float y0 = (m_contentSize.height - h) / 2 + offset.y;
    // Corner order is bottom-left, bottom-right, top-left, top-right; the uvs below must keep the
    // same order.
    m_localCorners[0] = {x0, y0};
    m_localCorners[1] = {x0 + w, y0};
    m_localCorners[2] = {x0, y0 + h};
    m_localCorners[3] = {x0 + w, y0 + h};

    // uv: u left to right, v top to bottom of the picture (the image's row order).
    const float left = m_rect.origin.x / texW, right = m_rect.getMaxX() / texW;
    const float top = m_rect.origin.y / texH, bottom = m_rect.getMaxY() / texH;
    Vec2* uv = m_localUvs;
    if (m_rectRotated) {
        // The picture's top runs down the stored rectangle's right edge.
        uv[0] = {left, top};
        uv[1] = {left, bottom};
        uv[2] = {right, top};
        uv[3] = {right, bottom};
    } else {
        uv[0] = {left, bottom};
        uv[1] = {right, bottom};
        uv[2] = {left, top};
        uv[3] = {right, top};
    }
    // Flips swap uvs after the rotated case is settled, so they act on the axes as shown, not as
    // stored.
    if (m_flipX) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[2], uv[3]);
    }
    if (m_flipY) {
        std::swap(uv[0], uv[2]);
        std::swap(uv[1], uv[3]);
    }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, float opacity, const Color3B& color) {
    if (!renderer || !m_texture || m_rect.size.width <= 0 || m_rect.size.height <= 0) return;
    if (m_localDirty) updateLocalQuad();
    // Rounds to the nearest step: 0.5 gives 128 and 1 gives 255. Opacity must stay within 0 to 1
    // to fit the byte.
    const Color4B c(color, static_cast<uint8_t>(opacity * 255 + 0.5f));
    const Quad q{{{transform.apply(m_localCorners[0]), m_localUvs[0], c},
                  {transform.apply(m_localCorners[1]), m_localUvs[1], c},
                  {transform.apply(m_localCorners[2]), m_localUvs[2], c},
                  {transform.apply(m_localCorners[3]), m_localUvs[3], c}}};
    renderer->drawQuads(m_texture, &q, 1, m_blend == Blend::ADDITIVE ? BlendMode::ADDITIVE : BlendMode::ALPHA,
                        m_sourceName);
}

}  // namespace eng
