// A hundred thousand monkey events under AddressSanitizer and UndefinedBehaviorSanitizer. A build
// without the sanitizers first builds the game once more with them, beside itself (sanitize/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramRun.h"
#include "support/TempDir.h"

namespace {

// The game built with the sanitizers: this build's when it has them, else a build made for this.
std::string sanitizedGame() {
    if (BB_SANITIZED) return BB_BOOTBRAWL_EXE;
    const std::string dir = std::string(BB_BINARY_DIR) + "/sanitize";
    const std::string configure = "cmake -S '" + std::string(BB_SOURCE_DIR) + "' -B '" + dir +
                                  "' -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBB_SANITIZE=ON -DBB_TESTS=OFF "
                                  "-DBB_BENCH=OFF >/dev/null";
    const std::string build =
        "cmake --build '" + dir + "' --target bootbrawl -j4 >'" + dir + "-build.log' 2>&1";
    if (std::system(configure.c_str()) != 0 || std::system(build.c_str()) != 0) return "";
    return dir + "/bootbrawl";
}

TEST(MonkeySlow, AHundredThousandEventsUnderTheSanitizers) {
    namespace fs = std::filesystem;
    const std::string game = sanitizedGame();
    ASSERT_FALSE(game.empty()) << "the sanitizer build failed; see " << BB_BINARY_DIR
                               << "/sanitize-build.log";
    const bbtest::TempDir temp("bootbrawl-monkey-slow");
    const fs::path& dir = temp.path();
    bbtest::ProgramRun run = bbtest::runProgram(
        // Without the JVM: its threads and signal handlers are not for the sanitizers to judge
        // (LeakSanitizer stops with a fatal error under it), and the game's side of the bridge
        // has its own tests in a real JVM.
        "--headless --no-java --monkey 100000 --seed 20261225 --resources '" +
            std::string(BB_TEST_RESOURCES) + "'",
        dir, game);
    EXPECT_EQ(0, run.exitCode) << bbtest::tail(run.err);
    EXPECT_NE(std::string::npos, run.out.find("monkey: 1000")) << run.out;
}

}  // namespace
