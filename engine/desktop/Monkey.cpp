/*
 * Plays random gestures against the host as SDL events. A gesture sends its start at once and
 * queues its end, and any motion between, under a later frame; a step first sends what is now due,
 * then starts one or two new actions. One generator feeds every choice, so adding, dropping or
 * reordering a draw changes what a seed replays. A run should close with finish, which sends what
 * is still queued so that nothing stays pressed.
 */
#include "engine/desktop/Monkey.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/desktop/Host.h"
#include "engine/platform/Launch.h"
#include "engine/platform/View.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Focus.h"

namespace eng::desktop {

namespace {

constexpr int kFirstFinger = 1;

const SDL_Keycode kKeys[] = {SDLK_a,      SDLK_s,    SDLK_k,     SDLK_l,  SDLK_p,    SDLK_ESCAPE, SDLK_SPACE,
                             SDLK_RETURN, SDLK_LEFT, SDLK_RIGHT, SDLK_UP, SDLK_DOWN, SDLK_x};
const Uint8 kButtons[] = {SDL_CONTROLLER_BUTTON_A,
                          SDL_CONTROLLER_BUTTON_B,
                          SDL_CONTROLLER_BUTTON_BACK,
                          SDL_CONTROLLER_BUTTON_START,
                          SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
                          SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
                          SDL_CONTROLLER_BUTTON_DPAD_UP,
                          SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                          SDL_CONTROLLER_BUTTON_DPAD_LEFT,
                          SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
                          SDL_CONTROLLER_BUTTON_X};
const Uint8 kAxes[] = {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                       SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY};

SDL_Event mouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse's window
// coordinates, so callers divide by the window size first.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event windowEvent(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

}  // namespace

// Sizes below 1 become 1, since finger positions are divided by them.
Monkey::Monkey(Host& host, uint64_t seed, int windowWidth, int windowHeight)
    : m_host(host), m_rng(seed), m_width(std::max(windowWidth, 1)), m_height(std::max(windowHeight, 1)) {}

// With n of 0 or 1 nothing is drawn from the generator, so such a call leaves the sequence where
// it was.
int Monkey::pick(int n) { return n <= 1 ? 0 : int(m_rng() % uint64_t(n)); }

void Monkey::send(const SDL_Event& e) {
    ++m_sent;
    if (e.type == SDL_MOUSEBUTTONDOWN) m_mouseDown = true;
    if (e.type == SDL_MOUSEBUTTONUP) m_mouseDown = false;
    m_host.handleEvent(e);
}

void Monkey::later(long frame, const SDL_Event& e) { m_pending.push_back({frame, e}); }

void Monkey::randomPoint(int& x, int& y) {
    x = pick(m_width);
    y = pick(m_height);
}

// The centre of a button a finger could press now, in window coordinates; a random point when the
// screen has none.
void Monkey::widgetPoint(int& x, int& y) {
    std::vector<ui::Widget*> widgets = ui::getFocusableWidgets();
    View* view = Director::getInstance()->getView();
    if (widgets.empty() || !view) return randomPoint(x, y);
    // The press point goes from design coordinates to frame pixels and then to window coordinates:
    // pixel 1280 in a frame 2560 wide, with a window 1280 wide, gives x 640.
    Vec2 pixels = view->convertToPixels(ui::getPressPoint(widgets[size_t(pick(int(widgets.size())))]));
    Size frame = view->getFrameSize();
    x = frame.width > 0 ? int(pixels.x * float(m_width) / frame.width) : 0;
    y = frame.height > 0 ? int(pixels.y * float(m_height) / frame.height) : 0;
}

// Presses with the mouse or a new finger and queues the release at the same place. A hold of 0
// still lasts until the next step, because this step's due events have already been taken out.
void Monkey::tap(long frame, bool onWidget, int holdFrames) {
    int x = 0, y = 0;
    if (onWidget)
        widgetPoint(x, y);
    else
        randomPoint(x, y);
    // There is one mouse button, so while it is held a tap uses a finger. The draw comes first and
    // is made either way.
    if (pick(2) == 0 && !m_mouseDown) {
        send(mouseButton(SDL_MOUSEBUTTONDOWN, x, y));
        later(frame + holdFrames, mouseButton(SDL_MOUSEBUTTONUP, x, y));
    } else {
        SDL_FingerID id = m_nextFinger++;
        float fx = float(x) / float(m_width), fy = float(y) / float(m_height);
        send(finger(SDL_FINGERDOWN, id, fx, fy));
        later(frame + holdFrames, finger(SDL_FINGERUP, id, fx, fy));
    }
}

// A finger wanders by up to a tenth of the window per frame on each axis, kept inside by the
// clamp. With 3 moves, the motions fall on frames +1 to +3 and the release on +4.
void Monkey::drag(long frame) {
    SDL_FingerID id = m_nextFinger++;
    float x = float(pick(1000)) / 1000, y = float(pick(1000)) / 1000;
    send(finger(SDL_FINGERDOWN, id, x, y));
    int moves = 1 + pick(12);
    for (int i = 1; i <= moves; ++i) {
        x = std::clamp(x + float(pick(201) - 100) / 1000, 0.0f, 1.0f);
        y = std::clamp(y + float(pick(201) - 100) / 1000, 0.0f, 1.0f);
        later(frame + i, finger(SDL_FINGERMOTION, id, x, y));
    }
    later(frame + moves + 1, finger(SDL_FINGERUP, id, x, y));
}

void Monkey::fingers(long frame) {
    // Two to four fingers go down in the same frame, each with a hold of its own, so they lift in
    // mixed order.
    int n = 2 + pick(3);
    for (int i = 0; i < n; ++i) {
        bool onWidget = pick(2) == 0;
        int hold = pick(30);
        int x = 0, y = 0;
        if (onWidget)
            widgetPoint(x, y);
        else
            randomPoint(x, y);
        SDL_FingerID id = m_nextFinger++;
        float fx = float(x) / float(m_width), fy = float(y) / float(m_height);
        send(finger(SDL_FINGERDOWN, id, fx, fy));
        later(frame + hold, finger(SDL_FINGERUP, id, fx, fy));
    }
}

void Monkey::key(long frame) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = kKeys[pick(int(std::size(kKeys)))];
    send(e);
    if (pick(8) == 0) {  // a held key repeats
        e.key.repeat = 1;
        // Queued ahead of the release, so when both fall due in the same step the repeat is still
        // sent first.
        later(frame + 1, e);
    }
    e.type = SDL_KEYUP;
    e.key.repeat = 0;
    later(frame + pick(20), e);
}

