#pragma once
// Replays. A match is chance (two seeds), what shapes it and the on-screen buttons held in each of
// its frames; the same three give the same match, frame for frame, on every machine.
#include <cstdint>

namespace Replay {

// The match's two sources of chance: the game's generator and the clock that ShopSys::getRand
// reads.
struct Seeds {
    uint32_t random = 1;
    int64_t clockMicros = 0;  // since the epoch
};

// New seeds for a match about to start (from the generator and the wall clock, so a --seed run
// stays reproducible).
Seeds NewSeeds();

// From the start of a match to its end: the generator starts from the seed, and the clock of
// ShopSys::getRand is the match's own (its start, a frame interval a frame and a microsecond a
// reading), so that it gives the same draws in a replay.
void StartMatchDraws(const Seeds& seeds);
void StopMatchDraws();
void AdvanceMatchClock();                    // one frame of the match
bool ReadMatchClock(int64_t& microseconds);  // false outside a match

}  // namespace Replay
