#pragma once
// The front player: nearer the centre line, with hanging arms held at a fixed angle.
#include "Role.h"

class RoleF : public Role {
  public:
    // The figure with its values; the caller calls Init and owns it.
    static RoleF* Create(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg);
    ~RoleF() override = default;
    void InitData(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) override;
};
