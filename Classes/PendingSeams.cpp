// TEMPORARY SEAMS: see PendingSeams.h. Each function does the least that keeps start-up and the
// match running, and logs once so a run shows what is still missing.
#include "PendingSeams.h"

#include <set>
#include <string>

#include "ChallengeManager.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/ChallengeScreens.h"
#include "View/ChooseChallenge.h"
#include "View/EffectsLayer.h"
#include "View/GameScene.h"
#include "engine/Engine.h"
#include "engine/base/Log.h"

namespace {
void logOnce(const char* what) {
    static std::set<std::string> logged;
    if (logged.insert(what).second) eng::log("seam: %s is not written yet", what);
}
}  // namespace

namespace pending {

void AdsSetParent(eng::Node*) { logOnce("the ad policy"); }
void AdsShowBanner() { logOnce("the ad policy"); }

bool IsGiftDue() { return false; }

eng::Scene* CreateMainMenuScene() {
    logOnce("the main menu");
    ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
    return GameScene::CreateScene(GAME_MODE_ONE_PLAYER);
}

eng::Scene* CreateResultScene(GameMode mode, TEAM_TYPE) {
    logOnce("the result screen");
    if (mode == GAME_MODE_NONE) mode = GAME_MODE_ONE_PLAYER;
    ShopSys::getShopSys()->setGameMode(mode);
    return GameScene::CreateScene(mode);
}

void LoadFigurePreview(const skin_add_role& names, RoleImage* image, eng::Node* area, bool back) {
    if (!image || !area) return;
    image->loadTexture(names);
    // Where each part's body stands on a red figure at rest (points from the trunk's centre, y up)
    // and the sprite's anchor on it, in RoleImage's order; the cloth layers lie on their parts.
    struct Part {
        float x, y, ax, ay;
        int z;
    };
    const float armY = back ? 30 : -5;
    const Part parts[6] = {
        {back ? 7.0f : 9.0f, 41, 0.6f, 0.716f, 10},                        // head
        {-21.5f, armY, back ? 0.29f : 0.295f, back ? 0.672f : 0.538f, 8},  // arm on the -x side
        {21.5f, armY, back ? 0.71f : 0.695f, back ? 0.676f : 0.528f, 2},   // arm on the +x side
        {0, 0, 0.5f, 0.552f, 6},                                           // body
        {-13.5f, -20, 0.3665f, 0.472f, 5},                                 // standing leg
        {13.5f, -20, 0.635f, 0.472f, 4},                                   // kicking leg
    };
    const auto& sprites = image->getSprites();
    for (size_t i = 0; i < sprites.size(); ++i) {
        eng::Sprite* sprite = sprites[i];
        if (!sprite || sprite->getParent()) continue;
        const Part& p = parts[i < 6 ? i : i - 5];  // the cloth layers follow the parts from the arms on
        sprite->setAnchorPoint(eng::Vec2(p.ax, p.ay));
        sprite->setPosition(eng::Vec2(p.x, p.y));
        area->addChild(sprite, p.z);
    }
}

void OpenCoinShop(eng::Node*, eng::ui::Text*) { logOnce("the coin shop"); }
bool CoinShopCoinsAdded() { return false; }
void ClearCoinShopCoinsAdded() {}

eng::Scene* CreateChallengeTeamSelectionScene() {
    logOnce("team selection");
    ShopSys* shop = ShopSys::getShopSys();
    shop->setGameMode(GAME_MODE_CHALLENGE);
    shop->loadDataFromSave();
    shop->saveData();
    UserFileData* user = UserFileData::GetInstance();
    user->SetBoolForKey(KEY_CHALLENGE_IS_START_GAME, true, true);
    user->SetIntForKey(KEY_CHALLENGE_NOW_GAME, ChallengeManager::getChallengeManager()->getChallengeIndex());
    eng::Scene* match = GameScene::CreateScene(GAME_MODE_CHALLENGE);
    if (eng::Node* effects = SpecialEffects::create()) match->addChild(effects, 1000, 1000);
    return match;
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
    challenge_screens::showInNewScene(ChallengeManager::getChallengeManager()->createChooseChallenge());
}

void DeleteAdsManager() {}
void DeleteGoldMove() {}

}  // namespace pending
