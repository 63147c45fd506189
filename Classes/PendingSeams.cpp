// TEMPORARY SEAMS: see PendingSeams.h. Each function does the least that keeps start-up and the
// match running, and logs once so a run shows what is still missing.
#include "PendingSeams.h"

#include <set>
#include <string>

#include "ChallengeManager.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/ChooseChallenge.h"
#include "View/EffectsLayer.h"
#include "View/GameScene.h"
#include "View/ScreenUtil.h"
#include "View/TournamentTeam.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace {
void logOnce(const char* what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) eng::log("seam: %s is not written yet", what);
}
}  // namespace

namespace pending {

void GameEndSceneGetVidioAward() { logOnce("the result screen's video award"); }
void GameStartLayerGetVidioAward() { logOnce("the main menu's video award"); }
void GameEndSceneGetDianZanAward() { logOnce("the result screen's like award"); }

// A line of text in the middle of the scene that fades away.
static void floatingText(eng::Node* parent, const std::string& text, float fontSize, int z, int tag) {
    if (!parent) return;
    eng::ui::Text* label = eng::ui::Text::create(text, "fonts/DejaVuSans-Bold.ttf", fontSize);
    if (!label) return;
    label->enableOutline(eng::Color4B(16, 28, 70, 255), 3);
    label->setPosition(VisibleRect::center());
    parent->addChild(label, z, tag);
    label->runAction(eng::Sequence::create(eng::MoveBy::create(1.2f, eng::Vec2(0, 60)),
                                           eng::FadeOut::create(0.3f), eng::RemoveSelf::create()));
}

void GoldMove(eng::ui::Text* counter, int amount) {
    logOnce("the coin animation");
    UserFileData* user = UserFileData::GetInstance();
    const int balance = user->GetIntForKey(KEY_GOLD_NUM, 0) + amount;
    user->SetIntForKey(KEY_GOLD_NUM, balance);
    if (counter) counter->setString(std::to_string(balance));
}

void ShowAddGold(eng::Node* parent, const std::string& message) {
    logOnce("the coin message");
    floatingText(parent, message, 40, 99999, -1);
}

bool IsGiftDue() { return false; }

eng::Scene* CreateMainMenuScene() {
    logOnce("the main menu");
    ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(ShopSys::getShopSys()->getShopLayer());
    return scene;
}

eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE) {
    logOnce("the result screen");
    if (mode == GAME_MODE_TOURNAMENT) {
        // Built once the match has recorded the game, which happens after this scene is made.
        eng::Scene* scene = eng::Scene::create();
        scene->scheduleOnce(
            [scene](float) {
                if (eng::Layer* bracket = TournamentTeam::createResumed())
                    scene->addChild(bracket, 1000, 1000);
            },
            0, "bracket");
        return scene;
    }
    if (mode == GAME_MODE_NONE) mode = GAME_MODE_ONE_PLAYER;
    ShopSys::getShopSys()->setGameMode(mode);
    return GameScene::CreateScene(mode);
}

namespace {
constexpr int kResultLayerTag = 1, kResultLayerZ = 5;
}

eng::Node* CreateChallengeCoinsLayer() {
    logOnce("the coin reward layer");
    eng::Layer* coins = eng::Layer::create();
    coins->scheduleOnce(
        [](float) {
            eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
            if (scene && !scene->getChildByTag(kResultLayerTag))
                scene->addChild(eng::Layer::create(), kResultLayerZ, kResultLayerTag);
        },
        0.1f, "ChallengeCoinsHandOver");
    return coins;
}

void StartResultButtonAnimation(eng::Node*) {
    logOnce("the result screen");
    screen::showInNewScene(ChallengeManager::getChallengeManager()->createChooseChallenge());
}

void GoldMoveFly(eng::Node* group, eng::Node*, eng::ui::Text* counter, const eng::Vec2& start,
                 const eng::Vec2& end, float delay, float moveTime, int amount, const std::string&, int, int,
                 int) {
    logOnce("the coin animation");
    UserFileData* user = UserFileData::GetInstance();
    const int balance = user->GetIntForKey(KEY_GOLD_NUM, 0) + amount;
    user->SetIntForKey(KEY_GOLD_NUM, balance);
    if (!group) return;
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    auto at = [&](const eng::Vec2& percent) {
        return eng::Vec2(percent.x * visible.width / 100, percent.y * visible.height / 100);
    };
    group->setVisible(true);
    group->setPosition(at(start));
    group->runAction(eng::Sequence::create(eng::DelayTime::create(delay),
                                           eng::MoveTo::create(moveTime, at(end)),
                                           eng::CallFunc::create([group, counter, balance] {
                                               group->setVisible(false);
                                               if (counter) counter->setString(std::to_string(balance));
                                           })));
}

void DeleteGoldMove() {}

}  // namespace pending
