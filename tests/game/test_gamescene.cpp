// The match scene: creation and entry, the state machine and the routing of button presses, the
// fixed physics step, the sprite sync, the move of the control layout and the end of a match.
#include <cmath>

#include "StartupTestSupport.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"

namespace {

using Access = GameSceneTestAccess;

// Fixture for tests on a match scene without a window. Some tests call CreateScene and work on a
// match that was never entered; others use startMatch, which makes it the running scene. Tests
// that play several matches put an empty scene in between and step one frame, since a replaced
// scene changes hands on the next frame.
class GameSceneTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
    }
    // Call this before the scene is created: the match takes "Endless" and "TwoButton" over from
    // the settings while it is built.
    static void setSetting(const char* key, bool value) {
        eng::Settings::getInstance()->setBoolForKey(key, value);
    }
};

// The scene is created but not entered, so what is checked here, including the physics world and
// the game start event, must already be in place after CreateScene.
TEST_F(GameSceneTest, CreationSetsTheModeReadyStateAndSettings) {
    setSetting("Endless", true);
    setSetting("TwoButton", true);
    eng::Scene* scene = GameScene::CreateScene(GAME_MODE_TWO_PLAYER);
    GameScene* match = matchOf(scene);
    ASSERT_NE(nullptr, match);
    EXPECT_EQ(1, match->getTag());
    EXPECT_EQ(GAME_MODE_TWO_PLAYER, match->getGameMode());
    EXPECT_EQ(GAME_STATE_READY, match->getGameState());
    EXPECT_EQ(WEATHER_CLEAR, match->getWeather());
    EXPECT_TRUE(match->getisEndless());
    EXPECT_TRUE(match->getisTwoButton());
    ASSERT_NE(nullptr, match->getWorld());
    EXPECT_FLOAT_EQ(-10, match->getWorld()->GetGravity().y);
    EXPECT_TRUE(match->getWorld()->GetContinuousPhysics());
    ASSERT_NE(nullptr, sdk()->findLastCall("myGameAnalyticsEvent"));
    EXPECT_EQ("OnceGameStart", sdk()->findLastCall("myGameAnalyticsEvent")->args[0]);
}

TEST_F(GameSceneTest, BackgroundLayersStandOnTheBottomOfTheVisibleArea) {
    GameScene* match = matchOf(GameScene::CreateScene(GAME_MODE_ONE_PLAYER));
    ASSERT_NE(nullptr, match);
    struct Case {
        int tag, z;
    };
    for (Case c :
         {Case{BACKGROUND_BACK_TAG, BACKGROUND_BACK_Z}, Case{BACKGROUND_FRONT_TAG, BACKGROUND_FRONT_Z}}) {
        eng::Node* layer = match->getChildByTag(c.tag);
        // A missing layer is accepted just when the log explains it; a silent loss still fails.
        if (!layer) {
            // The pictures come from the resource generator; without them there is nothing to place.
            EXPECT_TRUE(logContains("myResDecry")) << "missing background without a log line";
            continue;
        }
        EXPECT_EQ(c.z, layer->getLocalZOrder());
        // With the anchor in the middle of the bottom edge, y 0 stands the picture on the lower
        // border whatever its height.
        EXPECT_TRUE(layer->getAnchorPoint().equals({0.5f, 0}));
        EXPECT_TRUE(layer->getPosition().equals({568, 0}));
    }
}

