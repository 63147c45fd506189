// The demo on a challenge: the computer plays both sides, the challenge is judged on its result
// panel and recorded, and the next round starts, match after match.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

#include "ProgramRun.h"
#include "game/PersistTestSupport.h"
#include "support/TempDir.h"

namespace {

int count(const std::string& text, const std::regex& re) {
    return int(std::distance(std::sregex_iterator(text.begin(), text.end(), re), std::sregex_iterator()));
}

TEST(ChallengeAutoplay, EachRoundIsPlayedJudgedAndRecorded) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-challenge");
    const fs::path& dir = temp.path();
    bbtest::ProgramRun result = bbtest::runProgram(
        "--headless --autoplay --scene match-challenge-3 --matches 3 --seed 11 --verbose", dir);
    ASSERT_EQ(0, result.exitCode) << bbtest::tail(result.err);
    EXPECT_EQ(3, count(result.out, std::regex("match over: red \\d+ - blue \\d+")));
    // The third match's end is where the run stops; the first two were judged before it.
    const int judged = count(result.err, std::regex("ChallengeOver: challenge 2 \\(id 4\\) (passed|failed)"));
    EXPECT_GE(judged, 2) << bbtest::tail(result.err);
    const std::string text = persist::opened(persist::readFile((dir / "challenge.dat").string()));
    EXPECT_TRUE(std::regex_match(text, std::regex(R"((4,)?\?(4,)?\?\?11,12,13,14,15,\?)"))) << text;
}

}  // namespace
