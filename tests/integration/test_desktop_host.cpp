// The desktop host in this process on the null backends: launch, background and foreground, start
// scenes, seeds, stats, failures and quitting.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/desktop/FullScreen.h"
#include "engine/desktop/Host.h"
#include "engine/platform/MainThread.h"
#include "engine/render/null/NullRenderer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// --- the host in this process, on the null backends ---------------------------------------------

struct AppRecord {
    // Life-cycle calls in the order they happened, so a test can compare both the sequence and the
    // number of calls.
    std::vector<std::string> calls;
    bool viewAtLaunch = false;
    eng::Size frameAtLaunch;
    bool launchResult = true;
    int quitAfterFrames = 0;  // the game asks to quit (code 3) after this many updates
    int slowUpdate = 0;       // the launch scene's layer takes 60 ms over this update (1 the first)
};

// The layer of the launch scene when an update is to be slow.
class SlowUpdateLayer : public eng::Layer {};
// The host builds the application through a factory without arguments, so this shared record is
// how a test passes settings in and reads results out. It outlives the application, whose
// destructor still writes to it. The fixture resets it before each test.
AppRecord& record() {
    static AppRecord r;
    return r;
}

class RecordingApp : public eng::Application {
  public:
    ~RecordingApp() override { record().calls.push_back("deleted"); }
    void initGLContextAttrs() override { record().calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        record().calls.push_back("launch");
        eng::Director* d = eng::Director::getInstance();
        record().viewAtLaunch = d->getView() != nullptr;
        // A missing view is recorded above and then fails the launch, instead of being
        // dereferenced below.
        if (!d->getView()) return false;
        record().frameAtLaunch = d->getView()->getFrameSize();
        d->getView()->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
        eng::Scene* scene = eng::Scene::create();
        scene->setTag(1);
        // Zero leaves the quit timer out. The counter is a shared_ptr so that copies of the
        // callback count together.
        if (int n = record().quitAfterFrames) {
            auto count = std::make_shared<int>(0);
            scene->schedule(
                [count, n](float) {
                    if (++*count >= n) eng::requestQuit(3);
                },
                0, "quit");
        }
        if (int n = record().slowUpdate) {
            // A class of its own, because the stats report names the layer behind the longest
            // frame and the stats test looks for this name.
            auto* layer = new SlowUpdateLayer();
            layer->init();
            layer->autorelease();
            scene->addChild(layer);
            auto count = std::make_shared<int>(0);
            layer->schedule(
                [count, n](float) {
                    // Equality rather than >= makes a single update slow, so the report has one
                    // clear peak. With n = 4 the first three updates and those after the fourth
                    // return at once.
                    if (++*count == n) std::this_thread::sleep_for(std::chrono::milliseconds(60));
                },
                0, "slow");
        }
        d->runWithScene(scene);
        return record().launchResult;
    }
    // Stopping the director here, and starting it again in the foreground call, is the game's job
    // in these tests; the focus test checks isAnimating() to see that it took effect.
    void applicationDidEnterBackground() override {
        record().calls.push_back("background");
        eng::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        record().calls.push_back("foreground");
        eng::Director::getInstance()->startAnimation();
    }
};
eng::Application* makeRecordingApp() { return new RecordingApp(); }

// Fields other than the two set here are zero; a caller that sends a size fills in data1 and data2
// itself.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopHost : public ::testing::Test {
  protected:
    void SetUp() override {
        // The record is static, so without this the calls and settings of an earlier test in the
        // same process would leak into this one.
        record() = AppRecord{};
        m_temp = std::make_unique<bbtest::TempDir>("bbdesktop");
        ASSERT_TRUE(m_temp->made());
        m_dir = m_temp->path().string();
        fs::create_directories(m_dir + "/res");
        m_options.headless = true;
        // Neither level of this path is created here, so the launch test can check that the host
        // makes it. The resources folder is created above because start() fails without it.
        m_options.dataDir = m_dir + "/data/nested";
        m_options.resourcesDir = m_dir + "/res";
        // Keeps the log out of the stderr that some tests capture. The setting is global, so
        // TearDown() turns it back on.
        eng::setLogToStderr(false);
    }
    void TearDown() override {
        eng::setLogToStderr(true);
        m_temp.reset();
    }
    std::unique_ptr<bbtest::TempDir> m_temp;
    std::string m_dir;  // m_temp's path
    eng::LaunchOptions m_options;
};

