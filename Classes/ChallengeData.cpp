/*
 * Builds the fixed challenge records and turns each record's rules into the lines of text a player
 * reads. A table row goes through entry(), which fills a ChallengeLimit and an award and hands
 * both to ChallengeDataOnce; the constructor there stores them and runs the init steps, which
 * append to infoLines. The card table is a separate list that matches the challenge table by
 * position alone, so a row added, removed or moved in one needs the same change in the other.
 */
#include "ChallengeData.h"

#include <utility>

// Each pair comes maximum first here, while entry() below takes the minimum first. All of them are
// plain ints, so a swapped pair still compiles and only shows up as a wrong rule.
ChallengeLimit::ChallengeLimit(std::vector<Weather> weathers, int outOfBoundsMax, int outOfBoundsMin,
                               int opponentGoalsMax, int opponentGoalsMin, int timeLimit, GoalLimit goalLimit,
                               bool hasStriker, bool hasDefender, bool strikerCanAct, bool defenderCanAct,
                               bool hasHead, bool reservedFlag, std::vector<int> rightGoalSizes,
                               std::vector<int> leftGoalSizes, std::vector<int> ballKinds, int reserved1,
                               int reserved2, int reserved3, AINum aiNum)
    : weathers(std::move(weathers)),
      outOfBoundsMax(outOfBoundsMax),
      outOfBoundsMin(outOfBoundsMin),
      opponentGoalsMax(opponentGoalsMax),
      opponentGoalsMin(opponentGoalsMin),
      timeLimit(timeLimit),
      goalLimit(goalLimit),
      hasStriker(hasStriker),
      hasDefender(hasDefender),
      strikerCanAct(strikerCanAct),
      defenderCanAct(defenderCanAct),
      hasHead(hasHead),
      reservedFlag(reservedFlag),
      rightGoalSizes(std::move(rightGoalSizes)),
      leftGoalSizes(std::move(leftGoalSizes)),
      ballKinds(std::move(ballKinds)),
      reserved1(reserved1),
      reserved2(reserved2),
      reserved3(reserved3),
      aiNum(aiNum) {}

ChallengeDataOnce::ChallengeDataOnce(ChallengeLimit limit, ChallengeAwardData award, int id)
    : id(id), limit(std::move(limit)), award(award) {
    // Must come after the members are set: the init steps read the stored limit, not the
    // parameter, which has been moved from by now.
    initInfo();
}

// Clearing first makes a repeated call rebuild the lines. The single init steps only append, so
// calling one alone on a finished record adds its line a second time.
void ChallengeDataOnce::initInfo() {
    infoLines.clear();
    initWeather();
    initOutBall();
    initLoseBall();
    initTimeLimit();
    // Added without a condition, so it is present even when a challenge has no other rule.
    infoLines.push_back(CHALLENGE_GOALS_LINE);
    initIsHaveRole();
    initIsAction();
    initIsHaveHead();
}

namespace {

const char* weatherName(Weather w) {
    switch (w) {
        case WEATHER_CLEAR:
            return "sun";
        case WEATHER_SNOW:
            return "snow";
        case WEATHER_RAIN:
            return "rain";
        default:
            return "";
    }
}

// "less than max", "more than min", the single value, or (via `range`) the values between.
void appendLimitLine(std::vector<std::string>& lines, const std::string& head, int max, int min,
                     std::string (*range)(int min, int max)) {
    // A negative bound is absent, and two absent bounds add no line. From the table: out of bounds
    // -1 to 3 gives "less than 3", 2 to -1 gives "more than 2", and opponent goals 1 to 1 give
    // "1". Only two different bounds reach `range`.
    if (max >= 0 && min < 0)
        lines.push_back(head + "less than " + std::to_string(max));
    else if (max < 0 && min >= 0)
        lines.push_back(head + "more than " + std::to_string(min));
    else if (max >= 0 && min == max)
        lines.push_back(head + std::to_string(min));
    else if (max >= 0)
        lines.push_back(head + range(min, max));
}

std::string dashRange(int min, int max) { return std::to_string(min) + "-" + std::to_string(max); }

// "1 , 2 or 3"
std::string spelledRange(int min, int max) {
    std::string text;
    for (int v = min; v <= max; ++v) {
        text += std::to_string(v);
        // The separator depends on what follows v. For 1 to 3: after 1 comes " , " because 2 < 3,
        // after 2 comes " or " because 3 is the last, and after 3 nothing. A min above max gives
        // an empty text.
        if (v + 1 < max)
            text += " , ";
        else if (v + 1 == max)
            text += " or ";
    }
    return text;
}

}  // namespace

void ChallengeDataOnce::initWeather() {
    if (limit.weathers.empty()) return;
    std::string line = "Weather :";
    for (size_t i = 0; i < limit.weathers.size(); ++i) {
        // The slash goes before every name but the first, so snow and rain read "Weather
        // :snow/rain" with none left at the end.
        if (i) line += "/";
        line += weatherName(limit.weathers[i]);
    }
    infoLines.push_back(line);
}

