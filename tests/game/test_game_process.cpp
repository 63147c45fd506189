// Starting the game again as a process of its own: only the game may, never a test program.
#include <gtest/gtest.h>

#include "GameProcess.h"

TEST(GameProcess, OnlyAProgramNamedBootbrawlIsTheGame) {
    struct Case {
        const char* path;
        bool game;
    };
    const Case cases[] = {
        {"/usr/games/bootbrawl", true},
        {"/work/build/bootbrawl", true},
        {"bootbrawl", true},
        {"/work/build/tests/test_game", false},
        {"/work/build/bootbrawl-assets", false},
        {"/work/bootbrawl/test_integration", false},
        {"/work/build/bootbrawl.old", false},
        {"/work/build/", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.game, GameProcess::IsTheGame(c.path)) << c.path;
}

TEST(GameProcess, ATestProgramIsNotStartedAgain) {
    EXPECT_EQ("", GameProcess::RunningGame());
    // Should the check ever fail, the options make a test program list its tests and end at once.
    const pid_t pid = GameProcess::Start({"--gtest_list_tests", "--gtest_filter=-*"});
    EXPECT_EQ(-1, pid);
    if (pid > 0) GameProcess::Wait(pid);
}
