/*
 * Turns SDL events into the engine's touches and key events. handle() dispatches by event type:
 * mouse and finger positions are converted to design coordinates and sent to the director's
 * dispatcher, while keyboard keys, pad buttons, triggers and the left stick become KeyCodes that
 * go through key(). The router remembers what is currently down (mouse button, fingers, triggers,
 * stick directions), so that a press is matched by one release and stray releases are dropped.
 * cancelAll() ends whatever is held and resets that memory.
 */
#include "engine/desktop/InputRouter.h"

#include <algorithm>

#include "engine/platform/Launch.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/ui/Focus.h"

namespace eng::desktop {

namespace {
constexpr Sint16 kTriggerDown = 16000, kTriggerUp = 8000;  // hysteresis of the analogue triggers
constexpr Sint16 kStickDown = 20000, kStickUp = 12000;     // and of the stick
}  // namespace

// Keys without a case become NONE, which key() drops, so a new keyboard shortcut needs a case here
// before it can reach handleKeyEvent().
KeyCode keyFromSdl(SDL_Keycode key) {
    switch (key) {
        case SDLK_a:
            return KeyCode::A;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_k:
            return KeyCode::K;
        case SDLK_l:
            return KeyCode::L;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_ESCAPE:
            return KeyCode::ESCAPE;
        case SDLK_AC_BACK:
            return KeyCode::BACK;
        case SDLK_SPACE:
            return KeyCode::SPACE;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::ENTER;
        case SDLK_LEFT:
            return KeyCode::LEFT;
        case SDLK_RIGHT:
            return KeyCode::RIGHT;
        case SDLK_UP:
            return KeyCode::UP;
        case SDLK_DOWN:
            return KeyCode::DOWN;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::NONE;
    }
}

KeyCode keyFromPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::GAMEPAD_LEFT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::GAMEPAD_RIGHT_SHOULDER;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::GAMEPAD_START;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GAMEPAD_A;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GAMEPAD_B;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::GAMEPAD_BACK;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::GAMEPAD_DPAD_LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::GAMEPAD_DPAD_RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::GAMEPAD_DPAD_UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::GAMEPAD_DPAD_DOWN;
        default:
            return KeyCode::NONE;
    }
}

// Takes the window size in the units of SDL's mouse coordinates, which can differ from the view's
// frame size. Until both values are positive, mouseToDesign() applies no scaling.
void InputRouter::setWindowSize(int width, int height) {
    m_windowWidth = width;
    m_windowHeight = height;
}

// Expects frame pixels, so mouse and finger positions are scaled to the frame first. With no view
// set the pixel position is returned unconverted.
Vec2 InputRouter::toDesign(float pixelX, float pixelY) const {
    View* view = Director::getInstance()->getView();
    return view ? view->convertToDesign(pixelX, pixelY) : Vec2(pixelX, pixelY);
}

// Scales window units up or down to frame pixels before converting. With a window 800 wide and a
// frame 1600 wide, sx is 2 and a click at x = 100 becomes pixel 200.
Vec2 InputRouter::mouseToDesign(int x, int y) const {
    View* view = Director::getInstance()->getView();
    float sx = 1, sy = 1;
    if (view && m_windowWidth > 0 && m_windowHeight > 0) {
        sx = view->getFrameSize().width / m_windowWidth;
        sy = view->getFrameSize().height / m_windowHeight;
    }
    return toDesign(x * sx, y * sy);
}

// SDL reports finger positions as fractions of the window, so they are multiplied by the frame
// size: 0.5 in a frame 1600 wide is pixel 800. Without a view the 1 by 1 size leaves the fraction
// as it is.
Vec2 InputRouter::fingerToDesign(float x, float y) const {
    View* view = Director::getInstance()->getView();
    Size frame = view ? view->getFrameSize() : Size(1, 1);
    return toDesign(x * frame.width, y * frame.height);
}

void InputRouter::key(KeyCode code, bool pressed) {
    if (code != KeyCode::NONE) handleKeyEvent(code, pressed);
}

void InputRouter::touched() { ui::setLastInputKind(ui::InputKind::TOUCH); }

