#include "engine/desktop/Host.h"

#include <cxxabi.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <typeinfo>

#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/desktop/Monkey.h"
#include "engine/desktop/Options.h"
#include "engine/desktop/ProgramFiles.h"
#include "engine/image/Texture.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JniHelper.h"
#include "engine/platform/MainThread.h"
#include "engine/platform/Settings.h"
#include "engine/platform/View.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace eng::desktop {

namespace {

uint64_t splitmix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

constexpr long kMonkeySettleFrames = 120;  // after the last event, before the stores are checked
// The longest a headless run waits for a game that stopped its frame loop (a stand-in ad lasts a
// fraction of a second there); past it the run goes on.
constexpr std::chrono::seconds kMaxHeadlessHold(30);

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The class names of the layers a scene is made of: its screens.
std::vector<std::string> layerClasses(const Scene* scene) {
    std::vector<std::string> names;
    if (!scene) return names;
    for (Node* child : scene->getChildren()) {
        if (!dynamic_cast<Layer*>(child)) continue;
        const char* mangled = typeid(*child).name();
        int status = 0;
        char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        names.push_back(status == 0 && readable ? readable : mangled);
        std::free(readable);
    }
    return names;
}

// What --stats calls a scene: its layers, or the scene a fade leads to.
std::string sceneName(const Scene* scene) {
    if (!scene) return "no scene";
    if (auto* fade = dynamic_cast<const TransitionFade*>(scene))
        return "the fade to " + sceneName(fade->getInScene());
    std::string name;
    for (const std::string& layer : layerClasses(scene)) name += (name.empty() ? "" : " + ") + layer;
    return name.empty() ? "a scene without layers" : name;
}

}  // namespace

// --- host --------------------------------------------------------------------------------------

Host::Host(const LaunchOptions& options) : m_options(options) {}

std::string Host::runningScreens() const { return sceneName(Director::getInstance()->getRunningScene()); }

Host::~Host() { shutdown(); }

int Host::fail(int code, const std::string& message) {
    std::fprintf(stderr, "bootbrawl: %s\n", message.c_str());
    return code;
}