TEST_F(DesktopHost, LaunchesWithAViewRunsFramesAndShutsDownInOrder) {
    m_options.frames = 5;
    {
        // The inner block ends the host's life before the last two checks, which look at what its
        // destruction leaves behind: the application deleted last and no director.
        eng::desktop::Host host(m_options);
        ASSERT_EQ(host.start(makeRecordingApp), 0);
        EXPECT_EQ(record().calls, (std::vector<std::string>{"attrs", "launch"}));
        EXPECT_TRUE(record().viewAtLaunch) << "the game's launch finds the host's view";
        EXPECT_EQ(record().frameAtLaunch, eng::Size(1136, 640));
        eng::Director* d = eng::Director::getInstance();
        EXPECT_NE(dynamic_cast<eng::NullRenderer*>(d->getRenderer()), nullptr);
        EXPECT_NE(dynamic_cast<eng::NullAudio*>(eng::AudioEngine::getInstance()), nullptr);
        EXPECT_TRUE(fs::is_directory(m_options.dataDir)) << "the data folder is created";
        EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), m_options.dataDir + "/");
        EXPECT_TRUE(eng::getLaunchOptions().headless);
        EXPECT_EQ(host.run(), 0);
        EXPECT_EQ(d->getTotalFrames(), 5u);
        ASSERT_NE(d->getRunningScene(), nullptr);
        EXPECT_EQ(d->getRunningScene()->getTag(), 1);
    }
    EXPECT_EQ(record().calls.back(), "deleted");
    EXPECT_EQ(eng::Director::peekInstance(), nullptr);
}

TEST_F(DesktopHost, FocusGoesToTheBackgroundOnceAndBackAndEventsArriveWhileStopped) {
    eng::desktop::Host host(m_options);
    ASSERT_EQ(host.start(makeRecordingApp), 0);
    // Drops "attrs" and "launch", so the final comparison sees only the focus changes.
    record().calls.clear();
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    // Losing focus and being minimised arrive as two events for one trip to the background; the
    // game must hear of it once. The same goes for the pair that brings the window back.
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(host.isInBackground());
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());

    // Stopped: frames neither update nor draw, but the loop still hears the window close.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run() so that the loop finds it at once: the director is stopped and no frame
    // limit is set in this test, so the close event is what ends the run. The frame count of 0
    // shows that nothing was updated on the way.
    SDL_PushEvent(&quit);
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(host.isQuitting());
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 0u);

    SDL_Event resized = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.data1 = 800;
    resized.window.data2 = 600;
    host.handleEvent(resized);
    // The frame follows the window to 800x600 while the design width stays 1136, since the launch
    // asked for FIXED_WIDTH.
    EXPECT_EQ(eng::Director::getInstance()->getView()->getFrameSize(), eng::Size(800, 600));
    EXPECT_EQ(eng::Director::getInstance()->getView()->getDesignResolutionSize().width, 1136)
        << "the game's fixed width holds";

    host.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(host.isInBackground());
    EXPECT_EQ(record().calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(DesktopHost, DevSceneReplacesTheLaunchSceneAndUnknownNamesAreListed) {
    // The tag 77 tells this scene from the launch scene, which carries 1.
    eng::registerDevScene("desktop-probe", "a probe scene", [] {
        eng::Scene* s = eng::Scene::create();
        s->setTag(77);
        return s;
    });
    m_options.frames = 1;
    m_options.scene = "desktop-probe";
    {
        // The block destroys the first host before another is built with the unknown name.
        eng::desktop::Host host(m_options);
        ASSERT_EQ(host.start(makeRecordingApp), 0);
        EXPECT_EQ(host.run(), 0);
        ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getTag(), 77);
    }
    m_options.scene = "no-such-scene";
    eng::desktop::Host host(m_options);
    ::testing::internal::CaptureStderr();
    // An unknown scene has an exit code of its own, 2, apart from the 1 of a failed launch or a
    // missing folder.
    EXPECT_EQ(host.start(makeRecordingApp), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown scene \"no-such-scene\""), std::string::npos) << err;
    EXPECT_NE(err.find("desktop-probe"), std::string::npos) << err;
}

