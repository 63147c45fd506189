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

void DeleteAdsManager() {}

}  // namespace pending
