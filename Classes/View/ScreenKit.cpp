#include "View/ScreenKit.h"

#include "AdsManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "SoundManager.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace hub {

eng::Scene* SceneWith(eng::Node* layer, int z, int tag) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, z, tag);
    return scene;
}

void ChangeScene(eng::Scene* scene) {
    if (!scene) return;
    eng::Director::getInstance()->replaceScene(scene);
    AdsManager::GetInstance()->setParent_(scene);
}

eng::Node* LoadLayout(const char* file) {
    eng::Node* layout = eng::LayoutLoader::createNode(file);
    if (!layout) return nullptr;
    layout->setContentSize(eng::Director::getInstance()->getVisibleSize());
    eng::ui::doLayout(layout);
    return layout;
}

void LoadSheet(const char* plist, const char* texture) {
    eng::Texture* t = myResDecry::sharedResDescry()->addImage(texture);
    if (!t || !eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, t))
        eng::log("++++++++++++++ sprite sheet %s did not load +++++++++++++++", plist);
}

void AddMenuBackground(eng::Node* layer) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage(MENU_BACKGROUND_IMAGE);
    if (!texture) return;
    eng::Sprite* bg = eng::Sprite::createWithTexture(texture);
    bg->setAnchorPoint(eng::Vec2(0.5f, 0));
    auto* director = eng::Director::getInstance();
    eng::Vec2 origin = director->getVisibleOrigin();
    bg->setPosition(origin.x + director->getVisibleSize().width / 2, origin.y);
    if (MySdkTool::getMySdkTool()->myIsIphoneX()) bg->setScale(1.25f);
    layer->addChild(bg, -1);
}

eng::Node* Child(eng::Node* root, std::initializer_list<int> tags) {
    eng::Node* node = root;
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->getChildByTag(tag);
    }
    return node;
}

eng::Timeline* PlayOn(eng::Node* node, const char* file, int start, int end, bool loop) {
    if (!node) return nullptr;
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(file);
    if (!timeline) return nullptr;
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(start, end, loop);
    return timeline;
}

void ClickSound() { SoundManager::getSoundManager()->playEffect(SOUND_CLICK); }

}  // namespace hub