TEST_F(DesktopHost, SeedMakesTheClockAndRandomDrawsReproducible) {
    // Seeds the generator directly to learn the first draw for 42. The host started with the same
    // seed must then give that number first, which also means that nothing in its start-up or in
    // the launch may draw before the check.
    eng::seedRandom(42);
    const int firstDraw = eng::nextRandom();
    // Starts a host with the seed and returns the clock as it stands right after launch. With
    // after60 given, it also checks the first draw, runs 60 frames and reads the clock again. The
    // draw check holds for seed 42 only, so other seeds must pass null. The host is destroyed on
    // return, so the runs do not overlap.
    auto startTime = [this, firstDraw](uint64_t seed, eng::TimeOfDay* after60) {
        m_options.hasSeed = true;
        m_options.seed = seed;
        m_options.frames = 60;
        eng::desktop::Host host(m_options);
        EXPECT_EQ(host.start(makeRecordingApp), 0);
        eng::TimeOfDay t = eng::getTimeOfDay();
        if (after60) {
            EXPECT_EQ(eng::nextRandom(), firstDraw) << "the game's random draws are seeded with the seed";
            EXPECT_EQ(host.run(), 0);
            *after60 = eng::getTimeOfDay();
        }
        return t;
    };
    eng::TimeOfDay later;
    eng::TimeOfDay a = startTime(42, &later);
    eng::TimeOfDay b = startTime(42, nullptr);
    eng::TimeOfDay c = startTime(43, nullptr);
    auto micros = [](eng::TimeOfDay t) { return t.seconds * 1000000 + t.microseconds; };
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.microseconds, b.microseconds);
    EXPECT_NE(micros(a), micros(c));
    // 60 frames of 1/60 s make 1000000 microseconds. Each reading of the clock adds one more, and
    // the upper bound leaves room for 999 of them.
    int64_t advanced = micros(later) - micros(a);
    EXPECT_GE(advanced, 1000000) << "60 frames of 1/60 s";
    EXPECT_LT(advanced, 1001000) << "and a microsecond a reading, no wall-clock time";
    int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    // The hosts are gone by now. Five seconds of tolerance absorbs a slow machine, yet a clock
    // still running from the seed would have to land that close to the present to pass.
    EXPECT_LT(std::llabs(micros(eng::getTimeOfDay()) - now), 5000000)
        << "after shutdown the real clock is back";
}

