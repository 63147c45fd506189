#pragma once
// The help overlay: the controls explained on a card ("csb/help.csb") over the screen it is
// added to, until its close button is released.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class GameHelp : public ScreenLayer<GameHelp> {
  public:
    bool init() override;
    // The close button: on release, a click and the overlay goes (cleaned up).
    void callBack(eng::Ref* sender, eng::ui::TouchEventType type);

  private:
    friend ScreenLayer;
    GameHelp() = default;
};