TEST_F(GameSceneTest, EnteringPublishesTheSceneAndReportsPlay) {
    GameScene* first = startMatch(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(first, GameScene::game_scene());
    // Counts the reported events whose first argument is the given name.
    auto playEvents = [](const char* name) {
        int n = 0;
        for (const auto& args : callsOf("TGAEvent")) n += args[0] == name;
        return n;
    };
    EXPECT_EQ(1, playEvents("gga_pro_n_game_play"));
    EXPECT_EQ(1, playEvents("gga_game_play"));
    // The fallback passed in is false, so a true result can only come from a stored value.
    EXPECT_TRUE(UserFileData::GetInstance()->GetBoolForKey("first_help", false));

    // A second match of the same launch reports the play event again, the once-per-launch one not.
    eng::Director::getInstance()->replaceScene(GameScene::CreateScene(GAME_MODE_ONE_PLAYER));
    step(1);
    GameScene* second = runningMatch();
    ASSERT_NE(nullptr, second);
    // The leaving of the first match must not wipe the pointer that the second one publishes.
    EXPECT_EQ(second, GameScene::game_scene());
    EXPECT_EQ(1, playEvents("gga_pro_n_game_play"));
    EXPECT_EQ(2, playEvents("gga_game_play"));

    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(1);
    // Once no match is running the global pointer must be null, so code that uses it has to check
    // it first.
    EXPECT_EQ(nullptr, GameScene::game_scene());
    EXPECT_FLOAT_EQ(1.0f, eng::Director::getInstance()->getScheduler()->getTimeScale());
}

TEST_F(GameSceneTest, LeavingResetsTheTimeScale) {
    startMatch(GAME_MODE_ONE_PLAYER);
    // The scheduler belongs to the director and outlives the scene, so a slow-motion factor left
    // behind would slow down whatever scene comes next.
    eng::Director::getInstance()->getScheduler()->setTimeScale(0.2f);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(1);
    EXPECT_FLOAT_EQ(1.0f, eng::Director::getInstance()->getScheduler()->getTimeScale());
}

// Which presses start play, by mode and layout.
TEST_F(GameSceneTest, ReadyFlagsStartPlayOnlyWhenEverySideIsReady) {
    // Against the computer the right side's presses are enough; with two players both sides must
    // press. In the two-button layout each side has to press both of its buttons, in any order
    // across the sides. The "right first" case presses the right button twice to show that a
    // repeat does not stand in for the left player.
    struct Case {
        const char* name;
        GameMode mode;
        bool twoButton;
        std::vector<void (GameScene::*)()> presses;  // in order; play starts with the last
    };
    const Case cases[] = {
        {"2P one button",
         GAME_MODE_TWO_PLAYER,
         false,
         {&GameScene::TouchLeftBtnBegin, &GameScene::TouchRightBtnBegin}},
        {"2P one button, right first",
         GAME_MODE_TWO_PLAYER,
         false,
         {&GameScene::TouchRightBtnBegin, &GameScene::TouchRightBtnBegin, &GameScene::TouchLeftBtnBegin}},
        {"1P one button", GAME_MODE_ONE_PLAYER, false, {&GameScene::TouchRightBtnBegin}},
        {"tournament one button", GAME_MODE_TOURNAMENT, false, {&GameScene::TouchRightBtnBegin}},
        {"2P two buttons",
         GAME_MODE_TWO_PLAYER,
         true,
         {&GameScene::TouchLeftBtnBBegin, &GameScene::TouchRightBtnFBegin, &GameScene::TouchLeftBtnFBegin,
          &GameScene::TouchRightBtnBBegin}},
        {"1P two buttons",
         GAME_MODE_ONE_PLAYER,
         true,
         {&GameScene::TouchRightBtnBBegin, &GameScene::TouchRightBtnFBegin}},
        {"challenge two buttons",
         GAME_MODE_CHALLENGE,
         true,
         {&GameScene::TouchRightBtnFBegin, &GameScene::TouchRightBtnBBegin}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSetting("TwoButton", c.twoButton);
        GameScene* match = startMatch(c.mode);
        ASSERT_NE(nullptr, match);
        for (size_t i = 0; i < c.presses.size(); ++i) {
            // Checked before each press, so a match that starts too early fails at the press that
            // caused it.
            EXPECT_EQ(GAME_STATE_READY, match->getGameState()) << "before press " << i;
            (match->*c.presses[i])();
        }
        EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
        const auto* begin = sdk()->findLastCall("myGameAnalyticsMissionBegin");
        ASSERT_NE(nullptr, begin);
        EXPECT_EQ("game", begin->args[0]);
        // Without this the next case could find the mission event of this one and pass on it.
        sdk()->clearCalls();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

// Against the computer the left side is ready from the start, but just in the flags of the layout
// in use; the flags of the other layout stay false.
TEST_F(GameSceneTest, ComputerSideIsReadyFromTheStartOnlyAgainstTheComputer) {
    struct Case {
        GameMode mode;
        bool twoButton;
        bool leftReady;
    };
    const Case cases[] = {
        {GAME_MODE_ONE_PLAYER, false, true},  {GAME_MODE_ONE_PLAYER, true, true},
        {GAME_MODE_TOURNAMENT, false, true},  {GAME_MODE_CHALLENGE, true, true},
        {GAME_MODE_TWO_PLAYER, false, false}, {GAME_MODE_TWO_PLAYER, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " two buttons " << c.twoButton);
        setSetting("TwoButton", c.twoButton);
        GameScene* match = startMatch(c.mode);
        ASSERT_NE(nullptr, match);
        if (c.twoButton) {
            EXPECT_EQ(c.leftReady, match->getisLeftBReady());
            EXPECT_EQ(c.leftReady, match->getisLeftFReady());
            EXPECT_FALSE(match->getisLeftReady());
        } else {
            EXPECT_EQ(c.leftReady, match->getisLeftReady());
            EXPECT_FALSE(match->getisLeftBReady());
        }
        // The right side is a person in each of these modes, so it starts unready in both layouts.
        EXPECT_FALSE(match->getisRightReady());
        EXPECT_FALSE(match->getisRightBReady());
        EXPECT_FALSE(match->getisRightFReady());
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

// A press outside READY must leave no flag behind, or the next READY phase would begin with a side
// already counted as ready.
TEST_F(GameSceneTest, PressesOutsideTheReadyPhaseSetNoFlags) {
    GameScene* match = startMatch(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    for (::GameState state : {GAME_STATE_NONE, GAME_STATE_PLAYING}) {
        // setGameState stores the value without the actions of ChangeGameState. That is why no
        // mission event is expected below although PLAYING was set.
        match->setGameState(state);
        match->TouchLeftBtnBegin();
        match->TouchRightBtnBBegin();
        match->TouchLeftBtnFBegin();
        EXPECT_FALSE(match->getisLeftReady());
        EXPECT_FALSE(match->getisRightBReady());
        EXPECT_FALSE(match->getisLeftFReady());
        EXPECT_EQ(state, match->getGameState());
    }
    EXPECT_EQ(nullptr, sdk()->findLastCall("myGameAnalyticsMissionBegin"));
    // Releases ignore the state and never change it.
    match->setGameState(GAME_STATE_READY);
    match->TouchLeftBtnEnd();
    match->TouchRightBtnBEnd();
    EXPECT_EQ(GAME_STATE_READY, match->getGameState());
}

// The one-button and two-button flags are two separate sets, and a complete set starts play. Three
// two-button presses plus one single press complete neither; the fourth two-button press completes
// its own set, even though this match uses the one-button layout.
TEST_F(GameSceneTest, ReadyFlagsOfOneLayoutDoNotCountForTheOther) {
    setSetting("TwoButton", false);
    GameScene* match = startMatch(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    // Two-button presses set their own flags; the single-button state needs the single flags.
    match->TouchLeftBtnBBegin();
    match->TouchLeftBtnFBegin();
    match->TouchRightBtnBBegin();
    EXPECT_EQ(GAME_STATE_READY, match->getGameState());
    // Sets the single flag of the left side; the right single flag is still missing, so the match
    // stays READY.
    match->TouchLeftBtnBegin();
    EXPECT_EQ(GAME_STATE_READY, match->getGameState());
    match->TouchRightBtnFBegin();  // completes the four
    EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
}

// ChangeGameState treats its argument as a request, not as the value to store. START runs the
// start actions and ends in PLAYING, NONE is ignored, and OVER reports the finished mission and
// ends in READY.
TEST_F(GameSceneTest, StartIsNeverStoredAndOverReturnsToReady) {
    GameScene* match = startMatch(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, match);
    match->ChangeGameState(GAME_STATE_START);
    EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
    match->ChangeGameState(GAME_STATE_NONE);
    EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
    match->ChangeGameState(GAME_STATE_OVER);
    EXPECT_EQ(GAME_STATE_READY, match->getGameState());
    ASSERT_NE(nullptr, sdk()->findLastCall("myGameAnalyticsMissionComplete"));
}

// Five goals by either side end a match. The endless setting lifts that limit in the one-player
// and two-player modes, while tournament and challenge ignore it: an endless tournament at 5:2 is
// over.
TEST_F(GameSceneTest, MatchGoesOnUntilFiveGoalsUnlessEndless) {
    struct Case {
        GameMode mode;
        bool endless;
        int red, blue;
        bool goesOn;
    };
    const Case cases[] = {
        {GAME_MODE_ONE_PLAYER, false, 4, 4, true},  {GAME_MODE_ONE_PLAYER, false, 5, 3, false},
        {GAME_MODE_ONE_PLAYER, false, 3, 5, false}, {GAME_MODE_ONE_PLAYER, true, 5, 0, true},
        {GAME_MODE_TWO_PLAYER, true, 0, 9, true},   {GAME_MODE_TWO_PLAYER, false, 0, 5, false},
        {GAME_MODE_TOURNAMENT, true, 5, 2, false},  {GAME_MODE_TOURNAMENT, false, 4, 0, true},
        {GAME_MODE_CHALLENGE, true, 2, 5, false},   {GAME_MODE_CHALLENGE, false, 2, 4, true},
    };
    // One match that was never entered serves for the whole table, because the answer depends on
    // the mode, the endless flag and the two scores set in the loop.
    GameScene* match = matchOf(GameScene::CreateScene(GAME_MODE_ONE_PLAYER));
    ASSERT_NE(nullptr, match);
    for (const Case& c : cases) {
        match->setGameMode(c.mode);
        match->setisEndless(c.endless);
        match->setScoreRed(c.red);
        match->setScoreBlue(c.blue);
        EXPECT_EQ(c.goesOn, match->IsMatchGoingOn())
            << "mode " << c.mode << " endless " << c.endless << " " << c.red << ":" << c.blue;
    }
}

// One-player, two-player and tournament matches hand over to another scene and return to READY. A
// challenge keeps its scene and stays in PLAYING after EndMatch.
TEST_F(GameSceneTest, EndOfAMatchByMode) {
    struct Case {
        GameMode mode;
        bool replaced;   // the match hands over to the next scene
        bool menuMusic;  // a menu music starts (the tournament's own stops)
    };
    for (Case c : {Case{GAME_MODE_ONE_PLAYER, true, false}, Case{GAME_MODE_TWO_PLAYER, true, false},
                   Case{GAME_MODE_TOURNAMENT, true, true}, Case{GAME_MODE_CHALLENGE, false, false}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        GameScene* match = startMatch(c.mode);
        ASSERT_NE(nullptr, match);
        eng::Scene* before = eng::Director::getInstance()->getRunningScene();
        match->setGameState(GAME_STATE_PLAYING);
        match->setScoreBlue(5);
        match->setWinTeamType(TEAM_BLUE);
        // Drops the sounds of the start of the match, so that music found below was started by
        // EndMatch.
        audio()->clearCalls();
        match->EndMatch();
        if (c.replaced) {
            EXPECT_EQ(GAME_STATE_READY, match->getGameState());
        } else {
            EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
        }
        bool music = false;
        for (const auto& call : audio()->getCalls())
            for (const char* file : MENU_MUSIC_FILES)
                music = music || (call.name == "playBackgroundMusic" && call.file == file && call.loop);
        EXPECT_EQ(c.menuMusic, music);
        // The new scene takes over on the next frame, so the running scene is compared after this
        // step and not right after EndMatch.
        step(1);
        eng::Scene* after = eng::Director::getInstance()->getRunningScene();
        EXPECT_EQ(c.replaced, after != before);
        if (c.replaced) {
            ASSERT_NE(nullptr, after->getChildByTag(SpecialEffects::TAG)) << "no special-effects layer";
            EXPECT_EQ(1000, after->getChildByTag(SpecialEffects::TAG)->getLocalZOrder());
        }
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

// Fixture that compares the world of a match with a bare Box2D world. The ball is the same in
// both, so equal positions mean that both worlds took the same number of equal steps.
class GameScenePhysicsTest : public GameSceneTest {
  protected:
    // A ball that touches nothing, so whatever else the match puts in its world cannot move it.
    static const b2FixtureDef& fixture() {
        // The definition keeps just a pointer to the shape, so both are static and the pointer
        // stays good after the call returns.
        static b2CircleShape circle;
        static b2FixtureDef def;
        circle.m_radius = 0.25f;
        def.shape = &circle;
        def.density = 0.3f;
        def.filter.maskBits = 0;
        return def;
    }
    // Position and velocity must stay equal to those in bareWorld(), or the two paths cannot be
    // compared.
    b2Body* addBall(GameScene* match) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(3, 6);
        def.linearVelocity.Set(1.5f, 2);
        b2Body* body = match->getWorld()->CreateBody(&def);
        body->CreateFixture(&fixture());
        return body;
    }
    // The same body stepped by a bare world, `steps` fixed steps.
    static b2Vec2 bareWorld(int steps) {
        b2World world(b2Vec2(0, -10));
        world.SetAllowSleeping(true);
        world.SetContinuousPhysics(true);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(3, 6);
        def.linearVelocity.Set(1.5f, 2);
        b2Body* body = world.CreateBody(&def);
        body->CreateFixture(&fixture());
        // The step length and the 8 velocity and 1 position iterations have to match those of the
        // game, as they are part of the result being compared.
        for (int i = 0; i < steps; ++i) world.Step(1.0f / 60, 8, 1);
        // The position is returned by value, because the body is destroyed together with the local
        // world.
        return body->GetPosition();
    }
};

TEST_F(GameScenePhysicsTest, TheWorldStepsOneFixedStepPerFrameWhateverTheFrameTime) {
    // The frame times run from zero to a quarter of a second. At 0.25 the 30 frames stand for 7.5
    // seconds of play, yet the ball advances 30/60, or half a second; at 0 it still advances by
    // the same amount.
    for (float dt : {1.0f / 60, 1.0f / 20, 0.25f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        GameScene* match = startMatch(GAME_MODE_TWO_PLAYER);
        ASSERT_NE(nullptr, match);
        run(0.2f);  // past the 0.1 s before the world runs
        // Guards the comparison: with physics still off the ball would not move, and the failure
        // would point at the wrong cause.
        ASSERT_GT(Access::physicsOn(match), 1);
        // Added after the waiting time, so the ball has taken no step when the 30 counted frames
        // begin.
        b2Body* body = addBall(match);
        step(30, dt);
        b2Vec2 expected = bareWorld(30);
        EXPECT_FLOAT_EQ(expected.x, body->GetPosition().x);
        EXPECT_FLOAT_EQ(expected.y, body->GetPosition().y);
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

// The match is not entered and update() is called by hand, so the switch stays where the test puts
// it.
TEST_F(GameScenePhysicsTest, TheWorldWaitsUntilPhysicsIsSwitchedOn) {
    GameScene* match = matchOf(GameScene::CreateScene(GAME_MODE_TWO_PLAYER));
    ASSERT_NE(nullptr, match);
    b2Body* body = addBall(match);
    EXPECT_EQ(0, Access::physicsOn(match));
    for (int i = 0; i < 5; ++i) match->update(1.0f / 60);
    EXPECT_FLOAT_EQ(6, body->GetPosition().y);
    Access::physicsOn(match) = 1;  // "on" means above 1
    match->update(1.0f / 60);
    EXPECT_FLOAT_EQ(6, body->GetPosition().y);
    Access::physicsOn(match) = 255;
    match->update(1.0f / 60);
    // One step is enough to tell: the upward speed drops from 2 to about 1.83, which lifts the
    // ball from 6 to about 6.03.
    EXPECT_NE(6, body->GetPosition().y);
}

// Physics is still off in this match, so the test also shows that sprites are placed from their
// bodies in each update, whether or not the world steps.
TEST_F(GameScenePhysicsTest, SpritesFollowTheirBodiesAndShadowsMirrorInTheGroundLine) {
    GameScene* match = matchOf(GameScene::CreateScene(GAME_MODE_TWO_PLAYER));
    ASSERT_NE(nullptr, match);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(2, 3);
    def.angle = 0.5f;
    b2Body* body = match->getWorld()->CreateBody(&def);
    eng::Sprite* sprite = eng::Sprite::create();
    sprite->setAnchorPoint({0.3f, 0.8f});
    sprite->setFlippedX(true);
    eng::Sprite* shadow = eng::Sprite::create();
    match->addChild(sprite);
    match->addChild(shadow);
    // A body finds its sprite through this raw pointer, and the sprite is in turn the key to its
    // shadow in the map below.
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
    Access::shadows(match)[sprite] = shadow;

    match->update(1.0f / 60);
    // One world unit is 96 points, so the body at (2, 3) puts its sprite at (192, 288).
    EXPECT_TRUE(sprite->getPosition().equals({192, 288}));
    // Box2D angles are radians counted counterclockwise, sprite rotations are degrees counted
    // clockwise. Hence the change of sign: 0.5 becomes about -28.65.
    EXPECT_NEAR(-0.5f * 57.29578f, sprite->getRotation(), 1e-4f);
    // The ground line lies at y 190, half of 380, so a height of 288 is mirrored to 92. The anchor
    // is mirrored with it, from 0.8 to 1 - 0.8 = 0.2, and the rotation changes its sign.
    EXPECT_TRUE(shadow->getPosition().equals({192, 380 - 288}));
    EXPECT_TRUE(shadow->getAnchorPoint().equals({0.3f, 0.2f}));
    EXPECT_NEAR(0.5f * 57.29578f, shadow->getRotation(), 1e-4f);
    EXPECT_TRUE(shadow->isFlippedX());
    // Unlinks the sprite, so that no later pass over the bodies reaches it through the raw
    // pointer.
    body->GetUserData().pointer = 0;
}

TEST_F(GameSceneTest, ControlLayoutLeavesTheLayerInOneFrameAndJoinsTheSceneInTheNext) {
    GameScene* match = startMatch(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    step(2);  // whatever layout the entry made has moved by now
    EXPECT_FALSE(Access::moveLayout(match));
    // The layout may be absent when its resource did not load; then there is nothing to compare.
    if (eng::Node* real = Access::movedLayout(match).get()) {
        EXPECT_EQ(scene, real->getParent());
        EXPECT_EQ(101, real->getLocalZOrder());
    }

    // The same move for a layout given now.
    eng::Node* layout = eng::Node::create();
    // Tag 1 is also the tag of the match itself, so after the move two children of the scene carry
    // it. The last check of this test depends on that.
    match->addChild(layout, 101, 1);
    // Setting the flag and emptying the slot puts the match back to the point before the move, so
    // the next frame takes the new layout.
    Access::moveLayout(match) = true;
    Access::movedLayout(match) = nullptr;
    step(1);
    EXPECT_EQ(nullptr, layout->getParent());  // held by the scene object alone
    EXPECT_EQ(layout, Access::movedLayout(match).get());
    // Between the two frames the layout has no parent, and a search through the node tree would
    // miss it. GetControlLayout must still return it.
    EXPECT_EQ(layout, match->GetControlLayout());
    step(1);
    EXPECT_EQ(scene, layout->getParent());
    EXPECT_EQ(101, layout->getLocalZOrder());
    EXPECT_FALSE(Access::moveLayout(match));
    EXPECT_EQ(layout, match->GetControlLayout());
    // The scene's first child with tag 1 is still the match.
    EXPECT_EQ(match, scene->getChildByTag(GameScene::TAG_MATCH_LAYER));
}

// FindLayoutWidget prefers a widget to a plain node with the same tag, even when the plain node is
// nearer to the root. It falls back to a plain node when no widget carries the tag, and gives null
// when nothing does.
TEST_F(GameSceneTest, WidgetLookupFindsButtonsNotTheMarkersOnOtherButtons) {
    GameScene* match = matchOf(GameScene::CreateScene(GAME_MODE_TWO_PLAYER));
    ASSERT_NE(nullptr, match);
    // A button at depth 1 carries an arrow (tag 10) and a check mark (tag 12); buttons 10 and 12
    // sit one level deeper, in a panel, so a plain breadth-first search meets the markers first.
    eng::Node* layout = eng::Node::create();
    auto* right = eng::ui::Button::create();
    right->setTag(19);
    eng::Sprite* arrow = eng::Sprite::create();
    eng::Sprite* check = eng::Sprite::create();
    right->addChild(arrow, 0, 10);
    right->addChild(check, 0, 12);
    auto* panel = eng::ui::Panel::create();
    auto* backButton = eng::ui::Button::create();
    auto* frontButton = eng::ui::Button::create();
    panel->addChild(backButton, 0, 10);
    panel->addChild(frontButton, 0, 12);
    layout->addChild(right);
    layout->addChild(panel);
    match->addChild(layout, 101, 1);

    // Proves that the tree is built as intended: if the plain search did not meet the arrow first,
    // the checks below would show nothing.
    ASSERT_EQ(arrow, layout->findDescendantByTag(10));  // what a plain search would give
    EXPECT_EQ(backButton, match->FindLayoutWidget(10));
    EXPECT_EQ(frontButton, match->FindLayoutWidget(12));
    EXPECT_EQ(right, match->FindLayoutWidget(19));
    // A tag only a plain node carries is still found.
    eng::Node* mark = eng::Node::create();
    layout->addChild(mark, 0, 41);
    EXPECT_EQ(mark, match->FindLayoutWidget(41));
    EXPECT_EQ(nullptr, match->FindLayoutWidget(4242));
}

TEST_F(GameSceneTest, RandomIntStaysInItsClosedRange) {
    // One slot for each value from 0 to 100. The range asserts in the loop come before the write,
    // so a value out of range cannot index past the array.
    bool seen[101] = {};
    for (int i = 0; i < 20000; ++i) {
        int r = GameScene::RandomInt(0, 100);
        ASSERT_GE(r, 0);
        ASSERT_LE(r, 100);
        seen[r] = true;
    }
    // Both ends of the range must turn up. With 20000 evenly spread draws each value is expected
    // about 198 times, so a miss points to an end that is left out, not to bad luck.
    EXPECT_TRUE(seen[0]);
    EXPECT_TRUE(seen[100]);
    // A range of a single value is allowed and gives that value.
    EXPECT_EQ(7, GameScene::RandomInt(7, 7));
}

TEST_F(GameSceneTest, DestroyingTheSceneDestroysItsWorld) {
    GameScene* match = startMatch(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, match);
    b2BodyDef def;
    def.type = b2_dynamicBody;
    // The body is left in the world on purpose: the match has to free a world that still holds
    // bodies.
    match->getWorld()->CreateBody(&def);
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(2);  // the old scene is released; a leak or double free shows under the sanitizers
    EXPECT_EQ(nullptr, GameScene::game_scene());
}

}  // namespace

namespace {

// The buttons each match shows, with the real control layout.
TEST_F(GameSceneTest, ControlLayoutShowsTheButtonsOfTheModeAndLayout) {
    // In each case the shown and hidden lists together name the same eight buttons, so a button
    // that is visible in the wrong mode is caught as well. A challenge shows the same buttons as a
    // one-player match.
    struct Case {
        const char* name;
        GameMode mode;
        bool twoButton;
        std::vector<int> shown, hidden;
    };
    const Case cases[] = {
        {"1P one button", GAME_MODE_ONE_PLAYER, false, {19}, {20, 10, 22, 9, 23, 11, 12}},
        {"2P one button", GAME_MODE_TWO_PLAYER, false, {20, 19}, {10, 22, 9, 23, 11, 12}},
        {"1P two buttons", GAME_MODE_ONE_PLAYER, true, {11, 12}, {20, 19, 10, 22, 9, 23}},
        {"2P two buttons", GAME_MODE_TWO_PLAYER, true, {10, 22, 9, 23}, {20, 19, 11, 12}},
        {"challenge two buttons", GAME_MODE_CHALLENGE, true, {11, 12}, {20, 19, 10, 22, 9, 23}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Settings::getInstance()->setBoolForKey("TwoButton", c.twoButton);
        GameScene* match = startMatch(c.mode);
        ASSERT_NE(nullptr, match);
        // The layout needs a further frame to move from the match to the running scene, which is
        // the parent expected below.
        step(1);
        eng::Node* layout = match->GetControlLayout();
        ASSERT_NE(nullptr, layout) << "csb/gameplay.csb did not load";
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), layout->getParent());
        for (int tag : c.shown) {
            ASSERT_NE(nullptr, match->FindLayoutWidget(tag)) << tag;
            EXPECT_TRUE(match->FindLayoutWidget(tag)->isVisible()) << tag;
        }
        for (int tag : c.hidden) {
            // A hidden button must still exist in the layout; a missing one is a failure and does
            // not count as hidden.
            ASSERT_NE(nullptr, match->FindLayoutWidget(tag)) << tag;
            EXPECT_FALSE(match->FindLayoutWidget(tag)->isVisible()) << tag;
        }
        EXPECT_FLOAT_EQ(160, match->FindLayoutWidget(13)->getPositionX());
        EXPECT_FLOAT_EQ(300, match->FindLayoutWidget(14)->getPositionX());
        // 230 is the middle between the two widgets above, (160 + 300) / 2.
        EXPECT_FLOAT_EQ(230, match->FindLayoutWidget(41)->getPositionX());
        EXPECT_FALSE(match->FindLayoutWidget(2001)->isVisible());
        ASSERT_NE(nullptr, match->FindLayoutWidget(37));
        EXPECT_FALSE(match->FindLayoutWidget(37)->isVisible());
        // Leaves the match before the next case changes the button setting and starts a new one.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

}  // namespace