void Monkey::pad(long frame) {
    SDL_Event e{};
    if (pick(3) == 0) {
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = kAxes[pick(int(std::size(kAxes)))];
        // Covers the whole Sint16 range, -32768 to 32767. The queued event brings the axis back to
        // 0, which stands for letting go.
        e.caxis.value = Sint16(pick(65536) - 32768);
        send(e);
        e.caxis.value = 0;
        later(frame + pick(20), e);
        return;
    }
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = kButtons[pick(int(std::size(kButtons)))];
    send(e);
    e.type = SDL_CONTROLLERBUTTONUP;
    later(frame + pick(20), e);
}

void Monkey::background(long frame) {
    // One trip at a time: m_away stays set until step sends the matching return, 1 to 90 frames
    // later.
    if (m_away) return;
    m_away = true;
    bool app = pick(2) == 0;  // a phone's lifecycle, or the desktop window's focus
    send(app ? SDL_Event{SDL_APP_WILLENTERBACKGROUND} : windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    later(frame + 1 + pick(90),
          app ? SDL_Event{SDL_APP_DIDENTERFOREGROUND} : windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
}

void Monkey::resize() {
    // Stored before the event goes out, so points picked from now on fit the new size, 200 to 2599
    // by 200 to 1599.
    m_width = 200 + pick(2400);
    m_height = 200 + pick(1400);
    send(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, m_width, m_height));
}

void Monkey::jumpToStartScene() {
    const auto& scenes = getDevScenes();
    if (scenes.empty()) return;
    auto it = scenes.begin();
    std::advance(it, pick(int(scenes.size())));
    log("monkey: to the start scene %s", it->first.c_str());
    if (Scene* scene = it->second.create()) Director::getInstance()->replaceScene(scene);
    // Counted like an event, although nothing goes through the host's event handling.
    ++m_sent;
}

long Monkey::step(long frame) {
    long before = m_sent;
    // Due ends first, in the order they were planned.
    std::vector<Pending> due;
    // Events for later frames move to the front and due ones to the back. The stable form keeps
    // the planned order in both, so a finger's motions stay ahead of its release.
    auto split = std::stable_partition(m_pending.begin(), m_pending.end(),
                                       [frame](const Pending& p) { return p.frame > frame; });
    due.assign(split, m_pending.end());
    m_pending.erase(split, m_pending.end());
    for (const Pending& p : due) {
        if (p.event.type == SDL_APP_DIDENTERFOREGROUND ||
            (p.event.type == SDL_WINDOWEVENT && p.event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED))
            m_away = false;
        if (p.event.type == SDL_MOUSEBUTTONUP && !m_mouseDown) continue;
        send(p.event);
    }
    int fresh = 1 + pick(2);
    for (int i = 0; i < fresh; ++i) {
        // Out of 1000: 250 taps on a widget, 150 anywhere, 80 holds, 80 drags, 50 with several
        // fingers, 190 keys, 160 pad inputs, 30 trips to the background and 10 resizes.
        int r = pick(1000);
        if (r < 250)
            tap(frame, true, pick(4));  // a press of a button, as a person would
        else if (r < 400)
            tap(frame, false, pick(4));
        else if (r < 480)
            tap(frame, pick(2) == 0, 10 + pick(110));  // a hold
        else if (r < 560)
            drag(frame);
        else if (r < 610)
            fingers(frame);
        else if (r < 800)
            key(frame);
        else if (r < 960)
            pad(frame);
        else if (r < 990)
            background(frame);
        else
            resize();
    }
    if (pick(3000) == 0) jumpToStartScene();  // about once in a minute of play
    // Ids can start over because the early fingers are long up: the longest hold is 119 frames,
    // and a step puts down at most 8 fingers.
    if (m_nextFinger > 1000000) m_nextFinger = kFirstFinger;
    return m_sent - before;
}

long Monkey::finish() {
    long before = m_sent;
    // The queue is in planned order, not frame order. Sorting by frame plays the ends as later
    // steps would have reached them, and equal frames keep their order.
    std::stable_sort(m_pending.begin(), m_pending.end(),
                     [](const Pending& a, const Pending& b) { return a.frame < b.frame; });
    for (const Pending& p : m_pending) {
        if (p.event.type == SDL_MOUSEBUTTONUP && !m_mouseDown) continue;
        send(p.event);
    }
    m_pending.clear();
    m_away = false;
    return m_sent - before;
}

}  // namespace eng::desktop
