/*
 * Holds the helpers that screens share for loading layouts and sheets, reaching nodes by a path of
 * tags, playing timelines and changing scenes. Most of them accept a missing node or file and do
 * nothing or return null, so a screen with an incomplete layout keeps working. The lookups rest on
 * find, and scene changes made here go through ChangeScene, which also tells AdsManager about the
 * new scene.
 */
#include "View/ScreenKit.h"

#include <cctype>

#include "AdsManager.h"
#include "Autoplay.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "SoundManager.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace screen {

bool loadSheet(const std::string& base) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage((base + ".png").c_str());
    // The frames are registered only when the picture is there; a missing picture and a bad plist
    // end in the same log line.
    if (texture && eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(base + ".plist", texture))
        return true;
    eng::log("screen: sprite sheet %s.plist did not load", base.c_str());
    return false;
}

void addBackground(eng::Node* parent) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage(MENU_BACKGROUND_IMAGE);
    if (!texture) return;
    eng::Sprite* bg = eng::Sprite::createWithTexture(texture);
    // Anchored at the middle of its lower edge, so the 1.25 scale grows the picture upwards and
    // sideways while its foot stays on the bottom of the screen.
    bg->setAnchorPoint(eng::Vec2(0.5f, 0));
    bg->setPosition(VisibleRect::bottom());
    if (MySdkTool::getMySdkTool()->myIsIphoneX()) bg->setScale(1.25f);
    parent->addChild(bg, -1);
}

// Each tag is looked up among the direct children of the node before it: {154, 1001} means child
// 1001 of child 154. An empty list gives root itself, and a missing step gives null.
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
    // With nothing to play, done runs at once, so whatever waits for the end of the animation
    // still happens.
    if (!timeline) {
        if (done) done();
        return;
    }
    // Without done the old callback is removed too, otherwise the handler of an earlier range
    // would fire at the end of this one.
    if (done)
        timeline->setLastFrameCallFunc([timeline, done] {
            // Cleared before done runs: done may call play on this timeline again, and clearing
            // afterwards would wipe the callback it had just set.
            timeline->clearLastFrameCallFunc();
            done();
        });
    else
        timeline->clearLastFrameCallFunc();
    timeline->gotoFrameAndPlay(from, to, false);
}

void showInNewScene(eng::Layer* layer) { ChangeScene(SceneWith(layer, 1000, 1000)); }

// Works only while Autoplay is on. The button is captured as a plain pointer, so it must still
// exist when the delay ends; the timer belongs to owner and not to the button.
void autoPress(eng::Node* owner, eng::ui::Widget* button, float delay, const std::string& key) {
    if (!Autoplay::IsOn() || !owner || !button) return;
    owner->scheduleOnce(
        [button](float) {
            // A button can be visible itself and still be hidden by a parent, so the whole chain
            // is checked when the timer fires.
            for (const eng::Node* n = button; n; n = n->getParent())
                if (!n->isVisible()) return;
            if (!button->isTouchEnabled()) return;
            const eng::Size s = button->getContentSize();
            const eng::Vec2 p = button->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
            auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
            // Both phases are sent at the button's centre, so listeners that wait for BEGAN and
            // those that wait for ENDED are both served.
            dispatcher->dispatchTouchBegan(0, p);
            dispatcher->dispatchTouchEnded(0, p);
        },
        delay, key);
}

eng::Node* addLayout(eng::Node* layer, const std::string& file, eng::Timeline** timeline) {
    // Cleared first, so the caller reads null and not an old value when the layout fails to load.
    if (timeline) *timeline = nullptr;
    eng::Node* root = eng::LayoutLoader::createNode(file);
    if (!root) return nullptr;  // the loader said why
    // The size is set before doLayout, so that the children are arranged for the visible area.
    root->setContentSize(eng::Director::getInstance()->getVisibleSize());
    root->setPosition(VisibleRect::leftBottom());
    eng::ui::doLayout(root);
    layer->addChild(root);
    if (timeline) {
        *timeline = eng::LayoutLoader::createTimeline(file);
        if (*timeline) root->runAction(*timeline);
    }
    return root;
}

void setText(eng::Node* root, std::initializer_list<int> tags, const std::string& text) {
    if (auto* t = findAs<eng::ui::Text>(root, tags)) t->setString(text);
}

std::string titleText(const std::string& text) {
    std::string upper = text;
    // toupper is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the cast.
    for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

void setVisibleAt(eng::Node* root, std::initializer_list<int> tags, bool visible) {
    if (eng::Node* n = find(root, tags)) n->setVisible(visible);
}

void onTouch(eng::Node* root, std::initializer_list<int> tags, eng::ui::TouchEventType phase,
             std::function<void()> handler) {
    eng::ui::Widget* button = widget(root, tags);
    if (!button) {
        eng::logWarning("challenge screens: a button is missing from the layout");
        return;
    }
    button->addTouchEventListener([phase, handler](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == phase) handler();
    });
}

// A null layer still gives a scene, an empty one.
eng::Scene* SceneWith(eng::Node* layer, int z, int tag) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, z, tag);
    return scene;
}

// Hands back the scene it was given, null included, so the call can be wrapped around another that
// builds the scene.
eng::Scene* withEffects(eng::Scene* scene) {
    if (scene)
        if (eng::Node* effects = SpecialEffects::create())
            scene->addChild(effects, SpecialEffects::Z, SpecialEffects::TAG);
    return scene;
}

void ChangeScene(eng::Scene* scene, float fade) {
    if (!scene) return;
    eng::Director::getInstance()->replaceScene(fade > 0 ? eng::TransitionFade::create(fade, scene) : scene);
    // AdsManager gets the target scene and not the fade wrapped around it.
    AdsManager::GetInstance()->setParent_(scene);
}

// Unlike addLayout, this neither positions the node nor gives it a parent; the caller adds it, as
// Mall::init does.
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

}  // namespace screen
