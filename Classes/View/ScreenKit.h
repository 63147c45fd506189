#pragma once
// The one kit of the game's screens: the reader that builds a layout's custom root node, the
// root's callback lookups, the effects layer every new scene holds, and the small pieces every
// screen repeats (sheets through the picture unscrambler, the menu background, widgets found by
// tag paths, layouts fitted to the visible area, timeline ranges with a call at their end, the
// change to a new scene, and the autoplay's press of a button).
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

#include "Singletons.h"
#include "View/GoldMove.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {
class Layer;
class Timeline;
namespace ui {
class Widget;
}
}  // namespace eng

// Builds a `Root` (a node with a static create()) for the layout loader and applies the layout's
// properties to it. One instance a class, made on first use and kept in the singleton registry.
template <class Root>
class CustomNodeReader : public eng::NodeReader {
  public:
    static CustomNodeReader* getInstance() {
        if (!s_instance) {
            s_instance = new CustomNodeReader();
            Singletons::Made(purge);
        }
        return s_instance;
    }
    // Takes the reader out of the layout loader, which would otherwise keep a dangling pointer to
    // it, and deletes it; the next getInstance makes a new one.
    static void purge() {
        eng::LayoutLoader::forgetReader(s_instance);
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

// An empty layer that every new scene a screen opens holds at Z and TAG, so that effects shown
// across scenes have a place to live.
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

namespace screen {

// --- resources -----------------------------------------------------------------------------------
// Loads "<base>.plist" with its texture "<base>.png"; false (logged) when it does not load.
bool loadSheet(const std::string& base);
// "bg.png" at the bottom centre of the visible area (larger on tall notched screens), z-order -1.
void addBackground(eng::Node* parent);

// --- layouts and widgets ---------------------------------------------------------------------------
// The layout `file` sized to the visible area and laid out, or null (logged by the loader).
eng::Node* LoadLayout(const char* file);
// The same, placed at the visible area's lower left and added to `layer`; its timeline (if any)
// is run on it and returned through `timeline`. Null (logged) when the file does not load.
eng::Node* addLayout(eng::Node* layer, const std::string& file, eng::Timeline** timeline);
// The node at a path of tags below `root` (each tag a child of the previous node), or null.
eng::Node* find(eng::Node* root, std::initializer_list<int> tags);
eng::ui::Widget* widget(eng::Node* root, std::initializer_list<int> tags);
template <class T>
T* findAs(eng::Node* root, std::initializer_list<int> tags) {
    return dynamic_cast<T*>(find(root, tags));
}
void setText(eng::Node* root, std::initializer_list<int> tags, const std::string& text);
// A title (of a screen, a card or a panel) as every screen writes it: in capitals.
std::string titleText(const std::string& text);
void setVisibleAt(eng::Node* root, std::initializer_list<int> tags, bool visible);
// Calls `handler` when a touch on the widget at `tags` reaches `phase`.
void onTouch(eng::Node* root, std::initializer_list<int> tags, eng::ui::TouchEventType phase,
             std::function<void()> handler);

// --- timelines -----------------------------------------------------------------------------------
// Plays frames [from, to] once and calls `done` (when given) at the last one.
void play(eng::Timeline* timeline, int from, int to, std::function<void()> done = nullptr);
// Plays a fresh timeline of `file` on `node` over [start, end] (`loop` or once); null when either
// is missing.
eng::Timeline* PlayOn(eng::Node* node, const char* file, int start, int end, bool loop);

// --- scene changes -------------------------------------------------------------------------------
// A new scene holding `layer` (when it is not null) at `z`, `tag`.
eng::Scene* SceneWith(eng::Node* layer, int z, int tag);
// `scene` with the effects layer added at SpecialEffects::Z and TAG.
eng::Scene* withEffects(eng::Scene* scene);
// Replaces the running scene with `scene` (through a fade of `fade` seconds when it is positive)
// and hands the new scene to the ad policy.
void ChangeScene(eng::Scene* scene, float fade = 0);
// Replaces the running scene with a new one holding `layer` (z-order and tag 1000).
void showInNewScene(eng::Layer* layer);

// --- sound and the demo ----------------------------------------------------------------------------
void ClickSound();
// With --autoplay: presses `button` through the touch path after `delay` seconds (when it is
// then visible and touchable), as a person would.
void autoPress(eng::Node* owner, eng::ui::Widget* button, float delay, const std::string& key);

}  // namespace screen

// The slot of the live screen of class T, for callbacks from outside (the Java part, the video
// rewards) that must reach whichever one is on screen. Weak: it never keeps its screen alive, and
// the screen empties it when it goes (ScreenLayer's destructor), so it never dangles.
template <class T>
class Live {
  public:
    static T* get() { return s_screen; }
    // `key` is the screen's ScreenLayer part, which clear() compares against: a screen going away
    // empties the slot only when it is the one the slot holds.
    static void set(T* screen, const void* key) {
        s_screen = screen;
        s_key = screen ? key : nullptr;
    }
    static void clear(const void* key) {
        if (key && s_key == key) set(nullptr, nullptr);
    }

  private:
    static inline T* s_screen = nullptr;        // not owned
    static inline const void* s_key = nullptr;  // identifies s_screen without touching it
};

// The base of every screen: creation, the busy flag (set when leaving starts; every handler then
// ignores touches), the live slot, the screen's layout and timeline, its timeline ranges with a
// call at their end, and the move to the next screen.
template <class T, class Base = eng::Layer>
class ScreenLayer : public Base {
  public:
    // Constructed, initialised with `args` and autoreleased; null when init fails.
    template <class... Args>
    static T* create(Args&&... args) {
        auto* layer = new T();
        if (layer->init(std::forward<Args>(args)...)) {
            layer->autorelease();
            return layer;
        }
        layer->release();
        return nullptr;
    }
    // The live screen of this class, or null (not owned).
    static T* getLive() { return Live<T>::get(); }

    bool getisBusy() const { return m_bBusy; }
    void setisBusy(bool busy) { m_bBusy = busy; }

  protected:
    ScreenLayer() = default;
    ~ScreenLayer() override {
        Live<T>::clear(this);
        GoldMove::screenGone(this);
    }

    // Registers this screen as the live one of its class, or takes it out of the slot.
    void setLive(bool live) {
        if (live)
            Live<T>::set(static_cast<T*>(this), this);
        else
            Live<T>::clear(this);
    }

    // Loads `file` as the screen's layout (fitted to the visible area, at its lower left) with
    // its timeline running on it. False (logged) when it does not load.
    bool addScreenLayout(const std::string& file) {
        eng::Timeline* timeline = nullptr;
        m_pLayout = screen::addLayout(this, file, &timeline);
        m_pTimeline = timeline;
        return m_pLayout != nullptr;
    }
    // Plays frames [from, to] of the screen's timeline once, then `done` (at once without one).
    void playRange(int from, int to, std::function<void()> done = nullptr) {
        screen::play(m_pTimeline.get(), from, to, std::move(done));
    }
    // Starts leaving: sets the busy flag, plays [from, to] and calls `then` at its last frame.
    // False, doing nothing, when the screen is busy already.
    bool leave(int from, int to, std::function<void()> then) {
        if (m_bBusy) return false;
        m_bBusy = true;
        playRange(from, to, std::move(then));
        return true;
    }

    eng::RefPtr<eng::Node> m_pLayout;        // also a child of the screen
    eng::RefPtr<eng::Timeline> m_pTimeline;  // runs on the layout

  private:
    bool m_bBusy = false;
};
