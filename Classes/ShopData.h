#pragma once
// What the player owns and last chose, kept in three encrypted files (see MyUserDefault):
//   "ShopData.dat": "##" foot skins each + "," "||" goal skins each + "," "**"
//   "TeamData.dat": "##" country,foot,goal, of the first player "||" the same of the second "**"
//   "test.dat":     address "," name "||"
// Numbers read from the files are checked against the skin and country tables: an unknown skin
// is dropped from its list and a team holding an unknown number keeps its default, so nothing
// read from disk indexes a table unchecked.
#include <memory>
#include <string>
#include <vector>

#include "MyTeam.h"

class MyUserDefault;

inline const std::string string_start = "##";
inline const std::string string_end = "**";
inline const std::string boundary = "||";
inline const std::string boundary_1 = ",";
inline const std::string ShopSaveFile = "ShopData.dat";
inline const std::string team_string_start = "##";
inline const std::string team_string_end = "**";
inline const std::string team_boundary = "||";
inline const std::string team_boundary_1 = ",";
inline const std::string team_ShopSaveFile = "TeamData.dat";
inline const std::string test_ShopSaveFile = "test.dat";

class ShopData {
  public:
    // The first call creates the store: loadData, addFreeRole, loadTeamData, loadTestData.
    static ShopData* getShopData();
    static void destroyShopData();  // the application object's clean-up

    std::vector<int> getUnlockFootRole() const { return m_vecUnlockFootRole; }
    std::vector<int> getUnlockGoalRole() const { return m_vecUnlockGoalRole; }
    bool checkUnlockFootRole(int role) const;
    bool checkUnlockGoalRole(int role) const;
    // Appends and saves "ShopData.dat" unless already owned (or not a skin of the table).
    void unlockFootRole(int role);
    void unlockGoalRole(int role);

    MyTeam getP1Data() const { return m_P1Data; }
    MyTeam getP2Data() const { return m_P2Data; }
    void saveP1Data(MyTeam team);
    void saveP1P2Data(MyTeam p1, MyTeam p2);

    void loadData();
    void saveData();
    void loadTeamData();
    void saveTeamData();
    void loadTestData();
    void saveTestData();
    void saveTestData(std::string address, std::string name);
    std::string getIP() const { return m_strIP; }
    std::string getName() const { return m_strName; }

    // Skins 0 and 1 are always owned for both kinds of player.
    void addFreeRole();

  private:
    friend std::default_delete<ShopData>;
    ShopData();
    ~ShopData();
    ShopData(const ShopData&) = delete;
    ShopData& operator=(const ShopData&) = delete;

    std::string readText(const std::string& fileName);  // "" when missing
    std::string skinListsText() const;                  // the text of "ShopData.dat"
    void writeText(const std::string& fileName, const std::string& text);

    std::unique_ptr<MyUserDefault> m_pUserDefault;
    std::vector<int> m_vecUnlockFootRole;
    std::vector<int> m_vecUnlockGoalRole;
    MyTeam m_P1Data;  // first player: right side, TEAM_BLUE
    MyTeam m_P2Data;  // second player: left side, TEAM_RED
    std::string m_strIP;
    std::string m_strName;
};
