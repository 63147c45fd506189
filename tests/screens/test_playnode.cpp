// The in-match controls with the real control layout: player buttons pressed and released by
// touches (and by keys), a finger sliding off, presses that find no match, the pause and back
// buttons, and the help overlay.
#include <string>
#include <vector>

#include "Role.h"
#include "TeamControll.h"
#include "View/ConfirmDialog.h"
#include "View/CustomPlayNode.h"
#include "View/GameHelp.h"
#include "View/ScreenKit.h"
#include "View/Suspended.h"
#include "engine/base/Random.h"
#include "engine/ui/Focus.h"
#include "game/StartupTestSupport.h"

namespace {

// Drives the match controls from outside, by touches at drawn button centres, by key events and by
// direct handler calls. What a press did is read back from the figures' control flags, the match's
// ready flags, the scene's children, the click count, the log and the recorded analytics calls. A
// match normally comes from enter, which fixes the layout and the help setting first; centreOf
// then gives the point to touch, and figures and held tell who reacted. The loops over layouts and
// keys replace each match with an empty scene and step once, so the next case starts with no match
// on screen.
class PlayNodeTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
    }
    // Key bindings and held keys are reached through free functions, not through the fixture, so
    // they can outlive a test. A failed ASSERT between a key's press and its release leaves the
    // test early, but this still runs and clears both before the base class tears the game down.
    void TearDown() override {
        eng::clearKeyTouchBindings();
        eng::releaseHeldKeys();
        GameHeadless::TearDown();
    }
    // A match on screen with its buttons in the scene and drawn once (touches find what was drawn).
    GameScene* enter(GameMode mode, bool twoButton, bool helpSeen = true) {
        // Both settings have to be written before startMatch, because the match is built from
        // them. With helpSeen left true no help card is put over the controls, so touches reach
        // the buttons; only the help tests pass false.
        eng::Settings::getInstance()->setBoolForKey("TwoButton", twoButton);
        UserFileData::GetInstance()->SetBoolForKey("first_help", helpSeen, false);
        GameScene* m = startMatch(mode);
        step(2);
        return m;
    }
    // A missing button is recorded with EXPECT, since ASSERT cannot be used in a function that
    // returns a value. The caller then gets the origin and carries on, so later failures in the
    // same test may only follow from this one.
    eng::Vec2 centreOf(GameScene* m, int tag) {
        eng::Node* button = m->FindLayoutWidget(tag);
        EXPECT_NE(nullptr, button) << tag;
        return button ? worldCentre(button) : eng::Vec2();
    }
    // ROLE_TYPE_NONE works as a wildcard here and takes both kinds of figure. A missing team gives
    // an empty list instead of a failure, which is why callers assert that the list is not empty:
    // a loop over no figures would pass without checking anything.
    static std::vector<Role*> figures(GameScene* m, TEAM_TYPE team, Role_Type only) {
        std::vector<Role*> out;
        if (TeamControll* t = m->FindTeam(team))
            for (Role* r : t->getRole())
                if (r && (only == ROLE_TYPE_NONE || r->getRoleType() == only)) out.push_back(r);
        return out;
    }
    // Counts over both teams, so comparing it with the number of figures a button should hold also
    // shows that no other figure was taken. For example, a back player's button must give 1, and a
    // single button for the whole side 2.
    static int held(GameScene* m) {
        int n = 0;
        for (TEAM_TYPE team : {TEAM_RED, TEAM_BLUE})
            for (Role* r : figures(m, team, ROLE_TYPE_NONE)) n += r->isControl();
        return n;
    }
    // This is a running total, so tests that press more than once note it beforehand and compare
    // the difference.
    size_t clicks() const { return audio()->countEffect("click.wav"); }
};

TEST_F(PlayNodeTest, HandlerTableNamesEveryButton) {
    CustomPlayNode* node = CustomPlayNode::create();
    ASSERT_NE(nullptr, node);
    for (const char* name : {"OnLeftBtnTouch", "OnRightBtnTouch", "OnLeftBtnTouchB", "OnLeftBtnTouchF",
                             "OnRightBtnTouchB", "OnRightBtnTouchF", "OnTouchWait", "OnBackBtnTouch"})
        EXPECT_TRUE(static_cast<bool>(node->onLocateTouchCallback(name))) << name;
    // An unknown name must give an empty callback, and so must a touch handler's name asked of the
    // click or event lookup: the three kinds of lookup do not answer for each other.
    EXPECT_FALSE(static_cast<bool>(node->onLocateTouchCallback("OnLeftBtn")));
    EXPECT_FALSE(static_cast<bool>(node->onLocateClickCallback("OnLeftBtnTouch")));
    EXPECT_FALSE(static_cast<bool>(node->onLocateEventCallback("OnLeftBtnTouch")));
    auto click = node->onLocateClickCallback("onClick");
    auto event = node->onLocateEventCallback("onEvent");
    ASSERT_TRUE(static_cast<bool>(click));
    ASSERT_TRUE(static_cast<bool>(event));
    // The two handlers leave a line in the log, which is the evidence that the callbacks found by
    // name really run.
    click(node);
    event(node, 0);
    EXPECT_TRUE(logContains("onClick"));
    EXPECT_TRUE(logContains("onEvent"));

    // The match layout's buttons are wired through it.
    CustomPlayNodeReader::registerReader("CustomPlayNodeReader");
    eng::Node* layout = eng::LayoutLoader::createNode("csb/gameplay.csb");
    // The cast shows that the layout's root was built as the custom class, through the reader
    // registered just before. That root is the object whose lookups turn a callback name such as
    // the one on button 19 into a handler.
    ASSERT_NE(nullptr, dynamic_cast<CustomPlayNode*>(layout));
    auto* right = dynamic_cast<eng::ui::Widget*>(layout->findDescendantByTag(19));
    ASSERT_NE(nullptr, right);
    EXPECT_EQ("OnRightBtnTouch", right->getCallbackName());
}

