#include "engine/base/Random.h"

namespace eng {

namespace {

struct Sequence {
    uint32_t ring[34];  // the last 34 words; `next` indexes the oldest
    int next = 0;

    explicit Sequence(uint32_t seed) {
        if (seed == 0) seed = 1;
        int64_t word = int32_t(seed);
        ring[0] = uint32_t(word);
        for (int i = 1; i < 31; ++i) {
            // 16807 word mod (2^31 - 1), without overflow (Schrage), as the C library does it.
            const int64_t hi = word / 127773, lo = word % 127773;
            word = 16807 * lo - 2836 * hi;
            if (word < 0) word += 2147483647;
            ring[i] = uint32_t(word);
        }
        for (int i = 31; i < 34; ++i) ring[i] = ring[i - 31];
        next = 0;
        for (int i = 0; i < 310; ++i) step();
    }

    // w[i] = w[i - 31] + w[i - 3] (mod 2^32).
    uint32_t step() {
        const uint32_t w = ring[(next + 3) % 34] + ring[(next + 31) % 34];
        ring[next] = w;
        next = (next + 1) % 34;
        return w;
    }
};

Sequence s_sequence(1);

}  // namespace

void seedRandom(uint32_t seed) { s_sequence = Sequence(seed); }

int nextRandom() { return int(s_sequence.step() >> 1); }

}  // namespace eng
