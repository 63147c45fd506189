#include "MatchResult.h"

namespace MatchResult {

namespace {
MatchScore g_last;
}  // namespace

std::string Headline(GameMode mode, TEAM_TYPE winner) {
    if (winner != TEAM_RED && winner != TEAM_BLUE) return "";
    if (mode == GAME_MODE_TWO_PLAYER) return winner == TEAM_BLUE ? "1P WINS!" : "2P WINS!";
    return winner == TEAM_BLUE ? "YOU WIN!" : "YOU LOSE";
}

std::string ChallengeHeadline(bool passed) { return passed ? "CHALLENGE PASSED!" : "CHALLENGE FAILED"; }

std::string ScoreLine(const MatchScore& score) {
    return std::to_string(score.red) + " - " + std::to_string(score.blue);
}

void Record(const MatchScore& score) { g_last = score; }

MatchScore Last() { return g_last; }

}  // namespace MatchResult
