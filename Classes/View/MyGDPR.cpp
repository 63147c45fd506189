/*
 * Builds the consent dialog from its layout and connects its buttons. The two links open a page
 * and leave the dialog up; only the accept button reaches onAccept, which reports and stores the
 * consent and then removes the dialog.
 */
#include "View/MyGDPR.h"

#include "Constants.h"
#include "MySdkTool.h"
#include "UserFileData.h"
#include "engine/Engine.h"

MyGDPR* MyGDPR::create() {
    auto* layer = new MyGDPR();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

bool MyGDPR::init() {
    if (!eng::Layer::init()) return false;
    eng::Node* layout = eng::LayoutLoader::createNode(kLayout);
    if (!layout) {
        eng::log("MyGDPR: the consent layout %s did not load", kLayout);
        return false;
    }
    layout->setContentSize(eng::Director::getInstance()->getVisibleSize());
    layout->setPosition(eng::Director::getInstance()->getVisibleOrigin());
    eng::ui::doLayout(layout);
    addChild(layout);

    eng::Node* card = layout->getChildByTag(kCard);
    // A layout without the card node still works if the buttons sit directly under its root. A
    // button that is not found gets no listener, and init succeeds all the same.
    if (!card) card = layout;
    auto button = [card](int tag) { return dynamic_cast<eng::ui::Widget*>(card->getChildByTag(tag)); };
    if (auto* accept = button(kAcceptButton)) {
        accept->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) onAccept();
        });
    }
    // The listener keeps the bare pointer, so the url must stay valid as long as the widget; pass
    // constants, not the text of a temporary string.
    auto link = [&](int tag, const char* url) {
        if (auto* widget = button(tag)) {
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
    // Both flags are written in the same call, so the stored consent and the cleared KEY_GDPR_SHOW
    // stay in step.
    user->SetBoolForKey(KEY_GDPR, true, true);
    user->SetBoolForKey(KEY_GDPR_SHOW, false, true);
    removeFromParentAndCleanup(true);  // last: this may be the dialog's final reference
}
