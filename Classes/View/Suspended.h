#pragma once
// The pause overlay: while it is on screen the frame loop stands still (nothing is updated or
// drawn, but touches still arrive), sound effects are paused and the music is silent. Its resume
// button takes it away. The in-match pause button adds it to the running scene at z-order and tag
// 20000; the application removes it when the app returns to the foreground.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"

class Suspended : public ScreenLayer<Suspended> {
  public:
    bool init() override;
    void onEnter() override;
    void onExit() override;
};
