// The browser program: the desktop host, driven by the browser's frame callback. The page
// (web/bootbrawl.js) has mounted the data folder from IndexedDB at /data and put the resources at
// /res before main runs; the page's address gives the options (see web/bootbrawl.js).
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/desktop/Host.h"
#include "engine/desktop/Options.h"
#include "engine/platform/JniHelper.h"
#include "engine/web/ScriptJava.h"

namespace {

eng::desktop::Host* g_host = nullptr;  // owned; lives until the loop ends

// With --fast (and headless, as on the desktop) the browser's frames are filled with game frames,
// a frame's worth of time at most.
constexpr double kFastBudgetMs = 12;

// The program ends as on the desktop (the game's exit handlers run); the page hears of it
// through Module.onExit.
void end(int code) {
    emscripten_cancel_main_loop();
    g_host->shutdown();
    delete g_host;
    g_host = nullptr;
    std::exit(code);
}

void browserFrame() {
    const bool fast = eng::getLaunchOptions().fast || eng::getLaunchOptions().headless;
    const auto start = std::chrono::steady_clock::now();
    do {
        if (!g_host->step()) {
            end(g_host->finish());
            return;
        }
    } while (fast &&
             std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() <
                 kFastBudgetMs);
}

}  // namespace

// What the page's tests ask: the running scene's screens (see Host::runningScreens).
extern "C" EMSCRIPTEN_KEEPALIVE const char* bb_running_screens() {
    static std::string text;
    text = g_host ? g_host->runningScreens() : "";
    return text.c_str();
}

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    eng::LaunchOptions options;
    eng::desktop::ParseResult parsed = eng::desktop::parseOptions(args, options);
    if (parsed.kind != eng::desktop::ParseResult::RUN) {
        std::fprintf(stderr, "bootbrawl: %s\n", parsed.message.c_str());
        return 2;
    }
    options.resourcesDir = "/res";
    options.dataDir = "/data";
    eng::setStderrLogLevel(options.verbose ? eng::LogLevel::DEBUG : eng::LogLevel::WARNING);
    // The page's script part stands in for the Java part.
    eng::JniHelper::setJavaVM(eng::web::scriptJavaVM());
    g_host = new eng::desktop::Host(options);
    if (int code = g_host->start(&eng::createApplication)) {
        std::fprintf(stderr, "bootbrawl: the game did not start (%d)\n", code);
        return code;
    }
    // 0: at the browser's own frame rate (requestAnimationFrame); headless (the demo in Node) as
    // soon as the script engine is free again.
    emscripten_set_main_loop(browserFrame, 0, false);
    if (options.headless) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}
