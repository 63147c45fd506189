// What outlives a screen: the live slots that callbacks from outside read, and the coin
// animation's hold on a screen's nodes. Screens go in every order the game lets them go (an
// older screen's late destructor after a newer one registered, scene changes one after another);
// the sanitizer build turns any read of a freed screen into a failure.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShopSys.h"
#include "Singletons.h"
#include "View/Coins.h"
#include "View/GameEndScene.h"
#include "View/GameScene.h"
#include "View/GameStartLayer.h"
#include "View/GoldMove.h"
#include "View/Mall.h"
#include "View/ShopLayer.h"
#include "game/StartupTestSupport.h"

namespace {

class Lifetimes : public spine::GameHeadless {
  protected:
    void SetUp() override {
        spine::GameHeadless::SetUp();
        useGameResources();
    }
    void TearDown() override {
        GoldMove::destroyGoldMove();
        spine::GameHeadless::TearDown();
    }
    static bool onStage(const eng::Node* node) {
        const eng::Node* scene = eng::Director::getInstance()->getRunningScene();
        for (; node; node = node->getParent())
            if (node == scene) return true;
        return false;
    }
    // Every live slot is empty or holds a screen that is on the stage now.
    static void expectSlotsOnStage(const std::string& when) {
        const eng::Node* slots[] = {GameStartLayer::getLive(), GameEndScene::getLive(),
                                    Coins::getLive(),          ShopLayer::getLive(),
                                    Mall::getLive(),           GameScene::game_scene()};
        for (const eng::Node* live : slots)
            EXPECT_TRUE(!live || onStage(live)) << when << ": a slot holds a screen that has left";
    }
};

struct Kind {
    const char* name;
    std::function<eng::Node*()> make;
    std::function<eng::Node*()> live;
};

// Two screens of a kind, the newer registered last, released in both orders: the slot never
// holds the one that went, and is empty once both went.
TEST_F(Lifetimes, LiveSlotsEmptyThemselvesWhicheverScreenGoesFirst) {
    const std::vector<Kind> kinds = {
        {"menu", [] { return GameStartLayer::create(); }, [] { return GameStartLayer::getLive(); }},
        {"result", [] { return GameEndScene::create(); }, [] { return GameEndScene::getLive(); }},
        {"coins", [] { return Coins::create(GAME_MODE_ONE_PLAYER, TEAM_BLUE); },
         [] { return Coins::getLive(); }},
        {"team selection", [] { return ShopLayer::create(); }, [] { return ShopLayer::getLive(); }},
        {"coin shop", [] { return Mall::create(nullptr); }, [] { return Mall::getLive(); }},
    };
    for (const Kind& kind : kinds)
        for (bool olderFirst : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (olderFirst ? ", older first" : ", newer first"));
            eng::Node* older = kind.make();
            ASSERT_NE(nullptr, older);
            older->retain();
            eng::Node* newer = kind.make();
            ASSERT_NE(nullptr, newer);
            newer->retain();
            step(1);  // the pool lets go: the two references above are the only ones
            EXPECT_EQ(newer, kind.live());
            eng::Node* first = olderFirst ? older : newer;
            eng::Node* second = olderFirst ? newer : older;
            first->release();
            EXPECT_EQ(olderFirst ? newer : nullptr, kind.live());
            second->release();
            EXPECT_EQ(nullptr, kind.live());
        }
    // The callbacks from outside find nothing and do nothing.
    GameStartLayer::getVidioAward();
    GameEndScene::getVidioAward();
    Mall::getVidioAward();
    step(2);
}

// The game's own order of scenes, each replacing the one before: after every change the slots
// hold only screens on the stage.
TEST_F(Lifetimes, SceneChangesLeaveNoSlotOnAScreenThatWent) {
    const std::vector<std::pair<const char*, std::function<eng::Scene*()>>> road = {
        {"menu", [] { return GameStartLayer::CreateScene(); }},
        {"team selection",
         [] {
             ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
             return screen::SceneWith(ShopSys::getShopSys()->getShopLayer(), 1000, 1000);
         }},
        {"match", [] { return GameScene::CreateScene(GAME_MODE_ONE_PLAYER); }},
        {"result", [] { return GameEndScene::CreateScene(GAME_MODE_ONE_PLAYER, TEAM_BLUE); }},
        {"menu again", [] { return GameStartLayer::CreateScene(); }},
        {"match again", [] { return GameScene::CreateScene(GAME_MODE_TWO_PLAYER); }},
        {"empty", [] { return eng::Scene::create(); }},
    };
    for (const auto& [name, make] : road) {
        show(make(), 2);
        expectSlotsOnStage(name);
    }
    EXPECT_EQ(nullptr, GameScene::game_scene());
    EXPECT_EQ(nullptr, GameStartLayer::getLive());
    EXPECT_EQ(nullptr, ShopLayer::getLive());
}

// The coin animation holds the nodes it moves; when their screen goes it lets go of them and
// stops counting, so a late count-up step writes nowhere.
TEST_F(Lifetimes, TheCoinAnimationLetsGoOfAScreenThatWent) {
    show(GameEndScene::CreateScene(GAME_MODE_ONE_PLAYER, TEAM_BLUE), 2);
    Coins* coins = Coins::getLive();
    ASSERT_NE(nullptr, coins);
    eng::Node* group = screen::find(coins, {1, Coins::TAG_FLY});
    ASSERT_NE(nullptr, group);
    GoldMove::getGoldMove()->goldMove(group, screen::find(group, {Coins::TAG_FLY_COIN}), Coins::getCoinText(),
                                      eng::Vec2(50, 50), eng::Vec2(10, 90), 0, 0.2f, 30, "csb/coins.csb",
                                      GoldMove::MAX_STEPS, Coins::FRAME_WAIT_END, Coins::FRAME_COIN_END);
    step(5);
    show(eng::Scene::create(), 2);
    step(2);  // the result scene and its coin layer are gone now
    EXPECT_EQ(nullptr, Coins::getLive());
    EXPECT_EQ(0, GoldMove::getGoldMove()->getSteps()) << "the count-up stopped with its screen";
    GoldMove::getGoldMove()->frameEventAddCoin();  // a step that was on its way
    GoldMove::getGoldMove()->frameEventGetCoin();  // and a late end of the flight
    step(60);
}

// The layouts' node readers are in the singleton registry: when it empties, the layout loader
// forgets them (it would keep dangling pointers otherwise), and the next screen registers new ones.
TEST_F(Lifetimes, TheRegistryTakesTheLayoutReadersOutOfTheLoader) {
    show(GameStartLayer::CreateScene(), 2);
    eng::LayoutLoader* loader = eng::LayoutLoader::getInstance();
    ASSERT_NE(nullptr, loader->getReader("CustomStartNodeReader"));
    show(eng::Scene::create(), 2);
    Singletons::DestroyAll();
    EXPECT_EQ(nullptr, loader->getReader("CustomStartNodeReader"));
    show(GameStartLayer::CreateScene(), 2);
    EXPECT_NE(nullptr, loader->getReader("CustomStartNodeReader"));
    ASSERT_NE(nullptr, GameStartLayer::getLive());
    EXPECT_TRUE(onStage(GameStartLayer::getLive()));
}

}  // namespace
