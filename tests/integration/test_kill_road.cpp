// The demo's road through the coin movements, quit at a spread of frames and killed at random
// moments, then started again: no coin is lost or paid twice, and a paid cup stays paid for. The
// long version (test_kill_road_slow.cpp) quits at the frames around every movement.
#include <random>

#include "KillRoad.h"
#include "support/TempDir.h"

namespace {

using killroad::kLegs;

TEST(KillRoad, EveryCoinSurvivesAQuitOrAKill) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-kill");
    const fs::path& work = temp.path();
    const killroad::Road road = killroad::travel(kLegs, work);
    ASSERT_EQ(3u, road.ledgers[0].size()) << "the free gift and two match gifts";
    ASSERT_EQ(3u, road.ledgers[1].size()) << "a cup paid, its prize, the next cup paid";
    std::mt19937 random(29);
    const fs::path cut = work / "cut";
    for (size_t leg = 0; leg < kLegs.size(); ++leg) {
        for (int i = 1; i <= 6; ++i) {
            const int frame = road.frames[leg] * i / 7;
            killroad::copyFolder(road.legs[leg].start, cut);
            bbtest::ProgramRun run =
                bbtest::runProgram(kLegs[leg] + " --verbose --frames " + std::to_string(frame), cut);
            killroad::checkRestart(road, leg, cut, run.err, false,
                                   "leg " + std::to_string(leg) + " quit at frame " + std::to_string(frame));
        }
        killroad::killAtRandomMoments(road, leg, cut, 3, std::chrono::microseconds(50000),
                                      std::chrono::microseconds(900000), random);
    }
}

}  // namespace
