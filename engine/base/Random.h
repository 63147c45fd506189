#pragma once
// The game's random numbers: for a seed, the same sequence on every platform (the C libraries'
// rand() are not: glibc's, musl's and the phones' differ). The generator is glibc's additive one
// (a 34-word lagged Fibonacci sequence seeded through the minimal standard generator), so a seed
// gives what it gave on the desktop before.
#include <cstdint>

namespace eng {

void seedRandom(uint32_t seed);  // like srand; seed 0 counts as 1, as it always did
int nextRandom();                // like rand: 0 .. 2^31 - 1

}  // namespace eng
