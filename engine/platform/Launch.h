#pragma once
// What the host was started with, for the game to read (demo mode, seeds), the start scenes
// that --scene can name, and the way the game asks the host to quit.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/EventDispatcher.h"

namespace eng {

class Scene;
namespace ui {
class Widget;
}

// Which of SDL's renderers draws a window.
enum class WindowRenderer {
    ANY,       // a GPU one where there is one, else the software one
    GPU,       // a GPU one (the software one, with a warning, where none starts)
    SOFTWARE,  // the software one, at the window's size in points
};

struct LaunchOptions {
    bool headless = false;
    bool offscreen = false;
    bool fast = false;
    long frames = -1;                   // stop after this many frames (-1: run until closed)
    std::string scene;                  // --scene NAME
    bool autoplay = false;              // the computer plays every side
    int matches = -1;                   // with autoplay: stop after this many finished matches
    int levelLeft = 1, levelRight = 1;  // with autoplay: computer levels 1..3
    bool hasSeed = false;
    uint64_t seed = 0;
    std::string screenshot;  // with offscreen: PNG of the last frame
    std::string replay;      // --replay FILE: play a recorded match back
    std::string clip;        // --clip FILE: with --replay, the frames --clip-frames as animated WebP
    uint64_t clipFrom = 0, clipTo = 0;
    int clipQuality = 45;  // --clip-quality Q, 1..100
    int windowWidth = 1136, windowHeight = 640;
    WindowRenderer renderer = WindowRenderer::ANY;  // --renderer software|gpu
    bool stats = false;
    bool noJava = false;     // --no-java: no JVM; every Java wrapper yields its default
    bool verbose = false;    // every log line reaches stderr
    long monkeyEvents = -1;  // --monkey N: random input events, then the stores are checked
    std::string dataDir, resourcesDir;
    std::string javaJar;  // the Java part (empty: the build's)
};

const LaunchOptions& getLaunchOptions();
void setLaunchOptions(const LaunchOptions& options);

// Start scenes for --scene, registered by the game before the host parses its options (static
// registration) or at the latest in createApplication(): the desktop host looks names up after it.
struct DevScene {
    std::string help;
    std::function<Scene*()> create;
};
void registerDevScene(const std::string& name, const std::string& help, std::function<Scene*()> create);
const std::map<std::string, DevScene>& getDevScenes();

// Defined by the game: constructs its application object (the host owns and deletes it).
class Application;
Application* createApplication();

// The game's check that every save file loads back to what its store held ("" when all do), run at
// the end of a --monkey run.
void setStoreCheck(std::function<std::string()> check);
std::string runStoreCheck();

// The host stops after the current frame with this exit code.
void requestQuit(int exitCode = 0);
// The player quits from the game's own menu: as requestQuit(0), except in a run whose input is
// random (--monkey), which goes on to its last event.
void requestQuitByPlayer();
void setQuitByPlayerIgnored(bool ignored);
bool isQuitRequested();
int getQuitExitCode();

// Keys that press on-screen widgets. The host turns a key into a touch of its own (id
// getKeyTouchId(key)) through the same dispatcher a finger uses: key down begins the touch at the
// widget's centre, key up ends it at the same point, so a held key is a held finger and the widget
// sees BEGAN and ENDED. Which widget:
// - a key bound to a widget by setKeyTouchWidget (or to a point by setKeyTouchPoint) presses it;
// - otherwise, on every screen: the arrows move the keyboard focus (ui/Focus.h), Enter and Space
//   press the focused button (the first press only shows the focus), Escape and Back press the
//   screen's back button.
// A gamepad button without a binding of its own borrows its keyboard key's: left shoulder = A,
// left trigger = S, right shoulder = L, right trigger = K, start = P, A = Enter, B and back =
// Escape, the d-pad = the arrows. Bindings are global and outlive scenes; they are resolved when
// the key goes down.
//
// `where` sets the point in world (design) coordinates and returns false when the target is not on
// screen, and then the key presses nothing. An empty function removes the binding.
using KeyTouchPoint = std::function<bool(Vec2& where)>;
void setKeyTouchPoint(KeyCode key, KeyTouchPoint where);
// Binds `key` to `widget` itself (not kept alive by the binding). Nothing is pressed while the
// widget is gone, not in the running scene, or it or one of its ancestors is hidden. Null removes
// the binding.
void setKeyTouchWidget(KeyCode key, ui::Widget* widget);
void clearKeyTouchBindings();
int getKeyTouchId(KeyCode key);  // 1000 and up: clear of mouse (0) and finger ids
// The keyboard key a gamepad button stands for (NONE for keyboard keys and unmapped buttons).
KeyCode getKeyboardEquivalent(KeyCode key);
bool isGamepadKey(KeyCode key);

// What the host calls for every key event (without auto-repeats): the keyboard listeners get it,
// then the bound or focused touch begins or ends. A press makes the keyboard (or the gamepad) the
// last input used.
void handleKeyEvent(KeyCode key, bool pressed);
// Forgets held keys without ending their touches (the host calls it after cancelling every touch,
// when the window loses focus).
void releaseHeldKeys();

}  // namespace eng
