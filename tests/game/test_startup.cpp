// The application object's hooks, the launch sequence with its first-login analytics, and the
// logo scene.
#include <memory>

#include "StartupTestSupport.h"
#include "View/Coins.h"
#include "View/GameStartLayer.h"
#include "View/LogoScene.h"
#include "View/ShopLayer.h"
#include "VisibleRect.h"

namespace {

using spine::GameHeadless;

// Holds the application object for the tests below. Destroying that object also deletes the game's
// singletons, so a pointer to one of them, such as the user store, must be fetched again after
// m_app is reset.
class StartupTest : public GameHeadless {
  protected:
    // The application goes before the base fixture is torn down. Left to the member's own
    // destructor, it would go after the base TearDown had run, and delete its singletons only
    // then.
    void TearDown() override {
        m_app.reset();
        GameHeadless::TearDown();
    }
    // Launches a fresh application object (deleting the previous one, as a new process would).
    void launch() {
        // The old object must be gone before the new one is built. Assigning over it would
        // construct the new one first and then run the old destructor, which would delete
        // singletons the new application may already be using.
        m_app.reset();
        m_app = std::make_unique<GameApp>();
        // A failed ASSERT here returns from this helper alone; the calling test carries on and
        // fails at its own checks.
        ASSERT_TRUE(m_app->applicationDidFinishLaunching());
    }
    // A free gift taken just now (by the test's clock).
    static void recordGiftNow() {
        std::tm now = eng::getLocalTime();
        // mktime may rewrite the struct it is given, so it works on a copy and the day and hour
        // are taken from the untouched one.
        std::tm copy = now;
        auto* user = UserFileData::GetInstance();
        user->SetIntForKey(KEY_SAVE_DAY_GIFT, now.tm_mday);
        user->SetIntForKey(KEY_SAVE_HOUR_GIFT, now.tm_hour);
        user->SetIntForKey(KEY_SAVE_S_GIFT, static_cast<int>(std::mktime(&copy)));
    }
    // Null until launch() is called. Tests that build their own application, or none, leave it so,
    // and the reset in TearDown then does nothing.
    std::unique_ptr<GameApp> m_app;
};

TEST_F(StartupTest, ConstructionAndContextAttributesAreLogged) {
    GameApp app;
    EXPECT_TRUE(logContains("++++++++++++++ffffffffff+++++++++++++++"));
    // Every attribute is set to 1 beforehand, so the 8s and the 24 expected below can come from
    // initGLContextAttrs alone and not from values that happened to be there.
    eng::Application::setGLContextAttrs(eng::GLContextAttrs{1, 1, 1, 1, 1, 1});
    app.initGLContextAttrs();
    eng::GLContextAttrs a = eng::Application::getGLContextAttrs();
    EXPECT_EQ(8, a.redBits);
    EXPECT_EQ(8, a.greenBits);
    EXPECT_EQ(8, a.blueBits);
    EXPECT_EQ(8, a.alphaBits);
    EXPECT_EQ(24, a.depthBits);
    EXPECT_EQ(8, a.stencilBits);
    EXPECT_TRUE(logContains("++++++++++++++gggggg+++++++++++++++"));
}

TEST_F(StartupTest, LaunchRunsItsStepsInOrder) {
    launch();
    const char* markers[] = {
        "++++++++++++++eeeeeeee+++++++++++++++",         "++++++++++++++SSSSSSSSSS+++++++++++++++",
        "++++++++++++++EEEEEEEEEEE+++++++++++++++",      "++++++++++++++GGGGGGGGGGGGGGGG+++++++++++++++",
        "++++++++++++++1111111111111111+++++++++++++++", "++++++++++++++44444444444444444+++++++++++++++",
        "++++++++++++++5555555555+++++++++++++++",       "++++++++++++++66666666666666+++++++++++++++",
        "++++++++++++++222222222222+++++++++++++++",     "++++++++++++++333333333333333+++++++++++++++",
        "set User Properties  ====   {\"last_login\":",
    };
    // Where the next search starts. Each marker must be found after the one before it: a match at
    // 4 makes the next search begin at 5. A missing marker gives -1, which is below any start and
    // fails the same check.
    int at = 0;
    for (const char* marker : markers) {
        int found = logIndex(marker, at);
        ASSERT_GE(found, at) << "missing or out of order: " << marker;
        at = found + 1;
    }

    auto* director = eng::Director::getInstance();
    EXPECT_EQ("BootBrawl", director->getView()->getTitle());
    EXPECT_FALSE(director->isDisplayStats());
    EXPECT_DOUBLE_EQ(1.0 / 60, director->getAnimationInterval());
    EXPECT_EQ(eng::ResolutionPolicy::FIT_AND_EXTEND, director->getView()->getResolutionPolicy());
    EXPECT_FLOAT_EQ(1136, director->getView()->getDesignResolutionSize().width);

    // Folders named twice keep their first place.
    std::vector<std::string> expected = {"res/",
                                         "Default/",
                                         "fonts/",
                                         "skin/",
                                         "ball/",
                                         "csb/",
                                         "background/",
                                         "background/grass/",
                                         "background/street/",
                                         "background/sand/",
                                         "goal/",
                                         "TextTip/",
                                         "Sound/",
                                         "MyRes/",
                                         "other/"};
    // The whole list is compared, so an extra folder or a changed order fails as well as a missing
    // one.
    EXPECT_EQ(expected, eng::FileUtils::getInstance()->getSearchPaths());

    // A menu music loops from the start.
    bool menuMusic = false;
    // Any of the menu tracks will do; the test does not fix which one the launch picks.
    for (const char* file : MENU_MUSIC_FILES) menuMusic = menuMusic || audio()->getMusicFile() == file;
    EXPECT_TRUE(menuMusic) << audio()->getMusicFile();
    EXPECT_TRUE(audio()->isMusicLooping());

    step(1);
    eng::Scene* running = director->getRunningScene();
    ASSERT_NE(nullptr, running);
    // Stops the test here when the scene is empty, before the first child is read below.
    ASSERT_EQ(1u, running->getChildrenCount());
    EXPECT_NE(nullptr, dynamic_cast<LogoScene*>(running->getChildren()[0]));
}

// The team selection made at launch loads the saved teams, so the first match plays them.
TEST_F(StartupTest, LaunchLoadsTheSavedTeams) {
    // All six numbers differ, so two fields swapped within a team, or the two players' teams
    // exchanged, would show in the checks.
    ShopData::getShopData()->saveP1P2Data(MyTeam(5, 6, 7), MyTeam(8, 9, 10));
    resetGame();
    launch();
    EXPECT_EQ(MyTeam(5, 6, 7), ShopSys::getShopSys()->getTeamData(1));
    EXPECT_EQ(MyTeam(8, 9, 10), ShopSys::getShopSys()->getTeamData(2));
}

TEST_F(StartupTest, FirstLaunchSendsFirstLoginAndLaterLaunchesKeepItsTime) {
    // The clock is set before the launch so that the time sent can be known exactly. The expected
    // text comes from the same local-time formatter, which keeps the test independent of the
    // machine's time zone.
    clock().set({1700000000, 250000});
    std::string firstTime = eng::formatLocalTime("%Y-%m-%d %H:%M:%S");
    launch();
    std::string firstJson = "{\"first_login\":\"" + firstTime + "\"}";
    // Must hold before the first call is read below. Each recorded call is the list of its
    // arguments, here the event's name and its JSON.
    ASSERT_EQ(1u, callsOf("TGAEvent").size());
    EXPECT_EQ((std::vector<std::string>{"gga_first_login", firstJson}), callsOf("TGAEvent")[0]);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{firstJson}}), callsOf("setTGAEventPublicProperties"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"{\"last_login\":\"" + firstTime + "\"}"}}),
              callsOf("setTGAUserProperties"));
    // What the first launch leaves in the store: a flag that the event has gone out, and the time
    // it carried. The second launch below is expected to find both.
    EXPECT_TRUE(UserFileData::GetInstance()->GetBoolForKey("send_first_login", false));
    EXPECT_EQ(firstTime, UserFileData::GetInstance()->GetStringForKey("set_first_login", ""));

    // A day later, in a new process.
    m_app.reset();
    MySdkTool::destroyMySdkTool();
    clock().set({1700000000 + 86400, 0});
    std::string secondTime = eng::formatLocalTime("%Y-%m-%d %H:%M:%S");
    // Guards the checks that follow: if both launches had the same time text, they could not tell
    // a kept first login from a new one.
    ASSERT_NE(firstTime, secondTime);
    launch();
    EXPECT_TRUE(callsOf("TGAEvent").empty());
    // One call again, not two: the second launch is judged by its own calls. The public property
    // still carries the first time, while the user property just below moves on to the second.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{firstJson}}), callsOf("setTGAEventPublicProperties"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"{\"last_login\":\"" + secondTime + "\"}"}}),
              callsOf("setTGAUserProperties"));
    EXPECT_EQ(firstTime, UserFileData::GetInstance()->GetStringForKey("set_first_login", ""));
}