TEST_F(PlayNodeTest, PlayerButtonsPressAndReleaseTheirFigures) {
    struct Case {
        const char* name;
        GameMode mode;
        bool twoButton;
        int tag;
        TEAM_TYPE team;
        Role_Type role;  // NONE: both figures
    };
    // The same side has different buttons in different layouts. With one button per side, tag 19
    // serves blue in both modes; with two, blue's back player is on 9 in a two-player match but on
    // 11 when playing alone, and the front player on 23 or 12.
    const Case cases[] = {
        {"2P left", GAME_MODE_TWO_PLAYER, false, 20, TEAM_RED, ROLE_TYPE_NONE},
        {"2P right", GAME_MODE_TWO_PLAYER, false, 19, TEAM_BLUE, ROLE_TYPE_NONE},
        {"1P right", GAME_MODE_ONE_PLAYER, false, 19, TEAM_BLUE, ROLE_TYPE_NONE},
        {"2P left back", GAME_MODE_TWO_PLAYER, true, 10, TEAM_RED, ROLE_TYPE_BACK},
        {"2P left front", GAME_MODE_TWO_PLAYER, true, 22, TEAM_RED, ROLE_TYPE_FRONT},
        {"2P right back", GAME_MODE_TWO_PLAYER, true, 9, TEAM_BLUE, ROLE_TYPE_BACK},
        {"2P right front", GAME_MODE_TWO_PLAYER, true, 23, TEAM_BLUE, ROLE_TYPE_FRONT},
        {"1P back", GAME_MODE_ONE_PLAYER, true, 11, TEAM_BLUE, ROLE_TYPE_BACK},
        {"1P front", GAME_MODE_ONE_PLAYER, true, 12, TEAM_BLUE, ROLE_TYPE_FRONT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* m = enter(c.mode, c.twoButton);
        ASSERT_NE(nullptr, m);
        // Taken anew for each case, because the click count carries on within the test. The same
        // before + 1 is expected after the press and again after the release, so the sound belongs
        // to the press alone.
        const size_t before = clicks();
        const eng::Vec2 at = centreOf(m, c.tag);
        // The finger number has to be the same for the press and the release, as it ties the two
        // together into one touch.
        touchDown(at, 3);
        EXPECT_EQ(before + 1, clicks());
        const std::vector<Role*> pressed = figures(m, c.team, c.role);
        ASSERT_FALSE(pressed.empty());
        for (Role* r : pressed) EXPECT_TRUE(r->isControl());
        EXPECT_EQ(int(pressed.size()), held(m));  // nobody else
        // Some frames pass under a resting finger, to show that control lasts until the release
        // and is not dropped by the match's own updates.
        step(3);
        for (Role* r : pressed) EXPECT_TRUE(r->isControl()) << "held while the finger stays";
        touchUp(at, 3);
        EXPECT_EQ(0, held(m));
        EXPECT_EQ(before + 1, clicks());
        // Ends this match before the next case builds its own; the step lets the change of scene
        // happen.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

TEST_F(PlayNodeTest, SlidingOffAPlayerButtonReleasesThePlayer) {
    GameScene* m = enter(GAME_MODE_TWO_PLAYER, false);
    ASSERT_NE(nullptr, m);
    const eng::Vec2 at = centreOf(m, 19);
    touchDown(at, 4);
    // The single button holds both blue figures. This has to be certain before the slide, or
    // finding nobody held at the end would prove nothing.
    ASSERT_EQ(2, held(m));
    // The finger moves 300 to the left and 250 up, and is lifted out there as well, so the release
    // does not happen over the button. The figures must be let go all the same, or they would stay
    // held with no finger down.
    touchMove(at + eng::Vec2(-300, 250), 4);
    step(1);
    touchUp(at + eng::Vec2(-300, 250), 4);
    EXPECT_EQ(0, held(m));
    for (Role* r : figures(m, TEAM_BLUE, ROLE_TYPE_NONE)) {
        // Besides the flag that held counts, a figure keeps these two touch flags, and a slide off
        // the button has to clear them too.
        EXPECT_FALSE(r->getisControlIng());
        EXPECT_FALSE(r->getisBeginTouch());
    }
}

TEST_F(PlayNodeTest, PlayerButtonWithoutTheMatchAsTheScenesLayerDoesNothing) {
    // The control layout on a screen of its own: no match behind it.
    CustomPlayNodeReader::registerReader("CustomPlayNodeReader");
    eng::Scene* screen = eng::Scene::create();
    eng::Node* layout = eng::LayoutLoader::createNode("csb/gameplay.csb");
    ASSERT_NE(nullptr, layout);
    // A match sits in its scene under tag 1, as the second half of this test reads it. Here the
    // bare layout takes that place, so FindGameScene must still answer null although a node with
    // that tag exists.
    layout->setTag(1);
    screen->addChild(layout);
    eng::Director::getInstance()->runWithScene(screen);
    step(1);
    auto* node = dynamic_cast<CustomPlayNode*>(layout);
    ASSERT_NE(nullptr, node);
    EXPECT_EQ(nullptr, node->FindGameScene());
    const size_t before = clicks();
    const eng::Vec2 at = worldCentre(layout->findDescendantByTag(19));
    touchDown(at);
    touchUp(at);
    // The handlers are also called directly, with no sender and with both a press and a release,
    // so each has to cope with a null sender and a missing match. The unchanged click count shows
    // that they do not even make the press sound.
    node->OnLeftBtnTouchB(nullptr, eng::ui::TouchEventType::BEGAN);
    node->OnRightBtnTouchF(nullptr, eng::ui::TouchEventType::ENDED);
    EXPECT_EQ(before, clicks());

    // In a match, before the layout has joined the scene, a press finds no match either.
    UserFileData::GetInstance()->SetBoolForKey("first_help", true, false);
    // The scene is put together by hand because enter steps twice before it hands a match back,
    // while this check needs the moment just after the scene is entered.
    ShopSys::getShopSys()->setGameMode(GAME_MODE_TWO_PLAYER);
    eng::Scene* scene = GameScene::CreateScene(GAME_MODE_TWO_PLAYER);
    eng::Director::getInstance()->replaceScene(scene);
    step(1);  // entered: the layout is still the layer's child
    auto* match = dynamic_cast<GameScene*>(scene->getChildByTag(1));
    ASSERT_NE(nullptr, match);
    auto* early = dynamic_cast<CustomPlayNode*>(match->GetControlLayout());
    ASSERT_NE(nullptr, early);
    // These checks apply only while the layout is still the match's own child. Once it has joined
    // the scene, FindGameScene finds the match, which the lines after the next steps expect.
    if (early->getParent() == match) {
        EXPECT_EQ(nullptr, early->FindGameScene());
        early->OnRightBtnTouch(nullptr, eng::ui::TouchEventType::BEGAN);
        EXPECT_FALSE(match->getisRightReady());
    }
    step(2);
    EXPECT_EQ(match, early->FindGameScene());
    early->OnRightBtnTouch(nullptr, eng::ui::TouchEventType::BEGAN);
    EXPECT_TRUE(match->getisRightReady());
    // A cancelled touch has to let go just as a normal release does, since no ENDED follows it.
    early->OnRightBtnTouch(nullptr, eng::ui::TouchEventType::CANCELED);
    EXPECT_EQ(0, held(match));
}

TEST_F(PlayNodeTest, PauseButtonOpensThePauseOverlayOnRelease) {
    GameScene* m = enter(GAME_MODE_ONE_PLAYER, false);
    ASSERT_NE(nullptr, m);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    const eng::Vec2 at = centreOf(m, 30);
    const size_t before = clicks();
    touchDown(at);
    EXPECT_EQ(before + 1, clicks());
    // The press gives only the sound. The overlay must not be there until the finger is lifted, so
    // the check stands between the two halves of the touch.
    EXPECT_EQ(nullptr, running->getChildByTag(GameScene::TAG_PAUSE_OVERLAY));
    touchUp(at);
    auto* pause = dynamic_cast<Suspended*>(running->getChildByTag(GameScene::TAG_PAUSE_OVERLAY));
    ASSERT_NE(nullptr, pause);
    EXPECT_EQ(20000, pause->getLocalZOrder());
}

// Home in a match, or on its pause overlay, pauses and asks; only yes leaves, and in a cup or a
// challenge the question says the match counts as lost.
TEST_F(PlayNodeTest, LeavingAMatchAsksFirstAndSaysWhenItCountsAsLost) {
    // The two ways to the question, the match's back button and the home button on the pause
    // overlay, are spread over the modes. Each of the two detail texts is thus met once by either
    // way.
    struct Case {
        GameMode mode;
        bool fromPause;
        const char* detail;
    } cases[] = {{GAME_MODE_TWO_PLAYER, false, "The score of this match is not kept."},
                 {GAME_MODE_ONE_PLAYER, true, "The score of this match is not kept."},
                 {GAME_MODE_TOURNAMENT, false, "It counts as lost."},
                 {GAME_MODE_CHALLENGE, true, "It counts as lost."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        GameScene* m = enter(c.mode, false);
        ASSERT_NE(nullptr, m);
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        if (c.fromPause) {
            tap(centreOf(m, 30));
            run(0.1f);
            ASSERT_NE(nullptr, scene->getChildByTag(20000));
            // Tag 76 is looked up below the overlay and not in the match, because this path starts
            // from the home button that the pause shows.
            tap(worldCentre(scene->getChildByTag(20000)->findDescendantByTag(76)));
        } else {
            tap(centreOf(m, 31));
        }
        step(1);  // drawn, also over the still game
        ConfirmDialog* question = ConfirmDialog::current();
        ASSERT_NE(nullptr, question);
        EXPECT_EQ("LEAVE THE MATCH?", question->getQuestion().title);
        EXPECT_EQ(c.detail, question->getQuestion().detail);
        // The pause overlay must lie under the question on both paths, also when the back button
        // was tapped and nobody had paused before.
        EXPECT_NE(nullptr, scene->getChildByTag(20000)) << "the match stands still meanwhile";
        tap(worldCentre(question->findDescendantByTag(ConfirmDialog::TAG_NO)));
        step(2);
        EXPECT_EQ(nullptr, ConfirmDialog::current());
        EXPECT_EQ(m, runningMatch()) << "no keeps the match";
        // Answering no closes only the question and leaves the pause in place. It is taken away by
        // hand so that this case ends without an overlay.
        scene->removeChildByTag(20000);
        step(1);
    }
}

TEST_F(PlayNodeTest, BackButtonLeavesTheMatchOnceConfirmed) {
    GameScene* m = enter(GAME_MODE_TWO_PLAYER, false);
    ASSERT_NE(nullptr, m);
    eng::Scene* matchScene = eng::Director::getInstance()->getRunningScene();
    // Forgets what starting the match has reported, so that the events collected below begin with
    // those of leaving and can be checked by their index.
    sdk()->clearCalls();
    const eng::Vec2 at = centreOf(m, 31);
    touchDown(at);
    EXPECT_EQ(1u, audio()->countEffect("click.wav"));
    touchUp(at);
    EXPECT_TRUE(logContains("onTouch"));
    EXPECT_TRUE(callsOf("myGameAnalyticsEvent").empty()) << "only asked so far";
    ASSERT_NE(nullptr, ConfirmDialog::current());
    tap(worldCentre(ConfirmDialog::current()->findDescendantByTag(ConfirmDialog::TAG_YES)));
    std::vector<std::string> events;
    // The first argument of each recorded call is the event's name; the order of the calls is
    // kept, and the checks below rely on it.
    for (const auto& args : callsOf("myGameAnalyticsEvent")) events.push_back(args[0]);
    // (The scene that stands in for the main menu may report its own start after them.)
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ("Play_GameingBack", events[0]);
    EXPECT_EQ("OnceGameExit", events[1]);
    EXPECT_EQ(1u, audio()->countEffect("bg.mp3"));
    EXPECT_GE(audio()->count("playBackgroundMusic"), 1u);
    // The new scene is looked at only after some frames, when the change asked for by the yes has
    // taken effect.
    step(2);
    eng::Scene* next = eng::Director::getInstance()->getRunningScene();
    ASSERT_NE(nullptr, next);
    EXPECT_NE(matchScene, next);
    EXPECT_NE(nullptr, dynamic_cast<SpecialEffects*>(next->getChildByTag(1000)));
    EXPECT_EQ(1000, next->getChildByTag(1000)->getLocalZOrder());
}

TEST_F(PlayNodeTest, KeysPressTheButtonsOfTheLayoutInUse) {
    struct Case {
        const char* name;
        GameMode mode;
        bool twoButton;
        eng::KeyCode key;
        TEAM_TYPE team;
        Role_Type role;
    };
    using eng::KeyCode;
    const Case cases[] = {
        {"2P A", GAME_MODE_TWO_PLAYER, false, KeyCode::A, TEAM_RED, ROLE_TYPE_NONE},
        {"2P L", GAME_MODE_TWO_PLAYER, false, KeyCode::L, TEAM_BLUE, ROLE_TYPE_NONE},
        {"1P L", GAME_MODE_ONE_PLAYER, false, KeyCode::L, TEAM_BLUE, ROLE_TYPE_NONE},
        {"2P two buttons A", GAME_MODE_TWO_PLAYER, true, KeyCode::A, TEAM_RED, ROLE_TYPE_BACK},
        {"2P two buttons S", GAME_MODE_TWO_PLAYER, true, KeyCode::S, TEAM_RED, ROLE_TYPE_FRONT},
        {"2P two buttons L", GAME_MODE_TWO_PLAYER, true, KeyCode::L, TEAM_BLUE, ROLE_TYPE_BACK},
        {"2P two buttons K", GAME_MODE_TWO_PLAYER, true, KeyCode::K, TEAM_BLUE, ROLE_TYPE_FRONT},
        // Alone on the right the back player's button is the left one: K, as on the keyboard.
        {"1P two buttons L", GAME_MODE_ONE_PLAYER, true, KeyCode::L, TEAM_BLUE, ROLE_TYPE_FRONT},
        {"1P two buttons K", GAME_MODE_ONE_PLAYER, true, KeyCode::K, TEAM_BLUE, ROLE_TYPE_BACK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* m = enter(c.mode, c.twoButton);
        ASSERT_NE(nullptr, m);
        // The key is pressed and released without a step in between, so a key must act on the
        // figures at once and not in the next frame.
        eng::handleKeyEvent(c.key, true);
        const std::vector<Role*> pressed = figures(m, c.team, c.role);
        ASSERT_FALSE(pressed.empty());
        for (Role* r : pressed) EXPECT_TRUE(r->isControl());
        EXPECT_EQ(int(pressed.size()), held(m));
        eng::handleKeyEvent(c.key, false);
        EXPECT_EQ(0, held(m));
        if (c.twoButton) {
            // Each key's keycap stands where the key is on the keyboard: A left of S, K left of L.
            const bool leftKey = c.key == KeyCode::A || c.key == KeyCode::K;
            // The pair lists the left button first. Back comes before front for red and for a
            // person playing alone, but blue in a two-player match is mirrored, with the front
            // player's button on the left.
            const int pair[2] = {c.team == TEAM_RED               ? GameScene::TAG_LEFT_BTN_B
                                 : c.mode == GAME_MODE_ONE_PLAYER ? GameScene::TAG_SOLO_BTN_B
                                                                  : GameScene::TAG_RIGHT_BTN_F,
                                 c.team == TEAM_RED               ? GameScene::TAG_LEFT_BTN_F
                                 : c.mode == GAME_MODE_ONE_PLAYER ? GameScene::TAG_SOLO_BTN_F
                                                                  : GameScene::TAG_RIGHT_BTN_B};
            const float leftX = centreOf(m, pair[0]).x, rightX = centreOf(m, pair[1]).x;
            EXPECT_LT(leftX, rightX) << "the pair in screen order";
            const Role_Type leftRole =
                c.team == TEAM_BLUE && c.mode == GAME_MODE_TWO_PLAYER ? ROLE_TYPE_FRONT : ROLE_TYPE_BACK;
            // Both sides must be true or both false, so one line covers left and right keys. Alone
            // with K, leftKey is true and the left role is BACK, the case's role: true and true.
            // In a two-player match with L, leftKey is false and the left role is FRONT while the
            // case says BACK: false and false.
            EXPECT_EQ(leftKey, c.role == leftRole) << "the key on the button on its side";
        }
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
    // In 1P the computer's button is hidden: A presses nothing.
    GameScene* m = enter(GAME_MODE_ONE_PLAYER, false);
    eng::handleKeyEvent(eng::KeyCode::A, true);
    EXPECT_EQ(0, held(m));
    eng::handleKeyEvent(eng::KeyCode::A, false);

    // Once the match is gone the keys press nothing on the next screen.
    eng::Scene* other = eng::Scene::create();
    auto* button = eng::ui::Button::create();
    // The button carries the tag of the match's right player button, so a key binding that
    // outlived the match and searched by tag would find it here.
    button->setTag(19);
    button->setContentSize({200, 200});
    button->setPosition({1032, 104});
    int pressedOther = 0;
    // Counts touch events of whatever type, so even a press without its release would show.
    button->addTouchEventListener([&](eng::Ref*, eng::ui::TouchEventType) { ++pressedOther; });
    other->addChild(button);
    eng::Director::getInstance()->replaceScene(other);
    step(2);
    eng::handleKeyEvent(eng::KeyCode::L, true);
    eng::handleKeyEvent(eng::KeyCode::L, false);
    EXPECT_EQ(0, pressedOther);
}

TEST_F(PlayNodeTest, HelpOverlayStaysUntilItsCloseButtonIsReleased) {
    // The first match of an install shows it over the controls, and it covers them.
    GameScene* m = enter(GAME_MODE_TWO_PLAYER, false, false);
    ASSERT_NE(nullptr, m);
    // The flag is already set while the card is still open, so the card counts as seen once it is
    // shown, not once it is closed.
    EXPECT_TRUE(UserFileData::GetInstance()->GetBoolForKey("first_help", false));
    GameHelp* help = nullptr;
    for (eng::Node* child : m->GetControlLayout()->getChildren())
        if (auto* h = dynamic_cast<GameHelp*>(child)) help = h;
    ASSERT_NE(nullptr, help);
    EXPECT_EQ(10000, help->getLocalZOrder());
    // Closing takes the card out of its parent, which could destroy it. This extra reference keeps
    // it alive so that getParent can still be asked afterwards, and is given back by the release
    // below.
    help->retain();
    run(1.0f);  // the card pops in

    eng::Node* layout = help->getChildByTag(1);
    ASSERT_NE(nullptr, layout);
    eng::Node* card = layout->findDescendantByTag(102);
    ASSERT_NE(nullptr, card);
    // Pinned at 52 % of the height, then lowered by 5 % of the window's height.
    EXPECT_NEAR(640 * 0.52f - 0.05f * 640, card->getPositionY(), 0.5f);
    // Each caption stands under its picture and over GOT IT!, clear of both.
    eng::Node* close = card->findDescendantByTag(2001);
    ASSERT_NE(nullptr, close);
    // Pictures and captions are matched by position in the card's child list: the first text
    // belongs to the first picture, and so on. The counts are asserted before the loop because it
    // indexes both lists up to 2.
    std::vector<eng::Node*> pictures, captions;
    for (eng::Node* c : card->getChildren()) {
        if (dynamic_cast<eng::ui::ImageView*>(c)) pictures.push_back(c);
        if (dynamic_cast<eng::ui::Text*>(c)) captions.push_back(c);
    }
    ASSERT_EQ(3u, pictures.size());
    ASSERT_EQ(3u, captions.size());
    constexpr float kClear = 8;  // from the button; the boxes of text and picture carry their own margins
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(dynamic_cast<eng::ui::Text*>(captions[i])->getString());
        const eng::Rect text = captions[i]->getBoundingBox(), picture = pictures[i]->getBoundingBox(),
                        button = close->getBoundingBox();
        EXPECT_GT(text.size.height, 0);
        // Y grows upwards, so a caption's top edge may touch but not pass its picture's bottom
        // edge. At the other end, its bottom edge must be at least 8 above the button's top.
        EXPECT_LE(text.getMaxY(), picture.getMinY());
        EXPECT_GE(text.getMinY(), button.getMaxY() + kClear);
    }

    // This point is used twice, once under the card and once after it has closed. The same touch
    // doing nothing first and starting the player later shows that the card alone was in the way.
    const eng::Vec2 player = centreOf(m, 19);
    touchDown(player, 5);
    touchUp(player, 5);
    EXPECT_FALSE(m->getisRightReady()) << "the overlay takes the touches";

    const size_t before = clicks();
    const eng::Vec2 at = worldCentre(close);
    touchDown(at, 6);
    step(5);
    EXPECT_NE(nullptr, help->getParent()) << "it stays while the button is held";
    touchUp(at, 6);
    EXPECT_EQ(nullptr, help->getParent());
    EXPECT_EQ(before + 1, clicks());
    help->release();
    step(1);

    touchDown(player, 7);
    EXPECT_TRUE(m->getisRightReady());
    touchUp(player, 7);

    // The main menu's way: a help overlay on any scene.
    GameHelp* standalone = GameHelp::create();
    ASSERT_NE(nullptr, standalone);
    // The card brings its own layout under tag 1 even when no match or control layout is around
    // it.
    EXPECT_NE(nullptr, standalone->getChildByTag(1));
}

// The weather's emitter carries tag 12, as the person's front-player button of a one-player match
// with two buttons does: in rain and snow the keys must still find the buttons.
TEST_F(PlayNodeTest, KeysPressTheLayoutsOwnButtonsInRainAndSnow) {
    for (Weather wanted : {WEATHER_RAIN, WEATHER_SNOW}) {
        SCOPED_TRACE(wanted == WEATHER_RAIN ? "rain" : "snow");
        GameScene* m = nullptr;
        // The weather is drawn at random when a match starts, so matches are built from one seed
        // after another until the wanted one appears. Fixed seeds make the search run the same way
        // each time, and the upper bound keeps it from going on without end.
        for (unsigned seed = 1; seed < 400; ++seed) {
            eng::seedRandom(seed);
            m = enter(GAME_MODE_ONE_PLAYER, true);
            if (m && m->getWeather() == wanted) break;
            eng::Director::getInstance()->replaceScene(eng::Scene::create());
            step(1);
            // Forgets the replaced match. If the last seed fails as well, the assertion after the
            // loop then sees null and not a match with the wrong weather.
            m = nullptr;
        }
        ASSERT_NE(nullptr, m) << "no seed gave this weather";
        // Makes sure that a second node with tag 12 really exists in the match; without it the key
        // checks below would pass without testing the clash.
        ASSERT_NE(nullptr, m->getChildByTag(12)) << "the emitter is on";
        eng::handleKeyEvent(eng::KeyCode::K, true);
        eng::handleKeyEvent(eng::KeyCode::K, false);
        EXPECT_TRUE(m->getisRightBReady());
        // The right shoulder goes with the same button as L, which for a person playing alone is
        // the front player's, the one whose tag the emitter shares. K has already made the back
        // player ready.
        eng::handleKeyEvent(eng::KeyCode::GAMEPAD_RIGHT_SHOULDER, true);
        eng::handleKeyEvent(eng::KeyCode::GAMEPAD_RIGHT_SHOULDER, false);
        EXPECT_TRUE(m->getisRightFReady());
        run(0.2f);
        // Both presses have to count for the match to begin, so a key that went to the emitter
        // would leave it waiting.
        EXPECT_EQ(GAME_STATE_PLAYING, m->getGameState()) << "the keys alone leave the ready state";
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

// Without a mouse: P and Start open and close the pause, Escape and B resume, and any key closes
// the help card without reaching the buttons under it.
TEST_F(PlayNodeTest, PauseAndHelpOpenAndCloseByKey) {
    using eng::KeyCode;
    GameScene* m = enter(GAME_MODE_TWO_PLAYER, false);
    ASSERT_NE(nullptr, m);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // Presses and releases the key, then lets 0.1 seconds pass, so each call stands for one
    // complete stroke with time for the screen to react.
    auto press = [&](KeyCode key) {
        eng::handleKeyEvent(key, true);
        eng::handleKeyEvent(key, false);
        run(0.1f);
    };
    // The first two pairs open and close with the same key, the last two close with a different
    // one, once for the keyboard and once for the pad.
    struct Case {
        KeyCode open, close;
    } cases[] = {{KeyCode::P, KeyCode::P},
                 {KeyCode::GAMEPAD_START, KeyCode::GAMEPAD_START},
                 {KeyCode::P, KeyCode::ESCAPE},
                 {KeyCode::GAMEPAD_START, KeyCode::GAMEPAD_B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.open) * 100 + int(c.close));
        press(c.open);
        ASSERT_NE(nullptr, dynamic_cast<Suspended*>(scene->getChildByTag(20000))) << "paused";
        EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
        eng::handleKeyEvent(KeyCode::L, true);  // covered: presses nothing
        eng::handleKeyEvent(KeyCode::L, false);
        EXPECT_FALSE(m->getisRightReady());
        if (c.close == KeyCode::ESCAPE) {
            // The focus shows over the still game: its frame is drawn though nothing moves.
            const uint64_t drawn = renderer()->getFrameCount();
            press(KeyCode::DOWN);
            // Although 0.1 seconds have run, exactly one frame may be added. None would leave the
            // focus unseen, and more would mean that the paused game goes on drawing.
            EXPECT_EQ(drawn + 1, renderer()->getFrameCount()) << "one frame drawn for the focus";
            ASSERT_NE(nullptr, eng::ui::getFocusedWidget());
            EXPECT_EQ(75, eng::ui::getFocusedWidget()->getTag()) << "the resume button";
        }
        press(c.close);
        EXPECT_EQ(nullptr, scene->getChildByTag(20000)) << "resumed";
        EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    }
    EXPECT_EQ(m, runningMatch()) << "Escape over the pause resumed and did not leave the match";

    // The first match's help card: the key that closes it presses nothing below.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(1);
    m = enter(GAME_MODE_TWO_PLAYER, false, false);
    ASSERT_NE(nullptr, m);
    scene = eng::Director::getInstance()->getRunningScene();  // the first match's scene is gone
    // The lambda holds m by reference and walks the children anew at each call, so it looks at the
    // match just started and never at a card that has since been closed.
    auto helpShown = [&] {
        for (eng::Node* child : m->GetControlLayout()->getChildren())
            if (dynamic_cast<GameHelp*>(child)) return true;
        return false;
    };
    ASSERT_TRUE(helpShown());
    run(1.0f);
    // The same key is sent twice. The first stroke is used up by the card and must leave the right
    // side not ready; only the second reaches the button.
    press(KeyCode::L);
    EXPECT_FALSE(helpShown());
    EXPECT_FALSE(m->getisRightReady());
    press(KeyCode::L);
    EXPECT_TRUE(m->getisRightReady());

    // Escape on the match itself is its back button: the match stops and asks first. Escape
    // again says no (the pause stays), and once more resumes.
    press(KeyCode::ESCAPE);
    step(2);
    EXPECT_EQ(m, runningMatch());
    ASSERT_NE(nullptr, ConfirmDialog::current());
    EXPECT_NE(nullptr, scene->getChildByTag(20000)) << "paused while asking";
    press(KeyCode::ESCAPE);
    EXPECT_EQ(nullptr, ConfirmDialog::current());
    EXPECT_NE(nullptr, scene->getChildByTag(20000));
    press(KeyCode::ESCAPE);
    EXPECT_EQ(nullptr, scene->getChildByTag(20000)) << "resumed";
    EXPECT_EQ(m, runningMatch());
    // After a no and a resume the question must be available again, so this Escape opens it anew
    // and yes is tapped this time.
    press(KeyCode::ESCAPE);
    ConfirmDialog* question = ConfirmDialog::current();
    ASSERT_NE(nullptr, question);
    tap(worldCentre(question->findDescendantByTag(ConfirmDialog::TAG_YES)));
    step(2);
    EXPECT_NE(m, runningMatch()) << "left on yes";
}

// Keycaps on the match's buttons: the keyboard's names after a key, the pad's after a pad button,
// none after a touch.
TEST_F(PlayNodeTest, ButtonsShowTheirKeysWhileKeysAreTheInputUsedLast) {
    GameScene* m = enter(GAME_MODE_TWO_PLAYER, true);
    ASSERT_NE(nullptr, m);
    eng::Node* controls = m->GetControlLayout();
    ASSERT_NE(nullptr, controls);
    // Each way of not finding a name has its own text, so a failed comparison tells a missing
    // button from a hidden keycap and from one that was never added. The keycap is the button's
    // child with tag 7001, and its name is a text inside it.
    auto capOf = [&](int button) -> std::string {
        eng::Node* b = controls->getChildByTag(button);
        if (!b) return "(no button)";
        for (eng::Node* child : b->getChildren()) {
            if (child->getTag() != 7001) continue;
            if (!child->isVisible()) return "(hidden)";
            for (eng::Node* inside : child->getChildren())
                if (auto* text = dynamic_cast<eng::ui::Text*>(inside)) return text->getString();
        }
        return "(none)";
    };
    const int buttons[] = {GameScene::TAG_LEFT_BTN_B,  GameScene::TAG_LEFT_BTN_F, GameScene::TAG_RIGHT_BTN_B,
                           GameScene::TAG_RIGHT_BTN_F, GameScene::TAG_PAUSE_BTN,  GameScene::TAG_BACK_BTN};
    // Steps once first, because the keycaps follow the last input in the next frame. The names are
    // joined in the order of the buttons array, each followed by a space, which is why the
    // expected strings end in one.
    auto caps = [&] {
        step(1);
        std::string out;
        for (int b : buttons) out += capOf(b) + " ";
        return out;
    };
    // Sets a known starting point, as the kind of input used last is kept outside the match.
    eng::ui::setLastInputKind(eng::ui::InputKind::TOUCH);
    EXPECT_EQ(caps(), "(hidden) (hidden) (hidden) (hidden) (hidden) (hidden) ");
    // The up key belongs to no player button, so it switches the display to key names without
    // starting anyone; the prompts checked further down are still waiting after it.
    eng::handleKeyEvent(eng::KeyCode::UP, true);
    eng::handleKeyEvent(eng::KeyCode::UP, false);
    EXPECT_EQ(caps(), "A S L K P Esc ");
    eng::handleKeyEvent(eng::KeyCode::GAMEPAD_DPAD_UP, true);
    eng::handleKeyEvent(eng::KeyCode::GAMEPAD_DPAD_UP, false);
    EXPECT_EQ(caps(), "LB LT RB RT Start B ");
    eng::ui::setLastInputKind(eng::ui::InputKind::TOUCH);  // what a click or a finger does
    EXPECT_EQ(caps(), "(hidden) (hidden) (hidden) (hidden) (hidden) (hidden) ");

    // Until its first press each player button's arrow says how to start: TAP after a touch, the
    // key after a key.
    auto prompt = [&](int button) -> std::string {
        eng::Node* arrow = controls->getChildByTag(button)->getChildByTag(GameScene::TAG_BTN_ARROW);
        auto* text = arrow ? dynamic_cast<eng::ui::Text*>(arrow->getChildByTag(7002)) : nullptr;
        return text ? text->getString() : "(none)";
    };
    EXPECT_EQ("TAP", prompt(GameScene::TAG_RIGHT_BTN_B));
    eng::handleKeyEvent(eng::KeyCode::UP, true);
    eng::handleKeyEvent(eng::KeyCode::UP, false);
    step(1);
    EXPECT_EQ("PRESS L", prompt(GameScene::TAG_RIGHT_BTN_B));
    EXPECT_EQ("PRESS S", prompt(GameScene::TAG_LEFT_BTN_F));
    eng::handleKeyEvent(eng::KeyCode::L, true);
    eng::handleKeyEvent(eng::KeyCode::L, false);
    step(1);
    // The prompt belongs to a single button: the press of L removes it from the right back
    // player's button, while the left front one keeps waiting for S.
    EXPECT_EQ("(none)", prompt(GameScene::TAG_RIGHT_BTN_B)) << "gone with the first press";
    EXPECT_EQ("PRESS S", prompt(GameScene::TAG_LEFT_BTN_F)) << "the other side still waits";
}

}  // namespace
