#pragma once
// SDL input to the engine: the mouse, fingers, keys, gamepad buttons, triggers and the left stick
// become touches and keys through the running director's dispatcher, in design coordinates.
#include <SDL.h>

#include <map>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"

namespace eng::desktop {

KeyCode keyFromSdl(SDL_Keycode key);     // NONE for keys the game has no use for
KeyCode keyFromPadButton(Uint8 button);  // SDL_GameControllerButton

// The mouse is touch 0, fingers get small ids from 1, keys their own (see setKeyTouchPoint). The
// analogue triggers are buttons past half way, the left stick a d-pad.
class InputRouter {
  public:
    // The window's size in window coordinates, where mouse positions are given; the view's frame
    // size is in pixels, which differ on high-density screens.
    void setWindowSize(int width, int height);
    // True when the event was input (handled, or deliberately ignored).
    bool handle(const SDL_Event& event);
    // Cancels every touch in progress and forgets the mouse, fingers and held keys.
    void cancelAll();

  private:
    Vec2 toDesign(float pixelX, float pixelY) const;
    Vec2 mouseToDesign(int x, int y) const;
    Vec2 fingerToDesign(float x, float y) const;
    void key(KeyCode key, bool pressed);
    void touched();
    void axis(Uint8 axis, Sint16 value);
    int m_windowWidth = 0, m_windowHeight = 0;
    bool m_mouseDown = false;
    std::map<SDL_FingerID, int> m_fingers;  // SDL finger to touch id
    bool m_triggerDown[2] = {false, false};
    KeyCode m_stick[2] = {KeyCode::NONE, KeyCode::NONE};  // the d-pad key each stick axis holds
};

}  // namespace eng::desktop
