/*
 * Makes the layer's time in the scene the length of the pause: onEnter schedules the stop of the
 * frame loop, and onExit starts it again. The resume button and the keys do nothing but remove the
 * layer, so the undoing sits in one place. The two switches change settings held by SoundManager
 * and then reload their own picture.
 */
#include "View/Suspended.h"

#include "Constants.h"
#include "SoundManager.h"
#include "View/CustomPlayNode.h"
#include "View/ScreenKit.h"
#include "engine/Engine.h"

namespace {
constexpr int kResumeButton = 75, kHomeButton = 76, kMusicButton = 77, kSoundButton = 78;
constexpr float kStopDelay = 0.05f;  // one or two frames, so the overlay is drawn before the stop
}  // namespace

bool Suspended::init() {
    if (!eng::Layer::init()) return false;
    // P and Start toggle the pause (Escape and B press the resume button, the screen's way back).
    eng::addKeyReleaseListener(
        this, [](eng::KeyCode key) { return key == eng::KeyCode::P || key == eng::KeyCode::GAMEPAD_START; },
        [this](eng::KeyCode) { removeFromParentAndCleanup(true); });
    m_pLayout = screen::LoadLayout("csb/Layer2.csb");
    if (!m_pLayout) {
        eng::log("Suspended: the pause layout csb/Layer2.csb did not load");
        return true;  // still a pause: the app's return to the foreground ends it
    }
    addChild(m_pLayout);
    if (auto* resume = dynamic_cast<eng::ui::Widget*>(m_pLayout->findDescendantByTag(kResumeButton))) {
        resume->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::ENDED) removeFromParentAndCleanup(true);
        });
    }
    if (auto* home = dynamic_cast<eng::ui::Widget*>(m_pLayout->findDescendantByTag(kHomeButton))) {
        home->addTouchEventListener([](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::BEGAN)
                SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
            // Home leaves the pause in place: the click sounds on touch down, the question comes
            // on release.
            if (type == eng::ui::TouchEventType::ENDED) CustomPlayNode::AskToLeaveMatch();
        });
    }
    for (int tag : {kMusicButton, kSoundButton}) {
        auto* button = dynamic_cast<eng::ui::Button*>(m_pLayout->findDescendantByTag(tag));
        // A tag without a button is passed over, so the other switch still works.
        if (!button) continue;
        showSwitch(button, tag);
        button->addTouchEventListener([button, tag](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::ENDED) return;
            SoundManager* sound = SoundManager::getSoundManager();
            if (tag == kMusicButton) {
                sound->changeMusic();  // heard or not from the resume on
                sound->resetBGPlayState();
            } else
                sound->changeSound();
            showSwitch(button, tag);
        });
    }
    return true;
}

// Builds the picture name from the setting as it stands, so it has to run after the change: tag 77
// with music on gives images_res/pause_music_on.png, and pause_music_on_down.png for the pressed
// state.
void Suspended::showSwitch(eng::ui::Button* button, int tag) {
    SoundManager* sound = SoundManager::getSoundManager();
    const bool on = tag == kMusicButton ? sound->getIsMusic() : sound->getIsSound();
    const std::string base =
        std::string("images_res/pause_") + (tag == kMusicButton ? "music" : "sound") + (on ? "_on" : "_off");
    button->loadTextures(base + ".png", base + "_down.png", "", eng::ui::TextureResType::PLIST);
    eng::Director* director = eng::Director::getInstance();
    // While the loop still runs, the next frame shows the new picture by itself.
    if (!director->isAnimating()) director->redrawWhileStopped();  // seen over the standing game
}

void Suspended::onEnter() {
    eng::Layer::onEnter();
    scheduleOnce(
        [](float) {
            eng::Director::getInstance()->stopAnimation();
            eng::AudioEngine::getInstance()->pauseAllEffects();
            eng::AudioEngine::getInstance()->setBackgroundMusicVolume(0);
        },
        kStopDelay, "SuspendedStop");
}

// Runs however the layer is removed. The volume returns to a fixed 1, since onEnter remembers no
// earlier value.
void Suspended::onExit() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->setBackgroundMusicVolume(1);
    eng::Layer::onExit();
}
