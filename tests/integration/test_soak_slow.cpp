// A long demo run of the real program: fifty matches between computer players, headless, with every
// ball kind and every weather turning up. No crash, and every match ends with a winner at five.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string out;
};

ProgramRun runProgram(const std::string& args, const std::filesystem::path& dir) {
    std::string command = std::string("'") + BB_BOOTBRAWL_EXE + "' " + args + " --data-dir '" + dir.string() +
                          "' 2>'" + (dir / "stderr.txt").string() + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(SoakSlow, FiftyDemoMatchesEachEndWithAWinnerAtFive) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("bootbrawl-soak-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    ProgramRun run = runProgram("--headless --autoplay --matches 50 --seed 20240501 --levels 2,3", dir);
    std::ifstream errFile(dir / "stderr.txt");
    std::stringstream err;
    err << errFile.rdbuf();
    ASSERT_EQ(0, run.exitCode) << err.str().substr(err.str().size() > 4000 ? err.str().size() - 4000 : 0);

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
    fs::remove_all(dir);
}

}  // namespace
