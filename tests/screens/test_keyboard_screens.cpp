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

#include "Constants.h"
#include "UserFileData.h"
#include "View/ConfirmDialog.h"
#include "View/GameStartLayer.h"
#include "engine/ui/Focus.h"
#include "game/StartupTestSupport.h"

namespace {

using eng::ui::FocusDirection;
using eng::ui::Widget;

// The order is shared: Keys::arrows, the edges of focusGraph(), the step numbers in arrowTo() and
// the strings of the neighbour table all use 0 left, 1 right, 2 up, 3 down. Changing it here means
// changing it in all of them.
const FocusDirection kDirections[] = {FocusDirection::LEFT, FocusDirection::RIGHT, FocusDirection::UP,
                                      FocusDirection::DOWN};
// The keys a person has: the keyboard's, or a gamepad's alone.
struct Keys {
    const char* what;
    eng::KeyCode arrows[4];  // in the order of kDirections
    // `press` activates the focused button, and `rightPlayer` is the right player's key in a
    // match, which gets a one-player match going.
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

// Drives the screens through the engine's focus and real key events and finds out where the arrows
// lead. focusGraph() asks the engine where the focus goes from each button, and arrowTo() searches
// that graph for a way and then walks it with key presses, so a test can name the button it wants
// instead of a list of keys. Focus, last input kind and held keys belong to the engine and not to
// a scene, so the helpers clear the focus and tear-down resets the rest.
class KeyboardScreens : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        // Making the application is enough to fill getDevScenes(), which the tests read after the
        // object is gone.
        delete eng::createApplication();  // registers the start scenes
    }
    void TearDown() override {
        // Without this the next test would start as if a person had just used the keyboard or the
        // gamepad.
        eng::ui::setLastInputKind(eng::ui::InputKind::TOUCH);
        eng::releaseHeldKeys();
        GameHeadless::TearDown();
    }
    // Starts the director with the first scene and replaces the running one after that. The two
    // seconds let a screen's entrance finish; the focus goes by where the buttons are, so a graph
    // taken while they still move could differ.
    void show(eng::Scene* scene) {
        eng::Director* d = eng::Director::getInstance();
        if (d->getRunningScene())
            d->replaceScene(scene);
        else
            d->runWithScene(scene);
        run(2.0f);
    }
    // Down and up follow each other with no frame between them. A caller steps afterwards when the
    // effect needs a frame, and leaves that out where it checks that the effect is there at once.
    static void press(eng::KeyCode key) {
        eng::handleKeyEvent(key, true);
        eng::handleKeyEvent(key, false);
    }
    // Whether the focus frame (the running scene's topmost child) is drawn around `widget`.
    static bool frameIsAround(Widget* widget) {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        eng::Node* frame = nullptr;
        // Keeps the child with the highest z-order; among equals the earlier one stays.
        for (eng::Node* child : scene->getChildren())
            if (!frame || child->getLocalZOrder() > frame->getLocalZOrder()) frame = child;
        // No widget, no frame, a hidden frame or one without bars all count as not framed.
        if (!widget || !frame || !frame->isVisible() || frame->getChildren().empty()) return false;
        // The left bar's lower left and the right bar's upper right.
        const eng::Rect left = frame->getChildren().front()->getBoundingBox(),
                        right = frame->getChildren()[1]->getBoundingBox();
        // Spans the first bar's lower left and the second bar's upper right, so it relies on the
        // frame adding its left bar first and its right bar second. With bars from (100, 50) to
        // (104, 90) and from (200, 50) to (204, 90), the area starts at (100, 50) and measures 104
        // by 40.
        const eng::Rect around(left.origin,
                               {right.getMaxX() - left.getMinX(), right.getMaxY() - left.getMinY()});
        return around.containsPoint(eng::ui::getPressPoint(widget));
    }
    // Where each arrow leads from each button, starting from where the first arrow puts the focus.
    static std::map<Widget*, std::vector<Widget*>> focusGraph(Widget*& start) {
        eng::ui::setFocusedWidget(nullptr);
        // With nothing focused, this move puts the focus on a first button instead of leaving one.
        // arrowTo() depends on a press of the up arrow doing the same.
        eng::ui::moveFocus(FocusDirection::UP);
        start = eng::ui::getFocusedWidget();
        std::map<Widget*, std::vector<Widget*>> graph;
        std::deque<Widget*> todo{start};
        while (!todo.empty() && todo.front()) {
            Widget* w = todo.front();
            todo.pop_front();
            // A button is queued once for each arrow that leads to it, but it is worked through
            // once; this check also ends the walk, since arrows lead in circles.
            if (graph.count(w)) continue;
            for (FocusDirection d : kDirections) {
                // Set again for each direction, because the move before it has taken the focus
                // elsewhere.
                eng::ui::setFocusedWidget(w);
                eng::ui::moveFocus(d);
                // Where nothing lies that way the focus stays, so a button can be its own
                // neighbour.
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
        // The presses that lead from the start to a button, as indexes into kDirections; the start
        // itself needs none.
        std::map<Widget*, std::vector<int>> path{{start, {}}};
        std::deque<Widget*> todo{start};
        while (!todo.empty()) {
            Widget* w = todo.front();
            todo.pop_front();
            if (wanted(w)) {
                // Must be the up arrow, the direction focusGraph() used to find `start`; from
                // another button the recorded steps would lead elsewhere.
                press(keys.arrows[2]);  // shows the focus where the walk starts
                for (int step : path[w]) press(keys.arrows[step]);
                return eng::ui::getFocusedWidget() == w;
            }
            for (int i = 0; i < 4; ++i) {
                Widget* next = graph[w][size_t(i)];
                // A button that already has a path keeps it, since the first one found is the
                // shortest.
                if (!next || path.count(next)) continue;
                path[next] = path[w];
                // The path so far plus this arrow. On the main menu, starting from one_player, the
                // shop gets {1, 2}: right to two_players, then up.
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
    // An empty list would let the loop below pass without having looked at a single screen.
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
            // The graph's keys are what the arrows reach, so a focusable button that is not among
            // them can be pressed by a finger but not by keyboard.
            EXPECT_TRUE(graph.count(w))
                << "no arrow reaches " << w->getName() << " (tag " << w->getTag() << ")";
        }
        if (!topLevel.count(entry.first)) {
            EXPECT_NE(nullptr, eng::ui::findBackButton()) << "Escape does nothing";
        }
    }
}

// Where each arrow goes from each button, on every screen: to the button a person sees that way,
// or nowhere when nothing lies that way (no jump across the screen to a button far to the side).
// The start scenes not listed show one of these screens again (the logo a first start's gift, the
// other results and challenges the same buttons, the bracket without a cup the tier list).
TEST_F(KeyboardScreens, ArrowsGoToTheButtonSeenThatWay) {
    // A button by its name, else its callback's, else its picture's file, else "#tag"; "@n" numbers
    // buttons of one label from the left.
    auto base = [](Widget* w) -> std::string {
        if (!w) return "-";
        if (!w->getName().empty()) return w->getName();
        if (!w->getCallbackName().empty()) return w->getCallbackName();
        if (auto* b = dynamic_cast<eng::ui::Button*>(w); b && !b->getNormalFile().empty()) {
            const std::string file = b->getNormalFile();
            // Keeps what follows the last slash. Without a slash find_last_of gives npos, and npos
            // + 1 wraps to 0, which keeps the whole name.
            return file.substr(file.find_last_of('/') + 1);
        }
        return "#" + std::to_string(w->getTag());
    };
    auto label = [&](Widget* w) -> std::string {
        if (!w) return "-";
        int same = 0, left = 0;
        for (Widget* o : eng::ui::getFocusableWidgets()) {
            if (base(o) != base(w)) continue;
            ++same;
            // Counts the buttons of the same label that lie further left, so the number follows
            // the position on screen and not the order of creation. The challenge list's three
            // c_go.png at x 239, 568 and 897 become @1, @2 and @3; a label that occurs once gets
            // no number.
            left += eng::ui::getPressPoint(o).x < eng::ui::getPressPoint(w).x;
        }
        return same < 2 ? base(w) : base(w) + "@" + std::to_string(left + 1);
    };
    // Puts the labels of the four places the arrows lead to into one string, separated by spaces,
    // ready to compare with a table row. An unknown label gives "(no ...)", so the failure names
    // the button that was not found.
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
        // Four labels in the order of kDirections; the button's own label means that the arrow
        // does not move the focus.
        const char* leftRightUpDown;
    };
    struct Screen {
        // The key of the start scene in getDevScenes().
        const char* scene;
        const char* what;
        std::vector<Row> rows;
    };
    // Reading the first row: from exit, left goes to challenges, right to online and up to
    // challenges again, while down stays on exit because nothing lies below it. The remark behind
    // a row is the button's position, which is what to compare when a layout change moves an
    // arrow's target.
    const Screen screens[] = {
        {"menu",
         "the main menu",
         {
             {"exit", "challenges online challenges exit"},          // (986, 54)
             {"online", "exit online two_players online"},           // (1078, 54)
             {"follow", "like tournament tournament follow"},        // (242, 54)
             {"like", "share follow tournament like"},               // (150, 54)
             {"share", "share like settings share"},                 // (58, 54)
             {"shop", "two_players shop shop online"},               // (1092, 590)
             {"help", "settings one_player help one_player"},        // (150, 584)
             {"settings", "settings help settings share"},           // (58, 584)
             {"challenges", "tournament exit two_players exit"},     // (738, 150)
             {"tournament", "follow challenges one_player follow"},  // (398, 150)
             {"two_players", "one_player exit shop challenges"},     // (738, 262)
             {"one_player", "follow two_players help tournament"},   // (398, 262)
         }},
        {"shop-1p",
         "team selection",
         {
             {"play.png", "flag_arrow_r.png play.png arrow_r.png@2 play.png"},               // (982, 86)
             {"flag_arrow_r.png", "#1005 play.png arrow_l.png@2 flag_arrow_r.png"},          // (774, 84)
             {"flag_arrow_l.png", "flag_arrow_l.png #1000 arrow_l.png@1 flag_arrow_l.png"},  // (86, 84)
             {"#1005", "#1004 flag_arrow_r.png arrow_l.png@2 #1005"},                        // (696, 84)
             {"#1004", "#1003 #1005 share.png #1004"},                                       // (590, 84)
             {"#1003", "#1002 #1004 share.png #1003"},                                       // (484, 84)
             {"#1002", "#1001 #1003 share.png #1002"},                                       // (378, 84)
             {"#1001", "#1000 #1002 arrow_l.png@1 #1001"},                                   // (272, 84)
             {"#1000", "flag_arrow_l.png #1001 arrow_l.png@1 #1000"},                        // (166, 84)
             {"share.png", "arrow_r.png@1 #1004 arrow_r.png@1 #1003"},                       // (462, 252)
             {"arrow_r.png@2", "arrow_l.png@2 plus.png plus.png play.png"},                  // (949, 360)
             {"arrow_l.png@2", "arrow_r.png@1 arrow_r.png@2 plus.png #1005"},                // (723, 360)
             {"arrow_r.png@1", "arrow_l.png@1 share.png back share.png"},                    // (413, 360)
             {"arrow_l.png@1", "back arrow_r.png@1 back #1000"},                             // (187, 360)
             {"plus.png", "arrow_r.png@2 plus.png plus.png arrow_r.png@2"},                  // (1087, 589)
             {"back", "back arrow_l.png@1 back arrow_l.png@1"},                              // (62, 584)
         }},
        {"shop-2p",
         "team selection with two teams",
         {
             {"play.png", "flag_arrow_r.png play.png arrow_r.png@2 play.png"},               // (982, 86)
             {"flag_arrow_r.png", "#1005 play.png arrow_l.png@2 flag_arrow_r.png"},          // (774, 84)
             {"flag_arrow_l.png", "flag_arrow_l.png #1000 arrow_l.png@1 flag_arrow_l.png"},  // (86, 84)
             {"#1005", "#1004 flag_arrow_r.png arrow_l.png@2 #1005"},                        // (696, 84)
             {"#1004", "#1003 #1005 share.png #1004"},                                       // (590, 84)
             {"#1003", "#1002 #1004 share.png #1003"},                                       // (484, 84)
             {"#1002", "#1001 #1003 share.png #1002"},                                       // (378, 84)
             {"#1001", "#1000 #1002 arrow_l.png@1 #1001"},                                   // (272, 84)
             {"#1000", "flag_arrow_l.png #1001 arrow_l.png@1 #1000"},                        // (166, 84)
             {"share.png", "arrow_r.png@1 tab_2p.png arrow_r.png@1 #1003"},                  // (462, 252)
             {"tab_2p.png", "arrow_r.png@1 arrow_l.png@2 tab_2p.png share.png"},             // (568, 356)
             {"arrow_r.png@2", "arrow_l.png@2 plus.png plus.png play.png"},                  // (949, 360)
             {"arrow_l.png@2", "tab_2p.png arrow_r.png@2 plus.png #1005"},                   // (723, 360)
             {"arrow_r.png@1", "arrow_l.png@1 tab_2p.png back share.png"},                   // (413, 360)
             {"arrow_l.png@1", "back arrow_r.png@1 back #1000"},                             // (187, 360)
             {"plus.png", "arrow_r.png@2 plus.png plus.png arrow_r.png@2"},                  // (1087, 589)
             {"back", "back arrow_l.png@1 back arrow_l.png@1"},                              // (62, 584)
         }},
        {"gift",
         "the free gift",
         {
             {"back_button", "back_button open_gift back_button open_gift"},  // (58, 584)
             {"shop", "open_gift shop shop shop"},                            // (1114, 464)
             {"open_gift", "back_button shop back_button open_gift"},         // (584, 245)
         }},
        {"settings",
         "settings",
         {
             {"back", "back OnMusicTouch back OnMusicTouch"},  // (58, 584)
             {"privacy_settings.png",
              "email OnTwoButtonTouch OnendlessTouch privacy_settings.png"},     // (748, 117)
             {"email", "OnMusicTouch privacy_settings.png OnSoundTouch email"},  // (388, 121)
             {"OnTwoButtonTouch",
              "OnendlessTouch OnTwoButtonTouch OnTwoButtonTouch privacy_settings.png"},  // (898, 351)
             {"OnendlessTouch",
              "OnSoundTouch OnTwoButtonTouch OnendlessTouch privacy_settings.png"},  // (678, 351)
             {"OnSoundTouch", "OnMusicTouch OnendlessTouch back email"},             // (458, 351)
             {"OnMusicTouch", "back OnSoundTouch back email"},                       // (238, 351)
         }},
        {"mall",
         "the coin shop",
         {
             {"close", "close close close close"},  // (834, 452)
         }},
        {"result-1p",
         "the result",
         {
             {"share_button", "rate shop restart share_button"},          // (673, 64)
             {"rate", "follow_button share_button home rate"},            // (442, 64)
             {"follow_button", "follow_button rate home follow_button"},  // (211, 128)
             {"restart", "home shop restart share_button"},               // (628, 269)
             {"home", "follow_button restart home rate"},                 // (358, 269)
             {"shop", "restart shop shop share_button"},                  // (1114, 464)
         }},
        {"challenges",
         "the challenge list",
         {
             {"c_arrow_r.png", "c_go.png@3 c_arrow_r.png c_plus.png c_go.png@3"},  // (1073, 333)
             {"c_go.png@3", "c_go.png@2 c_arrow_r.png c_arrow_r.png c_go.png@3"},  // (897, 61)
             {"c_go.png@2", "c_go.png@1 c_go.png@3 c_arrow_r.png c_go.png@2"},     // (568, 61)
             {"c_go.png@1", "c_go.png@1 c_go.png@2 back c_go.png@1"},              // (239, 61)
             {"c_plus.png", "back c_plus.png c_plus.png c_arrow_r.png"},           // (1090, 590)
             {"back", "back c_plus.png back c_go.png@1"},                          // (56, 586)
         }},
        {"tournaments",
         "the cup tiers",
         {
             {"T_Battle_2.png@2", "T_Battle_2.png@1 T_plus.png T_plus.png T_Battle_2.png@2"},  // (878, 300)
             {"T_Battle_2.png@1",
              "T_Battle_1.png T_Battle_2.png@2 T_back.png T_Battle_2.png@1"},              // (568, 300)
             {"T_Battle_1.png", "T_back.png T_Battle_2.png@1 T_back.png T_Battle_1.png"},  // (258, 300)
             {"T_plus.png", "T_Battle_2.png@2 T_plus.png T_plus.png T_Battle_2.png@2"},    // (1103, 584)
             {"T_back.png", "T_back.png T_Battle_1.png T_back.png T_Battle_1.png"},        // (64, 580)
         }},
        {"bracket-junior",
         "the junior bracket",
         {
             {"T_plus.png", "T_back.png T_plus.png T_plus.png T_plus.png"},  // (1103, 584)
             {"T_back.png", "T_back.png T_plus.png T_back.png T_back.png"},  // (64, 580)
         }},
        {"match-1p",
         "a first match (its help card)",
         {
             {"close", "close close close close"},  // (568, 126)
         }},
        {"match-2p",
         "a two-player match",
         {
             {"right", "left right pause right"},  // (1032, 104)
             {"left", "left right back left"},     // (104, 104)
             {"pause", "back pause pause right"},  // (1086, 598)
             {"back", "back pause back left"},     // (50, 598)
         }},
        {"match-challenge-1",
         "a challenge match",
         {
             {"right", "back right pause right"},  // (1032, 104)
             {"pause", "back pause pause right"},  // (1086, 598)
             {"back", "back pause back back"},     // (50, 598)
         }},
    };
    auto check = [&](const char* what, const std::vector<Row>& rows) {
        // The rows by themselves would not notice a button that was added to a screen and has no
        // row; the count does.
        EXPECT_EQ(rows.size(), eng::ui::getFocusableWidgets().size()) << "every button of " << what;
        for (const Row& r : rows) EXPECT_EQ(r.leftRightUpDown, neighbours(r.from)) << what << ": " << r.from;
        // neighbours() leaves the focus on some button, and the next screen or popup should start
        // without it.
        eng::ui::setFocusedWidget(nullptr);
    };
    for (const Screen& screen : screens) {
        // at() throws for a name that is not registered, so a renamed start scene fails here
        // instead of being skipped.
        show(eng::getDevScenes().at(screen.scene).create());
        check(screen.what, screen.rows);
    }

    // The popups over them: the menu's quit question (the other questions have its two buttons),
    // and the pause over a match that has started.
    show(eng::getDevScenes().at("menu").create());
    // Escape on the main menu brings up the quit question, and the second of running time lets the
    // popup settle before its buttons are measured.
    press(eng::KeyCode::ESCAPE);
    run(1.0f);
    check("the quit question",
          {
              {"confirm_yes", "cancel confirm_yes confirm_yes confirm_yes"},  // (718, 234)
              {"cancel", "cancel confirm_yes cancel cancel"},                 // (418, 234)
          });
    show(eng::getDevScenes().at("match-2p").create());
    // One key for the right player and one for the left, so that the match has started before it
    // is paused.
    press(eng::KeyCode::L);
    press(eng::KeyCode::A);
    run(1.0f);
    // Sets the focus directly, because the way to the pause button was already checked above; the
    // Enter that follows presses it.
    for (Widget* w : eng::ui::getFocusableWidgets())
        if (w->getName() == "pause") eng::ui::setFocusedWidget(w);
    press(eng::KeyCode::ENTER);
    run(1.0f);
    check("the pause", {
                           {"sound", "music sound resume sound"},                    // (688, 237)
                           {"music", "leave_match sound resume music"},              // (568, 237)
                           {"leave_match", "leave_match music resume leave_match"},  // (448, 237)
                           {"resume", "leave_match sound resume music"},             // (568, 341)
                       });
}

// Escape on the main menu asks whether to quit; Escape again (no) keeps the game going.
TEST_F(KeyboardScreens, EscapeOnTheMainMenuAsksWhetherToQuit) {
    show(eng::getDevScenes().at("menu").create());
    press(eng::KeyCode::ESCAPE);
    step(1);
    // Null when no question is open, which the second half of the test uses to see that Escape has
    // closed it.
    ConfirmDialog* question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question);
    EXPECT_EQ("QUIT BOOTBRAWL?", question->getQuestion().title);
    press(eng::KeyCode::ESCAPE);
    step(1);
    EXPECT_EQ(nullptr, ConfirmDialog::current());
    // Closing the question is not enough on its own: the answer must also have counted as a no.
    EXPECT_FALSE(eng::isQuitRequested());
}

// A question opens with its safe answer framed, before it has been drawn once (over the paused
// match no frame comes to draw it): one Enter neither leaves a match nor spends coins.
TEST_F(KeyboardScreens, AQuestionOpensWithItsNoFramedSoOneEnterNeitherLeavesNorPays) {
    // One match against the computer in a challenge and one between two people, since both can be
    // left by Escape.
    for (const char* scene : {"match-challenge-1", "match-2p"}) {
        SCOPED_TRACE(scene);
        show(eng::getDevScenes().at(scene).create());
        GameScene* match = runningMatch();
        ASSERT_NE(nullptr, match);
        // While the help card is open, its close button is what Escape would use. It has to go
        // first, or the Escape below would close the card instead of asking about the match.
        if (eng::ui::findBackButton() && eng::ui::findBackButton()->getName() == "close") {
            press(eng::KeyCode::ENTER);  // the first match's help card
            run(0.5f);
        }
        press(eng::KeyCode::ESCAPE);
        // Read without a step in between on purpose: the question and its framed button must be
        // there as soon as the key has been handled.
        ConfirmDialog* question = ConfirmDialog::current();
        ASSERT_NE(nullptr, question);
        EXPECT_EQ("LEAVE THE MATCH?", question->getQuestion().title);
        Widget* framed = eng::ui::getFocusedWidget();
        ASSERT_NE(nullptr, framed);
        // The focus sits on the button that changes nothing, so a hasty Enter is an answer of no.
        EXPECT_EQ("cancel", framed->getName());
        press(eng::KeyCode::ENTER);  // stay
        step(1);
        EXPECT_EQ(nullptr, ConfirmDialog::current());
        press(eng::KeyCode::ENTER);  // whatever the pause frames next: resume, or the question again
        run(1.0f);
        // Depending on what the pause had framed, the match has resumed or the question is back.
        // If it is back, it must again open on cancel, and the next Enter is harmless in both
        // cases.
        if (ConfirmDialog::current()) {
            ASSERT_NE(nullptr, eng::ui::getFocusedWidget());
            EXPECT_EQ("cancel", eng::ui::getFocusedWidget()->getName());
        }
        press(eng::KeyCode::ENTER);
        run(1.0f);
        // Compares the match itself, so a new match started in its place would fail as well.
        EXPECT_EQ(match, runningMatch()) << "Escape and Enters left the match";
    }

    // From the pause's leave button: the pause was drawn, the question not yet.
    show(eng::getDevScenes().at("match-2p").create());
    GameScene* match = runningMatch();
    press(eng::KeyCode::P);
    run(1.0f);
    // Walks there with the arrows, so the frame has been drawn around the leave button before the
    // question opens over it.
    ASSERT_TRUE(arrowTo([](Widget* w) { return w->getName() == "leave_match"; }, kKeyboard));
    press(eng::KeyCode::ENTER);
    step(1);  // the frame the question asks for
    ASSERT_NE(nullptr, ConfirmDialog::current());
    ASSERT_NE(nullptr, eng::ui::getFocusedWidget()) << "nothing framed on the question";
    EXPECT_EQ("cancel", eng::ui::getFocusedWidget()->getName());
    press(eng::KeyCode::ENTER);
    step(1);
    EXPECT_EQ(nullptr, ConfirmDialog::current());
    // Checks the drawing as well as the focus: after the question closes, the frame has to
    // surround the button that the next Enter would press.
    EXPECT_TRUE(frameIsAround(eng::ui::getFocusedWidget()))
        << "the frame drawn over the pause shows another button";
    press(eng::KeyCode::ESCAPE);  // resumes
    run(1.0f);
    EXPECT_EQ(match, runningMatch());
    EXPECT_EQ(nullptr, ConfirmDialog::current());

    // Gives the player coins to lose, so that an unchanged balance means something.
    UserFileData::GetInstance()->SetIntForKey(KEY_GOLD_NUM, 1000);
    show(eng::getDevScenes().at("challenges").create());
    ASSERT_TRUE(arrowTo(
        [](Widget* w) {
            auto* b = dynamic_cast<eng::ui::Button*>(w);
            // Takes whichever challenge button needs the fewest arrows; which of them it is makes
            // no difference to the question.
            return b && b->getNormalFile().find("c_go.png") != std::string::npos;
        },
        kKeyboard));
    press(eng::KeyCode::ENTER);
    ConfirmDialog* fee = ConfirmDialog::current();
    ASSERT_NE(nullptr, fee);
    // The label of the yes button tells that this is the question about the fee. The focus is not
    // on it, so the Enter below must cost nothing.
    EXPECT_EQ("PAY", fee->getQuestion().yes);
    press(eng::KeyCode::ENTER);
    run(1.0f);
    EXPECT_EQ(nullptr, ConfirmDialog::current());
    EXPECT_EQ(1000, UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0)) << "the first Enter paid";
}

