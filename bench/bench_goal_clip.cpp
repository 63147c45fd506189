// Goal clips: how long the clip of a goal takes to make, against the clip's own length. A seeded
// demo match is played headless (its replay and the frames of its goals come out of it), then the
// clip of each of its first three goals is made as the game makes it: by a run of the program off
// screen with the software renderer, from the replay. Prints the figures; it measures, it does not
// judge.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "GoalClip.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

int run(const std::string& command, std::string& out) {
    out.clear();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main() {
    const std::string exe = BB_BOOTBRAWL_EXE;
    const bbtest::TempDir temp("bootbrawl-bench-clip");
    const fs::path& dir = temp.path();
    std::string log;
    const std::string demo = "'" + exe +
                             "' --headless --autoplay --matches 1 --seed 2 --no-java --verbose --data-dir '" +
                             (dir / "data").string() + "' 2>&1";
    if (run(demo, log) != 0) {
        std::fprintf(stderr, "bench_goal_clip: the demo match did not run\n");
        return 1;
    }
    std::vector<unsigned long long> goals;
    const std::regex goal(R"(goal at frame (\d+))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), goal); it != std::sregex_iterator(); ++it)
        goals.push_back(std::stoull((*it)[1]));
    fs::path replay;
    for (const auto& entry : fs::directory_iterator(dir / "data" / "replays"))
        if (entry.path().extension() == ".bbreplay") replay = entry.path();
    if (goals.empty() || replay.empty()) {
        std::fprintf(stderr, "bench_goal_clip: no goal or no replay in the demo match\n");
        return 1;
    }
    std::printf("goal clips of a seeded demo match (%s), %dx%d at %d frames a second:\n",
                replay.filename().c_str(), GoalClip::kWidth, GoalClip::kHeight,
                int(60 / GoalClip::kFrameStep));
    for (size_t i = 0; i < goals.size() && i < 3; ++i) {
        const unsigned long long from =
            goals[i] > GoalClip::kFramesBefore ? goals[i] - GoalClip::kFramesBefore : 0;
        const unsigned long long to = goals[i] + 150;  // the slow-motion replay: 2.5 s of frames
        const fs::path clip = dir / ("goal-" + std::to_string(i + 1) + ".webp");
        std::ostringstream command;
        command << "'" << exe << "' --offscreen --fast --window " << GoalClip::kWidth << "x"
                << GoalClip::kHeight << " --replay '" << replay.string() << "' --clip '" << clip.string()
                << "' --clip-frames " << from << "," << to << " 2>/dev/null";
        std::string out;
        const auto t0 = std::chrono::steady_clock::now();
        const int code = run(command.str(), out);
        const double made = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double length = double(to - from) / 60;
        if (code != 0 || !fs::exists(clip)) {
            std::printf("  goal %zu: no clip (exit %d)\n", i + 1, code);
            continue;
        }
        std::printf(
            "  goal %zu (frame %llu): %.2f s of clip made in %.2f s (%.2f s a clip second), %.0f KB\n", i + 1,
            goals[i], length, made, made / length, double(fs::file_size(clip)) / 1024);
    }
    return 0;
}
