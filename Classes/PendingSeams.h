#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the main
// menu, the result screen and the coin animation. None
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

// The rewards a watched video or a like pays to the screens not written yet (each pays only
// while its screen exists); nothing until the screens exist.
void GameEndSceneGetVidioAward();
void GameStartLayerGetVidioAward();
void GameEndSceneGetDianZanAward();

// Coins: the coin fly credits `amount` at once and shows the new balance in `counter`; the
// floating "+100" message is a short text on `parent`.
void GoldMove(eng::ui::Text* counter, int amount);
void ShowAddGold(eng::Node* parent, const std::string& message);

// Main menu: no gift is ever due, and the "menu" is one-player team selection until it exists.
bool IsGiftDue();
eng::Scene* CreateMainMenuScene();
// Result screen: a fresh match of the same mode until the result screen exists; after a
// tournament game, the bracket (what its tournament button does).
eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE winner);

// The coin reward layer of a finished challenge game; until it exists, a layer that hands over
// to the result layer (tag 1) at once.
eng::Node* CreateChallengeCoinsLayer();
// The result layer's buttons after a challenge; until the result screen exists, its one way on:
// the challenge list.
void StartResultButtonAnimation(eng::Node* resultLayer);
// The coin flight: credits `amount` at once (the coins are safe whatever happens next), flies the
// group from `start` to `end` (percent of the visible area) and shows the new balance.
void GoldMoveFly(eng::Node* group, eng::Node* image, eng::ui::Text* counter, const eng::Vec2& start,
                 const eng::Vec2& end, float delay, float moveTime, int amount,
                 const std::string& timelineFile, int steps, int firstFrame, int lastFrame);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteGoldMove();

}  // namespace pending
