#include "View/CustomPlayNode.h"

#include <memory>

#include "AdsManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "PendingSeams.h"
#include "SoundManager.h"
#include "View/EffectsLayer.h"
#include "View/GameScene.h"
#include "View/Suspended.h"
#include "engine/Engine.h"

namespace {
std::unique_ptr<CustomPlayNodeReader> s_reader;  // until purge

constexpr int kPauseZ = 20000;
constexpr int kEffectsZ = 1000;

void click() { SoundManager::getSoundManager()->playEffect(SOUND_CLICK); }

}  // namespace

CustomPlayNode* CustomPlayNode::create() {
    auto* node = new CustomPlayNode();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    node->release();
    return nullptr;
}

eng::ui::TouchCallback CustomPlayNode::onLocateTouchCallback(const std::string& name) {
    using Handler = void (CustomPlayNode::*)(eng::Ref*, eng::ui::TouchEventType);
    static const struct {
        const char* name;
        Handler handler;
    } kTable[] = {
        {"OnLeftBtnTouch", &CustomPlayNode::OnLeftBtnTouch},
        {"OnRightBtnTouch", &CustomPlayNode::OnRightBtnTouch},
        {"OnLeftBtnTouchB", &CustomPlayNode::OnLeftBtnTouchB},
        {"OnLeftBtnTouchF", &CustomPlayNode::OnLeftBtnTouchF},
        {"OnRightBtnTouchB", &CustomPlayNode::OnRightBtnTouchB},
        {"OnRightBtnTouchF", &CustomPlayNode::OnRightBtnTouchF},
        {"OnTouchWait", &CustomPlayNode::OnTouchWait},
        {"OnBackBtnTouch", &CustomPlayNode::OnBackBtnTouch},
    };
    for (const auto& entry : kTable) {
        if (name != entry.name) continue;
        Handler handler = entry.handler;
        // The layout owns this node and its widgets: the handler never outlives it.
        return [this, handler](eng::Ref* sender, eng::ui::TouchEventType type) {
            (this->*handler)(sender, type);
        };
    }
    return nullptr;
}

eng::ui::ClickCallback CustomPlayNode::onLocateClickCallback(const std::string& name) {
    if (name != "onClick") return nullptr;
    return [](eng::Ref*) { eng::log("onClick"); };
}

eng::ui::EventCallback CustomPlayNode::onLocateEventCallback(const std::string& name) {
    if (name != "onEvent") return nullptr;
    return [](eng::Ref*, int) { eng::log("onEvent"); };
}

GameScene* CustomPlayNode::FindGameScene() const {
    eng::Node* parent = getParent();
    return parent ? dynamic_cast<GameScene*>(parent->getChildByTag(GameScene::TAG_MATCH_LAYER)) : nullptr;
}

void CustomPlayNode::PlayerButton(eng::ui::TouchEventType type, void (GameScene::*begin)(),
                                  void (GameScene::*end)()) {
    GameScene* scene = FindGameScene();
    if (!scene) return;
    switch (type) {
        case eng::ui::TouchEventType::BEGAN:
            (scene->*begin)();
            click();
            break;
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            (scene->*end)();
            break;
        default:
            break;
    }
}

void CustomPlayNode::OnLeftBtnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, &GameScene::TouchLeftBtnBegin, &GameScene::TouchLeftBtnEnd);
}
void CustomPlayNode::OnRightBtnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, &GameScene::TouchRightBtnBegin, &GameScene::TouchRightBtnEnd);
}
void CustomPlayNode::OnLeftBtnTouchB(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, &GameScene::TouchLeftBtnBBegin, &GameScene::TouchLeftBtnBEnd);
}
void CustomPlayNode::OnLeftBtnTouchF(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, &GameScene::TouchLeftBtnFBegin, &GameScene::TouchLeftBtnFEnd);
}
void CustomPlayNode::OnRightBtnTouchB(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, &GameScene::TouchRightBtnBBegin, &GameScene::TouchRightBtnBEnd);
}
void CustomPlayNode::OnRightBtnTouchF(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, &GameScene::TouchRightBtnFBegin, &GameScene::TouchRightBtnFEnd);
}

