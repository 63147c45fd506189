#pragma once
// The tournament being played: its tier, its games and which of the person's games is next. It
// draws the entrants of a new bracket and records the outcome of each of the person's games in
// the saved bracket (TournamentSaveData). The tier screens drive it, the match reads the current
// game's rules from it and reports the result to it.
#include <memory>

#include "TournamentData.h"

namespace eng {
class Layer;
}

class TournamentManager {
  public:
    // (Spelled so.) The first call creates it; the next game is read from "TournamentPlayerTier".
    static TournamentManager* getTournamentMananger();
    static void destroyTournamentMananger();  // the application object's clean-up

    virtual TournamentMode gettournamentMode() const { return m_eTournamentMode; }
    virtual void settournamentMode(TournamentMode mode) { m_eTournamentMode = mode; }
    virtual int getgameIndex() const { return m_nGameIndex; }
    virtual void setgameIndex(int index) { m_nGameIndex = index; }

    // A new tier list (ChooseTournament, autoreleased).
    static eng::Layer* createChooseTournament();

    // The rules of the next game; the default record when the index is outside the tier's list.
    TournamentGameDataOne getTournamentGameDataOne() const;
    // Loads the tier's games (a value that is no tier keeps the list); resetIndex: game 0 next.
    void resetTournamentGameData(bool resetIndex);

    // The entrants of a new bracket in bracket order, the person's country among them.
    std::vector<int> initTeams();
    static bool canUseTeamIndex(int country, const std::vector<int>& list);

    // Gives the tier being played a new bracket (and game 0 next) unless the saved one is sound
    // for it (TournamentTeamsData::isSound): a new tournament has none yet, and a damaged file
    // must not leave a paid cup without the person in it. The fee stays paid.
    void keepSoundBracket();

    void startOneGame();
    void endOneGame(bool won);
    // Closes the tournament in saved data: no tier, no country, no games, an empty bracket.
    void clearTournamentSaveData();
    // Enters a new tournament of `tier` for `fee` coins, abandoning any other: the fee and the
    // tournament it paid for (game 0 next, no country yet) are saved in one write, so a quit at
    // any moment leaves either both or neither. False (nothing changed) when the balance is short.
    bool payEntry(TournamentMode tier, int fee);

    // The person's country in the tournament ("TournamentPlayerCountryId"), -1 when none is set
    // or the stored value is no country.
    static int getPlayerCountry();
    // The tier in progress ("TournamentNowGame"), TOURNAMENT_NONE when none or damaged.
    static TournamentMode getSavedTier();

  protected:
    friend std::default_delete<TournamentManager>;
    TournamentManager();
    virtual ~TournamentManager() = default;

  private:
    TournamentManager(const TournamentManager&) = delete;
    TournamentManager& operator=(const TournamentManager&) = delete;

    // The analytics name of the person's place: tier name "_" the tier they stand in (1-based).
    std::string missionName() const;

    TournamentMode m_eTournamentMode = TOURNAMENT_NONE;
    TournamentGameData m_Games;
    int m_nGameIndex = 0;
};
