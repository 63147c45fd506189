#include "View/ScreenUtil.h"

#include "Autoplay.h"
#include "engine/Engine.h"

namespace screen {

void autoPress(eng::Node* owner, eng::ui::Widget* button, float delay, const std::string& key) {
    if (!Autoplay::IsOn() || !owner || !button) return;
    owner->scheduleOnce(
        [button](float) {
            for (const eng::Node* n = button; n; n = n->getParent())
                if (!n->isVisible()) return;
            if (!button->isTouchEnabled()) return;
            const eng::Size s = button->getContentSize();
            const eng::Vec2 p = button->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
            auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
            dispatcher->dispatchTouchBegan(0, p);
            dispatcher->dispatchTouchEnded(0, p);
        },
        delay, key);
}

}  // namespace screen
