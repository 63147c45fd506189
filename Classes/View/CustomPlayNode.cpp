/*
 * Turns presses on the in-match controls into match input, a pause or a way out. The player
 * handlers meet in PlayerButton(), which looks up the match scene and passes on press and release.
 * The pause and back buttons put a Suspended overlay on the running scene, and AskToLeaveMatch()
 * adds a ConfirmDialog whose yes leaves for the menu. BindMatchKeys() ties keys to the same
 * widgets and records their keycaps in m_vecKeyHints, which RefreshKeyHints() then keeps in step
 * with the last input device. The key bindings are held outside the node, so UnbindMatchKeys() has
 * to clear them when the match is left.
 */
#include "View/CustomPlayNode.h"

#include <algorithm>
#include <memory>

#include "Constants.h"
#include "MySdkTool.h"
#include "ReplayFile.h"
#include "SoundManager.h"
#include "View/ConfirmDialog.h"
#include "View/GameScene.h"
#include "View/GameStartLayer.h"
#include "View/ScreenKit.h"
#include "View/Suspended.h"
#include "engine/Engine.h"
#include "engine/ui/Focus.h"

namespace {
// Below ConfirmDialog::Z (30000), so that the question about leaving appears over the pause
// overlay in the same scene.
constexpr int kPauseZ = 20000;

void click() { SoundManager::getSoundManager()->playEffect(SOUND_CLICK); }

}  // namespace

const std::vector<CustomPlayNode::Entry>& CustomPlayNode::handlerTable() {
    // The names are the link to the layout file: a callback renamed on one side alone no longer
    // finds its handler.
    static const std::vector<Entry> table = {
        {"OnLeftBtnTouch", &CustomPlayNode::OnLeftBtnTouch},
        {"OnRightBtnTouch", &CustomPlayNode::OnRightBtnTouch},
        {"OnLeftBtnTouchB", &CustomPlayNode::OnLeftBtnTouchB},
        {"OnLeftBtnTouchF", &CustomPlayNode::OnLeftBtnTouchF},
        {"OnRightBtnTouchB", &CustomPlayNode::OnRightBtnTouchB},
        {"OnRightBtnTouchF", &CustomPlayNode::OnRightBtnTouchF},
        {"OnTouchWait", &CustomPlayNode::OnTouchWait},
        {"OnBackBtnTouch", &CustomPlayNode::OnBackBtnTouch},
    };
    return table;
}

// Searched anew on each call rather than stored, so no pointer to a match scene can go stale here.
GameScene* CustomPlayNode::FindGameScene() const {
    eng::Node* parent = getParent();
    return parent ? dynamic_cast<GameScene*>(parent->getChildByTag(GameScene::TAG_MATCH_LAYER)) : nullptr;
}

void CustomPlayNode::PlayerButton(eng::ui::TouchEventType type, uint8_t button) {
    GameScene* scene = FindGameScene();
    // While a replay runs, presses and releases are both dropped, so live touches do not mix with
    // the recorded ones.
    if (!scene || scene->IsReplaying()) return;
    switch (type) {
        // Other touch events fall to the default branch, so a finger moving on the button keeps it
        // held. The click sounds after the scene check, so a press that reaches no match is
        // silent.
        case eng::ui::TouchEventType::BEGAN:
            scene->PersonButton(button, true);
            click();
            break;
        case eng::ui::TouchEventType::ENDED:
        case eng::ui::TouchEventType::CANCELED:
            scene->PersonButton(button, false);
            break;
        default:
            break;
    }
}

// The six player handlers differ just in the button code they pass on; PlayerButton() holds the
// rules for press and release.
void CustomPlayNode::OnLeftBtnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, REPLAY_LEFT);
}
void CustomPlayNode::OnRightBtnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, REPLAY_RIGHT);
}
void CustomPlayNode::OnLeftBtnTouchB(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, REPLAY_LEFT_B);
}
void CustomPlayNode::OnLeftBtnTouchF(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, REPLAY_LEFT_F);
}
void CustomPlayNode::OnRightBtnTouchB(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, REPLAY_RIGHT_B);
}
void CustomPlayNode::OnRightBtnTouchF(eng::Ref*, eng::ui::TouchEventType type) {
    PlayerButton(type, REPLAY_RIGHT_F);
}

