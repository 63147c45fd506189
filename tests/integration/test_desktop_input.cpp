// The input router: mouse, fingers, keys and gamepad buttons through the touch path.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/desktop/InputRouter.h"
#include "engine/ui/Focus.h"
#include "engine/ui/Widgets.h"
#include "support/Headless.h"

namespace {

using eng::Vec2;

// --- input: mouse, fingers, keys and gamepad through the touch path -------------------------------

class DesktopInput : public bbtest::Headless {
  protected:
    // One touch event as a widget's listener got it. The widget is known by its tag, 5 for the
    // left and 6 for the right. In the expected strings type 0 is a begin, 1 a move, 2 an end and
    // 3 a cancel.
    struct Seen {
        int widget;
        eng::ui::TouchEventType type;
    };
    void SetUp() override {
        Headless::SetUp();
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        layer->setTag(3);
        scene->addChild(layer);
        // The widgets are 100 wide and their centres lie 500 apart, so no touch can land on both.
        m_left = addWidget(layer, 5, {300, 200});
        m_right = addWidget(layer, 6, {800, 200});
        eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
        // Presses are stored as positive codes and releases as negative ones, so one list keeps
        // both in the order they came.
        keys->onKeyPressed = [this](eng::KeyCode k) { m_keys.push_back(+int(k)); };
        keys->onKeyReleased = [this](eng::KeyCode k) { m_keys.push_back(-int(k)); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                   layer);
        eng::Director::getInstance()->runWithScene(scene);
        step(1);
        eng::setKeyTouchWidget(eng::KeyCode::A, m_left);
        eng::setKeyTouchWidget(eng::KeyCode::L, m_right);
        // The other kind of binding: the router asks for a point at the time of the press, and
        // true says that there is one. Here it is the left widget's centre, so S acts like A.
        eng::setKeyTouchPoint(eng::KeyCode::S, [this](Vec2& at) {
            at = worldCentre(m_left);
            return true;
        });
        // As on a screen of twice the density: window coordinates are half the pixels.
        m_router.setWindowSize(568, 320);
    }
    void TearDown() override {
        // Held touches are let go while the widgets still exist. The key bindings are global and
        // hold widget pointers and this fixture, so they are cleared before the base class takes
        // the scene down.
        m_router.cancelAll();
        eng::clearKeyTouchBindings();
        Headless::TearDown();
    }
    // The parent keeps the widget once it is added, so the returned pointer is borrowed and lasts
    // as long as the scene.
    eng::ui::Widget* addWidget(eng::Node* parent, int tag, Vec2 at) {
        eng::ui::Widget* w = eng::ui::Widget::create();
        w->setContentSize(eng::Size(100, 60));
        w->setPosition(at);
        w->setTouchEnabled(true);
        w->setTag(tag);
        w->addTouchEventListener([this, tag](eng::Ref*, eng::ui::TouchEventType type) {
            m_seen.push_back({tag, type});
        });
        parent->addChild(w);
        return w;
    }
    // Only the key symbol is filled in and the scancode stays 0, so these tests press keys by
    // symbol and not by their place on the keyboard.
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event pad(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        return e;
    }
    static SDL_Event axis(Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    }
    // The router must answer true for everything fed here, including events that press nothing,
    // such as an unbound key or a mouse event made from a finger.
    void feed(const SDL_Event& e) { EXPECT_TRUE(m_router.handle(e)); }
    // Each entry ends with a space, the last one too, so the expected strings end with one as
    // well.
    std::string seen() const {
        std::string out;
        for (const Seen& s : m_seen)
            out += std::to_string(s.widget) + ":" + std::to_string(int(s.type)) + " ";
        return out;
    }

    eng::desktop::InputRouter m_router;
    eng::ui::Widget* m_left = nullptr;  // children of the running scene
    eng::ui::Widget* m_right = nullptr;
    std::vector<Seen> m_seen;
    std::vector<int> m_keys;
};

// "5:0 5:2" reads: widget 5 got BEGAN, then ENDED.
TEST_F(DesktopInput, KeysAndPadButtonsPressTheirBoundWidgetsWhileHeld) {
    // The cases share one router, so each must release whatever it presses or it would disturb the
    // next. In the left trigger case 20000 presses, 12000 is lower but still holds, 30000 does not
    // press again, and 1000 releases: one begin and one end from four events.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::string expected;
    } cases[] = {
        {"A down, up", {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a)}, "5:0 5:2 "},
        {"held A repeats nothing",
         {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_a, true), key(SDL_KEYUP, SDLK_a)},
         "5:0 5:2 "},
        {"L presses the right widget", {key(SDL_KEYDOWN, SDLK_l), key(SDL_KEYUP, SDLK_l)}, "6:0 6:2 "},
        {"S through a point binding", {key(SDL_KEYDOWN, SDLK_s), key(SDL_KEYUP, SDLK_s)}, "5:0 5:2 "},
        {"A and L held together",
         {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_l), key(SDL_KEYUP, SDLK_a), key(SDL_KEYUP, SDLK_l)},
         "5:0 6:0 5:2 6:2 "},
        {"left shoulder borrows A",
         {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
          pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)},
         "5:0 5:2 "},
        {"right shoulder borrows L",
         {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
          pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
         "6:0 6:2 "},
        {"left trigger borrows S, with hysteresis",
         {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12000),
          axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1000)},
         "5:0 5:2 "},
        {"unbound P presses nothing", {key(SDL_KEYDOWN, SDLK_p), key(SDL_KEYUP, SDLK_p)}, ""},
        {"the right trigger has no K binding",
         {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)},
         ""},
    };
    for (const Case& c : cases) {
        m_seen.clear();
        for (const SDL_Event& e : c.events) feed(e);
        EXPECT_EQ(seen(), c.expected) << c.what;
    }
}

