#pragma once
// The bracket of the tournament in progress, kept in the encrypted file "tournament.dat" (see
// MyUserDefault) as the text of TournamentTeamsData::toText, rewritten whole after every change.
// The rest of a tournament's saved state lives in the user data store (tier, country, games
// played, the started flag, the unlocked tiers).
#include <memory>

#include "TournamentData.h"

class MyUserDefault;

inline constexpr const char* TOURNAMENT_SAVE_FILE = "tournament.dat";
inline constexpr int TOURNAMENT_LOAD_SIZE = 1024;

class TournamentSaveData {
  public:
    // The first call creates the store and loads the file.
    static TournamentSaveData* getTournamentSaveData();
    static void destroyTournamentSaveData();  // the application object's clean-up

    TournamentTeamsData getTournamentTeamsData() const { return m_TeamsData; }
    // Replaces the bracket and saves the file (an empty bracket empties it).
    void saveTournamentTeamsData(const TournamentTeamsData& data);

    void initData();
    void saveData();
    void loadData();

  private:
    friend std::default_delete<TournamentSaveData>;
    TournamentSaveData();
    ~TournamentSaveData();
    TournamentSaveData(const TournamentSaveData&) = delete;
    TournamentSaveData& operator=(const TournamentSaveData&) = delete;

    std::unique_ptr<MyUserDefault> m_pUserDefault;
    TournamentTeamsData m_TeamsData;
};
