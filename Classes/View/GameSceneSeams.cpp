// TEMPORARY SEAMS. Placeholders for the match scene's pitch, goals and ball, its contacts, goal
// and out-of-bounds checks and next ball, its weather, background and challenge limits, and its
// presentation (ready arrows, labels, score, goal banner, ball marker); also the calls into the
// team controllers and the computer opponent (GameSceneSeams.h). The pitch and rules work
// replaces them: whoever implements a method deletes its placeholder here and defines it in
// their own file. Each placeholder does the least that keeps the match scene running: nothing,
// apart from a log line the first time it runs.
#include "GameSceneSeams.h"

#include <set>
#include <string>

#include "View/GameScene.h"
#include "engine/Engine.h"

namespace {
void seamOnce(const char* what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) eng::log("seam: GameScene::%s is a placeholder", what);
}
}  // namespace

// --- team controllers and computer opponent --------------------------------------------------

namespace seam {
TeamControll* CreateTeam(TEAM_TYPE, GameScene*, int, int) {
    seamOnce("InitTeam (team controllers)");
    return nullptr;
}
void ResetTeam(TeamControll*, int, int) {}
void DeleteTeam(TeamControll*) {}
void UpdateTeam(TeamControll*, float) {}
void TouchTeam(TeamControll*, TeamTouch) {}

AI* CreateAI(AINum, GameScene*) {
    seamOnce("InitAI (computer opponent)");
    return nullptr;
}
void ResetAI(AI*) {}
void UpdateAI(AI*, float) {}
void DeleteAI(AI*) {}
}  // namespace seam

// --- pitch, goals and ball -----------------------------------------------------------------------

void GameScene::InitEdge() { seamOnce("InitEdge"); }
void GameScene::InitGoal() { seamOnce("InitGoal"); }
void GameScene::InitBall() { seamOnce("InitBall"); }
float GameScene::GetBallInitPositionX() { return 0; }
float GameScene::GetBallRandRadius(int& kind) {
    kind = 0;
    return 0;
}
void GameScene::GenEllipseVertex(b2Vec2*, float, float, int) { seamOnce("GenEllipseVertex"); }
eng::Sprite* GameScene::BindPhysicsSprite(b2Body*, const std::string&, const std::string&, const eng::Vec2&,
                                          bool, bool, bool, eng::Sprite*) {
    seamOnce("BindPhysicsSprite");
    return nullptr;
}
void GameScene::RemoveShadow(eng::Sprite*) {}

// --- contacts, goals, out of bounds and the next ball ------------------------------------------
// When the goal check is written: the end of a goal's replay asks IsMatchGoingOn() and then
// serves the next ball (m_nNextBallReason = 1, ReadyNextBall) or calls EndMatch().

void GameScene::BeginContact(b2Contact*) {}
void GameScene::EndContact(b2Contact*) {}
void GameScene::PostSolve(b2Contact*, const b2ContactImpulse*) {}
int GameScene::IsBallGoal() { return 0; }
bool GameScene::IsBallOutOfBounds() { return false; }
void GameScene::CheckBallGoal(float) { seamOnce("CheckBallGoal"); }
void GameScene::CheckBallOutofBounds(float) { seamOnce("CheckBallOutofBounds"); }
void GameScene::CheckBallGravity(float) {}
void GameScene::CheckBallStop(float) {}
void GameScene::ReadyNextBall() { seamOnce("ReadyNextBall"); }

// --- weather, background and challenge limits --------------------------------------------------

void GameScene::RandSetWeather() { seamOnce("RandSetWeather"); }
void GameScene::RandSetBackGround() { seamOnce("RandSetBackGround"); }
void GameScene::InitChallengeLimit() {
    seamOnce("InitChallengeLimit");
    m_vecLimitText.assign(3, nullptr);
    for (int tag : {777, 778})
        if (eng::Node* panel = FindLayoutWidget(tag)) panel->setVisible(false);
}
void GameScene::refreshLimit() {}
void GameScene::refreshLimitTime() {}
std::string GameScene::getTimeStr(int) { return "00:00"; }
bool GameScene::isChallengeEnd() { return false; }
bool GameScene::isChallengeEndByTime() { return false; }
void GameScene::challengeEnd() { seamOnce("challengeEnd"); }

// --- presentation ------------------------------------------------------------------------------

void GameScene::Ready() { seamOnce("Ready"); }
void GameScene::RunBtnReadyAction() {}
void GameScene::RunNpcPlayerTextAction() {}
void GameScene::CheckReadyOK(TAG_PLAYSCENE) { seamOnce("CheckReadyOK"); }
void GameScene::RunBtnOkAction(TAG_PLAYSCENE) {}
void GameScene::RemoveOkActionSingleButton() {}
void GameScene::RemoveOkActionTwoButton() {}
void GameScene::RemovePlayerTextAction() {}
void GameScene::RunGoalTextAction(TEAM_TYPE) {}
void GameScene::UpdateShowScore() {}
void GameScene::CheckBallPositionTip(float) {}
