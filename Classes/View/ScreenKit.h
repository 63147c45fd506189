#pragma once
// Pieces the hub's editor-layout screens share beside View/ScreenUtil.h: the reader that builds a
// screen's custom root node for the layout loader, the root's callback lookups (a table of touch
// handlers by callback name; "onClick" and "onEvent" only log), and the scene changes to a scene
// holding a layer at any z-order and tag.
#include <string>

#include "engine/base/Log.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
class Layer;
class Timeline;
}  // namespace eng

// Builds a `Root` (a node with a static create()) for the layout loader and applies the layout's
// properties to it. One instance a class, created on first use; registered under `Name`.
template <class Root>
class CustomNodeReader : public eng::NodeReader {
  public:
    static CustomNodeReader* getInstance() {
        if (!s_instance) s_instance = new CustomNodeReader();
        return s_instance;
    }
    static void purge() {
        delete s_instance;
        s_instance = nullptr;
    }
    // Registers the reader with the layout loader under `name` ("CustomStartNodeReader").
    static void registerReader(const char* name) {
        eng::LayoutLoader::getInstance()->registerReader(name, getInstance());
    }
    eng::Node* createNodeWithOptions(const eng::NodeOptions& options) override {
        Root* node = Root::create();
        if (node) eng::LayoutLoader::applyNodeProperties(node, options);
        return node;
    }

  private:
    CustomNodeReader() = default;
    static inline CustomNodeReader* s_instance = nullptr;  // owned; deleted by purge
};

// The root node of a hub layout: finds touch handlers in the table its class gives; the click
// and event lookups answer only "onClick" and "onEvent" with handlers that log that word.
template <class Self>
class CustomLayoutRoot : public eng::Node, public eng::CallbackHandler {
  public:
    using Handler = void (Self::*)(eng::Ref* sender, eng::ui::TouchEventType type);
    struct Entry {
        const char* name;
        Handler handler;
    };

    static Self* create() {
        auto* node = new Self();
        if (node->init()) {
            node->autorelease();
            return node;
        }
        node->release();
        return nullptr;
    }

    eng::ui::TouchCallback onLocateTouchCallback(const std::string& name) override {
        for (const Entry& entry : Self::handlerTable()) {
            if (name != entry.name) continue;
            Handler handler = entry.handler;
            Self* self = static_cast<Self*>(this);
            // The layout owns this node and its widgets: the handler never outlives it.
            return [self, handler](eng::Ref* sender, eng::ui::TouchEventType type) {
                (self->*handler)(sender, type);
            };
        }
        return nullptr;
    }
    eng::ui::ClickCallback onLocateClickCallback(const std::string& name) override {
        if (name != "onClick") return nullptr;
        return [](eng::Ref*) { eng::log("onClick"); };
    }
    eng::ui::EventCallback onLocateEventCallback(const std::string& name) override {
        if (name != "onEvent") return nullptr;
        return [](eng::Ref*, int) { eng::log("onEvent"); };
    }
};

namespace hub {

// A new scene holding `layer` (when it is not null) at `z`, `tag`.
eng::Scene* SceneWith(eng::Node* layer, int z, int tag);
// Replaces the running scene with `scene` and hands the new scene to the ad policy.
void ChangeScene(eng::Scene* scene);
// The layout `file` sized to the visible area and laid out, or null (logged by the loader).
eng::Node* LoadLayout(const char* file);
// Plays a fresh timeline of `file` on `node` over [start, end] (`loop` or once); null when either
// is missing.
eng::Timeline* PlayOn(eng::Node* node, const char* file, int start, int end, bool loop);
void ClickSound();

}  // namespace hub
