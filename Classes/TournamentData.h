#pragma once
// The tournament's fixed tables (the settings of each of the person's games, the tier cards with
// fees and prizes, the texts of the screens) and the bracket record: who plays whom and who went
// through. Tables are indexed by TournamentMode value; every lookup goes through
// isTournamentTier first, so a damaged saved tier never indexes them.
#include <string>
#include <vector>

#include "Constants.h"

// The rules of one of the person's games.
struct TournamentGameDataOne {
    std::vector<int> rightGoalSizes;  // the person's (blue) goal; empty: large
    std::vector<int> leftGoalSizes;   // the computer's (red) goal; empty: large
    AINum aiNum = AINum(3);           // the default record's 3 plays as level 1
    GoalLimit goalLimit = GOAL_LIMIT_FREE;
};

// One tier's games in playing order (game 0 first).
class TournamentGameData {
  public:
    TournamentGameData() = default;
    explicit TournamentGameData(std::vector<TournamentGameDataOne> games) : m_vecGames(std::move(games)) {}
    void setTournamentGameData(std::vector<TournamentGameDataOne> games) { m_vecGames = std::move(games); }
    const std::vector<TournamentGameDataOne>& getTournamentGameData() const { return m_vecGames; }

  private:
    std::vector<TournamentGameDataOne> m_vecGames;
};

// The card of one tier on the tier list.
struct TournamentEntryFreeDataOnce {
    std::string name;
    std::string kindText;
    std::vector<int> prizes;  // prize k goes to a person who won k + 1 games
    int entryFee = 0;
};

inline constexpr int TOURNAMENT_TIER_COUNT = 3;
inline bool isTournamentTier(int tier) { return tier >= TOURNAMENT_JUNIOR && tier < TOURNAMENT_TIER_COUNT; }

// The games of tier t, the card of tier t.
const TournamentGameData& tournamentGames(TournamentMode tier);
const TournamentEntryFreeDataOnce& tournamentCard(TournamentMode tier);

// Entrants of a bracket: four for junior, eight otherwise.
inline int tournamentTeamCount(int tier) { return tier == TOURNAMENT_JUNIOR ? 4 : 8; }

// A person who won no game still gets this much.
inline constexpr int TOURNAMENT_CONSOLATION_PRIZE = 10;

// The prize labels: a tier with n prizes uses the last n.
inline constexpr int TOURNAMENT_PRIZE_LABEL_COUNT = 3;
inline constexpr const char* TOURNAMENT_PRIZE_LABELS[TOURNAMENT_PRIZE_LABEL_COUNT] = {
    "final 4:", "runner-up:", "champion:"};
// Why the senior and the super tier are locked.
inline constexpr const char* TOURNAMENT_LOCKED_SENIOR =
    "You need to win the championship in the junior tournament";
inline constexpr const char* TOURNAMENT_LOCKED_SUPER =
    "You need to win the championship in the senior tournament";

// The bracket: tiers of country indices or -1. Pair j of a tier (positions 2j, 2j + 1) sends its
// winner to position j of the next tier, leaving -1 in its own place; the loser's country stays.
class TournamentTeamsData {
  public:
    using Tier = std::vector<int>;

    // Makes `list` tier 0 (adding it when there is none).
    void setTeamsDataTier1(const Tier& list);
    // Appends value to `tier`, adding empty tiers until it exists; a negative tier does nothing.
    void addTeamsDataTier(int value, int tier);
    // Writes value at `position` of `tier`, adding empty tiers and -1 entries until it exists.
    void setTeamsDataTierIndex(int value, int tier, int position);
    void setTeamsData(const std::vector<Tier>& tiers) { m_vecTiers = tiers; }

    const std::vector<Tier>& getTeamsData() const { return m_vecTiers; }
    int getTierCount() const { return int(m_vecTiers.size()); }
    // Tier t, or an empty tier when there is no such tier.
    const Tier& getTier(int tier) const;
    // The entry at a position, -1 when there is none.
    int at(int tier, int position) const;
    bool empty() const { return m_vecTiers.empty(); }

    // Whether this can be a bracket of `teams` entrants in which `person` plays, as a damaged or
    // hand-edited file may not be: tier 0 holds every entrant, each later tier at most half the
    // one before; every entry is a country or -1; no country stands twice; a -1 among the
    // entrants (a winner gone through) only where the next tier has the place it went to, never
    // both of a pair; and the person's country is there. `why` (when given) receives the first fault found.
    bool isSound(int teams, int person, std::string* why = nullptr) const;
    // The file text: every entry in decimal followed by ",", every tier closed by "|".
    std::string toText() const;
    // The reverse; empty pieces add no entry, text after the last "|" is ignored.
    static TournamentTeamsData fromText(const std::string& text);

    bool operator==(const TournamentTeamsData& o) const { return m_vecTiers == o.m_vecTiers; }

  private:
    std::vector<Tier> m_vecTiers;
};
