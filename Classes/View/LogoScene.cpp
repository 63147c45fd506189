#include "View/LogoScene.h"

#include <algorithm>

#include "Constants.h"
#include "MySdkTool.h"
#include "UserFileData.h"
#include "View/GameEndScene.h"
#include "View/GameStartLayer.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "engine/Engine.h"
#include "myResDecry.h"

// The first limit is inclusive and the others are not: 400 still gets the smallest picture, while
// 700, 1100 and 1400 each get the next larger one.
const char* LogoScene::PictureForWidth(float width) {
    if (width <= 400) return "other/3.png";
    if (width < 700) return "other/3_1.png";
    if (width < 1100) return "other/4.png";
    if (width < 1400) return "other/5_5.png";
    return "other/5.5.1.png";
}

bool LogoScene::init() {
    if (!eng::Layer::init()) return false;
    auto* director = eng::Director::getInstance();
    // The picture is chosen by the real window (so a small window gets the small picture); it
    // is then scaled to cover the visible design area that fills that window.
    eng::Size window = director->getView() ? director->getView()->getFrameSize() : director->getWinSize();
    eng::log("++++++++++++++44444444444444444+++++++++++++++");
    const char* picture = PictureForWidth(window.width);
    eng::log("++++++++++++++5555555555+++++++++++++++");
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage(picture);
    // Decoded now, at the launch: the program's first frame shows it at once.
    director->getTextureCache()->finishLoading(texture);
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        eng::Size visible = director->getVisibleSize();
        eng::Vec2 origin = director->getVisibleOrigin();
        float scale =
            std::max(visible.width / texture->getPixelsWide(), visible.height / texture->getPixelsHigh());
        sprite->setScale(scale);
        sprite->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
        addChild(sprite, 0);
    }
    eng::log("++++++++++++++66666666666666+++++++++++++++");
    return true;
}

void LogoScene::onEnter() {
    eng::Layer::onEnter();
    schedule([this](float dt) { tickofeachFrame(dt); }, 1.0f, "tickofeachFrame");
    // The logo's second decodes what comes next: the menu, or the gift when one is due. A player who
    // never took a gift has it next for sure: its pictures are decoded first.
    if (UserFileData::GetInstance()->GetIntForKey(KEY_SAVE_HOUR_GIFT, -1) == -1) {
        screen_pictures::PreloadGiftAndResult();
        screen_pictures::PreloadMenu();
    } else {
        screen_pictures::PreloadMenu();
        screen_pictures::PreloadGiftAndResult();
    }
}

void LogoScene::onExit() {
    unschedule("tickofeachFrame");
    eng::Layer::onExit();
}

void LogoScene::tickofeachFrame(float) {
    // The flag is set before the scene change, so a further tick cannot build and start a second
    // scene.
    if (m_bEntered) return;
    m_bEntered = true;
    unschedule("tickofeachFrame");
    EnterMainScene();
}

void LogoScene::EnterMainScene() {
    eng::log("++++++++++++++MMMMMMMMMMMMM+++++++++++++++");
    eng::Scene* next = nullptr;
    if (!GameStartLayer::isGift()) {
        next = GameStartLayer::CreateScene();
        next->scheduleOnce([](float dt) { LogoScene::sendFirstLogin(dt); }, 5.0f, "sendFirstLogin");
    } else {
        eng::log("++++++++++++++XXXXXXXXX+++++++++++++++");
        next = GameEndScene::CreateScene(GAME_MODE_NONE, TEAM_NONE);
    }
    eng::Director::getInstance()->setDepthTest(true);
    screen::ChangeScene(next, 0.4f);
}

void LogoScene::sendFirstLogin(float) {
    auto* user = UserFileData::GetInstance();
    // The flag is stored after both events are handed over. If the menu goes away within the five
    // seconds, nothing is stored and the next launch that opens the menu tries again.
    if (user->GetBoolForKey(KEY_GGA_GAME_LOGIN, false)) return;
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent(EVENT_GAME_LOGIN, "");
    sdk->myTGAEvent(EVENT_PRO_N_GAME_LOGIN, "");
    user->SetBoolForKey(KEY_GGA_GAME_LOGIN, true, false);
}
