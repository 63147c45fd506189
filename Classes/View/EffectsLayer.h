#pragma once
// An empty layer that screens add to every new scene they open (z-order and tag 1000), so that
// effects shown across scenes have a place to live.
#include "engine/scene/Scene.h"

class SpecialEffects : public eng::Layer {
  public:
    static constexpr int TAG = 1000, Z = 1000;  // where a scene holds it

    static SpecialEffects* create() {
        auto* layer = new SpecialEffects();
        if (layer->init()) {
            layer->autorelease();
            return layer;
        }
        layer->release();
        return nullptr;
    }
};