// Pauses on release, not on press: a finger that slides off ends in CANCELED and leaves the match
// running.
void CustomPlayNode::OnTouchWait(eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::BEGAN) {
        click();
    } else if (type == eng::ui::TouchEventType::ENDED) {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        eng::Node* overlay = Suspended::create();
        if (running && overlay) running->addChild(overlay, kPauseZ, GameScene::TAG_PAUSE_OVERLAY);
    }
}

void CustomPlayNode::OnBackBtnTouch(eng::Ref*, eng::ui::TouchEventType type) {
    eng::log("onTouch");
    if (type == eng::ui::TouchEventType::BEGAN) {
        click();
    } else if (type == eng::ui::TouchEventType::ENDED) {
        AskToLeaveMatch();
    }
}

// Static and based on the running scene, because the pause overlay calls it too and has no layout
// node at hand. Without a match layer the mode is GAME_MODE_NONE, which gives the wording about
// the score not being kept.
void CustomPlayNode::AskToLeaveMatch() {
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (!running) return;
    auto* match = dynamic_cast<GameScene*>(running->getChildByTag(GameScene::TAG_MATCH_LAYER));
    const GameMode mode = match ? match->getGameMode() : GAME_MODE_NONE;
    // The match stands still while the person thinks it over.
    if (!running->getChildByTag(GameScene::TAG_PAUSE_OVERLAY))
        if (eng::Node* overlay = Suspended::create())
            running->addChild(overlay, kPauseZ, GameScene::TAG_PAUSE_OVERLAY);
    // Picks the wording of the question and nothing else.
    const bool counts = mode == GAME_MODE_TOURNAMENT || mode == GAME_MODE_CHALLENGE;
    ConfirmDialog::ask(
        {"LEAVE THE MATCH?", counts ? "It counts as lost." : "The score of this match is not kept.", "LEAVE",
         "STAY"},
        [running] {
            // The dialog lives in `running`, so it is there while its yes runs.
            running->removeChildByTag(GameScene::TAG_PAUSE_OVERLAY);  // the frame loop goes on
            auto* sdk = MySdkTool::getMySdkTool();
            sdk->myGameAnalyticsEvent(GA_PLAY_GAMEING_BACK);
            sdk->myGameAnalyticsEvent(GA_ONCE_GAME_EXIT);
            SoundManager::getSoundManager()->playEffect(SOUND_BALL_OUT);
            // Comes after the overlay's removal, so the change of scene does not start with the
            // frame loop still held.
            screen::ChangeScene(screen::withEffects(GameStartLayer::CreateScene()));
            MySdkTool::RandPlayBackGoundSound(false);
        });
}

// --- keys --------------------------------------------------------------------------------------------

void CustomPlayNode::BindMatchKeys(bool twoButton, bool computerOnLeft) {
    using eng::KeyCode;
    // The widgets of this layout itself, so that no other node with the same tag (the weather's
    // emitter, a check mark) stands in for them. Hidden buttons are never pressed.
    auto bind = [this](KeyCode key, int tag) {
        // Tag 0, or a tag without a widget in this layout, gives null. Binding null frees the key,
        // so a binding from an earlier call does not linger.
        auto* button = tag ? dynamic_cast<eng::ui::Widget*>(getChildByTag(tag)) : nullptr;
        eng::setKeyTouchWidget(key, button);
        if (button) AddKeyHint(button, key);
    };
    if (!twoButton) {
        bind(KeyCode::A, GameScene::TAG_LEFT_BTN);
        // S and K have no button in this layout and are cleared on purpose.
        bind(KeyCode::S, 0);
        bind(KeyCode::L, GameScene::TAG_RIGHT_BTN);
        bind(KeyCode::K, 0);
    } else {
        bind(KeyCode::A, GameScene::TAG_LEFT_BTN_B);
        bind(KeyCode::S, GameScene::TAG_LEFT_BTN_F);
        // As on the keyboard, K is the left one of the right side's two buttons and L the right
        // one: the back player's on the outside in two-player matches, on the left alone.
        bind(KeyCode::L, computerOnLeft ? GameScene::TAG_SOLO_BTN_F : GameScene::TAG_RIGHT_BTN_B);
        bind(KeyCode::K, computerOnLeft ? GameScene::TAG_SOLO_BTN_B : GameScene::TAG_RIGHT_BTN_F);
    }
    bind(KeyCode::P, GameScene::TAG_PAUSE_BTN);
    // Escape needs no binding: every screen's back button answers it. Its hint shows all the same.
    if (auto* back = dynamic_cast<eng::ui::Widget*>(getChildByTag(GameScene::TAG_BACK_BTN)))
        AddKeyHint(back, KeyCode::ESCAPE);
    // Interval 0 means once per frame: the input device is polled, so the hints follow a change
    // from keys to touch without an event. The direct call afterwards sets the first state without
    // waiting for a frame.
    schedule([this](float) { RefreshKeyHints(); }, 0, "KeyHints");
    RefreshKeyHints();
}

