/*
 * Small helpers for screens made from layout files: they wrap a layer in a scene, change scenes,
 * and load and animate layouts. Missing input or a failed load gives null or no action, so callers
 * check the result.
 */
#include "View/ScreenKit.h"

#include "AdsManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "SoundManager.h"
#include "engine/Engine.h"

namespace hub {

eng::Scene* SceneWith(eng::Node* layer, int z, int tag) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, z, tag);
    return scene;
}

void ChangeScene(eng::Scene* scene) {
    // A null scene leaves the current one running and the ad manager's parent unchanged.
    if (!scene) return;
    eng::Director::getInstance()->replaceScene(scene);
    AdsManager::GetInstance()->setParent_(scene);
}

// The layout comes back without a parent, so the caller has to add it to a node.
eng::Node* LoadLayout(const char* file) {
    eng::Node* layout = eng::LayoutLoader::createNode(file);
    if (!layout) return nullptr;
    layout->setContentSize(eng::Director::getInstance()->getVisibleSize());
    eng::ui::doLayout(layout);
    return layout;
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