TEST_F(StartupTest, EveryLaunchClearsThePerLaunchFlags) {
    launch();
    auto* user = UserFileData::GetInstance();
    // The last argument, false, puts off writing the file; the single Save after the loop writes
    // all the flags together.
    for (const char* flag : PER_LAUNCH_FLAGS) user->SetBoolForKey(flag, true, false);
    // Needed before the reset: unsaved values go with the store, and the second launch would then
    // have no raised flags to clear.
    user->Save();
    m_app.reset();  // deletes the store; the next launch reads the file
    launch();
    // The default is true, so a flag passes only if false was really stored; a key that is merely
    // missing fails. The store is fetched anew because the pointer above died with the first
    // application.
    for (const char* flag : PER_LAUNCH_FLAGS)
        EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey(flag, true)) << flag;
}

TEST_F(StartupTest, LogoHandsOverAfterOneSecondAndSendsTheLoginOnceFromTheNewScene) {
    recordGiftNow();  // no gift due: the logo leads to the menu
    launch();
    step(1);
    eng::Scene* logoScene = eng::Director::getInstance()->getRunningScene();
    // The two runs stand on either side of the one-second mark: at 0.9 seconds the logo scene is
    // still running, at 1.1 the hand-over has been logged.
    run(0.9f);
    EXPECT_EQ(logoScene, eng::Director::getInstance()->getRunningScene());
    EXPECT_EQ(-1, logIndex("++++++++++++++MMMMMMMMMMMMM+++++++++++++++"));
    run(0.2f);
    EXPECT_GE(logIndex("++++++++++++++MMMMMMMMMMMMM+++++++++++++++"), 0);
    run(0.6f);  // the fade
    eng::Scene* menu = eng::Director::getInstance()->getRunningScene();
    // The child's tag and type tell where the logo led: the menu sits under tag 1, the free gift
    // of the next test under tag 3.
    ASSERT_NE(nullptr, dynamic_cast<GameStartLayer*>(menu->getChildByTag(1)))
        << "no main menu after the logo";
    EXPECT_TRUE(eng::Director::getInstance()->isDepthTest());
    // Counts both login event names together. One login sends each of them once, so a single login
    // reads as 2.
    auto loginEvents = [] {
        int n = 0;
        for (const auto& args : callsOf("TGAEvent"))
            n += args[0] == "gga_game_login" || args[0] == "gga_pro_n_game_login";
        return n;
    };
    // About 1.7 seconds in, the menu is showing but the login has not been sent yet. It follows
    // within the next five seconds, so its timer must not depend on the logo layer staying alive.
    EXPECT_EQ(0, loginEvents());
    run(5.0f);  // the logo layer is long gone
    EXPECT_EQ(2, loginEvents());
    EXPECT_TRUE(UserFileData::GetInstance()->GetBoolForKey("gga_game_login", false));
    // The function is static, so it can be called with no logo layer left. The count staying at 2
    // shows that the repeat is held back inside the function itself.
    LogoScene::sendFirstLogin(0);  // a second time in the same launch sends nothing
    EXPECT_EQ(2, loginEvents());
}