TEST_F(DesktopHost, StatsReportUpdateAndDrawFigures) {
    m_options.frames = 10;
    m_options.stats = true;
    // The 60 ms sleep is meant to outweigh the work of the other nine frames, so that frame 4 is
    // reported as the longest.
    record().slowUpdate = 4;
    eng::desktop::Host host(m_options);
    ASSERT_EQ(host.start(makeRecordingApp), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(host.run(), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("update: median"), std::string::npos) << out;
    EXPECT_NE(out.find("draw: median"), std::string::npos) << out;
    EXPECT_NE(out.find("99th percentile"), std::string::npos) << out;
    EXPECT_NE(out.find("over 10 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("longest update outside scene changes: "), std::string::npos) << out;
    // The first frame puts the launch scene on and updates it: its fourth update is the fourth frame's.
    EXPECT_NE(out.find("longest frame: "), std::string::npos) << out;
    // The text includes the namespace and the line's end, so renaming or moving the layer class,
    // or adding to that report line, changes what must be expected here.
    EXPECT_NE(out.find(", frame 4, in (anonymous namespace)::SlowUpdateLayer\n"), std::string::npos) << out;
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 10u) << "timed frames are whole frames";
}

TEST_F(DesktopHost, FailedLaunchAndMissingFoldersEndWithAnExitCode) {
    record().launchResult = false;
    {
        // This launch runs and returns false, unlike the second part, where start() gives up
        // before an application exists.
        eng::desktop::Host host(m_options);
        EXPECT_EQ(host.start(makeRecordingApp), 1);
    }
    // Clears the calls of the first host, including its "deleted"; otherwise the check for an
    // empty list at the end would fail.
    record() = AppRecord{};
    m_options.resourcesDir = m_dir + "/missing";
    eng::desktop::Host host(m_options);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host.start(makeRecordingApp), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing"), std::string::npos);
    EXPECT_TRUE(record().calls.empty()) << "no application before the folders are right";
}

// A headless run whose game stopped its frame loop (as for a stand-in ad) waits for the report
// that starts it again, rather than spending its frames and ending before the ad closes.
TEST_F(DesktopHost, AHeadlessRunWaitsForAStoppedGameToGoOn) {
    m_options.frames = 10;
    eng::desktop::Host host(m_options);
    ASSERT_EQ(host.start(makeRecordingApp), 0);
    eng::Director* director = eng::Director::getInstance();
    director->stopAnimation();
    std::atomic<bool> resumed{false};
    // The thread only posts; the director itself is started again on the main thread, from within
    // the loop of run(). The 150 ms delay gives that loop time to be waiting on a stopped game.
    std::thread closer([&resumed] {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        eng::postToMainThread([&resumed] {
            resumed = true;
            eng::Director::getInstance()->startAnimation();
        });
    });
    EXPECT_EQ(host.run(), 0);
    // Joined before the captured flag goes out of scope, and because destroying a std::thread that
    // is still joinable terminates the program.
    closer.join();
    EXPECT_TRUE(resumed) << "the run ended under the stopped game";
    // Exactly 10 shows that the time spent waiting did not use up the frame limit.
    EXPECT_EQ(director->getTotalFrames(), 10u);
}

TEST_F(DesktopHost, QuitRequestEndsTheRunWithItsCode) {
    // In this style the child process runs the test binary afresh up to the EXPECT_EXIT, instead
    // of continuing from a fork, which matters where other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The quit at the third update should leave 3 frames and code 3. The child reads the frame
    // count before shutdown(), as the director does not outlive the host, and exits with 100 plus
    // the count when it is wrong: 5 frames would show as 105.
    record().quitAfterFrames = 3;
    EXPECT_EXIT(
        {
            eng::desktop::Host host(m_options);
            int code = host.start(makeRecordingApp);
            if (code == 0) code = host.run();
            long frames = long(eng::Director::getInstance()->getTotalFrames());
            host.shutdown();
            std::exit(frames == 3 ? code : 100 + int(frames));
        },
        ::testing::ExitedWithCode(3), "");
}

// The monkey's verdict: clean, or non-zero when an assertion fails or a store does not load back.
TEST_F(DesktopHost, MonkeyRunsItsEventsAndEndsNonZeroOnAFailedCheck) {
    // Each case pairs a store check with the exit code of a run using it. An empty string from the
    // check means that the stores are fine; other text is the complaint.
    struct Case {
        const char* what;
        std::function<std::string()> check;
        int code;
    } cases[] = {
        {"clean", [] { return std::string(); }, 0},
        {"a store that does not load back", [] { return std::string("Game.dat differs"); }, 1},
        {"a failed assertion",
         [] {
             // The failed assertion does not stop the process here: the check goes on to return no
             // complaint, and the run still has to end with 1.
             ENG_ASSERT(false, "monkey test");
             return std::string();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        record() = AppRecord{};
        // Installed before the host starts, and replaced for each case.
        eng::setStoreCheck(c.check);
        m_options.monkeyEvents = 3000;
        m_options.hasSeed = true;
        // A fixed seed keeps the events the same from run to run, so that the trips to the
        // background counted below do not depend on luck.
        m_options.seed = 11;
        eng::desktop::Host host(m_options);
        ASSERT_EQ(host.start(makeRecordingApp), 0);
        EXPECT_EQ(host.run(), c.code);
        host.shutdown();
        auto count = [](const std::string& call) {
            return std::count(record().calls.begin(), record().calls.end(), call);
        };
        EXPECT_GT(count("background"), 0) << "trips to the background";
        // Equal counts mean that the run does not end with the game left in the background.
        EXPECT_EQ(count("background"), count("foreground")) << "and always back";
    }
    // The check is held globally, so it is cleared to keep it out of later tests.
    eng::setStoreCheck({});
}

}  // namespace

// --- F11: the whole display and back, without a window manager ------------------------------------

namespace eng::desktop {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WindowPlace; failed comparisons then print as "100,80 800x450 bordered".
void PrintTo(const WindowPlace& p, std::ostream* os) {
    *os << p.x << "," << p.y << " " << p.w << "x" << p.h << (p.bordered ? " bordered" : " borderless");
}
}  // namespace eng::desktop

TEST(FullScreen, CoversTheWindowsDisplayBorderlessAndComesBackWhereItWas) {
    using eng::desktop::WindowPlace;
    // The displays are marked bordered on purpose: the full-screen place must come out borderless
    // whatever that flag says.
    struct Case {
        const char* what;
        WindowPlace window, display;
    };
    const Case cases[] = {
        {"a window inside the only display", {100, 80, 800, 450, true}, {0, 0, 1920, 1080, true}},
        {"on a second display right of the first", {2200, 300, 1136, 640, true}, {1920, 0, 2560, 1440, true}},
        {"on a display left of and above the first",
         {-1500, -900, 640, 360, true},
         {-1600, -1200, 1600, 1200, true}},
        {"larger than its display", {0, 0, 1920, 600, true}, {0, 0, 1600, 900, true}},
    };
    for (const Case& c : cases) {
        eng::desktop::FullScreenToggle f11;
        // The first toggle remembers the window and returns the display's rectangle. In the second
        // case the window at 2200,300 becomes 1920,0 2560x1440 borderless, and the next toggle
        // returns 2200,300 1136x640 bordered, although it is handed a changed window and an empty
        // display.
        const WindowPlace full = f11.toggle(c.window, c.display);
        EXPECT_TRUE(f11.isFullScreen()) << c.what;
        EXPECT_EQ(full, (WindowPlace{c.display.x, c.display.y, c.display.w, c.display.h, false})) << c.what;
        // Whatever happened to the window meanwhile, it goes back to its old place.
        const WindowPlace back = f11.toggle({c.display.x, c.display.y, 300, 200, false}, {});
        EXPECT_FALSE(f11.isFullScreen()) << c.what;
        EXPECT_EQ(back, c.window) << c.what;
        // Starts from the restored place, which shows that coming back leaves the toggle ready for
        // use again.
        EXPECT_EQ(f11.toggle(back, c.display), full) << c.what << ": a second time, the same";
    }
}

// A real window on SDL's dummy video driver, which no window manager moves: after F11 the window,
// the view the game draws for and the input's idea of the window are the display's size; after the
// second F11, the window's own again.
TEST_F(DesktopHost, F11FillsTheDisplayWithoutAWindowManagerAndComesBack) {
    // Both drivers are set before the host starts, since SDL reads them when its video and audio
    // are initialised.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    ASSERT_EQ(setenv("SDL_AUDIODRIVER", "dummy", 1), 0);
    m_options.headless = false;
    m_options.noJava = true;
    m_options.windowWidth = 800;
    m_options.windowHeight = 450;
    eng::desktop::Host host(m_options);
    ASSERT_EQ(host.start(makeRecordingApp), 0);
    SDL_Rect display;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    // If the display were the size of the window, the size checks below would pass without any
    // toggle.
    ASSERT_NE(eng::Size(float(display.w), float(display.h)), eng::Size(800, 450));
    // SDL numbers its windows from 1, so this is the first one made, the host's.
    SDL_Window* window = SDL_GetWindowFromID(1);
    ASSERT_NE(window, nullptr);
    // Away from the display's corner, so that a window put back in the wrong place shows up in the
    // last check.
    SDL_SetWindowPosition(window, 40, 30);

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    // (The dummy driver keeps no borders to take away.)
    auto place = [window] {
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(window, &x, &y);
        SDL_GetWindowSize(window, &w, &h);
        return std::vector<int>{x, y, w, h};
    };
    eng::View* view = eng::Director::getInstance()->getView();
    host.handleEvent(f11);
    EXPECT_EQ(place(), (std::vector<int>{display.x, display.y, display.w, display.h}));
    EXPECT_EQ(view->getFrameSize(), eng::Size(float(display.w), float(display.h)));

    // SDL marks the key-down events of a held key with a non-zero repeat. Were they obeyed,
    // holding F11 would flip the window back and forth.
    f11.key.repeat = 1;
    host.handleEvent(f11);
    EXPECT_EQ(view->getFrameSize(), eng::Size(float(display.w), float(display.h)))
        << "a held key does not toggle";

    f11.key.repeat = 0;
    host.handleEvent(f11);
    EXPECT_EQ(place(), (std::vector<int>{40, 30, 800, 450}));
    EXPECT_EQ(view->getFrameSize(), eng::Size(800, 450));
}
