#pragma once
// One challenge in full: its requirements, the opponent team standing on its pedestal, the award,
// and either Play (on to team selection) or, once won, the claim of the award (the country is
// unlocked at once and the "claimed" stamp comes down).
#include <memory>

#include "RoleSkin.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"

class ChallengeDetail : public ScreenLayer<ChallengeDetail> {
  public:
    bool init() override;
    void onEnter() override;

    void callBackBack();
    void callBackPlay();
    void callBackAward();

  private:
    void initRequirements();
    void initOpponent();

    std::unique_ptr<RoleSkin> m_pRoleSkin;
    RoleImage m_frontImage;
    RoleImage m_backImage;
};
