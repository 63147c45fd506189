// Keys and gamepad buttons that press on-screen widgets through the touch dispatcher: the bound
// ones, and on every screen the focus keys (arrows, Enter, Space, Escape and their pad buttons).
#include <map>
#include <memory>

#include "engine/platform/Launch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Widget.h"

namespace eng {

namespace {

// One of the two is filled: setKeyTouchPoint gives a function, setKeyTouchWidget a widget. A
// binding with a point does not look at its widget.
struct Binding {
    KeyTouchPoint point;
    std::weak_ptr<ui::Widget*> widget;
};

// Built on the first call, so a binding made while other statics are still being set up finds a
// ready map.
std::map<KeyCode, Binding>& bindings() {
    static std::map<KeyCode, Binding> map;
    return map;
}

// Keys whose touch is down, with the point it began at (it ends there too).
std::map<KeyCode, Vec2>& heldKeys() {
    static std::map<KeyCode, Vec2> map;
    return map;
}

// Finds where a bound widget can be pressed now. It fails when the widget is gone, when it or a
// parent is hidden, or when its topmost parent is not the running scene; out is written on success
// only.
bool pointOfWidget(const std::weak_ptr<ui::Widget*>& handle, Vec2& out) {
    std::shared_ptr<ui::Widget*> held = handle.lock();
    if (!held || !*held) return false;
    const ui::Widget* widget = *held;
    const Node* root = widget;
    for (const Node* n = widget; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
        root = n;
    }
    if (!widget->isRunning() || root != Director::getInstance()->getRunningScene()) return false;
    out = ui::getPressPoint(widget);
    return true;
}

bool resolveBinding(const Binding& binding, Vec2& out) {
    return binding.point ? binding.point(out) : pointOfWidget(binding.widget, out);
}

bool pointOf(ui::Widget* widget, Vec2& out) {
    if (!widget) return false;
    out = ui::getPressPoint(widget);
    return true;
}

// Where a press of `key` lands; false when it presses nothing (it may have moved the focus).
bool resolve(KeyCode key, Vec2& out) {
    // A key's own binding wins over that of its keyboard equivalent: GAMEPAD_LEFT_SHOULDER uses
    // its own if there is one, else the one for A.
    KeyCode meaning = getKeyboardEquivalent(key);
    auto it = bindings().find(key);
    if (it == bindings().end() && meaning != KeyCode::NONE) it = bindings().find(meaning);
    // A bound key stops here even when its binding gives no point, so LEFT bound to a hidden
    // widget does not move the focus instead.
    if (it != bindings().end()) return resolveBinding(it->second, out);
    if (meaning == KeyCode::NONE) meaning = key;
    switch (meaning) {
        case KeyCode::LEFT:
            ui::moveFocus(ui::FocusDirection::LEFT);
            return false;
        case KeyCode::RIGHT:
            ui::moveFocus(ui::FocusDirection::RIGHT);
            return false;
        case KeyCode::UP:
            ui::moveFocus(ui::FocusDirection::UP);
            return false;
        case KeyCode::DOWN:
            ui::moveFocus(ui::FocusDirection::DOWN);
            return false;
        case KeyCode::ENTER:
        case KeyCode::SPACE:
            if (ui::Widget* focused = ui::getFocusedWidget()) return pointOf(focused, out);
            ui::moveFocus(ui::FocusDirection::UP);  // shows where the next press lands
            return false;
        case KeyCode::ESCAPE:
        case KeyCode::BACK:
            return pointOf(ui::findBackButton(), out);
        default:
            return false;
    }
}

}  // namespace

KeyCode getKeyboardEquivalent(KeyCode key) {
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
        case KeyCode::GAMEPAD_A:
            return KeyCode::ENTER;
        case KeyCode::GAMEPAD_B:
        case KeyCode::GAMEPAD_BACK:
            return KeyCode::ESCAPE;
        case KeyCode::GAMEPAD_DPAD_LEFT:
            return KeyCode::LEFT;
        case KeyCode::GAMEPAD_DPAD_RIGHT:
            return KeyCode::RIGHT;
        case KeyCode::GAMEPAD_DPAD_UP:
            return KeyCode::UP;
        case KeyCode::GAMEPAD_DPAD_DOWN:
            return KeyCode::DOWN;
        default:
            return KeyCode::NONE;
    }
}

// Depends on the enum's order: the pad keys must stay together from GAMEPAD_LEFT_SHOULDER up to,
// but not including, OTHER.
bool isGamepadKey(KeyCode key) { return key >= KeyCode::GAMEPAD_LEFT_SHOULDER && key < KeyCode::OTHER; }

void setKeyTouchPoint(KeyCode key, KeyTouchPoint where) {
    if (where)
        bindings()[key] = Binding{std::move(where), {}};
    else
        bindings().erase(key);
}

void setKeyTouchWidget(KeyCode key, ui::Widget* widget) {
    if (widget)
        bindings()[key] = Binding{{}, widget->getWeakHandle()};
    else
        bindings().erase(key);
}

void clearKeyTouchBindings() { bindings().clear(); }

// The offset keeps key touches apart from the mouse's 0 and the small finger ids. Each key has an
// id of its own, so two held keys are two touches.
int getKeyTouchId(KeyCode key) { return 1000 + int(key); }

void handleKeyEvent(KeyCode key, bool pressed) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher) return;
    // A listener may change the scene or the bindings, so the held state is looked up after it.
    if (pressed) {
        ui::setLastInputKind(isGamepadKey(key) ? ui::InputKind::GAMEPAD : ui::InputKind::KEYBOARD);
        dispatcher->dispatchKeyPressed(key);
        // A repeated press has reached the key listeners above but must not begin the same touch
        // twice.
        if (heldKeys().count(key)) return;  // already down
        Vec2 at;
        if (!resolve(key, at)) return;
        // Recorded before the dispatch, so a handler that calls releaseHeldKeys or releases this
        // key finds it held.
        heldKeys()[key] = at;
        dispatcher->dispatchTouchBegan(getKeyTouchId(key), at);
    } else {
        dispatcher->dispatchKeyReleased(key);
        auto held = heldKeys().find(key);
        if (held == heldKeys().end()) return;
        // Copied because erase invalidates held. The entry goes before the dispatch, so a press of
        // this key from inside a handler counts as new.
        Vec2 at = held->second;
        heldKeys().erase(held);
        dispatcher->dispatchTouchEnded(getKeyTouchId(key), at);
    }
}

// Sends no touch ends: touches in progress have to be ended separately. A later release of such a
// key still reaches the key listeners but ends no touch.
void releaseHeldKeys() { heldKeys().clear(); }

}  // namespace eng
