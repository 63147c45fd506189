#pragma once
// The records that describe one challenge: its rules (weather, limits, goal sizes, players,
// opponent strength), what it awards, and the requirement lines shown on the challenge screens;
// and the fixed table of the five challenges with their cards. The match reads a copy of the
// current challenge; a value of -1 in a limit field means that the limit is absent.
//
// A challenge's position in the table (0..4) is its challenge index, which the screens page
// through; its `id` (1..5) is what the saved progress keeps. The two differ.
#include <string>
#include <vector>

#include "Constants.h"

struct ChallengeLimit {
    ChallengeLimit() = default;
    ChallengeLimit(std::vector<Weather> weathers, int outOfBoundsMax, int outOfBoundsMin,
                   int opponentGoalsMax, int opponentGoalsMin, int timeLimit, GoalLimit goalLimit,
                   bool hasStriker, bool hasDefender, bool strikerCanAct, bool defenderCanAct, bool hasHead,
                   bool reservedFlag, std::vector<int> rightGoalSizes, std::vector<int> leftGoalSizes,
                   std::vector<int> ballKinds, int reserved1, int reserved2, int reserved3, AINum aiNum);

    std::vector<Weather> weathers;  // empty: the match's usual weather draw
    int outOfBoundsMax = -1;
    int outOfBoundsMin = -1;
    int opponentGoalsMax = -1;
    int opponentGoalsMin = -1;
    int timeLimit = -1;  // seconds; the match clock counts down from it
    GoalLimit goalLimit = GOAL_LIMIT_FREE;
    bool hasStriker = true;      // both teams field their front player
    bool hasDefender = true;     // both teams field their back player
    bool strikerCanAct = true;   // the person's front-player button works
    bool defenderCanAct = true;  // the person's back-player button works
    bool hasHead = true;         // the person's (blue) players have heads
    bool reservedFlag = true;    // read by nothing
    std::vector<int> rightGoalSizes;
    std::vector<int> leftGoalSizes;
    std::vector<int> ballKinds;  // empty: the match's usual ball draw
    int reserved1 = -1, reserved2 = -1, reserved3 = -1;
    AINum aiNum = AI_NUM_1;
};

struct ChallengeAwardData {
    ChallengeAwardData() = default;
    ChallengeAwardData(ChallengeAwardKind kind, int skinIndex, int countryId)
        : kind(kind), skinIndex(skinIndex), countryId(countryId) {}

    ChallengeAwardKind kind = CHALLENGE_AWARD_ROLE;
    int skinIndex = 0;  // worn by both players of the opponent team
    int countryId = 0;  // the opponent's country, and the one unlocked for a country award
};

struct ChallengeDataOnce {
    ChallengeDataOnce() = default;
    // Stores the three and builds the requirement lines.
    ChallengeDataOnce(ChallengeLimit limit, ChallengeAwardData award, int id);

    // The requirement lines, in this order: weather, out of bounds, opponent goals, time limit,
    // "Goals: 5", then the player, action and head lines, each only when its rule is present.
    // The match's limit panel and the result screen rely on this order.
    void initInfo();
    void initWeather();
    void initOutBall();
    void initLoseBall();
    void initTimeLimit();
    void initIsHaveRole();
    void initIsAction();
    void initIsHaveHead();

    int id = -1;  // 1..5, the identity kept in saved progress
    ChallengeLimit limit;
    ChallengeAwardData award;
    std::vector<std::string> infoLines;
};

// What a challenge's card shows, and what entering it costs.
struct ChallengeEntryFreeDataOnce {
    std::string title;
    std::string awardText;  // under "Winning awards"
    std::string subtitle;
    int entryFee = 0;
    int countryId = 0;  // the flag on the card: the awarded country
};

// The challenges in display order. Indexing is by challenge index; `has` says whether an index
// names one, and no caller indexes without asking.
class ChallengeData {
  public:
    explicit ChallengeData(std::vector<ChallengeDataOnce> list) : m_vecData(std::move(list)) {}
    int size() const { return int(m_vecData.size()); }
    bool has(int index) const { return index >= 0 && index < size(); }
    const ChallengeDataOnce& at(int index) const { return m_vecData.at(size_t(index)); }

  private:
    std::vector<ChallengeDataOnce> m_vecData;
};

class ChallengeEntryFreeData {
  public:
    explicit ChallengeEntryFreeData(std::vector<ChallengeEntryFreeDataOnce> list)
        : m_vecData(std::move(list)) {}
    int size() const { return int(m_vecData.size()); }
    bool has(int index) const { return index >= 0 && index < size(); }
    const ChallengeEntryFreeDataOnce& at(int index) const { return m_vecData.at(size_t(index)); }

  private:
    std::vector<ChallengeEntryFreeDataOnce> m_vecData;
};

inline constexpr int CHALLENGE_COUNT = 5;
inline constexpr const char* CHALLENGE_GOALS_LINE = "Goals: 5";  // a challenge is won at five goals

// The fixed tables, built on first use and never changed.
const ChallengeData& GetChallengeTable();
const ChallengeEntryFreeData& GetChallengeEntryFreeTable();
