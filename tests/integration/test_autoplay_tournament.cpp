// The demo in the tournament: the computer presses Play on the bracket and plays the person's
// games too; a won cup pays its prize and the demo enters the next cup.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

TEST(AutoplayProgram, PlaysTheJuniorCupToTheEndAndEntersTheNextOne) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-autoplay-cup");
    const fs::path& dir = temp.path();
    // The person's side at the top level wins its games, so the cup is won and paid.
    bbtest::ProgramRun result = bbtest::runProgram(
        "--headless --autoplay --scene bracket-junior --matches 3 --seed 1 --levels 1,3 --verbose", dir);
    ASSERT_EQ(0, result.exitCode) << bbtest::tail(result.err);
    const std::regex drawn(R"(TournamentTeam: bracket "\d+,\d+,\d+,\d+,\|")");
    auto begin = std::sregex_iterator(result.err.begin(), result.err.end(), drawn);
    EXPECT_EQ(2, std::distance(begin, std::sregex_iterator())) << "a new bracket, then the next cup's";
    EXPECT_NE(std::string::npos, result.out.find("winner blue")) << result.out;
    // Two wins of the first cup were recorded in its bracket before the prize.
    EXPECT_TRUE(std::regex_search(
        result.err, std::regex(R"(bracket "[-0-9,]+\|[-0-9,]+\|(\d+),\|", the person plays \1)")))
        << bbtest::tail(result.err);
}
