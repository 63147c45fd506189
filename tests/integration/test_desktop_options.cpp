// The command line, the default data folder and where the program finds its own files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "engine/desktop/Options.h"
#include "engine/desktop/ProgramFiles.h"
#include "support/TempDir.h"

namespace {

// Checks three things the program settles at its start: how command-line words become a
// LaunchOptions, which folder holds the data, and where the resources and the jar are found. The
// first and last tests walk a table and name the failing case; the middle one changes environment
// variables step by step. The functions are called directly, with no program started, and the file
// lookup works on small folder trees built in a temporary folder.
TEST(DesktopOptions, ValuesAreReadStrictly) {
    using eng::desktop::ParseResult;
    struct Case {
        std::vector<std::string> args;
        ParseResult::Kind kind;
        // Null in the HELP and ERROR rows, where only the kind of result matters.
        std::function<bool(const eng::LaunchOptions&)> check;
    } cases[] = {
        {{}, ParseResult::RUN, [](const eng::LaunchOptions& o) { return o.frames == -1 && !o.headless; }},
        {{"--frames", "12", "--fast"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.frames == 12 && o.fast; }},
        {{"--frames=7"}, ParseResult::RUN, [](const eng::LaunchOptions& o) { return o.frames == 7; }},
        {{"--window", "1280x720"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.windowWidth == 1280 && o.windowHeight == 720; }},
        {{"--autoplay", "--levels", "2,3", "--matches", "4"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) {
             return o.autoplay && o.levelLeft == 2 && o.levelRight == 3 && o.matches == 4;
         }},
        {{"--seed", "18446744073709551615"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.hasSeed && o.seed == 18446744073709551615ull; }},
        {{"--offscreen", "--screenshot", "a.png"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.offscreen && o.screenshot == "a.png"; }},
        {{"--data-dir", "d", "--resources", "r", "--scene", "s", "--stats", "--headless"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) {
             return o.dataDir == "d" && o.resourcesDir == "r" && o.scene == "s" && o.stats && o.headless;
         }},
        {{"--frames", "3", "--frames", "9"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.frames == 9; }},
        {{"--renderer", "software"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.renderer == eng::WindowRenderer::SOFTWARE; }},
        {{"--renderer=gpu"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.renderer == eng::WindowRenderer::GPU; }},
        {{"--frames", "1"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.renderer == eng::WindowRenderer::ANY; }},
        {{"--help", "--frames", "3"}, ParseResult::HELP, nullptr},
        {{"--renderer", "webgl"}, ParseResult::ERROR, nullptr},
        {{"--seed", "18446744073709551616"}, ParseResult::ERROR, nullptr},
        {{"--frames", "+3"}, ParseResult::ERROR, nullptr},
        {{"--window", "1280x"}, ParseResult::ERROR, nullptr},
        {{"--window", "20000x10"}, ParseResult::ERROR, nullptr},
        {{"--levels", "0,2", "--autoplay"}, ParseResult::ERROR, nullptr},
        {{"extra"}, ParseResult::ERROR, nullptr},
    };
    for (const Case& c : cases) {
        // A fresh object for each case, so frames == 12 from one row cannot leak into a later row
        // that relies on the defaults.
        eng::LaunchOptions o;
        ParseResult r = eng::desktop::parseOptions(c.args, o);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(r.kind, c.kind) << line << ": " << r.message;
        // An empty std::function must not be called. The kind is tested as well, because EXPECT_EQ
        // above does not stop the loop when parsing went another way.
        if (c.check && r.kind == ParseResult::RUN) {
            EXPECT_TRUE(c.check(o)) << line;
        }
        if (r.kind == ParseResult::ERROR) {
            EXPECT_FALSE(r.message.empty()) << line;
        }
    }
}

TEST(DesktopOptions, DataFolderFollowsXdgThenHome) {
    bbtest::ScopedEnv env;
    env.set("XDG_DATA_HOME", "/tmp/xdg-probe");
    env.set("HOME", "/tmp/home-probe");
    EXPECT_EQ(eng::desktop::defaultDataDir(), "/tmp/xdg-probe/bootbrawl/");
    // A relative XDG_DATA_HOME is passed over as if it were not set, so the answer falls back to
    // HOME.
    env.set("XDG_DATA_HOME", "relative/ignored");
    EXPECT_EQ(eng::desktop::defaultDataDir(), "/tmp/home-probe/.local/share/bootbrawl/");
    env.unset("XDG_DATA_HOME");
    EXPECT_EQ(eng::desktop::defaultDataDir(), "/tmp/home-probe/.local/share/bootbrawl/");
}

TEST(DesktopOptions, ProgramFilesAreFoundFromTheProgramsFolderTheInstallationsFirst) {
    namespace fs = std::filesystem;
    const bbtest::TempDir temp("bbfiles");
    ASSERT_TRUE(temp.made());
    const fs::path& top = temp.path();
    // Builds one layout and returns its program folder, without a trailing slash. A layout is
    // chosen by the words in its name, so "installed+build" gets both trees and "neither" gets
    // just an empty usr/games.
    auto make = [&](const std::string& layout) {
        const fs::path root = top / layout;
        fs::create_directories(root / "usr/games");
        if (layout.find("installed") != std::string::npos) {
            fs::create_directories(root / "usr/share/games/bootbrawl/csb");
            // The unnamed stream closes at the end of the statement, so the jar is on disk before
            // the lookup runs.
            std::ofstream(root / "usr/share/games/bootbrawl/bootbrawl.jar") << "jar";
        }
        if (layout.find("build") != std::string::npos) {
            fs::create_directories(root / "usr/games/Resources");
            fs::create_directories(root / "usr/games/java");
            std::ofstream(root / "usr/games/java/bootbrawl.jar") << "jar";
        }
        return (root / "usr/games").string();
    };
    // Relative to the program's folder: usr/games/../share/games/bootbrawl is
    // usr/share/games/bootbrawl, where the installed tree is made.
    const std::string installedData = "../share/games/bootbrawl";
    struct Case {
        std::string layout, resources, jar;  // expected, relative to the layout's root; "" for none
    } cases[] = {
        {"installed", "usr/share/games/bootbrawl", "usr/share/games/bootbrawl/bootbrawl.jar"},
        {"build", "usr/games/Resources", "usr/games/java/bootbrawl.jar"},
        {"installed+build", "usr/share/games/bootbrawl", "usr/share/games/bootbrawl/bootbrawl.jar"},
        {"neither", "", ""},
    };
    for (const Case& c : cases) {
        const std::string dir = make(c.layout);
        const eng::desktop::ProgramFiles files = eng::desktop::findProgramFiles(dir + "/", installedData);
        // An empty expectation stays empty instead of turning into the layout's root. Otherwise
        // "usr/games/Resources" in layout "build" becomes the temporary folder's path plus
        // build/usr/games/Resources.
        auto want = [&](const std::string& p) { return p.empty() ? p : (top / c.layout / p).string(); };
        // The paths are compared as text, so the lookup has to return the installed folder with
        // its ".." resolved and no slash at the end.
        EXPECT_EQ(files.resources, want(c.resources)) << c.layout;
        EXPECT_EQ(files.javaJar, want(c.jar)) << c.layout;
    }
    // With no program folder, installedData alone would be a path relative to the working folder;
    // it must not be used that way.
    EXPECT_TRUE(eng::desktop::findProgramFiles("", installedData).resources.empty()) << "an unknown folder";
}

}  // namespace
