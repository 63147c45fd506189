// TEMPORARY SEAMS: see PendingSeams.h. Each function does the least that keeps start-up and the
// match running, and logs once so a run shows what is still missing.
#include "PendingSeams.h"

#include <set>
#include <string>

#include "View/GameScene.h"
#include "VisibleRect.h"
#include "engine/Engine.h"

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
bool AdsIsFetchAwardVideoed() { return false; }
void AdsShowAwardVideo() { logOnce("the reward video"); }
void AdsFetchAwardVideo() {}
bool AdsIsFetchNormalVideoed() { return false; }
void AdsFetchNormalVideo() {}
bool AdsIfGetBigAd() { return false; }
void AdsShowBigAd() { logOnce("the ad policy"); }

void SdkShareApp(const char* location) {
    logOnce("sharing");
    eng::log("seam: share from %s", location);
}
bool SdkIsSucFetchAppWall() { return false; }
void SdkShowAppWall() { logOnce("the wall of more games"); }
void SdkInitPushAdsIfNeeded() { logOnce("push ads"); }
void SdkFacebook() { logOnce("the social pages"); }
void SdkTwitter() { logOnce("the social pages"); }
void SdkDianZan() { logOnce("following the game's page"); }
void SdkShowRateApp() { logOnce("the store's rating page"); }
void SdkSendEmail() { logOnce("the feedback e-mail"); }
void SdkDayCompleteLevel() {}
void SdkPassLevel() {}
void OpenPrivacyWeb(const char*, const char* consent, const char*, const char*) {
    logOnce("the privacy page");
    eng::log("seam: the privacy page with consent %s", consent);
}

eng::Scene* CreateTournamentTeamScene() {
    logOnce("the tournament bracket");
    return GameScene::CreateScene(GAME_MODE_TOURNAMENT);
}

void ShowNotOpen(eng::Node* scene, const std::string& text, int fontSize) {
    logOnce("the not-open notice");
    if (!scene || scene->getChildByTag(100)) return;
    eng::ui::Text* label =
        eng::ui::Text::create(text, "fonts/DejaVuSans-Bold.ttf", static_cast<float>(fontSize));
    if (!label) return;
    label->enableOutline(eng::Color4B(16, 28, 70, 255), 3);
    label->setPosition(VisibleRect::center());
    scene->addChild(label, 1000, 100);
    label->runAction(eng::Sequence::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 60)),
                                           eng::FadeOut::create(0.3f), eng::RemoveSelf::create()));
}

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

void MallGetGoodsDataFormServer() {}

void DeleteAdsManager() {}

}  // namespace pending
