#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the ad
// policy, the main menu, the result screen, the coin shop, team selection and the coin animation. None
// of these is the finished behaviour. When a class lands, its callers call it directly and its
// function here is deleted.
#include <string>

#include "Constants.h"
#include "engine/base/Geometry.h"

namespace eng {
class Layer;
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
// Result screen: a fresh match of the same mode until the result screen exists; after a
// tournament game, the bracket (what its tournament button does).
eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE winner);

// Coin shop popup: not there yet (logged); no coins are ever added by it.
void OpenCoinShop(eng::ui::Text* balance);
bool TakeCoinsChanged();

// Team selection in a tournament: until it exists, the person plays the saved team's country,
// stored as their tournament country, and goes straight to the bracket.
eng::Layer* CreateTournamentShopLayer();

// The coin flight: credits `amount` at once (the coins are safe whatever happens next), flies the
// group from `start` to `end` (percent of the visible area) and shows the new balance.
void GoldMoveFly(eng::Node* group, eng::Node* image, eng::ui::Text* counter, const eng::Vec2& start,
                 const eng::Vec2& end, float delay, float moveTime, int amount,
                 const std::string& timelineFile, int steps, int firstFrame, int lastFrame);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteAdsManager();
void DeleteGoldMove();

}  // namespace pending
