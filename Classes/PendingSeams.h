#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the ad
// policy, the main menu, the result screen and the coin animation. None
// of these is the finished behaviour. When a class lands, its callers call it directly and its
// function here is deleted.
#include "Constants.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace pending {

// Ad policy: the ad layer follows the running scene; the banner.
void AdsSetParent(eng::Node* scene);
void AdsShowBanner();

// Main menu: no gift is ever due, and the "menu" is a one-player match until the menu exists.
bool IsGiftDue();
eng::Scene* CreateMainMenuScene();
// Result screen: a fresh match of the same mode until the result screen exists.
eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE winner);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteAdsManager();
void DeleteGoldMove();

}  // namespace pending
