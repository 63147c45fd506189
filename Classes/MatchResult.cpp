/*
 * Turns the outcome of a match into the texts shown afterwards, and carries the score from the
 * match to the result screens in one file-level variable, overwritten by each Record.
 */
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

std::string ScoreLine(GameMode mode, const MatchScore& score) {
    // The person, and 1P, play on the right (blue).
    const bool leftFirst = mode == GAME_MODE_TWO_PLAYER && score.red > score.blue;
    // With red 5 and blue 3, two-player mode gives "5 - 3" and other modes "3 - 5".
    const int first = leftFirst ? score.red : score.blue, second = leftFirst ? score.blue : score.red;
    return std::to_string(first) + " - " + std::to_string(second);
}

void Record(const MatchScore& score) { g_last = score; }

MatchScore Last() { return g_last; }

}  // namespace MatchResult
