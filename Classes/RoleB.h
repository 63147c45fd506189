#pragma once
// The back player: nearer its own goal, jumps higher, holds its arms raised on looser shoulders.
#include "Role.h"

class RoleB : public Role {
  public:
    // The figure with its values; the caller calls Init and owns it.
    static RoleB* Create(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg);
    ~RoleB() override = default;
    void InitData(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) override;
};
