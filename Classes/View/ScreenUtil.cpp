/*
 * Shared helpers for screens: loading sheets and backgrounds, finding nodes by a path of tags,
 * playing timelines, changing scenes and pressing buttons automatically. The lookups return null
 * for a missing node, and play and autoPress accept null, so their results can be passed straight
 * on.
 */
#include "View/ScreenUtil.h"

#include "AdsManager.h"
#include "Autoplay.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace screen {

// Takes the path without its extension: "csb/tournament_1" loads the .png as the texture and the
// .plist as the frames cut from it.
bool loadSheet(const std::string& base) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage((base + ".png").c_str());
    if (texture && eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist", texture))
        return true;
    eng::log("screen: sprite sheet %s.plist did not load", base.c_str());
    return false;
}

void addBackground(eng::Node* parent) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage(MENU_BACKGROUND_IMAGE);
    if (!texture) return;
    eng::Sprite* bg = eng::Sprite::createWithTexture(texture);
    // Anchored at the middle of the bottom edge, so the 1.25 scale below grows the picture upwards
    // and sideways while its lower edge stays put.
    bg->setAnchorPoint(eng::Vec2(0.5f, 0));
    bg->setPosition(VisibleRect::bottom());
    if (MySdkTool::getMySdkTool()->myIsIphoneX()) bg->setScale(1.25f);
    parent->addChild(bg, -1);
}

// Follows one tag for each level: {154, 1001} is child 1001 of child 154. An empty list returns
// the root itself.
eng::Node* find(eng::Node* root, std::initializer_list<int> tags) {
    eng::Node* node = root;
    for (int tag : tags) {
        if (!node) break;
        node = node->getChildByTag(tag);
    }
    return node;
}

eng::ui::Widget* widget(eng::Node* root, std::initializer_list<int> tags) {
    return dynamic_cast<eng::ui::Widget*>(find(root, tags));
}

void play(eng::Timeline* timeline, int from, int to, std::function<void()> done) {
    if (!timeline) {
        // Without a timeline the follow-up still runs, at once, so a screen waiting for the end of
        // an animation is not left hanging.
        if (done) done();
        return;
    }
    if (done)
        timeline->setLastFrameCallFunc([timeline, done] {
            timeline->clearLastFrameCallFunc();
            done();
        });
    else
        timeline->clearLastFrameCallFunc();
    timeline->gotoFrameAndPlay(from, to, false);
}

void showInNewScene(eng::Layer* layer) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, 1000, 1000);
    eng::Director::getInstance()->replaceScene(scene);
    AdsManager::GetInstance()->setParent_(scene);
}

void autoPress(eng::Node* owner, eng::ui::Widget* button, float delay, const std::string& key) {
    if (!Autoplay::IsOn() || !owner || !button) return;
    // The conditions are checked when the delay ends, not now. The button is captured as a plain
    // pointer, so it has to live at least as long as the owner's schedule.
    owner->scheduleOnce(
        [button](float) {
            // A button can be visible itself while a parent is hidden, so the whole chain up to
            // the root is checked.
            for (const eng::Node* n = button; n; n = n->getParent())
                if (!n->isVisible()) return;
            if (!button->isTouchEnabled()) return;
            const eng::Size s = button->getContentSize();
            const eng::Vec2 p = button->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
            auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
            // Sends a press and a release at the button's centre, so listeners waiting for either
            // BEGAN or ENDED respond.
            dispatcher->dispatchTouchBegan(0, p);
            dispatcher->dispatchTouchEnded(0, p);
        },
        delay, key);
}

}  // namespace screen
