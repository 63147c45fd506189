#include "Replay.h"

#include "engine/base/Random.h"
#include "engine/platform/Clock.h"

namespace {
constexpr int64_t kFrameMicros = 16667;  // the frame interval, 1/60 s
bool s_inMatch = false;
int64_t s_clockStart = 0, s_frames = 0, s_reads = 0;
}  // namespace

namespace Replay {

Seeds NewSeeds() {
    const eng::TimeOfDay now = eng::getTimeOfDay();
    Seeds seeds;
    seeds.clockMicros = now.seconds * 1000000 + now.microseconds;
    seeds.random = uint32_t(eng::nextRandom()) ^ uint32_t(now.microseconds);
    return seeds;
}

void StartMatchDraws(const Seeds& seeds) {
    eng::seedRandom(seeds.random);
    s_inMatch = true;
    s_clockStart = seeds.clockMicros;
    s_frames = s_reads = 0;
}

void StopMatchDraws() { s_inMatch = false; }

void AdvanceMatchClock() { ++s_frames; }

bool ReadMatchClock(int64_t& microseconds) {
    if (!s_inMatch) return false;
    microseconds = s_clockStart + s_frames * kFrameMicros + ++s_reads;
    return true;
}

}  // namespace Replay