void CustomPlayNode::OnTouchWait(eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::BEGAN) {
        click();
    } else if (type == eng::ui::TouchEventType::ENDED) {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        eng::Node* overlay = Suspended::create();
        if (running && overlay) running->addChild(overlay, kPauseZ, GameScene::TAG_PAUSE_OVERLAY);
    }
}

void CustomPlayNode::OnBackBtnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    eng::log("onTouch");
    if (type == eng::ui::TouchEventType::BEGAN) {
        click();
    } else if (type == eng::ui::TouchEventType::ENDED) {
        auto* sdk = MySdkTool::getMySdkTool();
        sdk->myGameAnalyticsEvent(GA_PLAY_GAMEING_BACK);
        sdk->myGameAnalyticsEvent(GA_ONCE_GAME_EXIT);
        SoundManager::getSoundManager()->playEffect(SOUND_BALL_OUT);
        // SEAM (PendingSeams): a fresh match stands in for the main menu until it is written.
        eng::Scene* menu = pending::CreateMainMenuScene();
        if (eng::Node* effects = SpecialEffects::create())
            menu->addChild(effects, kEffectsZ, GameScene::TAG_EFFECTS);
        eng::Director::getInstance()->replaceScene(menu);
        AdsManager::GetInstance()->setParent_(menu);
        MySdkTool::RandPlayBackGoundSound(false);
    }
}

// --- keys --------------------------------------------------------------------------------------------

void CustomPlayNode::BindMatchKeys(bool twoButton, bool computerOnLeft) {
    using eng::KeyCode;
    // The widgets of this layout itself, so that no other node with the same tag (the weather's
    // emitter, a check mark) stands in for them. Hidden buttons are never pressed.
    auto bind = [this](KeyCode key, int tag) {
        eng::setKeyTouchWidget(key, tag ? dynamic_cast<eng::ui::Widget*>(getChildByTag(tag)) : nullptr);
    };
    if (!twoButton) {
        bind(KeyCode::A, GameScene::TAG_LEFT_BTN);
        bind(KeyCode::S, 0);
        bind(KeyCode::L, GameScene::TAG_RIGHT_BTN);
        bind(KeyCode::K, 0);
    } else {
        bind(KeyCode::A, GameScene::TAG_LEFT_BTN_B);
        bind(KeyCode::S, GameScene::TAG_LEFT_BTN_F);
        bind(KeyCode::L, computerOnLeft ? GameScene::TAG_SOLO_BTN_B : GameScene::TAG_RIGHT_BTN_B);
        bind(KeyCode::K, computerOnLeft ? GameScene::TAG_SOLO_BTN_F : GameScene::TAG_RIGHT_BTN_F);
    }
    bind(KeyCode::P, GameScene::TAG_PAUSE_BTN);
    // Escape needs no binding: every screen's back button answers it.
}

void CustomPlayNode::UnbindMatchKeys() {
    using eng::KeyCode;
    for (KeyCode key : {KeyCode::A, KeyCode::S, KeyCode::L, KeyCode::K, KeyCode::P})
        eng::setKeyTouchWidget(key, nullptr);
}

// --- reader ------------------------------------------------------------------------------------------

CustomPlayNodeReader* CustomPlayNodeReader::getInstance() {
    if (!s_reader) s_reader.reset(new CustomPlayNodeReader());
    return s_reader.get();
}

void CustomPlayNodeReader::purge() { s_reader.reset(); }

void CustomPlayNodeReader::registerReader() {
    eng::LayoutLoader::getInstance()->registerReader("CustomPlayNodeReader", getInstance());
}

eng::Node* CustomPlayNodeReader::createNodeWithOptions(const eng::NodeOptions& options) {
    CustomPlayNode* node = CustomPlayNode::create();
    if (node) eng::LayoutLoader::applyNodeProperties(node, options);
    return node;
}
