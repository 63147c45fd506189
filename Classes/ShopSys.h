#pragma once
// What this run of the app has chosen: the two teams of the next match and its kind. Team 1 is
// the first player (right side, TEAM_BLUE), team 2 the left side (TEAM_RED: the second player or
// the computer). Also the game's time-based random number.
#include <memory>

#include "Constants.h"
#include "MyTeam.h"

namespace eng {
class Layer;
}

class ShopSys {
  public:
    // The first call creates it (and the shop store and the skin manager).
    static ShopSys* getShopSys();
    static void destroyShopSys();  // the application object's clean-up

    // 1: team 1, 2: team 2; any other number gives MyTeam() and sets nothing.
    MyTeam getTeamData(int player) const;
    void setTeamData(int player, MyTeam team);
    void setGameMode(GameMode mode) { m_eGameMode = mode; }
    GameMode getGameMode() const { return m_eGameMode; }

    // Teams from the saved choices (team 2 from the challenge in challenge mode); equal countries
    // are parted.
    void loadDataFromSave();
    // The choices of the match being started, by game mode.
    void saveData();
    // Team 1 for a tournament resumed past team selection: the saved team (what was last chosen
    // and paid for, not what was browsed since) in the tournament's country. A skin the player
    // does not own (a damaged file) is replaced by the free skin 0.
    void setTournamentPlayer(int country);
    // A computer team wearing owned skins, in a country other than team 1's.
    void randYellowRole();
    void randYellowRoleByCountry(int country);

    // A new team selection screen (autoreleased).
    eng::Layer* getShopLayer();

    // The microseconds of the time of day modulo n (0..n-1); 0 for n < 1.
    static int getRand(int n);

  private:
    friend std::default_delete<ShopSys>;
    ShopSys();
    ShopSys(const ShopSys&) = delete;
    ShopSys& operator=(const ShopSys&) = delete;

    MyTeam m_Team1;
    MyTeam m_Team2;
    GameMode m_eGameMode;
};
