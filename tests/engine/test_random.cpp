// The game's generator gives, for a seed, what the desktop's C library gave, on every platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/base/Random.h"

#ifdef __GLIBC__
TEST(Random, FollowsTheCLibrarysSequenceForEverySeed) {
    for (uint32_t seed : {0u, 1u, 7u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
        std::srand(seed);
        eng::seedRandom(seed);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(std::rand(), eng::nextRandom()) << "seed " << seed << " draw " << i;
    }
}
#endif

TEST(Random, ASeedRepeatsItsSequence) {
    eng::seedRandom(99);
    const int first = eng::nextRandom(), second = eng::nextRandom();
    eng::seedRandom(99);
    EXPECT_EQ(first, eng::nextRandom());
    EXPECT_EQ(second, eng::nextRandom());
    // glibc's first draws for seed 1, which every other platform must give too.
    eng::seedRandom(1);
    EXPECT_EQ(1804289383, eng::nextRandom());
    EXPECT_EQ(846930886, eng::nextRandom());
}
