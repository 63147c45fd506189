#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the ad
// policy, the SDK calls beyond analytics, and the coin shop's goods. None of these is the finished behaviour.
// When a class lands, its callers call it directly and its function here is deleted.
#include <string>

#include "Constants.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace pending {

// Ad policy: the ad layer follows the running scene; the banner.
void AdsSetParent(eng::Node* scene);
void AdsShowBanner();
void AdsHideBanner();
// No reward video is ever ready, so no reward is ever paid; an interstitial is never wanted and
// shows nothing.
bool AdsIsFetchAwardVideoed();
void AdsShowAwardVideo();
void AdsFetchAwardVideo();
bool AdsIsFetchNormalVideoed();
void AdsFetchNormalVideo();
bool AdsIfGetBigAd();
void AdsShowBigAd();

// SDK facade calls not written yet: each is logged and does nothing; the wall of more games is
// never available.
void SdkShareApp(const char* location);
bool SdkIsSucFetchAppWall();
void SdkShowAppWall();
void SdkInitPushAdsIfNeeded();
void SdkFacebook();
void SdkTwitter();
void SdkDianZan();
void SdkShowRateApp();
void SdkSendEmail();
void SdkDayCompleteLevel();
void SdkPassLevel();
void OpenPrivacyWeb(const char* a, const char* consent, const char* b, const char* c);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteAdsManager();

}  // namespace pending
