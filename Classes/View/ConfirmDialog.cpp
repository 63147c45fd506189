/*
 * Builds the yes/no card and carries its answer back to the caller. ask() makes room on the
 * parent, builds the dialog through init() and adds it under TAG; askToPay() picks wording and
 * callback from the coin balance and then goes through ask() as well. Both buttons end in
 * answer(), which hides the card, queues its removal and runs the callback for a yes. The busy
 * flag tells an open question from one that is answered but still attached, and both ask() and
 * answer() depend on it.
 */
#include "View/ConfirmDialog.h"

#include <cctype>

#include "Constants.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"
#include "engine/ui/Focus.h"

namespace {
constexpr const char* kSheet = "csb/confirm";
constexpr int kCardTag = 1;
constexpr float kAutoplayDelay = 1.0f;
constexpr float kTitleSize = 44, kDetailSize = 28, kButtonTextSize = 34;
constexpr float kTitleY = 92, kDetailY = 22, kButtonsY = -92, kButtonsX = 150, kDetailWidth = 580;
const eng::Color4B kTitleColour(255, 214, 64, 255), kInk(20, 28, 60, 255);

eng::ui::Text* text(const std::string& words, float size, eng::Color4B colour) {
    auto* t = eng::ui::Text::create(words, eng::ui::Text::kDefaultFont, size);
    t->setAnchorPoint({0.5f, 0.5f});
    t->setTextColor(colour);
    t->enableOutline(kInk, 4);
    return t;
}
// Over the pause overlay the frame loop stands still: a change is drawn on request.
void redraw() {
    eng::Director* director = eng::Director::getInstance();
    if (!director->isAnimating()) director->redrawWhileStopped();
}
}  // namespace

// A null return means that `onYes` was dropped and will not run: there was no parent, a question
// is still open there, or the dialog could not be made.
ConfirmDialog* ConfirmDialog::ask(const Question& question, std::function<void()> onYes, eng::Node* parent) {
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    if (!parent) return nullptr;
    if (auto* old = dynamic_cast<ConfirmDialog*>(parent->getChildByTag(TAG))) {
        if (!old->getisBusy()) return nullptr;
        old->removeFromParentAndCleanup(true);  // answered, waiting for its removal
    }
    ConfirmDialog* dialog = create(question, std::move(onYes));
    if (!dialog) return nullptr;
    parent->addChild(dialog, Z, TAG);
    // With keys in use the question opens with no framed: one stray Enter neither spends nor leaves.
    if (eng::ui::getLastInputKind() != eng::ui::InputKind::TOUCH)
        eng::ui::setFocusedWidget(
            dynamic_cast<eng::ui::Widget*>(dialog->getChildByTag(kCardTag)->getChildByTag(TAG_NO)));
    redraw();
    return dialog;
}

// Nothing is deducted here: `pay` has to spend the coins itself. A balance equal to the price is
// enough and reads "0 left after". With a price of 50 and a balance of 30 the text says "You have
// 30: 20 more needed."
ConfirmDialog* ConfirmDialog::askToPay(const std::string& what, int price, std::function<void()> pay,
                                       std::function<void()> openShop) {
    const int balance = UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0);
    const std::string coins = std::to_string(price) + (price == 1 ? " coin" : " coins");
    if (balance < price) {
        SoundManager::getSoundManager()->playEffect(SOUND_NO_GOLD);
        std::string subject = what;
        // Turns "this striker" into "This striker" at the start of the sentence. The cast matters
        // because toupper() is undefined for negative char values, and the empty check keeps index
        // 0 valid.
        if (!subject.empty()) subject[0] = char(std::toupper(static_cast<unsigned char>(subject[0])));
        // Yes leads to `openShop` in this branch, so `pay` cannot run while coins are missing.
        return ask({"NOT ENOUGH COINS",
                    subject + " costs " + coins + ".\nYou have " + std::to_string(balance) + ": " +
                        std::to_string(price - balance) + " more needed.",
                    "GET COINS", "CANCEL"},
                   std::move(openShop));
    }
    return ask({"PAY " + std::to_string(price) + (price == 1 ? " COIN?" : " COINS?"),
                "For " + what + ".\nYou have " + std::to_string(balance) + " coins, " +
                    std::to_string(balance - price) + " left after.",
                "PAY", "CANCEL"},
               std::move(pay));
}

// Looks just at direct children of the running scene, so a question asked over another parent is
// not found. An answered dialog is invisible and counts as gone, even before its removal.
ConfirmDialog* ConfirmDialog::current() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    auto* dialog = scene ? dynamic_cast<ConfirmDialog*>(scene->getChildByTag(TAG)) : nullptr;
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

