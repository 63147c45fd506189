// The demo's road through the coin movements (see KillRoad.h), quit at the frames around every
// movement (found by bisection: the frame where its line first appears) and killed at forty
// random moments of each leg.
#include <random>

#include "KillRoad.h"
#include "support/TempDir.h"

namespace {

using killroad::kLegs;

// The lines logged by a run of `leg` quit at `frame`.
std::string quitAt(const killroad::Road& road, size_t leg, int frame, const std::filesystem::path& dir) {
    killroad::copyFolder(road.legs[leg].start, dir);
    return bbtest::runProgram(kLegs[leg] + " --verbose --frames " + std::to_string(frame), dir).err;
}

TEST(KillRoadSlow, EveryCoinSurvivesAQuitAtEveryMovementAndAKillAtAnyMoment) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-kill-slow");
    const fs::path& work = temp.path();
    const killroad::Road road = killroad::travel(kLegs, work);
    std::mt19937 random(2029);
    const fs::path cut = work / "cut";
    for (size_t leg = 0; leg < kLegs.size(); ++leg) {
        const size_t moves = road.ledgers[leg].size();
        for (size_t m = 0; m < moves; ++m) {
            // The first frame by which movement m is logged.
            int low = 1, high = road.frames[leg];
            while (low < high) {
                const int mid = (low + high) / 2;
                if (killroad::ledger(quitAt(road, leg, mid, cut)).size() > m)
                    high = mid;
                else
                    low = mid + 1;
            }
            // Around it, and through the closing frames of the screen that made it.
            for (int frame : {low - 2, low - 1, low, low + 1, low + 10, low + 30, low + 60, low + 120}) {
                if (frame < 1) continue;
                const std::string err = quitAt(road, leg, frame, cut);
                killroad::checkRestart(road, leg, cut, err, false,
                                       "leg " + std::to_string(leg) + " movement " + std::to_string(m) +
                                           " quit at frame " + std::to_string(frame));
            }
        }
        killroad::killAtRandomMoments(road, leg, cut, 40, std::chrono::microseconds(20000),
                                      std::chrono::microseconds(1200000), random);
    }
}

}  // namespace
