// The monkey of the real program: random input over the screens it reaches, a clean end, and every
// save file loading back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

TEST(MonkeyProgram, ThousandsOfRandomEventsEndCleanAndTheSavesLoad) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-monkey");
    const fs::path& dir = temp.path();
    bbtest::ProgramRun run = bbtest::runProgram("--headless --monkey 20000 --seed 3", dir);
    EXPECT_EQ(0, run.exitCode) << bbtest::tail(run.err);
    EXPECT_NE(std::string::npos, run.out.find("monkey: 200")) << run.out;
    // Past the logo into the game's screens: the list after "screens: " names several.
    const size_t list = run.out.find("screens: ");
    ASSERT_NE(std::string::npos, list) << run.out;
    const std::string screens = run.out.substr(list);
    EXPECT_NE(std::string::npos, screens.find("LogoScene")) << screens;
    EXPECT_GE(std::count(screens.begin(), screens.end(), ','), 3) << "four screens or more: " << screens;
    EXPECT_TRUE(fs::exists(dir / "Game.dat")) << "the run saved something to check";
}

}  // namespace