bool Host::openWindow() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The software renderer's time grows with its pixels: it draws the window at its size in
    // points, and a high-density screen scales that up.
    const bool software = m_options.renderer == WindowRenderer::SOFTWARE;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (software ? 0 : SDL_WINDOW_ALLOW_HIGHDPI);
    m_window = SDL_CreateWindow("BootBrawl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m_options.windowWidth, m_options.windowHeight, flags);
    if (!m_window) {
        logError("desktop: cannot open a window: %s", SDL_GetError());
        return false;
    }
    m_title = "BootBrawl";
    if (!software) {
        const bool gpu = m_options.renderer == WindowRenderer::GPU;
        m_sdlRenderer = SDL_CreateRenderer(m_window, -1, gpu ? SDL_RENDERER_ACCELERATED : 0);
        if (!m_sdlRenderer && gpu)
            logWarning("desktop: no GPU renderer (%s); drawing with the software one", SDL_GetError());
    }
    if (!m_sdlRenderer) m_sdlRenderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_sdlRenderer) {
        logError("desktop: cannot draw into the window: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(m_sdlRenderer, &info) == 0)
        log("desktop: drawing with SDL's %s renderer", info.name);
    m_input.setWindowSize(m_options.windowWidth, m_options.windowHeight);
    return true;
}

bool Host::openOffscreen() {
    m_surface = SDL_CreateRGBSurfaceWithFormat(0, m_options.windowWidth, m_options.windowHeight, 32,
                                               SDL_PIXELFORMAT_ARGB8888);
    if (!m_surface) {
        logError("desktop: cannot make a %dx%d surface: %s", m_options.windowWidth, m_options.windowHeight,
                 SDL_GetError());
        return false;
    }
    m_sdlRenderer = SDL_CreateSoftwareRenderer(m_surface);
    if (!m_sdlRenderer) {
        logError("desktop: no software renderer: %s", SDL_GetError());
        return false;
    }
    m_input.setWindowSize(m_options.windowWidth, m_options.windowHeight);
    return true;
}

int Host::start(AppFactory factory) {
    m_started = true;
    m_startedAt = std::chrono::steady_clock::now();
    setMainThread();
    namespace fs = std::filesystem;
    std::error_code ec;

    // Folders first: the game's stores read from them as soon as its application exists.
    if (!fs::is_directory(m_options.resourcesDir, ec)) {
        return fail(1, "no resource folder \"" + m_options.resourcesDir + "\"");
    }
    if (m_options.dataDir.empty()) m_options.dataDir = defaultDataDir();
    if (m_options.dataDir.empty()) return fail(1, "no home folder for the data; give --data-dir");
    fs::create_directories(m_options.dataDir, ec);
    if (!fs::is_directory(m_options.dataDir, ec)) {
        return fail(1, "cannot create the data folder \"" + m_options.dataDir + "\"");
    }
    if (m_options.dataDir.back() != '/') m_options.dataDir += '/';
    FileUtils::getInstance()->setResourceRoot(m_options.resourcesDir);
    FileUtils::getInstance()->setWritablePath(m_options.dataDir);
    setLaunchOptions(m_options);

    if (m_options.hasSeed) {
        seedRandom(uint32_t(m_options.seed));
        uint64_t mixed = splitmix(m_options.seed);
        // Somewhere in 2020 to 2026, so dates look ordinary.
        m_clockMicros =
            (1577836800 + int64_t(mixed % 200000000)) * 1000000 + int64_t((mixed >> 40) % 1000000);
        // Each reading moves on a microsecond, as successive readings of a real clock differ.
        setClockSource([this] {
            int64_t t = m_clockMicros + ++m_clockReads;
            return TimeOfDay{t / 1000000, t % 1000000};
        });
    }

    Uint32 subsystems = SDL_INIT_EVENTS;  // SDL_QUIT on Ctrl-C, in every mode
    bool windowed = !m_options.headless && !m_options.offscreen;
    if (windowed) subsystems |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(subsystems) != 0) {
        if (!windowed || SDL_Init(subsystems & ~Uint32(SDL_INIT_GAMECONTROLLER)) != 0) {
            return fail(1, std::string("cannot start SDL: ") + SDL_GetError());
        }
        logWarning("desktop: no gamepad support: %s", SDL_GetError());
    }
    m_sdlStarted = true;

    if (!m_options.headless) warmHeapForPictures();
    // The VM starts once the first frame is up (see run()); the calls of the launch wait for it.
    if (!m_options.noJava) JniHelper::holdCallsForJavaVM();

    m_app = factory();
    if (!m_app) return fail(1, "the game made no application");
    if (!m_options.scene.empty() && !getDevScenes().count(m_options.scene)) {
        std::string names;
        for (const auto& entry : getDevScenes()) names += (names.empty() ? "" : ", ") + entry.first;
        return fail(2,
                    "unknown scene \"" + m_options.scene + "\"; scenes: " + (names.empty() ? "none" : names));
    }
    // Our renderer has no GL context to configure; the attributes are asked for and kept.
    m_app->initGLContextAttrs();

    Director* director = Director::getInstance();
    if (m_options.headless) {
        auto renderer = std::make_unique<NullRenderer>();
        renderer->setKeepsDrawList(false);  // nothing here reads it
        director->setRenderer(std::move(renderer));
        AudioEngine::setInstance(std::make_unique<NullAudio>());
    } else {
        if (!(windowed ? openWindow() : openOffscreen())) return fail(1, "cannot open the display");
        auto renderer = std::make_unique<SdlRenderer>(m_sdlRenderer, m_surface);
        renderer->setDeferredPresent(true);
        m_renderer = renderer.get();
        director->setRenderer(std::move(renderer));
        if (windowed)
            AudioEngine::setInstance(SdlAudio::create());
        else
            AudioEngine::setInstance(std::make_unique<NullAudio>());
    }

    int frameW = m_options.windowWidth, frameH = m_options.windowHeight;
    if (m_sdlRenderer) SDL_GetRendererOutputSize(m_sdlRenderer, &frameW, &frameH);
    View* view = View::create("BootBrawl", float(frameW), float(frameH));
    director->setView(view);
    syncView();

    if (!m_app->applicationDidFinishLaunching()) return fail(1, "the game did not launch");
    if (!m_options.scene.empty()) {
        Scene* scene = getDevScenes().at(m_options.scene).create();
        if (!scene) return fail(1, "scene \"" + m_options.scene + "\" could not be made");
        // The launch has queued its own first scene for the first frame; this one takes its place.
        director->replaceScene(scene);
    }
    syncView();
    return 0;
}

