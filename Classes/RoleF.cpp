#include "RoleF.h"

#include "VisibleRect.h"

RoleF* RoleF::Create(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) {
    auto* role = new RoleF();
    role->InitData(scene, team, haveHead, doubleLeg);
    return role;
}

void RoleF::InitData(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) {
    RoleType = ROLE_TYPE_FRONT;
    Scene = scene;
    HaveHead = haveHead;
    DoubleLeg = doubleLeg;
    PositionX = (VisibleRect::right().x - 380) / PTM_RATIO;  // the blue side's place
    BodyHalfWidth = 0.140625f;
    BodyHalfHeight = 0.20833333f;
    ArmHalfWidt = 0.052083332f;
    ArmHalfHeight = 0.26041666f;
    FootHalfWidth = 0.0625f;
    FootHalfHeight = 0.32291666f;
    HeadHalfWidth = 0.140625f;
    HeadHalfHeight = 0.21875f;
    m_fFirstJumpHeight = 0.8333333f;
    m_fSecondJumpHeight = 1.25f;
    m_fRangleDuration = 0.5f;
    InitFaceDirectionByTeamType(team);
    if (team == TEAM_RED) PositionX = 3.9583333f;  // 380 points in from the left
}
