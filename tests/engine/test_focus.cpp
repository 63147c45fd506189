// Keyboard and gamepad focus on a screen that registers nothing: the arrows walk the reachable
// buttons, Enter presses the focused one through the touch path, Escape the back button, and a
// popup's cover takes the buttons under it out of reach.
#include <map>
#include <string>
#include <vector>

#include "engine/ui/Focus.h"
#include "engine/ui/Widgets.h"
#include "ui_fixture.h"

namespace {

using eng::KeyCode;
using eng::ui::Widget;

// Builds a screen of nine named buttons, sends it key events and checks which button has the focus
// and which presses arrive. Each button's touch listener appends its name and event number to one
// string, so a key press is judged by the touch events it causes. Six buttons can be reached; a
// hidden, a disabled and a faded one stand between them as traps. A key moves or presses at once,
// while showing a new popup or hiding the frame takes a step of the loop first. The last test
// needs no screen and checks how back buttons are told by name and by picture.
class FocusTest : public bbtest::UiFixture {
  protected:
    // The base fixture is set up first, because the nodes made here and show() rely on it. The
    // hidden button stands between left and middle, the disabled one between middle and right, and
    // the faded one between middle and up, so each lies on a path the arrows take.
    void SetUp() override {
        UiFixture::SetUp();
        m_layer = eng::Layer::create();
        add(m_layer, "middle", {568, 320});
        add(m_layer, "left", {200, 320});
        add(m_layer, "right", {936, 320});
        add(m_layer, "up", {568, 540});
        add(m_layer, "far", {1000, 560});
        add(m_layer, "btn_back", {80, 40});
        add(m_layer, "hidden", {400, 320})->setVisible(false);
        add(m_layer, "disabled", {736, 320})->setEnabled(false);
        add(m_layer, "faded", {568, 430})->setOpacity(0);  // a closed popup's button, faded out
        m_scene = show(m_layer);
    }
    // The input kind and the held keys are kept outside the fixture and would carry over into the
    // next test, so they are put back before the base tears down.
    void TearDown() override {
        eng::ui::setLastInputKind(eng::ui::InputKind::TOUCH);
        eng::releaseHeldKeys();
        UiFixture::TearDown();
    }
    // The listener copies the name, so it does not depend on the caller's string, and it writes to
    // the fixture's m_presses. Each event adds "name:type " with a trailing space, for example
    // "up:0 up:2 " for one full press. The button is returned so that SetUp can hide, disable or
    // fade it.
    eng::ui::Button* add(eng::Node* parent, const std::string& name, eng::Vec2 at) {
        auto* b = eng::ui::Button::create("button_120x60.png");
        b->setName(name);
        b->setPosition(at);
        b->setTouchEnabled(true);
        b->addTouchEventListener([this, name](eng::Ref*, eng::ui::TouchEventType type) {
            m_presses += name + ":" + std::to_string(int(type)) + " ";
        });
        parent->addChild(b);
        return b;
    }
    static void press(KeyCode key) {
        eng::handleKeyEvent(key, true);
        eng::handleKeyEvent(key, false);
    }
    static std::string focused() {
        Widget* w = eng::ui::getFocusedWidget();
        return w ? w->getName() : "(none)";
    }
    // The focus frame: the scene's child above everything else.
    eng::Node* frame() const {
        // Picks the child with the highest z-order apart from the button layer; on a tie the
        // earlier child stays. The result is null while the scene holds nothing but the layer, so
        // a caller checks it first.
        eng::Node* top = nullptr;
        for (eng::Node* child : m_scene->getChildren())
            if (child != m_layer && (!top || child->getLocalZOrder() > top->getLocalZOrder())) top = child;
        return top;
    }