// The desktop Java part stands in for the phone's services. Without a JVM the game runs on the
// wrappers' defaults.
void Host::startJava(bool windowed) {
    if (JniHelper::getJavaVM()) return;  // the host brought its own (the browser's script part)
    const bool interactive = windowed && !m_options.fast;
    std::vector<std::string> properties = {
        "-Dbootbrawl.dataDir=" + m_options.dataDir,
        std::string("-Dbootbrawl.display=") + (windowed && std::getenv("DISPLAY") ? "1" : "0"),
        // A person watches a stand-in ad for a few seconds; runs without one go on quickly.
        std::string("-Dbootbrawl.adSeconds=") + (interactive ? "3" : "0.3"),
        std::string("-Dbootbrawl.askConsent=") + (interactive && !m_options.autoplay ? "1" : "0"),
        // The demo plays on: no interstitial is ever ready for it (reward videos still are).
        std::string("-Dbootbrawl.autoplay=") + (m_options.autoplay ? "1" : "0"),
    };
    // The VM takes ten times longer to start than the game to its first frame: it starts beside
    // the game, and the calls that need it wait for it (see JniHelper). The program finds its jar
    // beside itself; a host made elsewhere (the tests) takes the build's.
    const std::string jar = m_options.javaJar.empty() ? BB_JAVA_CLASSPATH : m_options.javaJar;
    JniHelper::startJavaVMInBackground(jar, std::move(properties));
}

// The desktop Java part writes its analytics on a thread of its own; the process must not end
// before the last lines are in.
void Host::flushJava() {
    JniMethodInfo info;
    if (!JniHelper::getJavaVM() ||
        !JniHelper::getStaticMethodInfo(info, "org/bootbrawl/desktop/Desktop", "flush", "()V"))
        return;
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    JniHelper::clearException(info.env, "flush");
    info.env->DeleteLocalRef(info.classID);
}

void Host::syncView() {
    Director* director = Director::getInstance();
    View* view = director->getView();
    if (!view) return;
    if (m_window && view->getTitle() != m_title) {
        m_title = view->getTitle();
        SDL_SetWindowTitle(m_window, m_title.c_str());
    }
    if (Renderer* renderer = director->getRenderer()) {
        renderer->setViewport(view->getViewportRect(), view->getScaleX(), view->getScaleY(),
                              view->getFrameSize());
    }
}

void Host::applyWindowSize(int w, int h) {
    if (m_window) SDL_GetWindowSize(m_window, &w, &h);  // what it is now, whatever was announced
    m_input.setWindowSize(w, h);
    if (m_sdlRenderer) SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    if (View* view = Director::getInstance()->getView()) view->setFrameSize(float(w), float(h));
    syncView();
}