// --- key hints ---------------------------------------------------------------------------------------

namespace {

constexpr int kKeyHintTag = 7001;  // a keycap child of a button
constexpr float kKeyHintHeight = 30, kKeyHintPadding = 9, kKeyHintFontSize = 18;
const eng::Color3B kKeyHintFace(28, 34, 62), kKeyHintRim(236, 240, 250);
constexpr int kPromptTag = 7002;  // a child of a player button's arrow
constexpr float kPromptFontSize = 26, kPromptPulse = 0.45f;
const eng::Color4B kPromptColour(255, 236, 120, 255), kPromptInk(20, 28, 60, 255);

// What the keyboard and the gamepad call each key the match binds.
const char* keyName(eng::KeyCode key, bool gamepad) {
    switch (key) {
        case eng::KeyCode::A:
            return gamepad ? "LB" : "A";
        case eng::KeyCode::S:
            return gamepad ? "LT" : "S";
        case eng::KeyCode::L:
            return gamepad ? "RB" : "L";
        case eng::KeyCode::K:
            return gamepad ? "RT" : "K";
        case eng::KeyCode::P:
            return gamepad ? "Start" : "P";
        case eng::KeyCode::ESCAPE:
            return gamepad ? "B" : "Esc";
        default:
            return "";
    }
}

}  // namespace

// Builds the keycap hidden and without text or size. RefreshKeyHints() fills these in, because
// they depend on the device in use.
void CustomPlayNode::AddKeyHint(eng::ui::Widget* button, eng::KeyCode key) {
    button->removeChildByTag(kKeyHintTag);
    // A keycap: a light rim around a dark face with the key's name.
    auto* rim = eng::ui::Panel::create();
    rim->setBackGroundColorType(eng::ui::Panel::BackGroundColorType::SOLID);
    rim->setBackGroundColor(kKeyHintRim);
    auto* face = eng::ui::Panel::create();
    face->setBackGroundColorType(eng::ui::Panel::BackGroundColorType::SOLID);
    face->setBackGroundColor(kKeyHintFace);
    face->setAnchorPoint({0, 0});
    face->setPosition({2, 2});
    rim->addChild(face);
    auto* label = eng::ui::Text::create("", eng::ui::Text::kDefaultFont, kKeyHintFontSize);
    label->setAnchorPoint({0.5f, 0.5f});
    rim->addChild(label);
    // Under the button's bottom edge for the small top buttons, in its corner for the thumb ones.
    const eng::Size size = button->getContentSize();
    // A button 80 high gets the keycap centred, its top edge 4 below the button. One 300 wide and
    // 200 high gets it inside, with the keycap's lower right corner at (296, 4).
    const bool small = size.height < 100;
    rim->setAnchorPoint(small ? eng::Vec2(0.5f, 1) : eng::Vec2(1, 0));
    rim->setPosition(small ? eng::Vec2(size.width / 2, -4) : eng::Vec2(size.width - 4, 4));
    rim->setVisible(false);
    button->addChild(rim, 100, kKeyHintTag);
    // The button is held weakly because it can be destroyed before this entry. `label` and `face`
    // are plain pointers that live as long as the keycap, so they may be used only after the
    // button is found alive. The kind -1 matches no real input kind and forces the first fill.
    m_vecKeyHints.push_back({button->getWeakHandle(), key, label, face, -1});
}

