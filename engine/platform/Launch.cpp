/*
 * Keeps process-wide launch state behind free functions: the options, dev scenes and store check
 * the host reads back, and a quit flag with its exit code, which requests only set and the host
 * polls.
 */
#include "engine/platform/Launch.h"

#include "engine/base/Log.h"

namespace eng {

namespace {

LaunchOptions& options() {
    static LaunchOptions o;
    return o;
}
// Registration may run from static constructors of the game, so the map is built on first use.
std::map<std::string, DevScene>& devScenes() {
    static std::map<std::string, DevScene> scenes;
    return scenes;
}
std::function<std::string()>& storeCheck() {
    static std::function<std::string()> check;
    return check;
}
bool g_quitRequested = false;
int g_quitCode = 0;
bool g_quitByPlayerIgnored = false;

}  // namespace

const LaunchOptions& getLaunchOptions() { return options(); }
void setLaunchOptions(const LaunchOptions& o) { options() = o; }

void registerDevScene(const std::string& name, const std::string& help, std::function<Scene*()> create) {
    // A name registered twice keeps the later scene.
    devScenes()[name] = DevScene{help, std::move(create)};
}

const std::map<std::string, DevScene>& getDevScenes() { return devScenes(); }

void setStoreCheck(std::function<std::string()> check) { storeCheck() = std::move(check); }
// With no check set, the result is the same empty string as a check that found nothing wrong.
std::string runStoreCheck() { return storeCheck() ? storeCheck()() : std::string(); }

void requestQuit(int exitCode) {
    // Nothing here clears the flag again, and a second request replaces the exit code.
    g_quitRequested = true;
    g_quitCode = exitCode;
}

void requestQuitByPlayer() {
    if (g_quitByPlayerIgnored)
        log("the player's quit is left aside: the random input goes on");
    else
        requestQuit(0);
}

void setQuitByPlayerIgnored(bool ignored) { g_quitByPlayerIgnored = ignored; }

bool isQuitRequested() { return g_quitRequested; }
int getQuitExitCode() { return g_quitCode; }

}  // namespace eng