// F11: the whole display and back (see FullScreen.h); the picture follows the window's real size.
void Host::toggleFullScreen() {
    if (!m_window) return;
    WindowPlace now;
    SDL_GetWindowPosition(m_window, &now.x, &now.y);
    SDL_GetWindowSize(m_window, &now.w, &now.h);
    now.bordered = !(SDL_GetWindowFlags(m_window) & SDL_WINDOW_BORDERLESS);
    WindowPlace display;
    if (!m_fullScreen.isFullScreen()) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(m_window), &bounds) != 0) {
            log("desktop: no display bounds for full screen: %s", SDL_GetError());
            return;
        }
        display = {bounds.x, bounds.y, bounds.w, bounds.h, false};
    }
    const WindowPlace next = m_fullScreen.toggle(now, display);
    SDL_SetWindowBordered(m_window, next.bordered ? SDL_TRUE : SDL_FALSE);
    // Growing, the window moves first, so that it never reaches past its display's edge; coming
    // back, it shrinks first.
    if (m_fullScreen.isFullScreen()) {
        SDL_SetWindowPosition(m_window, next.x, next.y);
        SDL_SetWindowSize(m_window, next.w, next.h);
        SDL_RaiseWindow(m_window);
    } else {
        SDL_SetWindowSize(m_window, next.w, next.h);
        SDL_SetWindowPosition(m_window, next.x, next.y);
    }
    applyWindowSize(0, 0);
}

void Host::enterBackground() {
    if (m_background || !m_app) return;
    m_background = true;
    m_input.cancelAll();
    m_app->applicationDidEnterBackground();
}

void Host::enterForeground() {
    if (!m_background || !m_app) return;
    m_background = false;
    m_app->applicationWillEnterForeground();
}

void Host::handleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            m_quit = true;
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            return;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    applyWindowSize(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    m_quit = true;
                    break;
                default:
                    break;
            }
            return;
        case SDL_KEYDOWN:
            if (e.key.keysym.sym == SDLK_F11) {
                if (!e.key.repeat) toggleFullScreen();
                return;
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                m_pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                log("desktop: gamepad \"%s\"",
                    SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = m_pads.find(e.cdevice.which);
            if (it != m_pads.end()) {
                SDL_GameControllerClose(it->second);
                m_pads.erase(it);
            }
            return;
        }
        default:
            break;
    }
    m_input.handle(e);
}

void Host::frame(float dt) {
    Director* director = Director::getInstance();
    syncView();
    if (!m_options.stats) {
        director->mainLoop(dt);
        if (m_renderer) m_renderer->present();
        return;
    }
    bool timed = director->isAnimating();
    const uint64_t scenes = director->getSceneChangeCount();
    auto t0 = std::chrono::steady_clock::now();
    director->updateFrame(dt);
    double update = msSince(t0);
    // A new scene builds itself in the frame it is put on; every other frame must be smooth.
    if (timed && director->getSceneChangeCount() == scenes)
        m_longestSteadyUpdateMs = std::max(m_longestSteadyUpdateMs, update);
    auto t1 = std::chrono::steady_clock::now();
    director->drawFrame();
    double draw = msSince(t1);
    director->endFrame();
    if (m_renderer) m_renderer->present();
    if (timed) {
        m_updateMs.push_back(update);
        m_drawMs.push_back(draw);
        if (update + draw > m_longestFrame.updateMs + m_longestFrame.drawMs)
            m_longestFrame = {update, draw, director->getTotalFrames(),
                              sceneName(director->getRunningScene())};
    }
}

