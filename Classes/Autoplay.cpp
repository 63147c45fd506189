#include "Autoplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Launch.h"

namespace {
int s_matches = 0;
double s_playSeconds = 0;
bool s_begun = false;
// Only the summary's wall-time figure reads this; no game logic depends on it.
std::chrono::steady_clock::time_point s_wallStart;

AINum levelOf(int level) {
    if (level <= 1) return AI_NUM_1;
    if (level == 2) return AI_NUM_2;
    return AI_NUM_3;
}

void printSummary() {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - s_wallStart).count();
    std::printf("played %d matches: %.1f s of play in %.1f s\n", s_matches, s_playSeconds, wall);
    std::fflush(stdout);
}
}  // namespace

namespace Autoplay {

bool IsOn() { return eng::getLaunchOptions().autoplay; }
AINum LevelLeft() { return levelOf(eng::getLaunchOptions().levelLeft); }
AINum LevelRight() { return levelOf(eng::getLaunchOptions().levelRight); }

void Begin() {
    if (s_begun) return;
    s_begun = true;
    s_wallStart = std::chrono::steady_clock::now();
    std::atexit(printSummary);
}

void AddPlayTime(float seconds) { s_playSeconds += seconds; }
double PlayTime() { return s_playSeconds; }
int MatchesPlayed() { return s_matches; }

void MatchOver(int scoreRed, int scoreBlue, TEAM_TYPE winner) {
    std::printf("match over: red %d - blue %d, winner %s\n", scoreRed, scoreBlue,
                winner == TEAM_BLUE ? "blue" : "red");
    std::fflush(stdout);
    if (!IsOn()) return;
    ++s_matches;
    int wanted = eng::getLaunchOptions().matches;
    if (wanted > 0 && s_matches >= wanted) eng::requestQuit(0);
}

}  // namespace Autoplay
