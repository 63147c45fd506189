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

// Where each arrow goes from each button: to the button a person sees that way. The main menu in
// full; on team selection the moves that once went astray, and the rows walked end to end.
TEST_F(KeyboardScreens, ArrowsGoToTheButtonSeenThatWay) {
    // A button by its name, else its callback's, else its picture's file, else "#tag" (the first
    // of several with one label).
    auto label = [](Widget* w) -> std::string {
        if (!w) return "-";
        if (!w->getName().empty()) return w->getName();
        if (!w->getCallbackName().empty()) return w->getCallbackName();
        if (auto* b = dynamic_cast<eng::ui::Button*>(w); b && !b->getNormalFile().empty()) {
            const std::string file = b->getNormalFile();
            return file.substr(file.find_last_of('/') + 1);
        }
        return "#" + std::to_string(w->getTag());
    };
    auto neighbours = [&](const std::string& from) {
        for (Widget* w : eng::ui::getFocusableWidgets()) {
            if (label(w) != from) continue;
            std::string out;
            for (FocusDirection d : kDirections) {
                eng::ui::setFocusedWidget(w);
                eng::ui::moveFocus(d);
                out += (out.empty() ? "" : " ") + label(eng::ui::getFocusedWidget());
            }
            return out;
        }
        return std::string("(no ") + from + ")";
    };
    struct Row {
        const char* from;
        const char* leftRightUpDown;
    };
    show(eng::getDevScenes().at("menu").create());
    const Row menu[] = {
        {"settings", "settings help shop share"},
        {"help", "settings one_player shop one_player"},  // down: 1 PLAYER, not the row at the bottom
        {"shop", "two_players shop shop online"},
        {"one_player", "follow two_players help tournament"},
        {"two_players", "one_player exit shop challenges"},
        {"tournament", "follow challenges one_player follow"},
        {"challenges", "tournament exit two_players exit"},
        {"share", "share like tournament share"},
        {"like", "share follow tournament like"},
        {"follow", "like tournament tournament follow"},
        {"exit", "challenges online challenges exit"},
        {"online", "exit shop challenges online"},
    };
    EXPECT_EQ(std::size(menu), eng::ui::getFocusableWidgets().size()) << "every button of the menu";
    for (const Row& r : menu) EXPECT_EQ(r.leftRightUpDown, neighbours(r.from)) << "menu: " << r.from;

    show(eng::getDevScenes().at("shop-1p").create());
    const Row shop[] = {
        {"flag_arrow_l.png", "back #1000 arrow_l.png flag_arrow_l.png"},  // right: the first flag
        {"#1000", "flag_arrow_l.png #1001 arrow_l.png #1000"},
        {"#1003", "#1002 #1004 share.png #1003"},
        {"#1005", "#1004 flag_arrow_r.png arrow_l.png #1005"},
        {"flag_arrow_r.png", "#1005 play.png play.png flag_arrow_r.png"},
    };
    for (const Row& r : shop)
        EXPECT_EQ(r.leftRightUpDown, neighbours(r.from)) << "team selection: " << r.from;
    eng::ui::setFocusedWidget(nullptr);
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
