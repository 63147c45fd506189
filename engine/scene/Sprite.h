#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Texture;
class SpriteFrame;

// A textured quad: a whole texture or a sheet frame. Anchor (0.5, 0.5); content size is the
// frame's untrimmed size.
class Sprite : public Node {
  public:
    static Sprite* create();                             // empty, draws nothing
    static Sprite* create(const std::string& fileName);  // through the texture cache
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);  // null if unknown
    ~Sprite() override;

    void setTexture(Texture* texture);  // whole texture
    void setTexture(const std::string& fileName);
    Texture* getTexture() const { return m_texture; }
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& frameName);  // unknown names leave the sprite as it was
    SpriteFrame* getSpriteFrame() const { return m_frame; }
    // The frame name or texture path this sprite shows (for logs and draw lists).
    const std::string& getSourceName() const { return m_sourceName; }
    void setTextureRect(const Rect& rect, bool rotated = false, const Size& untrimmedSize = {});
    const Rect& getTextureRect() const { return m_rect; }

    void setFlippedX(bool f) {
        m_localDirty |= f != m_flipX;
        m_flipX = f;
    }
    void setFlippedY(bool f) {
        m_localDirty |= f != m_flipY;
        m_flipY = f;
    }
    bool isFlippedX() const { return m_flipX; }
    bool isFlippedY() const { return m_flipY; }

    enum class Blend { ALPHA, ADDITIVE };
    void setBlend(Blend b) { m_blend = b; }
    Blend getBlend() const { return m_blend; }

    void setContentSize(const Size& size) override;
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;

  protected:
    Sprite();
    void updateLocalQuad();
    Texture* m_texture = nullptr;    // retained
    SpriteFrame* m_frame = nullptr;  // retained
    Rect m_rect;                     // in texture pixels, as stored
    bool m_rectRotated = false;
    Vec2 m_frameOffset;
    bool m_flipX = false, m_flipY = false;
    Blend m_blend = Blend::ALPHA;
    std::string m_sourceName;
    // The picture's corners in the sprite's own space and their texture coordinates (bottom-left,
    // bottom-right, top-left, top-right as shown), worked out again when the picture, the
    // content size or a flip changes: every picture sets the content size.
    Vec2 m_localCorners[4], m_localUvs[4];
    bool m_localDirty = true;
};

}  // namespace eng
