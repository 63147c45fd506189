/*
 * Finds nodes below a layout root by tag path and acts on them if they are there. A missing text
 * or node is skipped silently; a missing button is logged, and the screen carries on without it.
 * addLayout() comes first, since it supplies the root and the timeline, which the screens keep as
 * plain pointers without owning them.
 */
#include "View/ChallengeScreens.h"

#include "VisibleRect.h"

namespace challenge_screens {

eng::Node* addLayout(eng::Node* layer, const std::string& file, eng::Timeline** timeline) {
    if (timeline) *timeline = nullptr;
    eng::Node* root = eng::LayoutLoader::createNode(file);
    if (!root) return nullptr;  // the loader said why
    // The size must be set before doLayout(), which places the children by it.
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

void setVisibleAt(eng::Node* root, std::initializer_list<int> tags, bool visible) {
    if (eng::Node* n = screen::find(root, tags)) n->setVisible(visible);
}

void onTouch(eng::Node* root, std::initializer_list<int> tags, eng::ui::TouchEventType phase,
             std::function<void()> handler) {
    eng::ui::Widget* widget = screen::widget(root, tags);
    if (!widget) {
        eng::logWarning("challenge screens: a button is missing from the layout");
        return;
    }
    widget->addTouchEventListener([phase, handler](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == phase) handler();
    });
}

}  // namespace challenge_screens
