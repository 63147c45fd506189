#include "View/NotOpen.h"

#include "Constants.h"
#include "SoundManager.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kLayoutFile = "csb/NotOpen.csb";
constexpr int kLayoutTag = 1, kCover = 153, kCard = 154, kClose = 1001, kText = 156;
constexpr int kOpeningEnd = 50;
// The message stands in the band between the card's title and its button, this far from each;
// a message too tall for it is written smaller, down to the smallest size.
constexpr float kTitleDepth = 96, kClearance = 18, kSmallestFontSize = 20;
}  // namespace

NotOpen* NotOpen::showOn(eng::Node* scene, const std::string& text, float fontSize) {
    // Null is returned for a missing scene, for a popup already present and for a failed build. A
    // popup that is hidden but not yet removed still counts as present.
    if (!scene || scene->getChildByTag(TAG)) return nullptr;
    NotOpen* popup = create();
    if (!popup) return nullptr;
    // Works only after create, because init sets the root through which the label is found.
    popup->setStringData(text, fontSize);
    scene->addChild(popup, TAG, TAG);
    return popup;
}

bool NotOpen::init() {
    if (!eng::Layer::init()) return false;
    screen::loadSheet("csb/tournament_1");
    if (!addScreenLayout(kLayoutFile)) return false;  // logged by the loader
    m_pLayout->setTag(kLayoutTag);
    playRange(0, kOpeningEnd);
    if (eng::Node* cover = m_pLayout->getChildByTag(kCover)) cover->setVisible(true);
    for (eng::ui::Widget* w :
         {screen::widget(m_pLayout, {kCard, kClose}), screen::widget(m_pLayout, {kCard, kText})}) {
        if (!w) continue;
        w->setTouchEnabled(true);
        w->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::BEGAN) close();
        });
    }
    return true;
}

// Hidden at once, removed a moment later: a popup that left during its own touch would let the
// touch fall through to the button under it.
void NotOpen::close() {
    // Being hidden marks the popup as closing, so a second press plays no second sound and queues
    // no second removal.
    if (!isVisible()) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    setVisible(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create()));
}

void NotOpen::setStringData(const std::string& text, float fontSize) {
    eng::Node* card = screen::find(m_pLayout, {kCard});
    auto* label = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {kCard, kText}));
    if (!card || !label) return;
    label->setString(text);
    label->setFontSize(fontSize);
    const eng::Node* button = card->getChildByTag(kClose);
    const float top = card->getContentSize().height - kTitleDepth - kClearance;
    // The button's top as it stands once opened (the opening grows it from nothing).
    const float bottom =
        (button ? button->getPositionY() + button->getContentSize().height * (1 - button->getAnchorPoint().y)
                : 0) +
        kClearance;
    while (label->getContentSize().height > top - bottom && label->getFontSize() > kSmallestFontSize)
        label->setFontSize(label->getFontSize() - 1);
    label->setPositionY((top + bottom) / 2);
}