TEST_F(StartupTest, LogoLeadsToTheFreeGiftWhenOneIsDue) {
    launch();  // a new player has never had one
    step(1);
    // Long enough for the one-second logo and the fade together, which the test above goes through
    // in parts of 0.9, 0.2 and 0.6 seconds.
    run(1.8f);
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    EXPECT_TRUE(logContains("++++++++++++++XXXXXXXXX+++++++++++++++"));
    auto* coins = dynamic_cast<Coins*>(scene->getChildByTag(3));
    ASSERT_NE(nullptr, coins) << "no free gift after the logo";
    EXPECT_EQ(200, coins->getReward());
}

TEST_F(StartupTest, LogoPictureByWindowWidth) {
    struct Case {
        float width;
        const char* picture;
    };
    // Widths on both sides of every border. The first border differs from the rest: 400 still
    // takes the smaller picture and 401 the next, while 700, 1100 and 1400 already take the larger
    // one.
    const Case cases[] = {
        {320, "other/3.png"},      {400, "other/3.png"},    {401, "other/3_1.png"},
        {699, "other/3_1.png"},    {700, "other/4.png"},    {1099, "other/4.png"},
        {1100, "other/5_5.png"},   {1399, "other/5_5.png"}, {1400, "other/5.5.1.png"},
        {2560, "other/5.5.1.png"},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.picture, LogoScene::PictureForWidth(c.width)) << c.width;
}

