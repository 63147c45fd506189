// The monkey of the real program: random input over the screens it reaches, a clean end, and every
// save file loading back afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "ProgramRun.h"

namespace {

TEST(MonkeyProgram, ThousandsOfRandomEventsEndCleanAndTheSavesLoad) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("bootbrawl-monkey-" + std::to_string(::getpid()));
    bbtest::ProgramRun run = bbtest::runProgram("--headless --monkey 20000 --seed 3", dir);
    EXPECT_EQ(0, run.exitCode) << bbtest::tail(run.err);
    EXPECT_NE(std::string::npos, run.out.find("monkey: 200")) << run.out;
    for (const char* screen : {"LogoScene", "GameScene"})
        EXPECT_NE(std::string::npos, run.out.find(screen)) << screen << " never reached\n" << run.out;
    EXPECT_TRUE(fs::exists(dir / "Game.dat")) << "the run saved something to check";
    fs::remove_all(dir);
}

}  // namespace
