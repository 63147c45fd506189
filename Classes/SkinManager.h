#pragma once
// The skins of the match: one figure skin per side, the ball and goal images, and the five figure
// sheets, loaded once when the manager is made.
#include <memory>
#include <string>

#include "RoleSkin.h"

class SkinManager {
  public:
    static SkinManager* getInstance();  // the first call loads the sheets
    static void destroyInstance();

    // Both figure skins from the current teams (blue, then red), then the ball and goal skins.
    void InitSkins();
    // A copy of the red or blue names; empty names for any other team.
    Skin_Add_Role getSkinAddRole(TEAM_TYPE team) const;
    std::string GetBallSkinImg(int i) const;
    std::string GetGoalSkinImg(int i) const;

    // The sheets the manager loads, description file then texture.
    static constexpr int SHEET_COUNT = 5;
    static const char* const SHEETS[SHEET_COUNT][2];

  private:
    friend std::default_delete<SkinManager>;
    SkinManager();
    ~SkinManager();
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    std::unique_ptr<RoleSkin> m_pRoleSkinRed;
    std::unique_ptr<RoleSkin> m_pRoleSkinBlue;
    std::unique_ptr<BallSkin> m_pBallSkin;
    std::unique_ptr<GoalSkin> m_pGoalSkin;
};