TEST_F(StartupTest, LogoCoversTheWindowWithThePictureOfItsSize) {
    auto* view = eng::Director::getInstance()->getView();
    // A width of 800 falls in the 700 to 1099 range, so the logo asks for "other/4.png", the file
    // written next.
    view->setFrameSize(800, 600);
    writeScrambledPng("other/4.png", 200, 100);
    // The writable folder is searched first, so the test's own picture is found; the path check
    // below confirms it.
    eng::FileUtils::getInstance()->addSearchPath(writablePath(), true);
    // The picture was written scrambled, so this loader has to be in place before the logo is
    // created.
    myResDecry::installAsTextureLoader();
    // The 800 by 600 window shows 1136 by 852 design units. Scaling the 200 by 100 picture to the
    // width (5.68) would make it just 568 high, so it has to be scaled to the height (8.52),
    // giving 1704 by 852: the height fits exactly and the sides run over.
    view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
    LogoScene* logo = LogoScene::create();
    ASSERT_NE(nullptr, logo);
    ASSERT_EQ(1u, logo->getChildrenCount()) << "the picture did not load";
    auto* sprite = dynamic_cast<eng::Sprite*>(logo->getChildren()[0]);
    ASSERT_NE(nullptr, sprite);
    ASSERT_NE(nullptr, sprite->getTexture());
    const std::string& path = sprite->getTexture()->getPath();
    EXPECT_EQ(writablePath() + "other/4.png", path);
    eng::Rect box = sprite->getBoundingBox();
    eng::Rect visible = {eng::Director::getInstance()->getVisibleOrigin(),
                         eng::Director::getInstance()->getVisibleSize()};
    // The four checks ask that the picture reach each edge of the visible area or pass it; the
    // 0.01 allows for float rounding.
    EXPECT_LE(box.getMinX(), visible.getMinX() + 0.01f);
    EXPECT_LE(box.getMinY(), visible.getMinY() + 0.01f);
    EXPECT_GE(box.getMaxX(), visible.getMaxX() - 0.01f);
    EXPECT_GE(box.getMaxY(), visible.getMaxY() - 0.01f);
    // Covering, not stretching: one side fits exactly.
    bool fits = std::abs(box.size.width - visible.size.width) < 0.01f ||
                std::abs(box.size.height - visible.size.height) < 0.01f;
    EXPECT_TRUE(fits);
}

TEST_F(StartupTest, BackgroundPausesAndForegroundResumesAndDropsThePauseOverlay) {
    launch();
    step(1);
    audio()->clearCalls();
    m_app->applicationDidEnterBackground();
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(1u, audio()->count("pauseAllEffects"));
    EXPECT_EQ(1u, audio()->count("pauseBackgroundMusic"));

    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    // A plain layer is enough to play the overlay, since the foreground hook is expected to find
    // it by its tag.
    running->addChild(eng::Layer::create(), 20000, GameScene::TAG_PAUSE_OVERLAY);
    audio()->clearCalls();
    m_app->applicationWillEnterForeground();
    EXPECT_EQ(nullptr, running->getChildByTag(GameScene::TAG_PAUSE_OVERLAY));
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_EQ(1u, audio()->count("resumeAllEffects"));
    EXPECT_EQ(1u, audio()->count("playBackgroundMusic"));

    // With the music switched off, coming back stops it instead.
    SoundManager::getSoundManager()->changeMusic();
    // Cleared after the switch, so that any audio calls the switch itself makes are not counted as
    // the hook's.
    audio()->clearCalls();
    m_app->applicationWillEnterForeground();
    EXPECT_EQ(0u, audio()->count("playBackgroundMusic"));
    EXPECT_EQ(1u, audio()->count("stopBackgroundMusic"));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
}

