#pragma once
// The help overlay: the controls explained on a card ("csb/help.csb") over the screen it is
// added to, until its close button is released.
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class GameHelp : public eng::Layer {
  public:
    static GameHelp* create();  // null on failure; the caller adds it to a scene
    bool init() override;
    // The close button: on release, a click and the overlay goes (cleaned up).
    void callBack(eng::Ref* sender, eng::ui::TouchEventType type);

  private:
    GameHelp() = default;
};
