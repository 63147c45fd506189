#pragma once
// The desktop host: a window (or an off-screen surface, or nothing when headless), the renderer
// and audio backends, the application's lifecycle, input and the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/desktop/FullScreen.h"
#include "engine/desktop/InputRouter.h"
#include "engine/platform/Launch.h"

namespace eng {
class Application;
class Scene;
class SdlRenderer;
}  // namespace eng

namespace eng::desktop {

class Monkey;

class Host {
  public:
    using AppFactory = Application* (*)();

    explicit Host(const LaunchOptions& options);
    ~Host();  // shuts down if start() was called

    // Backends, the application, its view and its launch, then the --scene. Returns 0, or the
    // exit code to end with (after a message on stderr).
    int start(AppFactory factory);
    // Frames until the window closes, --frames are done or the game asks to quit, each after the
    // frame interval. Returns the exit code.
    int run();
    // One pass of that loop without the wait: events, the Java part's reports, one frame. False
    // once the loop is over. The browser calls it from its frame callback.
    bool step();
    // After the last step: the monkey's verdict, --stats, --screenshot. Returns the exit code.
    int finish();
    // Director, application, audio and SDL, in that order. Safe to call twice.
    void shutdown();

    // One SDL event (what run() does with each one it polls).
    void handleEvent(const SDL_Event& event);
    bool isQuitting() const { return m_quit; }
    // The layers of the running scene by class ("MainMenuLayer", "the fade to ..."), for the log
    // and the browser page's tests.
    std::string runningScreens() const;
    bool isInBackground() const { return m_background; }
    InputRouter& getInputRouter() { return m_input; }

  private:
    int fail(int code, const std::string& message);
    bool openWindow();
    bool openOffscreen();
    void startJava(bool windowed);
    void flushJava();
    void syncView();
    // The window's size (as SDL has it now; w x h without a window) to input, view and renderer.
    void applyWindowSize(int w, int h);
    void toggleFullScreen();
    void enterBackground();
    void enterForeground();
    void frame(float dt);
    void printStats() const;
    void noteScreen();
    int monkeyVerdict(long events, long frames);
    bool writeScreenshot();
    void warmHeapForPictures();

    LaunchOptions m_options;
    Application* m_app = nullptr;                          // owned
    SDL_Window* m_window = nullptr;                        // owned
    FullScreenToggle m_fullScreen;                         // F11
    SDL_Renderer* m_sdlRenderer = nullptr;                 // owned
    SDL_Surface* m_surface = nullptr;                      // owned (off-screen target)
    SdlRenderer* m_renderer = nullptr;                     // owned by the director
    std::map<SDL_JoystickID, SDL_GameController*> m_pads;  // owned
    InputRouter m_input;
    std::string m_title;
    bool m_sdlStarted = false;
    bool m_started = false;
    bool m_quit = false;
    bool m_background = false;
    int64_t m_clockMicros = 0;  // the seeded clock: start time plus simulated frame time
    int64_t m_clockReads = 0;
    std::vector<double> m_updateMs, m_drawMs;
    const Scene* m_lastScene = nullptr;  // not owned; compared only
    std::set<std::string> m_screensSeen;
    unsigned long m_assertsBeforeMonkey = 0;
    double m_longestSteadyUpdateMs = 0;  // the longest update of a frame that changed no scene
    // The longest frame of all, scene changes included, and the scene it ended in.
    struct FrameRecord {
        double updateMs = 0, drawMs = 0;
        uint64_t frame = 0;
        std::string scene;
    } m_longestFrame;
    std::thread m_heapWarmer;  // writes the pictures' heap once, at start
    std::chrono::steady_clock::time_point m_startedAt;
    long m_frames = 0;
    std::chrono::steady_clock::time_point m_lastFrame;
    std::unique_ptr<Monkey> m_monkey;
    long m_monkeySent = 0, m_monkeyDoneAt = -1;
    std::chrono::steady_clock::time_point
        m_heldSince;  // since when a headless run waits for its stopped game
    bool m_heldTooLong = false;
};

// What the program knows of itself.
struct ProgramInfo {
    std::string version;        // printed by --version
    std::string installedData;  // where an installation keeps its data, from the executable's folder
};

// The program: parses the command line, starts, runs and shuts the host down. Returns the exit
// code: 0, 1 for a failure at run time, 2 for a bad command line.
int runProgram(int argc, char** argv, Host::AppFactory factory, const ProgramInfo& program);

}  // namespace eng::desktop
