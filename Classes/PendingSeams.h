#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the main
// menu, the result screen and the coin animation. None
// of these is the finished behaviour. When a class lands, its callers call it directly and its
// function here is deleted.
#include <string>

#include "Constants.h"

namespace eng {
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

// Tournaments: the bracket scene that team selection opens (a tournament match until it exists),
// and the not-open notice (a short text on the scene until it exists).
eng::Scene* CreateTournamentTeamScene();
void ShowNotOpen(eng::Node* scene, const std::string& text, int fontSize);

// Coins: the coin fly credits `amount` at once and shows the new balance in `counter`; the
// floating "+100" message is a short text on `parent`.
void GoldMove(eng::ui::Text* counter, int amount);
void ShowAddGold(eng::Node* parent, const std::string& message);

// Main menu: no gift is ever due, and the "menu" is one-player team selection until it exists.
bool IsGiftDue();
eng::Scene* CreateMainMenuScene();
// Result screen: a fresh match of the same mode until the result screen exists.
eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE winner);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteGoldMove();

}  // namespace pending
