#pragma once
// The records that describe one challenge: its rules (weather, limits, goal sizes, players,
// opponent strength), what it awards, and the requirement lines shown on the challenge screens.
// The match reads a copy of the current challenge; a value of -1 in a limit field means that the
// limit is absent.
#include <string>
#include <vector>

#include "Constants.h"

struct ChallengeLimit {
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
    ChallengeAwardKind kind = CHALLENGE_AWARD_ROLE;
    int skinIndex = 0;  // worn by both players of the opponent team
    int countryId = 0;  // the opponent's country, and the one unlocked for a country award
};

struct ChallengeDataOnce {
    int id = -1;  // 1..5, the identity kept in saved progress
    ChallengeLimit limit;
    ChallengeAwardData award;
    // The requirement lines, in this order: weather, out of bounds, opponent goals, time limit,
    // "Goals: 5", then the player, action and head lines, each only when its rule is present.
    std::vector<std::string> infoLines;
};