TEST_F(StartupTest, DestroyingTheApplicationDeletesTheSingletons) {
    launch();
    SoundManager::getSoundManager();
    // Moves the volume away from the 0.5 a new sound manager sets. The manager is made before this
    // line, so the 0.5 found at the end must come from a second one.
    audio()->setEffectsVolume(1.0f);
    UserFileData::GetInstance()->SetBoolForKey("first_help", true, false);  // never saved
    m_app.reset();
    // A new sound manager sets the volume again; a new store reloads the file.
    SoundManager::getSoundManager();
    EXPECT_FLOAT_EQ(0.5f, audio()->getEffectsVolume());
    EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey("first_help", false));
}

TEST_F(StartupTest, DevScenesStartMatchesOfTheirMode) {
    // Called for its side effect, registering the dev scenes. The application itself is not
    // needed, and the scenes stay registered after it is deleted.
    delete eng::createApplication();
    const auto& scenes = eng::getDevScenes();
    struct Case {
        const char* name;
        GameMode mode;
    };
    for (Case c : {Case{"match-1p", GAME_MODE_ONE_PLAYER}, Case{"match-2p", GAME_MODE_TWO_PLAYER}}) {
        // Checked first because at() throws on a name that is not registered.
        ASSERT_EQ(1u, scenes.count(c.name)) << c.name;
        eng::Scene* scene = scenes.at(c.name).create();
        GameScene* match = matchOf(scene);
        ASSERT_NE(nullptr, match) << c.name;
        EXPECT_EQ(c.mode, match->getGameMode()) << c.name;
        // The mode must reach the shop system as well as the match. In the second round the shop
        // system still holds the one-player mode from the first, so creating the scene has to
        // change it.
        EXPECT_EQ(c.mode, ShopSys::getShopSys()->getGameMode()) << c.name;
    }
}

TEST_F(StartupTest, VisibleRectFollowsTheFrameSize) {
    auto* view = eng::Director::getInstance()->getView();
    // The design width equals the frame width, so the scale is 1 and the visible height is the
    // frame's 852, not the 640 asked for.
    view->setFrameSize(1136, 852);  // 4:3: fixed width shows a taller design area
    view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
    eng::Rect r = VisibleRect::getVisibleRect();
    float x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    EXPECT_FLOAT_EQ(1136, w);
    EXPECT_FLOAT_EQ(852, h);
    struct Case {
        const char* name;
        eng::Vec2 (*point)();
        eng::Vec2 expected;
    };
    // The origin is the bottom left corner and y grows upwards, so the top points add the height.
    // Each row pairs a function with its point, worked out from the rectangle read above.
    const Case cases[] = {
        {"leftBottom", &VisibleRect::leftBottom, {x, y}},
        {"rightBottom", &VisibleRect::rightBottom, {x + w, y}},
        {"leftTop", &VisibleRect::leftTop, {x, y + h}},
        {"rightTop", &VisibleRect::rightTop, {x + w, y + h}},
        {"left", &VisibleRect::left, {x, y + h / 2}},
        {"right", &VisibleRect::right, {x + w, y + h / 2}},
        {"bottom", &VisibleRect::bottom, {x + w / 2, y}},
        {"top", &VisibleRect::top, {x + w / 2, y + h}},
        {"center", &VisibleRect::center, {x + w / 2, y + h / 2}},
    };
    for (const Case& c : cases) EXPECT_TRUE(c.point().equals(c.expected)) << c.name;
    // Every call rereads the view.
    view->setFrameSize(1136, 640);
    view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
    // Half of 1136 is 568, and the top is now 640; a rectangle kept from the first size would
    // still give 852.
    EXPECT_TRUE(VisibleRect::top().equals({568, 640}));
}

}  // namespace