bool Host::step() {
    using clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    if (m_frames == 0) {
        m_lastFrame = clock::now();
        if (m_options.monkeyEvents > 0) {
            m_assertsBeforeMonkey = getFailedAssertionCount();
            setQuitByPlayerIgnored(true);  // a random press of the menu's quit must not end the run
            m_monkey = std::make_unique<Monkey>(*this, m_options.hasSeed ? m_options.seed : 1,
                                                m_options.windowWidth, m_options.windowHeight);
        }
    }
    if (m_quit || isQuitRequested()) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    runMainThreadTasks();  // reports of the Java part, also while the frame loop stands still
    if (m_quit || isQuitRequested()) return false;
    if (m_monkey && m_monkeyDoneAt < 0) {
        m_monkeySent += m_monkey->step(m_frames);
        if (m_monkeySent >= m_options.monkeyEvents) {
            m_monkeySent += m_monkey->finish();
            m_monkeyDoneAt = m_frames;
        }
    }
    noteScreen();
    if (m_monkey && m_monkeyDoneAt >= 0 && m_frames >= m_monkeyDoneAt + kMonkeySettleFrames) return false;

    // A headless run whose frame loop the game stopped (a stand-in ad is up) waits for the
    // report that starts it again, instead of spending its frames under the ad and ending
    // before it closes. (The monkey's trips to the background stop the loop too; it brings the
    // game back itself, frame by frame.)
    if (m_options.headless && !m_monkey && !director->isAnimating()) {
        if (m_heldSince == clock::time_point()) m_heldSince = clock::now();
        if (clock::now() - m_heldSince < kMaxHeadlessHold) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return true;
        }
        if (!m_heldTooLong)
            logWarning("Host: the game stood still for %lld s; the run goes on",
                       static_cast<long long>(
                           std::chrono::duration_cast<std::chrono::seconds>(kMaxHeadlessHold).count()));
        m_heldTooLong = true;
    } else {
        m_heldSince = clock::time_point();
    }

    const bool fixedStep = m_options.fast || m_options.headless || m_options.hasSeed;
    double interval = director->getAnimationInterval();
    if (interval <= 0) interval = 1.0 / 60;
    auto now = clock::now();
    double dt = interval;
    // Real time between frames, unless the run must be reproducible; a stall (a dragged
    // window, a debugger, a hidden tab) is not allowed to jump the game ahead.
    if (!fixedStep && !director->hasFixedFrameTime() && m_frames > 0)
        dt = std::min(std::chrono::duration<double>(now - m_lastFrame).count(), 0.1);
    m_lastFrame = now;
    frame(float(dt));
    if (m_options.hasSeed) m_clockMicros += int64_t(dt * 1e6 + 0.5);
    if (++m_frames == 1) {
        log("desktop: the first frame is up %.1f ms after the start", msSince(m_startedAt));
        if (!m_options.noJava) startJava(m_window != nullptr);
    }
    return !(m_options.frames > 0 && m_frames >= m_options.frames);
}

int Host::finish() {
    int code = isQuitRequested() ? getQuitExitCode() : 0;
    if (m_monkey) code = std::max(code, monkeyVerdict(m_monkeySent, m_frames));
    if (m_options.stats) printStats();
    if (!m_options.screenshot.empty() && !writeScreenshot()) code = code ? code : 1;
    return code;
}

int Host::run() {
    using clock = std::chrono::steady_clock;
    Director* director = Director::getInstance();
    auto next = clock::now();
    while (step()) {
        // A stopped loop (the game in the background) waits even with --fast, rather than spin.
        if (m_options.headless || (m_options.fast && director->isAnimating())) continue;
        double interval = director->getAnimationInterval();
        if (interval <= 0) interval = 1.0 / 60;
        const auto period =
            std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(interval));
        next += std::chrono::duration_cast<clock::duration>(
            std::chrono::duration<double>(interval / director->getRealTimeScale()));
        auto after = clock::now();
        if (next < after - period) next = after;  // far behind: start counting again from now
        std::this_thread::sleep_until(next);
    }
    return finish();
}

void Host::noteScreen() {
    if (m_options.monkeyEvents <= 0) return;
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene || scene == m_lastScene) return;
    m_lastScene = scene;
    for (std::string& screen : layerClasses(scene)) m_screensSeen.insert(std::move(screen));
}

