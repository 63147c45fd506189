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

void AdsHideBanner() { logOnce("the ad policy"); }
bool AdsIsAwardVideoReady() { return false; }
void AdsShowAwardVideo() { logOnce("the reward videos"); }
void AdsFetchAwardVideo() {}
bool AdsIsNormalVideoReady() { return false; }
void AdsFetchNormalVideo() {}
bool AdsWantsBigAd() { return false; }
void AdsShowBigAd() {}

void SdkInitPushAdsIfNeeded() { logOnce("push ads"); }
void SdkShareApp(const char* tag) { eng::log("seam: share the app (%s) is not written yet", tag); }
void SdkFacebook() { logOnce("the social pages"); }
void SdkTwitter() { logOnce("the social pages"); }
void SdkDianZan() { logOnce("following the game's page"); }
void SdkShowRateApp() { logOnce("the store's rating page"); }
void SdkSendEmail() { logOnce("the feedback e-mail"); }
bool SdkIsAppWallReady() { return false; }
void SdkShowAppWall() { logOnce("the game wall"); }
void SdkDayCompleteLevel() {}
void SdkPassLevel() {}
void OpenPrivacyWeb(const char*, const char* consent, const char*, const char*) {
    eng::log("seam: the privacy page (consent %s) is not written yet", consent);
}

eng::Scene* CreateTeamSelectionScene() {
    logOnce("team selection");
    GameMode mode = ShopSys::getShopSys()->getGameMode();
    if (mode != GAME_MODE_TWO_PLAYER) mode = GAME_MODE_ONE_PLAYER;
    return GameScene::CreateScene(mode);
}

void MallFetchGoods() {}
void MallOpen(eng::Node*) { logOnce("the coin shop"); }
bool MallTakeCoinsChanged() { return false; }

bool TournamentScreensReady() { return false; }
bool ChallengeScreensReady() { return false; }

eng::Scene* CreateTournamentScene() {
    logOnce("the tournament screens");
    return nullptr;
}

eng::Scene* CreateChallengeScene() {
    logOnce("the challenge screens");
    return nullptr;
}

int GetTournamentAiNum() {
    logOnce("the tournament manager");
    return 3;
}

void TournamentEndOneGame(bool won) {
    logOnce("the tournament manager");
    eng::log("seam: tournament game ended, won=%d", won ? 1 : 0);
}

void DeleteAdsManager() {}
void DeleteTournamentManager() {}
void DeleteTournamentSaveData() {}

}  // namespace pending
