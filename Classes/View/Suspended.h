#pragma once
// The pause overlay: while it is on screen the frame loop stands still (nothing is updated or
// drawn, but touches still arrive), sound effects are paused and the music is silent. Its resume
// button takes it away; under it, home asks whether to leave the match, and two switches turn
// the music and the sound on and off. The in-match pause button adds it to the running scene at
// z-order and tag 20000; the application removes it when the app returns to the foreground.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

namespace eng::ui {
class Button;
}

class Suspended : public ScreenLayer<Suspended> {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;

  private:
    static void showSwitch(eng::ui::Button* button, int tag);  // its picture for the setting now
};
