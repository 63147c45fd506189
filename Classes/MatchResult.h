#pragma once
// How a finished match is told to the person: who won, in their own terms, and the final score.
// The match records its score as it hands over to the result screens, which read it back.
#include <string>

#include "Constants.h"

struct MatchScore {
    int red = 0, blue = 0;  // goals of the left side and of the right side
};

namespace MatchResult {

// "YOU WIN!" or "YOU LOSE" against the computer (one-player, tournament and challenge matches, the
// person on the right), "1P WINS!" or "2P WINS!" between two people (1P on the right, 2P on the
// left); empty when there is no winner.
std::string Headline(GameMode mode, TEAM_TYPE winner);
// The verdict of a challenge: every requirement met, or not.
std::string ChallengeHeadline(bool passed);
// The final score as the headline reads it: against the computer the person's goals first
// ("5 - 3" under YOU WIN!, "3 - 5" under YOU LOSE), between two people the winner's first.
std::string ScoreLine(GameMode mode, const MatchScore& score);

// The score of the match that ended last (0 - 0 before any).
void Record(const MatchScore& score);
MatchScore Last();

}  // namespace MatchResult
