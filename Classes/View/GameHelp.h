#pragma once
// The help overlay: the controls explained on a card ("csb/help.csb") over the screen it is
// added to, until its close button is released.
#include "View/ScreenKit.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

class GameHelp : public ScreenLayer<GameHelp> {
  public:
    // The card a player's first match shows, when that is still to come: built now, while the
    // screen before the match leaves, so that the match's first frame does not build it too.
    static void prepareForFirstMatch();
    // The card built by prepareForFirstMatch, or else a new one.
    static GameHelp* forFirstMatch();

    bool init() override;
    // The close button: on release, a click and the overlay goes (cleaned up).
    void callBack(eng::Ref* sender, eng::ui::TouchEventType type);

  private:
    friend ScreenLayer;
    GameHelp() = default;
};
