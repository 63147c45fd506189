// Keys and gamepad buttons that press on-screen widgets through the touch dispatcher.
#include <map>

#include "engine/platform/Launch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

struct Binding {
    KeyTouchPoint point;
    std::vector<int> tags;
};

std::map<KeyCode, Binding>& bindings() {
    static std::map<KeyCode, Binding> map;
    return map;
}

// Keys whose touch is down, with the point it began at (it ends there too).
std::map<KeyCode, Vec2>& heldKeys() {
    static std::map<KeyCode, Vec2> map;
    return map;
}

// The keyboard key a gamepad button stands for when it has no binding of its own.
KeyCode keyboardEquivalent(KeyCode key) {
    switch (key) {
        case KeyCode::GAMEPAD_LEFT_SHOULDER:
            return KeyCode::A;
        case KeyCode::GAMEPAD_LEFT_TRIGGER:
            return KeyCode::S;
        case KeyCode::GAMEPAD_RIGHT_SHOULDER:
            return KeyCode::L;
        case KeyCode::GAMEPAD_RIGHT_TRIGGER:
            return KeyCode::K;
        case KeyCode::GAMEPAD_START:
            return KeyCode::P;
        case KeyCode::GAMEPAD_B:
            return KeyCode::ESCAPE;
        default:
            return KeyCode::NONE;
    }
}

bool pointOfTags(const std::vector<int>& tags, Vec2& out) {
    Node* node = Director::getInstance()->getRunningScene();
    for (int tag : tags) {
        if (!node) return false;
        node = node->findDescendantByTag(tag);
    }
    if (!node) return false;
    for (const Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    const Size& size = node->getContentSize();
    out = node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    return true;
}

bool resolve(KeyCode key, Vec2& out) {
    auto it = bindings().find(key);
    if (it == bindings().end()) it = bindings().find(keyboardEquivalent(key));
    if (it == bindings().end()) return false;
    if (it->second.point) return it->second.point(out);
    return pointOfTags(it->second.tags, out);
}

}  // namespace

void setKeyTouchPoint(KeyCode key, KeyTouchPoint where) {
    if (where)
        bindings()[key] = Binding{std::move(where), {}};
    else
        bindings().erase(key);
}

void setKeyTouchTags(KeyCode key, const std::vector<int>& tags) {
    if (tags.empty())
        bindings().erase(key);
    else
        bindings()[key] = Binding{{}, tags};
}

void clearKeyTouchBindings() { bindings().clear(); }

int getKeyTouchId(KeyCode key) { return 1000 + int(key); }

void handleKeyEvent(KeyCode key, bool pressed) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    // A listener may change the scene or the bindings, so the held state is looked up after it.
    if (pressed) {
        dispatcher->dispatchKeyPressed(key);
        if (heldKeys().count(key)) return;  // already down
        Vec2 at;
        if (!resolve(key, at)) return;
        heldKeys()[key] = at;
        dispatcher->dispatchTouchBegan(getKeyTouchId(key), at);
    } else {
        dispatcher->dispatchKeyReleased(key);
        auto held = heldKeys().find(key);
        if (held == heldKeys().end()) return;
        Vec2 at = held->second;
        heldKeys().erase(held);
        dispatcher->dispatchTouchEnded(getKeyTouchId(key), at);
    }
}

void releaseHeldKeys() { heldKeys().clear(); }

}  // namespace eng
