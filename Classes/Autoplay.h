#pragma once
// The demo mode (`--autoplay`): the computer plays both sides, match after match, and the run
// stops after `--matches N`. Also the one line every finished match prints, in every mode.
#include "Constants.h"

namespace Autoplay {

bool IsOn();        // the program was started with --autoplay
AINum LevelLeft();  // --levels L,R as computer levels (1..3 become AI_NUM_1..AI_NUM_3)
AINum LevelRight();

// Starts the run's wall clock and arranges the summary line at exit (once per process).
void Begin();
// Simulated time of play: the match scene adds every physics step taken while playing.
void AddPlayTime(float seconds);
double PlayTime();
int MatchesPlayed();

// What the current match has served: each ball's kind (0..4, 5 the oval ball) and weather.
void TallyBall(int kind);
void TallyWeather(Weather weather);

// Prints "match over: red R - blue B, winner W" followed by the balls and weathers served, and
// starts the next match's tally. In the demo it counts the match; once the requested number of
// matches is reached it asks the host to quit, at once or, when `rewardFollows` (a result screen
// with the match's coins comes next), when that reward has been collected.
void MatchOver(int scoreRed, int scoreBlue, TEAM_TYPE winner, bool rewardFollows = false);
// The result screen is up and the match's coins are in the balance.
void RewardCollected();

}  // namespace Autoplay
