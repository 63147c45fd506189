// A long demo run of the real program: fifty matches between computer players, headless, with every
// ball kind and every weather turning up. No crash, every match ends with a winner at five, and
// memory stays flat once the caches have filled (from the tenth match on).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

TEST(SoakSlow, FiftyDemoMatchesEachEndWithAWinnerAtFive) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bootbrawl-soak");
    const fs::path& dir = temp.path();
    bbtest::ProgramRun run =
        bbtest::runProgram("--headless --autoplay --matches 50 --seed 20240501 --levels 2,3", dir);
    ASSERT_EQ(0, run.exitCode) << bbtest::tail(run.err);

    const std::regex line(
        R"(match over: red (\d+) - blue (\d+), winner (red|blue), balls (\d+) \(kinds 0:(\d+) 1:(\d+) 2:(\d+) 3:(\d+) 4:(\d+) oval:(\d+)\), weather clear (\d+) rain (\d+) snow (\d+))");
    int matches = 0;
    int kinds[6] = {}, weathers[3] = {};
    std::istringstream lines(run.out);
    for (std::string text; std::getline(lines, text);) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) continue;
        ++matches;
        int red = std::stoi(m[1]), blue = std::stoi(m[2]);
        SCOPED_TRACE(text);
        EXPECT_EQ(5, std::max(red, blue));
        EXPECT_LT(std::min(red, blue), 5);
        EXPECT_EQ(red == 5 ? "red" : "blue", m[3].str());
        int balls = std::stoi(m[4]), kindSum = 0;
        for (int k = 0; k < 6; ++k) {
            kinds[k] += std::stoi(m[5 + k]);
            kindSum += std::stoi(m[5 + k]);
        }
        EXPECT_EQ(balls, kindSum);
        EXPECT_GE(balls, red + blue) << "every goal needs a ball";
        for (int w = 0; w < 3; ++w) weathers[w] += std::stoi(m[11 + w]);
    }
    EXPECT_EQ(50, matches) << run.out;
    for (int k = 0; k < 6; ++k) EXPECT_GT(kinds[k], 0) << "ball kind " << k << " never served";
    for (int w = 0; w < 3; ++w) EXPECT_GT(weathers[w], 0) << "weather " << w << " never drawn";
    EXPECT_NE(std::string::npos, run.out.find("played 50 matches: ")) << run.out;

    const std::regex memoryLine(R"(memory after match (\d+): (\d+) KiB resident)");
    std::map<int, long> resident;
    std::istringstream log(run.err);
    for (std::string text; std::getline(log, text);) {
        std::smatch m;
        if (std::regex_match(text, m, memoryLine)) resident[std::stoi(m[1])] = std::stol(m[2]);
    }
    ASSERT_EQ(50u, resident.size()) << bbtest::tail(run.err);
    // Resident memory swings by a few megabytes with the backgrounds and balls a match happens to
    // draw, so compare peaks: matches 30 to 50 may not climb above what 10 to 29 reached. A leak of
    // one match's pitch, figures or pictures would add megabytes over twenty matches.
    long earlyPeak = 0, latePeak = 0;
    for (const auto& [match, kib] : resident) {
        if (match >= 10 && match < 30) earlyPeak = std::max(earlyPeak, kib);
        if (match >= 30) latePeak = std::max(latePeak, kib);
    }
    EXPECT_LE(latePeak, earlyPeak + earlyPeak / 10 + 2048)
        << "resident memory peaked at " << earlyPeak << " KiB in matches 10-29 and at " << latePeak
        << " KiB in matches 30-50";
}

}  // namespace