void ChallengeDataOnce::initOutBall() {
    appendLimitLine(infoLines, "Out of bound: ", limit.outOfBoundsMax, limit.outOfBoundsMin, dashRange);
}

void ChallengeDataOnce::initLoseBall() {
    // Opponent goals are spelled out, so challenge 2 with 1 to 3 reads "Opponent goals: 1 , 2 or
    // 3"; out of bounds uses the dash form instead.
    appendLimitLine(infoLines, "Opponent goals: ", limit.opponentGoalsMax, limit.opponentGoalsMin,
                    spelledRange);
}

void ChallengeDataOnce::initTimeLimit() {
    // Only a negative limit counts as absent; a limit of 0 would still be shown as "0 sec".
    if (limit.timeLimit >= 0) infoLines.push_back("Time Limit: " + std::to_string(limit.timeLimit) + " sec");
}

void ChallengeDataOnce::initIsHaveRole() {
    // Only restrictions get a line; a player who is present adds nothing.
    if (!limit.hasStriker) infoLines.push_back("Don`t have striker");
    if (!limit.hasDefender) infoLines.push_back("Don`t have defender");
}

void ChallengeDataOnce::initIsAction() {
    // entry() passes true for both flags, so no challenge of the table shows these lines.
    if (!limit.strikerCanAct) infoLines.push_back("Striker Can't activities ");
    if (!limit.defenderCanAct) infoLines.push_back("Defender Can't activities ");
}

void ChallengeDataOnce::initIsHaveHead() {
    if (!limit.hasHead) infoLines.push_back("No head ");
}

// --- the table -------------------------------------------------------------------------------------

namespace {

// Every entry: both buttons act, the reserved numbers are -1, the reserved flag follows the heads,
// and the award is a country.
ChallengeDataOnce entry(int id, std::vector<Weather> weathers, int outMin, int outMax, int goalsMin,
                        int goalsMax, int seconds, GoalLimit goalLimit, std::vector<int> right,
                        std::vector<int> left, std::vector<int> balls, bool hasDefender, bool hasHead,
                        AINum aiNum, int skin, int country) {
    // The bounds change order here: challenge 1 gives out of bounds as -1, 3 (minimum, maximum)
    // and they are passed on as 3, -1.
    ChallengeLimit limit(std::move(weathers), outMax, outMin, goalsMax, goalsMin, seconds, goalLimit, true,
                         hasDefender, true, true, hasHead, hasHead, std::move(right), std::move(left),
                         std::move(balls), -1, -1, -1, aiNum);
    return ChallengeDataOnce(std::move(limit), ChallengeAwardData(CHALLENGE_AWARD_COUNTRY, skin, country),
                             id);
}

}  // namespace

const ChallengeData& GetChallengeTable() {
    // Id 4 stands before id 3, so index 2 is id 4 and index 3 is id 3. Code that holds one of the
    // two numbers has to convert it through this table. The static is built once, so references to
    // its rows stay valid while the program runs.
    static const ChallengeData table({
        entry(1, {}, -1, 3, -1, -1, 90, GOAL_LIMIT_FREE, {}, {}, {}, true, true, AI_NUM_2, 1, 11),
        entry(2, {}, 2, -1, 1, 3, 120, GOAL_LIMIT_FREE, {2}, {2}, {5}, true, true, AI_NUM_2, 2, 12),
        entry(4, {WEATHER_RAIN}, -1, -1, 1, 1, 60, GOAL_LIMIT_FREE, {0}, {0}, {0, 1, 2, 5}, false, true,
              AI_NUM_1, 4, 14),
        entry(3, {}, -1, -1, -1, 3, 60, GOAL_LIMIT_FREE, {1, 0}, {1, 0}, {3, 4}, true, false, AI_NUM_1, 3,
              13),
        entry(5, {WEATHER_SNOW}, -1, 2, 2, 2, 120, GOAL_LIMIT_SAME_SIZE, {0, 1}, {0, 1}, {}, true, false,
              AI_NUM_3, 5, 15),
    });
    return table;
}

const ChallengeEntryFreeData& GetChallengeEntryFreeTable() {
    // Rows follow the challenge table by index, not by id: the third card, with country 14,
    // belongs to id 4. The last number must equal the country that the challenge awards.
    static const ChallengeEntryFreeData table({
        {"Out!!", "new country", "Time constraints", 100, 11},
        {"Be careful", "new country", "Special ball:rugby ", 150, 12},
        {"One to one ", "new country", "No defender ", 200, 14},
        {"headless", "new country", "A quick victory", 250, 13},
        {"It snows! ", "new country", "Let's go skiing ! ", 300, 15},
    });
    return table;
}