namespace {

// Until a player button is first pressed, its bobbing arrow says how to start: TAP, or the key to
// press, pulsing.
void refreshStartPrompt(eng::ui::Widget* button, eng::KeyCode key, eng::ui::InputKind input) {
    eng::Node* arrow = button->getChildByTag(GameScene::TAG_BTN_ARROW);
    if (!arrow) return;
    auto* prompt = dynamic_cast<eng::ui::Text*>(arrow->getChildByTag(kPromptTag));
    if (!prompt) {
        prompt = eng::ui::Text::create("", eng::ui::Text::kDefaultFont, kPromptFontSize);
        prompt->setAnchorPoint({0.5f, 0});
        prompt->setTextColor(kPromptColour);
        prompt->enableOutline(kPromptInk, 4);
        prompt->setPosition({arrow->getContentSize().width / 2, arrow->getContentSize().height + 4});
        // One pulse takes 0.9 s, half growing to 1.15 and half shrinking back. With the anchor at
        // the bottom middle the text grows upwards, away from the arrow.
        prompt->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(kPromptPulse, 1.15f), eng::ScaleTo::create(kPromptPulse, 1.0f))));
        arrow->addChild(prompt, 1, kPromptTag);
    }
    // For key A this gives "TAP" after a touch, "PRESS A" with the keyboard and "PRESS LB" with a
    // gamepad.
    const std::string words =
        input == eng::ui::InputKind::TOUCH
            ? "TAP"
            : std::string("PRESS ") + keyName(key, input == eng::ui::InputKind::GAMEPAD);
    // This runs each frame, so the text is set again only when the words differ.
    if (prompt->getString() != words) prompt->setString(words);
}

}  // namespace

void CustomPlayNode::RefreshKeyHints() {
    const eng::ui::InputKind input = eng::ui::getLastInputKind();
    const bool shown = input != eng::ui::InputKind::TOUCH;
    const int kind = int(input);
    for (KeyHint& hint : m_vecKeyHints) {
        std::shared_ptr<eng::ui::Widget*> button = hint.button.lock();
        // Two ways for a button to be gone: the handle itself has expired, or it is still there
        // but holds null.
        if (!button || !*button) continue;
        // Stands before the keycap checks because the prompt is also shown for touch, when keycaps
        // are hidden.
        refreshStartPrompt(*button, hint.key, input);
        eng::Node* rim = (*button)->getChildByTag(kKeyHintTag);
        if (!rim) continue;
        rim->setVisible(shown);
        // The kind is kept while the keycap is hidden. Going from keyboard to touch and back just
        // toggles visibility, while a switch to the gamepad rewrites the label and its size.
        if (!shown || hint.kind == kind) continue;
        hint.kind = kind;
        hint.label->setString(keyName(hint.key, input == eng::ui::InputKind::GAMEPAD));
        // Measured after setString(), since the width follows the new text. A label 8 wide needs
        // 26 and gets the minimum of 30, a square cap; one 40 wide gets 58.
        const float width =
            std::max(kKeyHintHeight, hint.label->getContentSize().width + 2 * kKeyHintPadding);
        rim->setContentSize({width, kKeyHintHeight});
        // Four less in each direction, together with the face's offset of (2, 2), leaves a rim 2
        // wide on all sides.
        hint.face->setContentSize({width - 4, kKeyHintHeight - 4});
        hint.label->setPosition({width / 2, kKeyHintHeight / 2});
    }
}

// Static, so it works without a layout node. The list must name the keys that BindMatchKeys()
// binds; Escape is absent because it gets a hint there but no binding.
void CustomPlayNode::UnbindMatchKeys() {
    using eng::KeyCode;
    for (KeyCode key : {KeyCode::A, KeyCode::S, KeyCode::L, KeyCode::K, KeyCode::P})
        eng::setKeyTouchWidget(key, nullptr);
}
