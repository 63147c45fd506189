// The pictures each screen draws are asked for before it comes: a screen built after its preload
// finds every picture in the texture cache, a leaving screen asks for the next one's at the press,
// and pictures preloaded for nothing are still dropped with the other unused textures. A new
// player's first match finds its help card built while team selection left.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShopSys.h"
#include "SkinManager.h"
#include "UserFileData.h"
#include "View/Coins.h"
#include "View/GameEndScene.h"
#include "View/GameHelp.h"
#include "View/GameScene.h"
#include "View/GameStartLayer.h"
#include "View/ScreenPictures.h"
#include "View/ShopLayer.h"
#include "View/TournamentLayout.h"
#include "game/StartupTestSupport.h"

namespace {

namespace tl = tournament_layout;

class ScreenPictures : public spine::GameHeadless {
  protected:
    void SetUp() override {
        spine::GameHeadless::SetUp();
        useGameResources();
        delete eng::createApplication();  // registers the start scenes
    }
    static eng::TextureCache* cache() { return eng::Director::getInstance()->getTextureCache(); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // Nothing on screen and nothing in the caches but what outlives every screen.
    void clearScreens() {
        show(eng::Scene::create());
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        cache()->removeUnusedTextures();
    }
    static bool cached(const std::string& picture) { return cache()->getTextureForKey(picture) != nullptr; }
};

// Each in a fresh game: the caches hold only what the launch leaves there.
struct Preloaded {
    const char* scene;
    void (*preload)();
    bool firstMatch;  // a new player's: the help card comes over it
};

class ScreenPicturesOf : public ScreenPictures, public ::testing::WithParamInterface<Preloaded> {};

TEST_P(ScreenPicturesOf, AScreenBuiltAfterItsPreloadFindsEveryPictureItDrawsInTheCache) {
    const Preloaded& c = GetParam();
    SkinManager::getInstance();  // its sheets are loaded at the launch, long before any match
    UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, !c.firstMatch, false);
    c.preload();
    const size_t preloaded = cache()->getTextureCount();
    show(eng::getDevScenes().at(c.scene).create());
    run(0.6f);  // the first frames, and what comes into a match soon after its start
    EXPECT_EQ(preloaded, cache()->getTextureCount()) << "pictures the preload did not ask for";
}

void preloadOnePlayerMatch() { screen_pictures::PreloadMatch(GAME_MODE_ONE_PLAYER); }
void preloadTwoPlayerMatch() { screen_pictures::PreloadMatch(GAME_MODE_TWO_PLAYER); }

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenPicturesOf,
    ::testing::Values(Preloaded{"menu", screen_pictures::PreloadMenu, false},
                      Preloaded{"gift", screen_pictures::PreloadGiftAndResult, false},
                      Preloaded{"result-1p", screen_pictures::PreloadGiftAndResult, false},
                      Preloaded{"match-1p", preloadOnePlayerMatch, false},
                      Preloaded{"match-1p", preloadOnePlayerMatch, true},
                      Preloaded{"match-2p", preloadTwoPlayerMatch, false},
                      Preloaded{"challenges", screen_pictures::PreloadChallengeList, false},
                      Preloaded{"tournaments", screen_pictures::PreloadTournaments, false},
                      Preloaded{"bracket-junior", screen_pictures::PreloadTournaments, false}),
    [](const ::testing::TestParamInfo<Preloaded>& info) {
        std::string name = std::string(info.param.scene) + (info.param.firstMatch ? "_first" : "");
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

TEST_F(ScreenPictures, ALeavingScreenAsksForTheNextOnesPicturesAtThePress) {
    struct Case {
        const char* scene;
        std::vector<int> button;
        const char* picture;  // one the next screen draws
    };
    const std::vector<Case> cases = {
        {"menu", {1, GameStartLayer::TAG_LAYOUT, GameStartLayer::TAG_TOURNAMENT}, "csb/tournament_1.png"},
        {"menu", {1, GameStartLayer::TAG_LAYOUT, GameStartLayer::TAG_CHALLENGE}, "csb/challenge_2.png"},
        {"shop-1p", {ShopLayer::TAG_PLAY, ShopLayer::TAG_INNER}, "csb/gameplay.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        clearScreens();
        show(eng::getDevScenes().at(c.scene).create());
        run(1.2f);  // the opening frames
        eng::Scene* leaving = running();
        ASSERT_FALSE(cached(c.picture));
        ASSERT_TRUE(tapTags(c.button));
        step(1);
        EXPECT_EQ(leaving, running()) << "still leaving";
        EXPECT_TRUE(cached(c.picture));
    }
}

// The bracket's PLAY goes straight into the match, without leaving frames: the match is prepared
// while the person's pairing waits.
TEST_F(ScreenPictures, TheBracketPreparesTheMatchWhileThePersonsPairingWaits) {
    SkinManager::getInstance();
    UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, false, false);
    clearScreens();
    show(eng::getDevScenes().at("bracket-junior").create());
    run(8.0f);  // the computer's game, then the person's pairing, which waits for PLAY
    ASSERT_EQ(nullptr, GameScene::game_scene());
    EXPECT_TRUE(cached(screen_pictures::FirstPitch(GAME_MODE_TOURNAMENT).back));
    const std::string helpSheet = std::string(screen_pictures::HELP_SHEET) + ".plist";
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(helpSheet))
        << "the card is built";
    const size_t prepared = cache()->getTextureCount();
    ASSERT_TRUE(tapTags({tl::BUTTONS, tl::PLAY_BUTTON}));
    for (int frame = 0; frame < 60 && !GameScene::game_scene(); ++frame) step(1);
    GameScene* match = GameScene::game_scene();
    ASSERT_NE(nullptr, match);
    run(0.6f);
    EXPECT_EQ(prepared, cache()->getTextureCount()) << "pictures the match found missing";
    int cards = 0;
    for (eng::Node* child : match->GetControlLayout()->getChildren())
        cards += dynamic_cast<GameHelp*>(child) != nullptr;
    EXPECT_EQ(1, cards);
}

TEST_F(ScreenPictures, PicturesPreloadedForAScreenThatNeverCameAreDroppedWithTheUnusedOnes) {
    show(eng::getDevScenes().at("menu").create());
    screen_pictures::PreloadChallengeList();
    ASSERT_TRUE(cached("csb/challenge_1.png"));
    cache()->removeUnusedTextures();
    EXPECT_FALSE(cached("csb/challenge_1.png"));
    EXPECT_TRUE(cached("csb/shouye.png")) << "the menu's own stay";
}

TEST_F(ScreenPictures, ANewPlayersFirstHelpCardIsBuiltWhileTeamSelectionLeaves) {
    UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, false, false);
    clearScreens();
    show(eng::getDevScenes().at("shop-1p").create());
    run(1.2f);  // the opening frames
    eng::Scene* leaving = running();
    const std::string helpSheet = std::string(screen_pictures::HELP_SHEET) + ".plist";
    ASSERT_FALSE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(helpSheet));
    ASSERT_TRUE(tapTags({ShopLayer::TAG_PLAY, ShopLayer::TAG_INNER}));
    run(0.2f);
    ASSERT_EQ(leaving, running()) << "still leaving";
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(helpSheet))
        << "the card is built";
    for (int frame = 0; frame < 600 && !GameScene::game_scene(); ++frame) step(1);
    GameScene* match = GameScene::game_scene();
    ASSERT_NE(nullptr, match);
    int cards = 0;
    for (eng::Node* child : match->GetControlLayout()->getChildren())
        cards += dynamic_cast<GameHelp*>(child) != nullptr;
    EXPECT_EQ(1, cards);
    EXPECT_TRUE(UserFileData::GetInstance()->GetBoolForKey(KEY_FIRST_HELP, false));
}

}  // namespace
