// TEMPORARY SEAMS: see PendingSeams.h. Each function does the least that keeps start-up and the
// match running, and logs once so a run shows what is still missing.
#include "PendingSeams.h"

#include <set>
#include <string>

#include "ShopSys.h"
#include "View/GameScene.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {
void logOnce(const char* what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) eng::log("seam: %s is not written yet", what);
}
}  // namespace

namespace pending {

void GameEndSceneGetVidioAward() { logOnce("the result screen's video award"); }
void MallGetVidioAward() { logOnce("the coin shop's video award"); }
void ShopLayerGetVidioAward() { logOnce("team selection's video award"); }
void GameStartLayerGetVidioAward() { logOnce("the main menu's video award"); }
void GameEndSceneGetDianZanAward() { logOnce("the result screen's like award"); }

bool IsGiftDue() { return false; }

eng::Scene* CreateMainMenuScene() {
    logOnce("the main menu");
    ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
    return GameScene::CreateScene(GAME_MODE_ONE_PLAYER);
}

eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE) {
    logOnce("the result screen");
    if (mode == GAME_MODE_NONE) mode = GAME_MODE_ONE_PLAYER;
    ShopSys::getShopSys()->setGameMode(mode);
    return GameScene::CreateScene(mode);
}

int GetTournamentAiNum() {
    logOnce("the tournament manager");
    return 3;
}

void TournamentEndOneGame(bool won) {
    logOnce("the tournament manager");
    eng::log("seam: tournament game ended, won=%d", won ? 1 : 0);
}

void DeleteTournamentManager() {}
void DeleteTournamentSaveData() {}
void DeleteGoldMove() {}

}  // namespace pending