TEST_F(DesktopInput, KeyboardListenersHearKeysWhetherOrNotAWidgetIsPressed) {
    // A is bound to this widget. Hiding it leaves the key nothing to press, while the keyboard
    // listener must still hear both the press and the release.
    m_left->setVisible(false);
    feed(key(SDL_KEYDOWN, SDLK_a));
    feed(key(SDL_KEYUP, SDLK_a));
    feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
    feed(key(SDL_KEYDOWN, SDLK_p));
    feed(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    EXPECT_EQ(seen(), "") << "a hidden widget is not pressed";
    // Only A is released, so it alone has a negative entry. The gamepad's start button arrives as
    // a key code of its own.
    std::vector<int> expected = {int(eng::KeyCode::A), -int(eng::KeyCode::A), int(eng::KeyCode::ESCAPE),
                                 int(eng::KeyCode::P), int(eng::KeyCode::GAMEPAD_START)};
    EXPECT_EQ(m_keys, expected);
}

TEST_F(DesktopInput, MouseAndFingersAreTouchesInDesignPoints) {
    // Window (150, 220) is pixel (300, 440), design (300, 200): the left widget's centre.
    SDL_Event down{};
    // The window's y runs downwards and the design's y upwards, which is why pixel 440 becomes 640
    // - 440 = 200.
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 150;
    down.button.y = 220;
    // SDL_Event is a union, so once the type has changed the position is set again through the
    // motion member. Ten window units are 20 design points, which keeps the pointer inside the
    // widget, and the touch ends normally.
    SDL_Event move = down;
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 160;
    move.motion.y = 220;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // a finger reported as the mouse as well
    // SDL sends the finger itself as well, so taking this event too would press the widget twice.
    feed(synthetic);
    EXPECT_EQ(seen(), "");
    // P is bound to nothing. It is pressed only to make the keyboard the last input, so that the
    // click has something to change.
    feed(key(SDL_KEYDOWN, SDLK_p));
    feed(key(SDL_KEYUP, SDLK_p));
    EXPECT_EQ(eng::ui::getLastInputKind(), eng::ui::InputKind::KEYBOARD);
    feed(down);
    EXPECT_EQ(eng::ui::getLastInputKind(), eng::ui::InputKind::TOUCH) << "a click hides the key hints";
    feed(move);
    feed(up);
    EXPECT_EQ(seen(), "5:0 5:1 5:2 ");
    EXPECT_TRUE(m_left->getTouchBeganPosition().equals({300, 200}, 0.5f));

    m_seen.clear();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window, so the window size set in SetUp plays
    // no part: 800/1136 is design x 800, and 440/640 from the top is design y 200.
    finger.tfinger.x = 800.0f / 1136;
    finger.tfinger.y = 440.0f / 640;
    SDL_Event second = finger;
    second.tfinger.fingerId = 78;
    second.tfinger.x = 300.0f / 1136;
    feed(finger);
    feed(second);
    finger.type = SDL_FINGERUP;
    second.type = SDL_FINGERUP;
    // The finger that came second leaves first. Each end must reach the widget its own finger
    // pressed, which works only if touches are told apart by finger id.
    feed(second);
    feed(finger);
    EXPECT_EQ(seen(), "6:0 5:0 5:2 6:2 ") << "two fingers at once";
    EXPECT_TRUE(m_right->getTouchBeganPosition().equals({800, 200}, 0.5f));
}

TEST_F(DesktopInput, LosingFocusCancelsHeldKeysAndFingers) {
    feed(key(SDL_KEYDOWN, SDLK_a));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 1;
    finger.tfinger.x = 800.0f / 1136;
    finger.tfinger.y = 440.0f / 640;
    feed(finger);
    EXPECT_EQ(seen(), "5:0 6:0 ");
    m_seen.clear();
    m_router.cancelAll();
    std::string cancelled = seen();
    // Both touches must be cancelled once, but the order between a key and a finger is left open.
    EXPECT_TRUE(cancelled == "5:3 6:3 " || cancelled == "6:3 5:3 ") << cancelled;
    m_seen.clear();
    // These late releases belong to touches that are already cancelled, so they must find nothing
    // to end.
    feed(key(SDL_KEYUP, SDLK_a));
    finger.type = SDL_FINGERUP;
    feed(finger);
    EXPECT_EQ(seen(), "") << "nothing ends twice";
    // Cancelling must also forget that A was held, or this press would be taken for a repeat. The
    // key stays down at the end of the test, and TearDown cancels it.
    feed(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(seen(), "5:0 ") << "the key works again";
}

}  // namespace