    eng::Layer* m_layer = nullptr;  // of the running scene
    eng::Scene* m_scene = nullptr;
    // Grows until a test clears it, so each comparison covers the events since the last clear.
    std::string m_presses;
};

// The steps form one walk, each starting where the one before ended. From right, far lies 64
// across and 240 up, so RIGHT refuses it and UP takes it. The accepted direction is still wider
// than a diagonal: from middle, btn_back lies 488 to the left and 280 down, and DOWN reaches it.
TEST_F(FocusTest, ArrowsWalkToTheNearestReachableButtonThatWay) {
    struct Step {
        KeyCode key;
        const char* focused;
    } steps[] = {
        {KeyCode::RIGHT, "middle"},  // the first press shows the focus in the middle
        {KeyCode::RIGHT, "right"},   // past the disabled one
        {KeyCode::RIGHT, "right"},   // "far" stands more above it than to its right
        {KeyCode::UP, "far"},
        {KeyCode::RIGHT, "far"},                // nothing further: it stays
        {KeyCode::GAMEPAD_DPAD_DOWN, "right"},  // the d-pad moves it too
        {KeyCode::LEFT, "middle"},
        {KeyCode::LEFT, "left"},  // past the hidden one
        {KeyCode::RIGHT, "middle"},
        {KeyCode::UP, "up"},  // past the faded one
        {KeyCode::DOWN, "middle"},
        {KeyCode::DOWN, "btn_back"},
        {KeyCode::RIGHT, "middle"},  // not "left", which stands more above it than to its right
    };
    for (const Step& s : steps) {
        press(s.key);
        EXPECT_EQ(focused(), s.focused) << int(s.key);
    }
    EXPECT_EQ(m_presses, "") << "moving presses nothing";
    ASSERT_NE(nullptr, frame());
    EXPECT_TRUE(frame()->isVisible());
}

// Enter, Space and the gamepad's A press the focused button, while Escape and B go to the back
// button wherever the focus is. Key down and key up are sent apart once, to show that the button
// stays down (event 0) until the key is let go (event 2).
TEST_F(FocusTest, EnterPressesTheFocusedButtonAndEscapeTheBackButton) {
    press(KeyCode::ENTER);
    EXPECT_EQ(m_presses, "") << "with no focus yet the first Enter only shows it";
    EXPECT_EQ(focused(), "middle");
    eng::handleKeyEvent(KeyCode::ENTER, true);
    EXPECT_EQ(m_presses, "middle:0 ") << "held: the button is down";
    eng::handleKeyEvent(KeyCode::ENTER, false);
    EXPECT_EQ(m_presses, "middle:0 middle:2 ");
    m_presses.clear();
    press(KeyCode::UP);
    press(KeyCode::SPACE);
    press(KeyCode::GAMEPAD_A);
    EXPECT_EQ(m_presses, "up:0 up:2 up:0 up:2 ");
    m_presses.clear();
    press(KeyCode::ESCAPE);
    press(KeyCode::GAMEPAD_B);
    EXPECT_EQ(m_presses, "btn_back:0 btn_back:2 btn_back:0 btn_back:2 ");

    // A touch hides the focus; the next key starts afresh.
    eng::ui::setLastInputKind(eng::ui::InputKind::TOUCH);
    EXPECT_EQ(focused(), "(none)");
    // The focus is gone as soon as the input kind changes, but the frame node is hidden by the
    // next step.
    step(1);
    EXPECT_FALSE(frame()->isVisible());
    m_presses.clear();
    press(KeyCode::ENTER);
    EXPECT_EQ(m_presses, "");
    EXPECT_TRUE(frame()->isVisible());
}

TEST_F(FocusTest, APopupsCoverTakesTheButtonsUnderItOutOfReach) {
    press(KeyCode::LEFT);
    ASSERT_EQ(focused(), "middle");
    eng::Layer* popup = eng::Layer::create();
    auto* cover = eng::ui::Panel::create();
    // Anchored at its lower left corner and as large as the 1136x640 design area, the touchable
    // cover lies over all of the screen's buttons.
    cover->setAnchorPoint({0, 0});
    cover->setContentSize({1136, 640});
    cover->setTouchEnabled(true);
    popup->addChild(cover);
    // Added after the cover, so it lies above it and stays reachable.
    add(popup, "close", {700, 200});
    m_scene->addChild(popup, 10);
    step(1);

    std::vector<std::string> names;
    for (Widget* w : eng::ui::getFocusableWidgets()) names.push_back(w->getName());
    EXPECT_EQ(names, std::vector<std::string>{"close"});
    EXPECT_EQ(focused(), "close")
        << "the old focus is under the cover: the popup opens with its button framed";
    press(KeyCode::ENTER);
    EXPECT_EQ(m_presses, "close:0 close:2 ") << "one Enter presses it";
    m_presses.clear();
    press(KeyCode::ESCAPE);
    EXPECT_EQ(m_presses, "close:0 close:2 ") << "the popup's close is the way back, not the screen's";
    m_presses.clear();
    // With close as the sole reachable button there is nowhere to go, and the focus stays where it
    // is.
    press(KeyCode::DOWN);
    EXPECT_EQ(focused(), "close");
    press(KeyCode::ENTER);
    EXPECT_EQ(m_presses, "close:0 close:2 ");

    popup->removeFromParentAndCleanup(true);
    step(1);
    EXPECT_EQ(eng::ui::getFocusableWidgets().size(), 6u) << "all but the hidden, disabled and faded ones";
}

// The word back alone does not decide: btn_back counts, left_back and solo_back do not, and
// neither does backdrop. Pictures are judged by their file name, where c_back.png passes and
// gift_back.png does not.
TEST(FocusNames, BackButtonsAreKnownByTheirNameAlone) {
    const std::map<std::string, bool> names = {
        {"back", true},       {"btn_back", true},         {"OnBackBtnTouch", true},  {"close", true},
        {"resume", true},     {"ReturnButton", true},     {"OnBackHomeTouch", true}, {"left_back", false},
        {"solo_back", false}, {"OnLeftBtnTouchB", false}, {"backdrop", false},       {"", false},
        {"play", false},      {"onClick", false},         {"back_and_close", false},
    };
    for (const auto& c : names) EXPECT_EQ(eng::ui::isBackButtonName(c.first), c.second) << c.first;
    const std::map<std::string, bool> pictures = {
        {"images_res/c_back.png", true},
        {"images_res/T_back.png", true},
        {"shop/back.png", true},
        {"btn_close.png", true},
        {"images_res/btn_back_y.png", false},
        {"images_res/btn_solo_back.png", false},
        {"images_res/gift_back.png", false},
        {"menu_1p.png", false},
    };
    for (const auto& c : pictures) EXPECT_EQ(eng::ui::isBackButtonPicture(c.first), c.second) << c.first;
}

}  // namespace
