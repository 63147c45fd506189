#pragma once
// TEMPORARY SEAMS. Stand-ins for the screens and services that are not written yet: the main
// menu, the result screen, the tournament manager and the coin animation. None
// of these is the finished behaviour. When a class lands, its callers call it directly and its
// function here is deleted. (The current challenge is read by GameScene::GetChallengeData.)
#include "Constants.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace pending {

// The rewards a watched video or a like pays to the screens that offer them (each pays only
// while its screen exists); nothing until the screens exist.
void GameEndSceneGetVidioAward();
void MallGetVidioAward();
void ShopLayerGetVidioAward();
void GameStartLayerGetVidioAward();
void GameEndSceneGetDianZanAward();

// Main menu: no gift is ever due, and the "menu" is a one-player match until the menu exists.
bool IsGiftDue();
eng::Scene* CreateMainMenuScene();
// Result screen: a fresh match of the same mode until the result screen exists.
eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE winner);

// The computer's level of the current tournament game (the default record's 3 for now).
int GetTournamentAiNum();
// The tournament's record of a finished game (logged only for now).
void TournamentEndOneGame(bool won);

// The singletons the application object deletes, in its order (nothing to delete yet).
void DeleteTournamentManager();
void DeleteTournamentSaveData();
void DeleteGoldMove();

}  // namespace pending
