/*
 * Builds a small band of text near the bottom of the running scene and schedules its removal. The
 * node is found again through kName, so a second call takes the earlier one away before it adds
 * its own. With no running scene nothing is shown or logged.
 */
#include "View/LinkNotice.h"

#include "engine/Engine.h"

namespace LinkNotice {

namespace {
constexpr int kZOrder = 90000;  // over the popups, under a stand-in ad's notice
constexpr float kFadeSeconds = 0.4f;
constexpr float kWidth = 760, kHeight = 76, kAboveBottom = 6;
constexpr std::size_t kLongestAddress = 70;  // a mail's subject and body are left out
}  // namespace

void show(const std::string& address) {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running) return;
    running->removeChildByName(kName, true);
    // Without a question mark find gives npos, and substr then keeps the whole address.
    std::string shown = address.substr(0, address.find('?'));
    // The cut keeps 67 characters and adds three dots, so the result is exactly 70 long.
    if (shown.size() > kLongestAddress) shown = shown.substr(0, kLongestAddress - 3) + "...";
    const std::string line = shown.empty() ? "No browser opened: links open through the game's Java part, "
                                             "which is not running."
                                           : "No browser opened. The address:\n" + shown;
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();
    // The band and the text are siblings: a layer's colour would tint its children.
    eng::Node* notice = eng::Node::create();
    // Centred across the visible area: at a width of 1280 the band starts 260 from the left.
    notice->setPosition(origin.x + (size.width - kWidth) / 2, origin.y + kAboveBottom);
    eng::LayerColor* band = eng::LayerColor::create(eng::Color4B(16, 28, 70, 225), kWidth, kHeight);
    notice->addChild(band, 0);
    eng::ui::Text* text = eng::ui::Text::create(line, eng::ui::Text::kDefaultFont, 24);
    text->setTextHorizontalAlignment(eng::ui::TextHAlignment::CENTER);
    text->setTextAreaSize(eng::Size(kWidth - 40, 0));
    text->setPosition(eng::Vec2(kWidth / 2, kHeight / 2));
    notice->addChild(text, 1);
    // The wait is 4.6 seconds and the fade 0.4, which makes kSeconds in total.
    notice->runAction(eng::Sequence::create(eng::DelayTime::create(kSeconds - kFadeSeconds),
                                            eng::FadeOut::create(kFadeSeconds), eng::RemoveSelf::create()));
    running->addChild(notice, kZOrder, kName);
    eng::log("the link %s did not open", address.c_str());
}

}  // namespace LinkNotice
