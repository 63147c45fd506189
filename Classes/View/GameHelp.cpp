#include "View/GameHelp.h"

#include "Constants.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "engine/Engine.h"

namespace {
constexpr int kCardTag = 102, kCloseTag = 2001;
constexpr int kOpeningEnd = 50;

// Never destroyed: a card left there when the program ends is not taken down after the engine.
eng::RefPtr<GameHelp>& prepared() {
    static auto* card = new eng::RefPtr<GameHelp>();
    return *card;
}
}  // namespace

void GameHelp::prepareForFirstMatch() {
    if (!UserFileData::GetInstance()->GetBoolForKey(KEY_FIRST_HELP, false) && !prepared())
        prepared() = create();
}

GameHelp* GameHelp::forFirstMatch() {
    eng::RefPtr<GameHelp> card = std::move(prepared());  // the slot is empty again
    if (!card) return create();
    // Handed over as create() hands over a new card: held to the frame's end, then by its parent.
    card->retain();
    card->autorelease();
    return card.get();
}

bool GameHelp::init() {
    if (!eng::Layer::init()) return false;
    // Any key or pad button closes the card, as its button does.
    eng::addKeyReleaseListener(
        this, [](eng::KeyCode) { return true; },
        [this](eng::KeyCode) { callBack(this, eng::ui::TouchEventType::ENDED); });
    screen::loadSheet(screen_pictures::HELP_SHEET);

    m_pLayout = screen::LoadLayout("csb/help.csb");
    if (!m_pLayout) return true;  // logged by the loader; an empty overlay stays harmless
    auto* director = eng::Director::getInstance();
    addChild(m_pLayout, 0, 1);
    m_pTimeline = eng::LayoutLoader::createTimeline("csb/help.csb");
    if (m_pTimeline) m_pLayout->runAction(m_pTimeline);
    playRange(0, kOpeningEnd);
    if (eng::Node* card = m_pLayout->findDescendantByTag(kCardTag)) {
        if (auto* close = dynamic_cast<eng::ui::Widget*>(card->findDescendantByTag(kCloseTag)))
            close->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { callBack(sender, type); });
        // A little lower on tall devices, as the card was placed for.
        float frameHeight = director->getView() ? director->getView()->getFrameSize().height : 0;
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