int Host::monkeyVerdict(long events, long frames) {
    // Cleared of held input first: the stores may be read by a screen on its way out.
    m_input.cancelAll();
    std::string problems = runStoreCheck();
    unsigned long asserts = getFailedAssertionCount() - m_assertsBeforeMonkey;
    std::string screens;
    for (const std::string& s : m_screensSeen) screens += (screens.empty() ? "" : ", ") + s;
    std::printf("monkey: %ld events over %ld frames; screens: %s\n", events, frames, screens.c_str());
    std::fflush(stdout);
    if (asserts) std::fprintf(stderr, "bootbrawl: monkey: %lu failed assertions (see the log)\n", asserts);
    if (!problems.empty()) std::fprintf(stderr, "bootbrawl: monkey: %s\n", problems.c_str());
    return asserts || !problems.empty() ? 1 : 0;
}

bool Host::writeScreenshot() {
    Renderer* renderer = Director::getInstance()->getRenderer();
    RefPtr<Image> image(Image::create());
    if (!renderer || !image || !renderer->readPixels(*image) || !image->savePNG(m_options.screenshot)) {
        std::fprintf(stderr, "bootbrawl: cannot write the screenshot \"%s\"\n", m_options.screenshot.c_str());
        return false;
    }
    return true;
}

void Host::printStats() const {
    auto report = [](const char* what, std::vector<double> ms) {
        if (ms.empty()) {
            std::printf("%s: no frames\n", what);
            return;
        }
        std::sort(ms.begin(), ms.end());
        double median = ms[ms.size() / 2];
        double p99 = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
        std::printf("%s: median %.3f ms, 99th percentile %.3f ms, maximum %.3f ms over %zu frames\n", what,
                    median, p99, ms.back(), ms.size());
    };
    report("update", m_updateMs);
    report("draw", m_drawMs);
    if (!m_updateMs.empty()) {
        std::printf("longest update outside scene changes: %.3f ms\n", m_longestSteadyUpdateMs);
        const FrameRecord& f = m_longestFrame;
        std::printf("longest frame: %.3f ms (update %.3f ms, draw %.3f ms), frame %llu, in %s\n",
                    f.updateMs + f.drawMs, f.updateMs, f.drawMs, static_cast<unsigned long long>(f.frame),
                    f.scene.c_str());
    }
    std::fflush(stdout);
}

// Fresh memory is paid for page by page when it is first written, and here that is dear: a 4 MB
// texture made in a frame cost it 3 ms. The pictures' textures are made on the main thread, so the
// main thread's heap is grown once at start, written on a helper thread while the game starts, and
// kept: later textures take memory that is already there, and so do the pictures after them as
// old ones are dropped. Resident memory stays at the high-water mark of the pictures, which a
// match reaches anyway.
void Host::warmHeapForPictures() {
#ifdef __GLIBC__
    // The pictures of a match, a screen over it and the software renderer's own copies of frames.
    constexpr size_t kBlock = 16u << 20, kBlocks = 4;
    // Blocks this large from the heap rather than mappings of their own (32 MB is the most glibc
    // takes), and the heap's top not handed back when they are freed.
    if (!mallopt(M_MMAP_THRESHOLD, int(2 * kBlock)) ||
        !mallopt(M_TRIM_THRESHOLD, int(4 * kBlock * kBlocks))) {
        logWarning("desktop: the heap cannot be kept for pictures");
        return;
    }
    std::vector<void*> blocks;
    for (size_t i = 0; i < kBlocks; ++i)
        if (void* block = std::malloc(kBlock)) blocks.push_back(block);
    m_heapWarmer = std::thread([blocks] {
        for (void* block : blocks) {
            // A byte a page is enough; volatile, or the compiler drops writes to memory freed next.
            volatile char* bytes = static_cast<volatile char*>(block);
            for (size_t at = 0; at < kBlock; at += 4096) bytes[at] = 0;
            std::free(block);
        }
    });
#endif
}