// The menu's reward video hides its button while it plays: the frame waits elsewhere and goes
// back to the button once it is offered again, so the next Enter asks for another video.
TEST_F(KeyboardScreens, AfterTheMenusRewardVideoTheFrameIsBackOnItsButton) {
    show(eng::getDevScenes().at("menu").create());
    GameStartLayer* menu = GameStartLayer::getLive();
    ASSERT_NE(nullptr, menu);
    // Searches the whole tree below the menu, depth first, since the button need not be a direct
    // child. It is a std::function because the lambda calls itself.
    std::function<eng::Node*(eng::Node*)> findVideo = [&](eng::Node* n) -> eng::Node* {
        if (n->getTag() == GameStartLayer::TAG_REWARD_BUTTON) return n;
        for (eng::Node* c : n->getChildren())
            if (eng::Node* found = findVideo(c)) return found;
        return nullptr;
    };
    auto* video = dynamic_cast<Widget*>(findVideo(menu));
    ASSERT_NE(nullptr, video);
    // As with a video loaded (the game offers one only through the Java part).
    menu->unschedule("updateRewardButton");
    // The menu's own update of this button was unscheduled just above, so from here on its
    // visibility is what the test sets and cannot be switched back between two frames.
    video->setVisible(true);
    step(1);
    ASSERT_TRUE(arrowTo([video](Widget* w) { return w == video; }, kKeyboard));
    // Taken before the video so that the reward can be checked as a difference, whatever the store
    // held.
    const int before = UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0);
    press(eng::KeyCode::ENTER);
    step(1);
    EXPECT_FALSE(video->isVisible()) << "the button waits for the next video";
    // A hidden button cannot keep the focus, or the next Enter would go to something the person
    // cannot see.
    EXPECT_NE(video, eng::ui::getFocusedWidget());
    // Stands in for the end of the video as the SDK reports it; the running time after it lets the
    // coins arrive.
    MySdkTool::finishRewardADCallBack("video");
    run(3.0f);
    EXPECT_EQ(before + GameStartLayer::REWARD_VIDEO_COINS,
              UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0));
    video->setVisible(true);  // the next video has loaded
    step(1);
    EXPECT_EQ(video, eng::ui::getFocusedWidget()) << "the frame stayed where the video left it";

    // Moved by the person meanwhile, the frame stays where it was taken.
    press(eng::KeyCode::ENTER);
    step(1);
    // This arrow press is the person's own choice, and it cancels the return of the frame that the
    // first half of the test has just shown.
    press(eng::KeyCode::DOWN);
    Widget* chosen = eng::ui::getFocusedWidget();
    ASSERT_NE(nullptr, chosen);
    video->setVisible(true);
    step(1);
    // The same event as before, the button becoming visible again, must now leave the focus alone.
    EXPECT_EQ(chosen, eng::ui::getFocusedWidget());
}

TEST_F(KeyboardScreens, FromTheMainMenuIntoAMatchByKeysAloneOrAGamepadAlone) {
    // Both rounds start again at the main menu and use keys from one set alone, so a step that
    // worked with just one of the devices would fail in the other round.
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
        // Fetched after the change of scene; it is null if Play did not lead into a match.
        GameScene* match = runningMatch();
        ASSERT_NE(nullptr, match) << "the match is on";
        // Conditional because the card belongs to a first match and the second round may come
        // without it.
        if (eng::ui::findBackButton() && eng::ui::findBackButton()->getName() == "close") {
            press(keys.press);  // the first match's help card: any key closes it
            run(0.5f);
        }
        press(keys.rightPlayer);
        run(1.0f);
        // Being in the match scene is not enough: the right player's key must have started play.
        EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
    }
}

}  // namespace
