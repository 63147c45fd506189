#pragma once
#include "engine/scene/Node.h"

namespace eng {

// The root of what is on screen. Its content size is the visible size.
class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
};

// A plain container the size of the visible area; screens derive from it.
class Layer : public Node {
  public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour. The fill's colour and alpha become the node's colour and
// opacity, so tints and fades act on the fill.
class LayerColor : public Layer {
  public:
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;
};

}  // namespace eng