void Host::shutdown() {
    if (!m_started) return;
    m_started = false;
    if (m_heapWarmer.joinable()) m_heapWarmer.join();
    // A run that ended before the VM was up still makes the calls that waited for it, while the
    // game is there for what they report.
    JniHelper::finishStart();
    Director::destroyInstance();  // scene, caches and textures, then the renderer
    m_renderer = nullptr;
    delete m_app;  // the game's singletons go with it and may still use sound and files
    m_app = nullptr;
    flushJava();
    AudioEngine::destroyInstance();
    Settings::destroyInstance();
    FileUtils::destroyInstance();
    clearKeyTouchBindings();
    releaseHeldKeys();
    if (m_options.hasSeed) setClockSource({});
    for (auto& pad : m_pads) SDL_GameControllerClose(pad.second);
    m_pads.clear();
    if (m_sdlRenderer) SDL_DestroyRenderer(m_sdlRenderer);
    m_sdlRenderer = nullptr;
    if (m_window) SDL_DestroyWindow(m_window);
    m_window = nullptr;
    if (m_surface) SDL_FreeSurface(m_surface);
    m_surface = nullptr;
    if (m_sdlStarted) SDL_Quit();
    m_sdlStarted = false;
}

int runProgram(int argc, char** argv, Host::AppFactory factory, const ProgramInfo& program) {
    std::vector<std::string> args(argv + 1, argv + argc);
    LaunchOptions options;
    ParseResult parsed = parseOptions(args, options);
    if (parsed.kind == ParseResult::ERROR) {
        std::fprintf(stderr, "bootbrawl: %s (see bootbrawl --help)\n", parsed.message.c_str());
        return 2;
    }
    if (parsed.kind == ParseResult::VERSION) {
        std::printf("bootbrawl %s\n", program.version.c_str());
        return 0;
    }
    if (parsed.kind == ParseResult::HELP) {
        // The game may register its start scenes when it makes its application; whatever that
        // touches of the data folder lands where a run would put it.
        if (getDevScenes().empty()) {
            std::string dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
            std::error_code ec;
            if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
            if (!dataDir.empty() && std::filesystem::is_directory(dataDir, ec)) {
                FileUtils::getInstance()->setWritablePath(dataDir);
            }
            delete factory();
            FileUtils::destroyInstance();
        }
        std::fputs(helpText(getDevScenes()).c_str(), stdout);
        return 0;
    }
    const std::string programDir = executableDir();
    const ProgramFiles files = findProgramFiles(programDir, program.installedData);
    options.javaJar = files.javaJar;
    if (options.resourcesDir.empty()) {
        options.resourcesDir = files.resources;
        if (files.resources.empty()) {
            std::fprintf(stderr,
                         "bootbrawl: no resources beside the program (neither \"%s%s\" nor \"%sResources\"); "
                         "build them or give --resources\n",
                         programDir.c_str(), program.installedData.c_str(), programDir.c_str());
            return 1;
        }
    } else {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.resourcesDir, ec)) {
            std::fprintf(stderr, "bootbrawl: --resources: no folder \"%s\"\n", options.resourcesDir.c_str());
            return 2;
        }
    }
    setStderrLogLevel(options.verbose ? LogLevel::DEBUG : LogLevel::WARNING);
    if (files.javaJar.empty() && !options.noJava && options.replay.empty()) {
        logWarning(
            "desktop: no Java part (bootbrawl.jar) beside the program; its services use their defaults");
        options.noJava = true;
    }
    // A replay played back leaves the player's own data alone: whatever the match writes goes to
    // a folder of its own, removed at the end (unless --data-dir names one), and no phone services.
    std::string scratch;
    if (!options.replay.empty()) {
        options.noJava = true;
        if (options.dataDir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "bootbrawl-replay-XXXXXX").string();
            if (mkdtemp(pattern.data())) scratch = options.dataDir = pattern;
        }
    }
    Host host(options);
    int code = host.start(factory);
    if (code == 0) code = host.run();
    host.shutdown();
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    return code;
}

}  // namespace eng::desktop
