#pragma once
// TEMPORARY SEAMS for the match scene's calls into the team controllers and the computer
// opponent, whose classes are not written yet. They live in GameSceneSeams.cpp with the other
// match placeholders. When TeamControll and AI land, GameScene.cpp calls them directly
// (TeamControllRed::Create, ResetData + ResetRole, delete, Update, the Touch* operations,
// AIManager::initNewAI, resetState, MyUpdate, delete) and this header goes away.
#include "Constants.h"

class AI;
class GameScene;
class TeamControll;

namespace seam {

enum class TeamTouch { BEGIN, END, BEGIN_B, BEGIN_F, END_B, END_F };

// The controller of `team` (TEAM_RED or TEAM_BLUE), or null when it cannot be made.
TeamControll* CreateTeam(TEAM_TYPE team, GameScene* scene, int haveHead, int doubleLeg);
void ResetTeam(TeamControll* team, int haveHead, int doubleLeg);
void DeleteTeam(TeamControll* team);
void UpdateTeam(TeamControll* team, float dt);
void TouchTeam(TeamControll* team, TeamTouch touch);

AI* CreateAI(AINum level, GameScene* scene);  // null when there is no such level
void ResetAI(AI* ai);
void UpdateAI(AI* ai, float dt);
void DeleteAI(AI* ai);

}  // namespace seam