bool ConfirmDialog::init(const Question& question, std::function<void()> onYes) {
    if (!eng::Layer::init()) return false;
    // A copy, since the caller's question may be a temporary, as it is in askToPay(), while
    // getQuestion() can be called much later.
    m_question = question;
    m_onYes = std::move(onYes);
    screen::loadSheet(kSheet);
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 origin = eng::Director::getInstance()->getVisibleOrigin();

    auto* cover = eng::ui::Panel::create();
    cover->setAnchorPoint({0, 0});
    cover->setPosition(origin);
    cover->setContentSize(size);
    cover->setBackGroundColorType(eng::ui::Panel::BackGroundColorType::SOLID);
    cover->setBackGroundColor(eng::Color3B(6, 10, 30));
    cover->setBackGroundColorOpacity(160);
    cover->setTouchEnabled(true);
    cover->setSwallowTouches(true);
    addChild(cover);

    auto* card = eng::ui::ImageView::create("confirm/card.png", eng::ui::TextureResType::PLIST);
    card->setPosition(origin + eng::Vec2(size.width / 2, size.height / 2));
    addChild(card, 0, kCardTag);
    const eng::Size cardSize = card->getContentSize();
    // The reference point for the card's contents, in the card's own coordinates and 6 above its
    // centre. The title sits 92 above it and the buttons 92 below.
    const eng::Vec2 mid(cardSize.width / 2, cardSize.height / 2 + 6);

    eng::ui::Text* title = text(question.title, kTitleSize, kTitleColour);
    title->setPosition(mid + eng::Vec2(0, kTitleY));
    card->addChild(title, 1, TAG_TITLE);
    eng::ui::Text* detail = text(question.detail, kDetailSize, eng::Color4B(255, 255, 255, 255));
    detail->setTextAreaSize({kDetailWidth, 0});
    detail->setTextHorizontalAlignment(eng::ui::TextHAlignment::CENTER);
    detail->setPosition(mid + eng::Vec2(0, kDetailY));
    card->addChild(detail, 1, TAG_DETAIL);

    // No is the way back (Escape finds it by its name); yes stands on the right.
    struct Choice {
        const char* frame;
        const char* name;
        // A reference into `question`, which outlives the loop; a Choice must not be kept beyond
        // init().
        const std::string& words;
        float x;
        int tag;
        bool yes;
    };
    for (const Choice& c : {Choice{"confirm/no", "cancel", question.no, -kButtonsX, TAG_NO, false},
                            Choice{"confirm/yes", "confirm_yes", question.yes, kButtonsX, TAG_YES, true}}) {
        // The base name gives both pictures: "confirm/no" becomes "confirm/no.png" and
        // "confirm/no_down.png".
        const std::string frame = c.frame;
        auto* button =
            eng::ui::Button::create(frame + ".png", frame + "_down.png", "", eng::ui::TextureResType::PLIST);
        button->setName(c.name);
        button->setPosition(mid + eng::Vec2(c.x, kButtonsY));
        button->setTouchEnabled(true);
        eng::ui::Text* label = text(c.words, kButtonTextSize, eng::Color4B(255, 255, 255, 255));
        label->setPosition({button->getContentSize().width / 2, button->getContentSize().height / 2 + 2});
        button->addChild(label);
        // Copied out because `c` ends with the loop, while the listener runs later.
        const bool yes = c.yes;
        button->addTouchEventListener([this, yes](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) answer(yes);
        });
        card->addChild(button, 1, c.tag);
    }
    // The demo says yes, as the person it stands in for would.
    screen::autoPress(this, dynamic_cast<eng::ui::Widget*>(card->getChildByTag(TAG_YES)), kAutoplayDelay,
                      "autoplayYes");
    return true;
}

// Hidden at once and removed a moment later: a popup that left during its own touch would let the
// touch fall through to the button under it.
void ConfirmDialog::answer(bool yes) {
    // A second answer does nothing, so `onYes` runs at most once even when a button and a key
    // answer together.
    if (getisBusy()) return;
    setisBusy(true);
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    setVisible(false);
    redraw();
    // The zero delay still puts the removal off until actions are next stepped. While the frame
    // loop stands still the hidden dialog therefore stays a child of its parent, which is the case
    // ask() clears away.
    runAction(eng::Sequence::create(eng::DelayTime::create(0), eng::RemoveSelf::create()));
    if (yes && m_onYes) m_onYes();
}