// Makes key presses out of analogue values. A trigger presses at 16000 and releases at 8000, so
// one wavering around 12000 keeps its state and sends nothing. Axes other than the triggers and
// the left stick are ignored.
void InputRouter::axis(Uint8 which, Sint16 value) {
    if (which == SDL_CONTROLLER_AXIS_TRIGGERLEFT || which == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        int side = which == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        bool& down = m_triggerDown[side];
        KeyCode code = side == 0 ? KeyCode::GAMEPAD_LEFT_TRIGGER : KeyCode::GAMEPAD_RIGHT_TRIGGER;
        if (!down && value >= kTriggerDown) {
            down = true;
            key(code, true);
        } else if (down && value <= kTriggerUp) {
            down = false;
            key(code, false);
        }
        return;
    }
    if (which != SDL_CONTROLLER_AXIS_LEFTX && which != SDL_CONTROLLER_AXIS_LEFTY) return;
    int a = which == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
    // Each stick axis holds at most one direction, NONE when centred. Starting from wanted = held
    // means a value between the two thresholds changes nothing: 22000 on X presses right, 15000
    // keeps it, 11000 releases it.
    KeyCode& held = m_stick[a];
    KeyCode wanted = held;
    if (value >= kStickDown)
        wanted = a == 0 ? KeyCode::GAMEPAD_DPAD_RIGHT : KeyCode::GAMEPAD_DPAD_DOWN;  // SDL's y grows down
    else if (value <= -kStickDown)
        wanted = a == 0 ? KeyCode::GAMEPAD_DPAD_LEFT : KeyCode::GAMEPAD_DPAD_UP;
    else if (value > -kStickUp && value < kStickUp)
        wanted = KeyCode::NONE;
    if (wanted == held) return;
    // The old direction is released before the new one is pressed, so a flick from 22000 to -22000
    // sends right up, then left down, and one axis never holds both.
    if (held != KeyCode::NONE) key(held, false);
    held = wanted;
    if (held != KeyCode::NONE) key(held, true);
}

// Returns true for the event types it deals with, even when the particular event is ignored, and
// false for other types.
bool InputRouter::handle(const SDL_Event& e) {
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also report as a mouse; their fingers are handled below.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // The flag pairs each began with one ended: a button release after cancelAll() finds
            // it false and is not dispatched.
            if (e.type == SDL_MOUSEBUTTONDOWN && !m_mouseDown) {
                m_mouseDown = true;
                touched();
                dispatcher->dispatchTouchBegan(0, mouseToDesign(e.button.x, e.button.y));
            } else if (e.type == SDL_MOUSEBUTTONUP && m_mouseDown) {
                m_mouseDown = false;
                dispatcher->dispatchTouchEnded(0, mouseToDesign(e.button.x, e.button.y));
            }
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && m_mouseDown) {
                dispatcher->dispatchTouchMoved(0, mouseToDesign(e.motion.x, e.motion.y));
            }
            return true;
        case SDL_FINGERDOWN: {
            // Skips fingers that SDL synthesises from the mouse, since the mouse cases already
            // report those clicks, and a second down for a finger still held.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || m_fingers.count(e.tfinger.fingerId)) return true;
            // Id 0 belongs to the mouse, so fingers start at 1. If fingers 1 and 2 are down and 1
            // lifts, the next finger gets 1 again.
            int id = 1;  // the lowest free one, as a phone numbers its fingers
            auto taken = [&](int n) {
                return std::any_of(m_fingers.begin(), m_fingers.end(),
                                   [n](const auto& f) { return f.second == n; });
            };
            while (taken(id)) ++id;
            m_fingers[e.tfinger.fingerId] = id;
            touched();
            dispatcher->dispatchTouchBegan(id, fingerToDesign(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            // Fingers that were skipped on the way down, or forgotten by cancelAll(), are not in
            // the map, so their motion is ignored.
            if (it != m_fingers.end())
                dispatcher->dispatchTouchMoved(it->second, fingerToDesign(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            auto it = m_fingers.find(e.tfinger.fingerId);
            if (it == m_fingers.end()) return true;
            // The id is copied out first because erasing invalidates the iterator.
            int id = it->second;
            m_fingers.erase(it);
            dispatcher->dispatchTouchEnded(id, fingerToDesign(e.tfinger.x, e.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key makes the system send repeated downs; dropping them leaves one press
            // per physical press.
            if (e.key.repeat) return true;
            key(keyFromSdl(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            key(keyFromPadButton(e.cbutton.button), e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(e.caxis.axis, e.caxis.value);
            return true;
        default:
            return false;
    }
}

// Forgetting the fingers and the mouse button means that later motion or release of a touch still
// held is ignored until a new press. A trigger still held past its threshold counts as a new press
// at its next axis event, as does the stick.
void InputRouter::cancelAll() {
    Director::getInstance()->getEventDispatcher()->cancelAllTouches();
    releaseHeldKeys();
    m_mouseDown = false;
    m_fingers.clear();
    m_triggerDown[0] = m_triggerDown[1] = false;
    m_stick[0] = m_stick[1] = KeyCode::NONE;
}

}  // namespace eng::desktop
