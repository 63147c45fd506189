// TEMPORARY SEAMS: see PendingSeams.h. Each function does the least that keeps start-up and the
// match running, and logs once so a run shows what is still missing.
#include "PendingSeams.h"

#include <set>
#include <string>

#include "ShopSys.h"
#include "UserFileData.h"
#include "View/GameScene.h"
#include "VisibleRect.h"
#include "engine/Engine.h"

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

eng::Scene* CreateTournamentTeamScene() {
    logOnce("the tournament bracket");
    return GameScene::CreateScene(GAME_MODE_TOURNAMENT);
}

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

void ShowNotOpen(eng::Node* scene, const std::string& text, int fontSize) {
    logOnce("the not-open notice");
    if (scene && scene->getChildByTag(100)) return;
    floatingText(scene, text, static_cast<float>(fontSize), 1000, 100);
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
    if (mode == GAME_MODE_NONE) mode = GAME_MODE_ONE_PLAYER;
    ShopSys::getShopSys()->setGameMode(mode);
    return GameScene::CreateScene(mode);
}

void DeleteGoldMove() {}

}  // namespace pending
