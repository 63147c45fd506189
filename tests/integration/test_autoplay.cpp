// The demo mode of the real program: the computer plays both sides match after match, stops after
// --matches N, reports every match and a summary, and a seed makes the run repeat exactly.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

std::vector<std::string> linesStarting(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

TEST(AutoplayProgram, StopsAfterTheMatchesAskedForAndRepeatsWithASeed) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-autoplay");
    const fs::path& base = temp.path();
    std::vector<std::vector<std::string>> reports;
    for (const char* run : {"a", "b"}) {
        bbtest::ProgramRun result =
            bbtest::runProgram("--headless --autoplay --matches 2 --seed 99 --levels 3,1", base / run);
        ASSERT_EQ(0, result.exitCode) << bbtest::tail(result.err);
        std::vector<std::string> matches = linesStarting(result.out, "match over: ");
        ASSERT_EQ(2u, matches.size()) << result.out;
        for (const std::string& line : matches)
            EXPECT_TRUE(std::regex_search(
                line, std::regex(R"(^match over: red \d+ - blue \d+, winner (red|blue), )")))
                << line;
        std::vector<std::string> summary = linesStarting(result.out, "played ");
        ASSERT_EQ(1u, summary.size()) << result.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(summary[0], m,
                                     std::regex(R"(played 2 matches: ([0-9.]+) s of play in ([0-9.]+) s)")))
            << summary[0];
        EXPECT_GT(std::stod(m[1]), 20.0) << "two matches to five goals take a while to play";
        reports.push_back(matches);
    }
    EXPECT_EQ(reports[0], reports[1]) << "the same seed plays the same matches";
}

// With Endless on the demo is still never interrupted by an interstitial, and a seed plays the
// same matches with the Java part running and without it.
TEST(AutoplayProgram, TheEndlessDemoHasNoAdsAndRepeatsWithOrWithoutTheJavaPart) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-endless");
    const fs::path& base = temp.path();
    std::vector<std::vector<std::string>> reports;
    for (const char* java : {"", " --no-java"}) {
        const fs::path dir = base / (*java ? "off" : "on");
        fs::create_directories(dir);
        std::ofstream(dir / "settings.txt") << "settings 1\nEndless=true\nend 1\n";
        bbtest::ProgramRun result = bbtest::runProgram(
            std::string("--headless --autoplay --matches 2 --seed 4 --verbose") + java, dir);
        ASSERT_EQ(0, result.exitCode) << bbtest::tail(result.err);
        EXPECT_EQ(std::string::npos, result.err.find("stand-in ad is on screen")) << java;
        reports.push_back(linesStarting(result.out, "match over: "));
        EXPECT_EQ(2u, reports.back().size()) << result.out;
    }
    EXPECT_EQ(reports[0], reports[1]);
}

// Two-player matches get no computer of their own: the demo plays both people's sides.
TEST(AutoplayProgram, PlaysTwoPlayerMatchesToTheEnd) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-autoplay-2p");
    const fs::path& dir = temp.path();
    bbtest::ProgramRun result =
        bbtest::runProgram("--headless --autoplay --scene match-2p --matches 1 --seed 5", dir);
    ASSERT_EQ(0, result.exitCode) << bbtest::tail(result.err);
    EXPECT_EQ(1u, linesStarting(result.out, "match over: ").size()) << result.out;
    // The desktop Java part writes analytics on a thread of its own; the run stops moments after
    // the result screen has recorded its level, and those last lines are in the file, in order.
    std::ifstream analytics(dir / "analytics.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(analytics, line);) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("\tday_complete_level") != std::string::npos;
    })) << lines.back();
    for (size_t i = 1; i < lines.size(); ++i)
        EXPECT_LE(lines[i - 1].substr(0, lines[i - 1].find('\t')), lines[i].substr(0, lines[i].find('\t')));
}

}  // namespace
