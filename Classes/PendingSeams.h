#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the ad
// policy, the main menu, the result screen and the coin animation. None
// of these is the finished behaviour. When a class lands, its callers call it directly and its
// function here is deleted.
#include "Constants.h"
#include "RoleSkin.h"

namespace eng {
class Node;
class Scene;
namespace ui {
class Text;
}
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

// Team selection's figure preview: the eleven sprites of one figure, standing, added to `area`
// (until the screen that owns the drawing lands).
void LoadFigurePreview(const skin_add_role& names, RoleImage* image, eng::Node* area, bool back);

// Coin shop popup: opened over the scene when coins are short (nothing opens yet), and its
// coins-changed report (never set yet).
void OpenCoinShop(eng::Node* scene, eng::ui::Text* balance);
bool CoinShopCoinsAdded();
void ClearCoinShopCoinsAdded();
// Team selection in challenge mode: until it exists, Play starts the challenge match at once, as
// team selection would after its own Play (the start is recorded, the saved teams play).
eng::Scene* CreateChallengeTeamSelectionScene();
// The coin reward layer of a finished challenge game; until it exists, a layer that hands over
// to the result layer (tag 1) at once.
eng::Node* CreateChallengeCoinsLayer();
// The result layer's buttons after a challenge; until the result screen exists, its one way on:
// the challenge list.
void StartResultButtonAnimation(eng::Node* resultLayer);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteAdsManager();
void DeleteGoldMove();

}  // namespace pending
