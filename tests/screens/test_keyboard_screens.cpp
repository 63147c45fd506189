// Every screen by keyboard alone, as the engine's focus gives it to screens that register nothing:
// the arrows reach every button a finger could press, Escape finds a way back on every screen
// below the main menu, and a person gets from the main menu into a match and plays it by keys
// alone, or by a gamepad alone.
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "View/ConfirmDialog.h"
#include "engine/ui/Focus.h"
#include "game/StartupTestSupport.h"

namespace {

using eng::ui::FocusDirection;
using eng::ui::Widget;

const FocusDirection kDirections[] = {FocusDirection::LEFT, FocusDirection::RIGHT, FocusDirection::UP,
                                      FocusDirection::DOWN};
// The keys a person has: the keyboard's, or a gamepad's alone.
struct Keys {
    const char* what;
    eng::KeyCode arrows[4];  // in the order of kDirections
    eng::KeyCode press, rightPlayer;
};
const Keys kKeyboard = {"keyboard",
                        {eng::KeyCode::LEFT, eng::KeyCode::RIGHT, eng::KeyCode::UP, eng::KeyCode::DOWN},
                        eng::KeyCode::ENTER,
                        eng::KeyCode::L};
const Keys kGamepad = {"gamepad",
                       {eng::KeyCode::GAMEPAD_DPAD_LEFT, eng::KeyCode::GAMEPAD_DPAD_RIGHT,
                        eng::KeyCode::GAMEPAD_DPAD_UP, eng::KeyCode::GAMEPAD_DPAD_DOWN},
                       eng::KeyCode::GAMEPAD_A,
                       eng::KeyCode::GAMEPAD_RIGHT_SHOULDER};

class KeyboardScreens : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        delete eng::createApplication();  // registers the start scenes
    }
    void TearDown() override {
        eng::ui::setLastInputKind(eng::ui::InputKind::TOUCH);
        eng::releaseHeldKeys();
        GameHeadless::TearDown();
    }
    void show(eng::Scene* scene) {
        eng::Director* d = eng::Director::getInstance();
        if (d->getRunningScene())
            d->replaceScene(scene);
        else
            d->runWithScene(scene);
        run(2.0f);
    }
    static void press(eng::KeyCode key) {
        eng::handleKeyEvent(key, true);
        eng::handleKeyEvent(key, false);
    }
    // Where each arrow leads from each button, starting from where the first arrow puts the focus.
    static std::map<Widget*, std::vector<Widget*>> focusGraph(Widget*& start) {
        eng::ui::setFocusedWidget(nullptr);
        eng::ui::moveFocus(FocusDirection::UP);
        start = eng::ui::getFocusedWidget();
        std::map<Widget*, std::vector<Widget*>> graph;
        std::deque<Widget*> todo{start};
        while (!todo.empty() && todo.front()) {
            Widget* w = todo.front();
            todo.pop_front();
            if (graph.count(w)) continue;
            for (FocusDirection d : kDirections) {
                eng::ui::setFocusedWidget(w);
                eng::ui::moveFocus(d);
                graph[w].push_back(eng::ui::getFocusedWidget());
                todo.push_back(graph[w].back());
            }
        }
        eng::ui::setFocusedWidget(nullptr);
        return graph;
    }
    // Moves the focus by arrow presses to the first button `wanted` takes; false when none can
    // be reached.
    static bool arrowTo(const std::function<bool(Widget*)>& wanted, const Keys& keys) {
        Widget* start = nullptr;
        auto graph = focusGraph(start);
        if (!start) return false;
        std::map<Widget*, std::vector<int>> path{{start, {}}};
        std::deque<Widget*> todo{start};
        while (!todo.empty()) {
            Widget* w = todo.front();
            todo.pop_front();
            if (wanted(w)) {
                press(keys.arrows[2]);  // shows the focus where the walk starts
                for (int step : path[w]) press(keys.arrows[step]);
                return eng::ui::getFocusedWidget() == w;
            }
            for (int i = 0; i < 4; ++i) {
                Widget* next = graph[w][size_t(i)];
                if (!next || path.count(next)) continue;
                path[next] = path[w];
                path[next].push_back(i);
                todo.push_back(next);
            }
        }
        return false;
    }
};

TEST_F(KeyboardScreens, ArrowsReachEveryButtonAndEscapeFindsAWayBack) {
    // The top of the game has no way back; every other screen has one.
    const std::set<std::string> topLevel = {"menu", "gift"};
    ASSERT_FALSE(eng::getDevScenes().empty());
    for (const auto& entry : eng::getDevScenes()) {
        SCOPED_TRACE(entry.first);
        eng::Scene* scene = entry.second.create();
        ASSERT_NE(nullptr, scene);
        show(scene);
        std::vector<Widget*> buttons = eng::ui::getFocusableWidgets();
        EXPECT_FALSE(buttons.empty()) << "nothing to press";
        Widget* start = nullptr;
        auto graph = focusGraph(start);
        for (Widget* w : buttons) {
            EXPECT_TRUE(graph.count(w))
                << "no arrow reaches " << w->getName() << " (tag " << w->getTag() << ")";
        }
        if (!topLevel.count(entry.first)) {
            EXPECT_NE(nullptr, eng::ui::findBackButton()) << "Escape does nothing";
        }
    }
}

// Escape on the main menu asks whether to quit; Escape again (no) keeps the game going.
TEST_F(KeyboardScreens, EscapeOnTheMainMenuAsksWhetherToQuit) {
    show(eng::getDevScenes().at("menu").create());
    press(eng::KeyCode::ESCAPE);
    step(1);
    ConfirmDialog* question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("QUIT BOOTBRAWL?", question->getQuestion().title);
    press(eng::KeyCode::ESCAPE);
    step(1);
    EXPECT_EQ(nullptr, ConfirmDialog::current());
    EXPECT_FALSE(eng::isQuitRequested());
}

TEST_F(KeyboardScreens, FromTheMainMenuIntoAMatchByKeysAloneOrAGamepadAlone) {
    for (const Keys& keys : {kKeyboard, kGamepad}) {
        SCOPED_TRACE(keys.what);
        show(eng::getDevScenes().at("menu").create());
        ASSERT_TRUE(arrowTo([](Widget* w) { return w->getName() == "one_player"; }, keys));
        press(keys.press);
        run(3.0f);
        ASSERT_TRUE(arrowTo(
            [](Widget* w) {
                auto* b = dynamic_cast<eng::ui::Button*>(w);
                return b && b->getNormalFile().find("play.png") != std::string::npos;
            },
            keys))
            << "team selection's Play";
        press(keys.press);
        run(3.0f);
        GameScene* match = runningMatch();
        ASSERT_NE(nullptr, match) << "the match is on";
        if (eng::ui::findBackButton() && eng::ui::findBackButton()->getName() == "close") {
            press(keys.press);  // the first match's help card: any key closes it
            run(0.5f);
        }
        press(keys.rightPlayer);
        run(1.0f);
        EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
    }
}

}  // namespace
