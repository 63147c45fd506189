#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the ad
// policy, the SDK calls beyond analytics, team selection, the coin shop, the challenge and
// tournament screens and the tournament manager. None of these is the finished behaviour. When a class lands,
// its callers call it directly and its function here is deleted. (The current challenge is read by
// GameScene::GetChallengeData.)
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
// Reward videos are never ready; interstitials are never wanted.
bool AdsIsAwardVideoReady();
void AdsShowAwardVideo();
void AdsFetchAwardVideo();
bool AdsIsNormalVideoReady();
void AdsFetchNormalVideo();
bool AdsWantsBigAd();
void AdsShowBigAd();

// SDK calls the facade does not have yet: each is logged and does nothing; the game wall is
// never ready.
void SdkInitPushAdsIfNeeded();
void SdkShareApp(const char* tag);
void SdkFacebook();
void SdkTwitter();
void SdkDianZan();
void SdkShowRateApp();
void SdkSendEmail();
bool SdkIsAppWallReady();
void SdkShowAppWall();
void SdkDayCompleteLevel();
void SdkPassLevel();
void OpenPrivacyWeb(const char* a, const char* consent, const char* b, const char* c);

// Team selection: the match of the chosen mode starts at once.
eng::Scene* CreateTeamSelectionScene();
// The coin shop: fetching goods does nothing, the popup does not open, coins never change there.
void MallFetchGoods();
void MallOpen(eng::Node* scene);
bool MallTakeCoinsChanged();
// The tournament and challenge screens are not there yet: their buttons show the menu's "not
// open" tip instead. Once there, the Create functions make the scene the menu goes to (after
// closing an unfinished game as lost, as the mode's own rules say).
bool TournamentScreensReady();
bool ChallengeScreensReady();
eng::Scene* CreateTournamentScene();
eng::Scene* CreateChallengeScene();

// The computer's level of the current tournament game (the default record's 3 for now).
int GetTournamentAiNum();
// The tournament's record of a finished game (logged only for now).
void TournamentEndOneGame(bool won);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteAdsManager();
void DeleteTournamentManager();
void DeleteTournamentSaveData();

}  // namespace pending
