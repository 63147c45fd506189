/*
 * Builds the help overlay from its layout file, plays the opening animation once and then waits to
 * be closed. The key listener and the card's close button both end in callBack, which plays a
 * click and takes the overlay off its parent.
 */
#include "View/GameHelp.h"

#include "Constants.h"
#include "SoundManager.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace {
constexpr int kCardTag = 102, kCloseTag = 2001;
constexpr int kOpeningEnd = 50;
}  // namespace

GameHelp* GameHelp::create() {
    auto* layer = new GameHelp();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The failed object never reached autorelease, so its first reference has to be dropped by
    // hand.
    layer->release();
    return nullptr;
}

bool GameHelp::init() {
    if (!eng::Layer::init()) return false;
    // Any key or pad button closes the card, as its button does.
    eng::addKeyReleaseListener(
        this, [](eng::KeyCode) { return true; },
        [this](eng::KeyCode) { callBack(this, eng::ui::TouchEventType::ENDED); });
    eng::Texture* texture = myResDecry::sharedResDescry()->addImage("csb/help.png");
    if (!texture || !eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("csb/help.plist", texture))
        eng::log("GameHelp: sprite sheet csb/help.plist did not load");

    eng::Node* layout = eng::LayoutLoader::createNode("csb/help.csb");
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline("csb/help.csb");
    if (!layout) return true;  // logged by the loader; an empty overlay stays harmless
    auto* director = eng::Director::getInstance();
    layout->setContentSize(director->getVisibleSize());
    eng::ui::doLayout(layout);
    addChild(layout, 0, 1);
    if (timeline) {
        layout->runAction(timeline);
        timeline->gotoFrameAndPlay(0, kOpeningEnd, false);
    }
    if (eng::Node* card = layout->findDescendantByTag(kCardTag)) {
        if (auto* close = dynamic_cast<eng::ui::Widget*>(card->findDescendantByTag(kCloseTag)))
            close->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { callBack(sender, type); });
        // A little lower on tall devices, as the card was placed for.
        float frameHeight = director->getView() ? director->getView()->getFrameSize().height : 0;
        // The drop is a twentieth of the frame height: a frame 2000 high lowers the card by 100.
        // Without a view the height is 0 and the card stays where the layout put it.
        card->setPositionY(card->getPositionY() - 0.05f * frameHeight);
    }
    return true;
}

void GameHelp::callBack(eng::Ref*, eng::ui::TouchEventType type) {
    // Touches report every phase here, and only the release may close the card. The key listener
    // passes ENDED itself to get through this check.
    if (type != eng::ui::TouchEventType::ENDED) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    removeFromParentAndCleanup(true);
}
