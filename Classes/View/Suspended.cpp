#include "View/Suspended.h"

#include "View/ScreenKit.h"
#include "engine/Engine.h"

namespace {
constexpr int kResumeButton = 75;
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
    return true;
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

void Suspended::onExit() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->setBackgroundMusicVolume(1);
    eng::Layer::onExit();
}
