#pragma once
// The renderer interface. Nodes submit textured quads in design points; the backend maps design
// points to its target through the view's viewport. Backends: render/null (bookkeeping only,
// for tests and headless runs) and render/sdl.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class Image;
class Texture;

struct QuadVertex {
    Vec2 position;  // design points
    Vec2 uv;        // 0..1 across the texture
    Color4B color;  // tint and opacity
};

// Four corners: bottom-left, bottom-right, top-left, top-right (of the drawn picture, after
// rotation of trimmed or rotated frames has been resolved into the uvs).
struct Quad {
    QuadVertex v[4];
};

enum class BlendMode { ALPHA, ADDITIVE };

struct TextStyle {
    std::string fontFile;  // full path of a TrueType or OpenType font
    // A text with a character that fontFile lacks is drawn whole in this font instead (empty:
    // none), so that it never shows an empty box.
    std::string fallbackFontFile;
    float size = 24;
    int outline = 0;  // outline width in pixels (drawn in outlineColor)
    Color4B outlineColor{0, 0, 0, 255};
    float maxWidth = 0;  // wrap at this width (0: one line)
    int alignment = 0;   // 0 left, 1 centre, 2 right (for wrapped lines)
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Textures: the backend's handle for a decoded picture, and its release.
    virtual void* createTexture(const Image& image) = 0;
    // False for a backend that keeps only sizes: pictures are then not decoded, only their
    // headers read, and createTexture gets an image without pixels.
    virtual bool needsPixels() const { return true; }
    // The order createTexture copies without converting; pictures decoded off the main thread
    // come in it.
    virtual PixelOrder getTexturePixelOrder() const { return PixelOrder::RGBA; }
    virtual void destroyTexture(void* handle) = 0;

    // A frame: begin (clear), any number of quads and rectangles, end (present).
    virtual void beginFrame(const Color4B& clear) = 0;
    // `label` names what is drawn (sprite frame name or texture path) for draw lists and debugging.
    virtual void drawQuads(const Texture* texture, const Quad* quads, size_t count, BlendMode blend,
                           std::string_view label) = 0;
    virtual void drawSolidQuad(const Quad& quad) = 0;  // colour only; uvs are ignored
    // Clipping in design points (nested clips intersect); pop restores the previous one.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;

    // Reads back what the last frame drew (before present where the backend needs it), at the
    // target's pixel size. False when it cannot.
    virtual bool readPixels(Image& out) = 0;
    // Draws into an off-screen target of `width` x `height` pixels that maps the design rect
    // `area` until endOffscreen, which reads it back.
    virtual bool beginOffscreen(int width, int height, const Rect& area) = 0;
    virtual bool endOffscreen(Image& out) = 0;

    // A zoomed-in subtree that covers the whole screen, drawn at its own size: what is drawn up to
    // endFlatLayer goes, at the design-to-pixel scale of the target, into a picture of the design
    // rect `area` laid on the frame's clear colour, which endFlatLayer then stretches opaquely over
    // the design rect `onto`. False where the backend draws zoomed pictures as cheaply as plain
    // ones: the caller then draws the subtree zoomed as usual.
    virtual bool beginFlatLayer(const Rect& area) { return false; }
    virtual void endFlatLayer(const Rect& onto) {}

    // Rasterises text in white (tinted by vertex colours when drawn), with alpha. False when the
    // font cannot be opened; the null backend makes a blank picture of a plausible size.
    virtual bool renderText(const TextStyle& style, const std::string& text, Image& out) = 0;

    // The view's viewport in target pixels and the design-to-pixel scale.
    virtual void setViewport(const Rect& pixelViewport, float scaleX, float scaleY,
                             const Size& targetSize) = 0;
};

}  // namespace eng
