/*
 * Paces interstitial ads with a per-frame countdown and passes the other ad requests to the SDK
 * facade. The first GetInstance call asks for a preload and starts the countdown; checkCD lowers
 * it, ShowBigAd acts only below zero, and both showing and closing an ad set it back to thirty
 * seconds. The same tick times out the notice held for an ad.
 */
#include "AdsManager.h"

#include "Constants.h"
#include "MySdkTool.h"
#include "Singletons.h"
#include "UserFileData.h"
#include "engine/base/Log.h"

namespace {
AdsManager* s_adsManager = nullptr;  // holds one reference of its own; scenes hold the others
constexpr const char* kCheckCD = "checkCD";

// The "gga_ads_cov" event for `location`, the first time `flag` is seen unset this launch.
void reportOncePerLaunch(const char* flag, const char* location) {
    auto* user = UserFileData::GetInstance();
    if (user->GetBoolForKey(flag, false)) return;
    MySdkTool::getMySdkTool()->myTGAEvent(EVENT_ADS_COV,
                                          MySdkTool::getJsonString(PROPERTY_LOCATION, location));
    user->SetBoolForKey(flag, true, false);
}
}  // namespace

AdsManager* AdsManager::GetInstance() {
    if (!s_adsManager) {
        s_adsManager = new AdsManager();
        Singletons::Made(DestroyInstance);
        s_adsManager->init();
        s_adsManager->AddBigAd();
        s_adsManager->startcheckCD();
    }
    return s_adsManager;
}

void AdsManager::DestroyInstance() {
    if (!s_adsManager) return;
    AdsManager* manager = s_adsManager;
    // Cleared before the teardown, so a GetInstance call made during it could not return the
    // manager being dropped.
    s_adsManager = nullptr;
    manager->unschedule(kCheckCD);
    manager->removeFromParentAndCleanup(true);
    manager->release();
}

void AdsManager::startcheckCD() {
    m_fInterstitialCd = 0;
    schedule([this](float dt) { checkCD(dt); }, 0, kCheckCD);
}

// (While an ad is on screen the game stands still, and so does this count.)
void AdsManager::checkCD(float dt) {
    m_fInterstitialCd -= dt;
    // The wait runs only while a notice is held. From 3 seconds, ticks of 0.5 reach zero on the
    // sixth and drop the notice on the seventh.
    if (m_pAdCover && (m_fAdCoverWait -= dt) < 0) dropAdCover();
}

void AdsManager::resetInterstitialCd() {
    m_fInterstitialCd = kInterstitialPause;
    eng::log("reset_interstitial_cd");
    dropAdCover();
}

void AdsManager::dropAdCover() {
    if (!m_pAdCover) return;
    m_pAdCover->removeFromParentAndCleanup(true);
    m_pAdCover.reset();
}

void AdsManager::setParent_(eng::Node* parent) {
    // The manager's own reference keeps it alive while it is between two parents; this one keeps
    // it alive even if the singleton were dropped meanwhile.
    retain();
    unschedule(kCheckCD);
    removeFromParentAndCleanup(false);
    if (parent) parent->addChild(this);
    // Scheduled directly, since startcheckCD would zero the countdown and cut a running pause
    // short at a scene change.
    schedule([this](float dt) { checkCD(dt); }, 0, kCheckCD);
    release();
}

void AdsManager::ShowBanner() { MySdkTool::getMySdkTool()->myShowBanner(); }
void AdsManager::HideBanner() { MySdkTool::getMySdkTool()->myHideBanner(); }
void AdsManager::AddBigAd() { MySdkTool::getMySdkTool()->myFetchBigAd(); }

void AdsManager::ShowBigAd(eng::Node* cover) {
    dropAdCover();
    if (m_fInterstitialCd >= 0) {
        if (cover) cover->removeFromParentAndCleanup(true);
        return;
    }
    eng::log("try_show_interstitial   %f", m_fInterstitialCd);
    m_fInterstitialCd = kInterstitialPause;
    m_pAdCover = cover;
    m_fAdCoverWait = kAdStartWait;
    MySdkTool::getMySdkTool()->myShowBigAd();
}

bool AdsManager::ifGetBigAd() {
    // A refusal during the pause comes before the reports, so it neither sends an event nor uses
    // up the once-per-launch flag.
    if (m_fInterstitialCd > 0) return false;
    reportOncePerLaunch(KEY_GGA_COV_INTER, LOCATION_INTER_SHOULD);
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent(EVENT_INITER, MySdkTool::getJsonString(PROPERTY_LOCATION, LOCATION_END_SHOULD));
    return sdk->myIfGetBigAd();
}

void AdsManager::HideBigAd() {}

bool AdsManager::FetchNormalVideo() { return MySdkTool::getMySdkTool()->myFetchNormalVideo(); }

bool AdsManager::IsFetchNormalVideoed() {
    // Shares its flag with ifGetBigAd, so whichever gets here first in a launch sends the one
    // event for both.
    reportOncePerLaunch(KEY_GGA_COV_INTER, LOCATION_INTER_SHOULD);
    return true;
}

void AdsManager::ShowNormalVideo() { MySdkTool::getMySdkTool()->myShowNormalVideo(); }

bool AdsManager::FetchAwardVideo() { return MySdkTool::getMySdkTool()->myFetchIncentivizedVideo(); }

bool AdsManager::IsFetchAwardVideoed() {
    // Reported before readiness is asked, so a video that was due but not ready counts too.
    reportOncePerLaunch(KEY_GGA_COV_VIDEO, LOCATION_VIDEO_SHOULD);
    return MySdkTool::getMySdkTool()->myIfSucFetchIncentivizedVideo();
}

void AdsManager::ShowAwardVideo() {
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent(EVENT_VIDEO_TAP, "");
    sdk->myShowIncentivizedVideo();
}
