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

void AdsSetParent(eng::Node*) { logOnce("the ad policy"); }
void AdsShowBanner() { logOnce("the ad policy"); }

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

void DeleteAdsManager() {}
void DeleteGoldMove() {}

}  // namespace pending
