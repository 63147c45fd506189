#pragma once
// Delivers touches and keys. Touch listeners are tied to a node and are asked in scene-graph
// order, topmost (last drawn) first; a listener that claims a touch in onTouchBegan receives its
// moves and its end, and if it swallows, listeners below never see that touch. Listeners of
// nodes that are not running (not in the running scene) or not visible (themselves or an
// ancestor) are skipped. Delivery does not depend on the frame loop running.
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class EventListenerTouchOneByOne : public Ref {
  public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*)> onTouchBegan;  // return true to claim the touch
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;
    void setSwallowTouches(bool s) { m_swallow = s; }
    bool isSwallowTouches() const { return m_swallow; }
    void setEnabled(bool e) { m_enabled = e; }
    bool isEnabled() const { return m_enabled; }
    Node* getNode() const { return m_node; }  // not owned

  private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() = default;
    bool m_swallow = false;
    bool m_enabled = true;
    Node* m_node = nullptr;
};

enum class KeyCode {
    NONE,
    A,
    S,
    K,
    L,
    P,
    ESCAPE,
    BACK,
    SPACE,
    ENTER,
    LEFT,
    RIGHT,
    UP,
    DOWN,
    F11,
    GAMEPAD_LEFT_SHOULDER,
    GAMEPAD_RIGHT_SHOULDER,
    GAMEPAD_LEFT_TRIGGER,
    GAMEPAD_RIGHT_TRIGGER,
    GAMEPAD_START,
    GAMEPAD_A,
    GAMEPAD_B,
    GAMEPAD_BACK,
    GAMEPAD_DPAD_LEFT,
    GAMEPAD_DPAD_RIGHT,
    GAMEPAD_DPAD_UP,
    GAMEPAD_DPAD_DOWN,
    OTHER
};

class EventListenerKeyboard : public Ref {
  public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
    Node* getNode() const { return m_node; }

  private:
    friend class EventDispatcher;
    EventListenerKeyboard() = default;
    Node* m_node = nullptr;
};

// For popups that close by key: `onRelease` runs when a key that went down while `node` was on
// screen comes back up, for the keys `accepts` takes (a key already held when the popup opened,
// such as the one that opened it, does not count). Registered with the director's dispatcher.
void addKeyReleaseListener(Node* node, std::function<bool(KeyCode)> accepts,
                           std::function<void(KeyCode)> onRelease);

class EventDispatcher {
  public:
    ~EventDispatcher();
    // The listener is retained until removed; removing the node (cleanup) removes its listeners.
    void addEventListenerWithSceneGraphPriority(EventListenerTouchOneByOne* listener, Node* node);
    void addEventListenerWithSceneGraphPriority(EventListenerKeyboard* listener, Node* node);
    void removeEventListener(Ref* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeAllEventListeners();

    // Input from the host or tests; ids are the host's finger ids.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    void dispatchKeyPressed(KeyCode key);
    void dispatchKeyReleased(KeyCode key);
    // Ends every touch in progress as cancelled (the window lost focus).
    void cancelAllTouches();

    size_t getTouchListenerCount() const { return m_touchListeners.size(); }

  private:
    struct ActiveTouch {
        Touch* touch;                                        // retained
        std::vector<EventListenerTouchOneByOne*> claimedBy;  // retained while claimed
    };
    void endTouch(int id, const Vec2& location, bool cancelled);
    template <class L>
    void addListener(L* listener, Node* node, std::vector<L*>& list, const char* kind);
    std::vector<EventListenerTouchOneByOne*> m_touchListeners;  // retained
    std::vector<EventListenerKeyboard*> m_keyListeners;         // retained
    std::map<int, ActiveTouch> m_active;
};

}  // namespace eng
