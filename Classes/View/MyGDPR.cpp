/*
 * Loads the consent card, connects its three buttons and records the acceptance. init fails
 * without the layout, while a missing button is merely left unconnected. The links open a page and
 * leave the dialog standing; onAccept is the step that removes it.
 */
#include "View/MyGDPR.h"

#include "Constants.h"
#include "MySdkTool.h"
#include "UserFileData.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"

bool MyGDPR::init() {
    if (!eng::Layer::init()) return false;
    m_pLayout = screen::LoadLayout(kLayout);
    if (!m_pLayout) {
        eng::log("MyGDPR: the consent layout %s did not load", kLayout);
        return false;
    }
    m_pLayout->setPosition(eng::Director::getInstance()->getVisibleOrigin());
    addChild(m_pLayout);

    eng::Node* card = m_pLayout->getChildByTag(kCard);
    // A layout without the card node is searched from its root instead.
    if (!card) card = m_pLayout;
    auto button = [card](int tag) { return dynamic_cast<eng::ui::Widget*>(card->getChildByTag(tag)); };
    if (auto* accept = button(kAcceptButton)) {
        accept->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) onAccept();
        });
    }
    auto link = [&](int tag, const char* url) {
        if (auto* widget = button(tag)) {
            // The handler keeps the pointer and not a copy of the text, so url must outlive the
            // dialog, as a string constant does.
            widget->addTouchEventListener([url](eng::Ref*, eng::ui::TouchEventType type) {
                if (type == eng::ui::TouchEventType::ENDED) MySdkTool::getMySdkTool()->myOpen(url);
            });
        }
    };
    link(kTermsButton, TERMS_OF_SERVICE_URL);
    link(kPrivacyButton, PRIVACY_POLICY_URL);
    return true;
}

void MyGDPR::onAccept() {
    MySdkTool::getMySdkTool()->mySetGDPRResult(1);
    eng::Director::getInstance()->startAnimation();
    auto* user = UserFileData::GetInstance();
    user->SetBoolForKey(KEY_GDPR, true, true);
    // Stored together with the consent, so the request to show the dialog does not outlast the
    // answer.
    user->SetBoolForKey(KEY_GDPR_SHOW, false, true);
    removeFromParentAndCleanup(true);  // last: this may be the dialog's final reference
}
