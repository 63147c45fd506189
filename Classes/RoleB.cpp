/*
 * Makes a back player by giving InitKind its own numbers: 240 points of inset and higher jumps
 * than RoleF's.
 */
#include "RoleB.h"

RoleB* RoleB::Create(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) {
    auto* role = new RoleB();
    role->InitData(scene, team, haveHead, doubleLeg);
    return role;
}

void RoleB::InitData(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) {
    InitKind(scene, team, haveHead, doubleLeg, ROLE_TYPE_BACK, 240, 1.25f, 1.5625f);
}
