#include "View/ChallengeScreens.h"

#include <deque>

#include "AdsManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "PendingSeams.h"
#include "VisibleRect.h"
#include "myResDecry.h"

namespace challenge_screens {

void loadSheet(const std::string& name) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage((name + ".png").c_str());
    if (!texture || !eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name + ".plist", texture))
        eng::log("challenge screens: sprite sheet %s.plist did not load", name.c_str());
}

void addBackground(eng::Node* layer) {
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage(MENU_BACKGROUND_IMAGE);
    eng::Sprite* bg = texture ? eng::Sprite::createWithTexture(texture) : nullptr;
    if (!bg) {
        eng::log("challenge screens: no background picture %s", MENU_BACKGROUND_IMAGE);
        return;
    }
    bg->setAnchorPoint(eng::Vec2(0.5f, 0));
    bg->setPosition(VisibleRect::bottom());
    if (MySdkTool::getMySdkTool()->myIsIphoneX()) bg->setScale(1.25f);
    layer->addChild(bg, -1);
}

eng::Node* addLayout(eng::Node* layer, const std::string& file, eng::Timeline** timeline) {
    if (timeline) *timeline = nullptr;
    eng::Node* root = eng::LayoutLoader::createNode(file);
    if (!root) return nullptr;  // the loader said why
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

namespace {
eng::Node* childByTag(eng::Node* parent, int tag) {
    std::deque<eng::Node*> queue(parent->getChildren().begin(), parent->getChildren().end());
    while (!queue.empty()) {
        eng::Node* n = queue.front();
        queue.pop_front();
        if (n->getTag() == tag) return n;
        for (eng::Node* c : n->getChildren()) queue.push_back(c);
    }
    return nullptr;
}
}  // namespace

eng::Node* find(eng::Node* root, std::initializer_list<int> tags) {
    eng::Node* node = root;
    for (int tag : tags) {
        if (!node) return nullptr;
        node = childByTag(node, tag);
    }
    return node;
}

void setText(eng::Node* root, std::initializer_list<int> tags, const std::string& text) {
    if (auto* t = findAs<eng::ui::Text>(root, tags)) t->setString(text);
}

void setVisibleAt(eng::Node* root, std::initializer_list<int> tags, bool visible) {
    if (eng::Node* n = find(root, tags)) n->setVisible(visible);
}

void onTouch(eng::Node* root, std::initializer_list<int> tags, eng::ui::TouchEventType phase,
             std::function<void()> handler) {
    auto* widget = findAs<eng::ui::Widget>(root, tags);
    if (!widget) {
        eng::log("challenge screens: no widget for a handler");
        return;
    }
    widget->addTouchEventListener([phase, handler](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == phase) handler();
    });
}

void play(eng::Timeline* timeline, int start, int end, std::function<void()> done) {
    if (!timeline) {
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
    timeline->gotoFrameAndPlay(start, end, false);
}

void showInNewScene(eng::Node* layer) {
    eng::Scene* scene = eng::Scene::create();
    if (layer) scene->addChild(layer, kSceneLayerZ, kSceneLayerTag);
    eng::Director::getInstance()->replaceScene(scene);
    AdsManager::GetInstance()->setParent_(scene);
}

}  // namespace challenge_screens
