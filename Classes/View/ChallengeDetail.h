#pragma once
// One challenge in full: its requirements, the opponent team standing on its pedestal, the award,
// and either Play (on to team selection) or, once won, the claim of the award (the country is
// unlocked at once and the "claimed" stamp comes down).
#include <memory>

#include "RoleSkin.h"
#include "engine/Engine.h"

class ChallengeDetail : public eng::Layer {
  public:
    static ChallengeDetail* create();  // null when the layer cannot be built
    bool init() override;
    void onEnter() override;

    bool getisBusy() const { return m_bBusy; }
    void callBackBack();
    void callBackPlay();
    void callBackAward();

  private:
    void initRequirements();
    void initOpponent();

    eng::Node* m_pLayout = nullptr;        // owned by the scene graph
    eng::Timeline* m_pTimeline = nullptr;  // runs on the layout
    std::unique_ptr<RoleSkin> m_pRoleSkin;
    RoleImage m_frontImage;
    RoleImage m_backImage;
    bool m_bBusy = false;  // set when leaving starts: every button is ignored from then on
};
