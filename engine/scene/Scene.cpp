/*
 * Builds the screen-sized scene and layer nodes and draws the filled layer as one solid quad. The
 * basic factories construct, run init, delete on failure and otherwise autorelease, so a caller
 * that wants to keep a node must retain it or hand it to something that does.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() {
    Scene* s = new Scene();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

Layer* Layer::create() {
    Layer* l = new Layer();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
    LayerColor* l = new LayerColor();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->setColor(Color3B(color.r, color.g, color.b));
    l->setOpacity(color.a);
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* l = create(color);
    // Replaces the visible size that init set; draw fills whatever the content size is at that
    // moment.
    if (l) l->setContentSize(Size(width, height));
    return l;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, float opacity,
                      const Color3B& color) {
    if (!renderer || m_contentSize.width <= 0 || m_contentSize.height <= 0) return;
    // Adding 0.5 rounds to the nearest step: opacity 0.5 gives 127.5 + 0.5 = 128.
    const Color4B c(color, static_cast<uint8_t>(opacity * 255 + 0.5f));
    const float w = m_contentSize.width, h = m_contentSize.height;
    Quad q;
    // Bottom-left, bottom-right, top-left, top-right, the same corner order as a sprite's quad.
    const Vec2 corners[4] = {{0, 0}, {w, 0}, {0, h}, {w, h}};
    for (int i = 0; i < 4; ++i) q.v[i] = QuadVertex{transform.apply(corners[i]), Vec2(), c};
    renderer->drawSolidQuad(q);
}

}  // namespace eng
