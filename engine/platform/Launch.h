#pragma once
// What the host was started with, for the game to read (demo mode, seeds), the start scenes
// that --scene can name, and the way the game asks the host to quit.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace eng {

class Scene;

struct LaunchOptions {
    bool headless = false;
    bool offscreen = false;
    bool fast = false;
    long frames = -1;            // stop after this many frames (-1: run until closed)
    std::string scene;           // --scene NAME
    bool autoplay = false;       // the computer plays every side
    int matches = -1;            // with autoplay: stop after this many finished matches
    int levelLeft = 1, levelRight = 1;  // with autoplay: computer levels 1..3
    bool hasSeed = false;
    uint64_t seed = 0;
    std::string screenshot;      // with offscreen: PNG of the last frame
    int windowWidth = 1136, windowHeight = 640;
    bool stats = false;
    std::string dataDir, resourcesDir;
};

const LaunchOptions& getLaunchOptions();
void setLaunchOptions(const LaunchOptions& options);

// Start scenes for --scene, registered by the game before the host parses its options.
struct DevScene {
    std::string help;
    std::function<Scene*()> create;
};
void registerDevScene(const std::string& name, const std::string& help, std::function<Scene*()> create);
const std::map<std::string, DevScene>& getDevScenes();

// Defined by the game: constructs its application object (the host owns and deletes it).
class Application;
Application* createApplication();

// The host stops after the current frame with this exit code.
void requestQuit(int exitCode = 0);
bool isQuitRequested();
int getQuitExitCode();

}  // namespace eng
