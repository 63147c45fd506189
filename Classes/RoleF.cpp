/*
 * Makes a front player by giving InitKind its own numbers: 380 points of inset and lower jumps
 * than RoleB's.
 */
#include "RoleF.h"

RoleF* RoleF::Create(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) {
    auto* role = new RoleF();
    role->InitData(scene, team, haveHead, doubleLeg);
    return role;
}

void RoleF::InitData(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) {
    InitKind(scene, team, haveHead, doubleLeg, ROLE_TYPE_FRONT, 380, 0.8333333f, 1.25f);
}
