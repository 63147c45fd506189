#include "Autoplay.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/Launch.h"

namespace {
int s_matches = 0;
double s_playSeconds = 0;
bool s_begun = false;
bool s_quitAfterReward = false;
int s_ballKinds[6] = {};
int s_weathers[4] = {};  // by Weather value
// Only the summary's wall-time figure reads this; no game logic depends on it.
std::chrono::steady_clock::time_point s_wallStart;

AINum levelOf(int level) {
    if (level <= 1) return AI_NUM_1;
    if (level == 2) return AI_NUM_2;
    return AI_NUM_3;
}

// Resident memory of the process in KiB (0 where the system does not tell), so that a long demo
// run shows whether matches leave memory behind.
long residentKiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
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

void TallyBall(int kind) {
    if (kind >= 0 && kind < 6) ++s_ballKinds[kind];
}

void TallyWeather(Weather weather) {
    if (weather >= WEATHER_CLEAR && weather <= WEATHER_RAIN) ++s_weathers[weather];
}

void MatchOver(int scoreRed, int scoreBlue, TEAM_TYPE winner, bool rewardFollows) {
    int balls = 0;
    for (int n : s_ballKinds) balls += n;
    std::printf(
        "match over: red %d - blue %d, winner %s, balls %d (kinds 0:%d 1:%d 2:%d 3:%d 4:%d oval:%d), "
        "weather clear %d rain %d snow %d\n",
        scoreRed, scoreBlue, winner == TEAM_BLUE ? "blue" : "red", balls, s_ballKinds[0], s_ballKinds[1],
        s_ballKinds[2], s_ballKinds[3], s_ballKinds[4], s_ballKinds[5], s_weathers[WEATHER_CLEAR],
        s_weathers[WEATHER_RAIN], s_weathers[WEATHER_SNOW]);
    std::fflush(stdout);
    for (int& n : s_ballKinds) n = 0;
    for (int& n : s_weathers) n = 0;
    if (!IsOn()) return;
    ++s_matches;
    // On the log, not with the match lines: those repeat exactly for a seed, memory does not.
    std::fprintf(stderr, "memory after match %d: %ld KiB resident\n", s_matches, residentKiB());
    int wanted = eng::getLaunchOptions().matches;
    if (wanted <= 0 || s_matches < wanted) return;
    if (rewardFollows)
        s_quitAfterReward = true;
    else
        eng::requestQuit(0);
}

void RewardCollected() {
    if (s_quitAfterReward) eng::requestQuit(0);
}

}  // namespace Autoplay
