/*
 * Puts two stored switches between the game and the engine's audio. Each play or pause call reads
 * its switch first and does nothing when it is off. changeMusic and changeSound only store the new
 * value, so after changeMusic it takes resetBGPlayState to stop or start the music.
 */
#include "SoundManager.h"

#include "Constants.h"
#include "MySdkTool.h"
#include "Singletons.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Settings.h"

namespace {
SoundManager* s_soundManager = nullptr;  // owned; deleted by destroySoundManager
}

SoundManager* SoundManager::getSoundManager() {
    if (!s_soundManager) {
        s_soundManager = new SoundManager();
        Singletons::Made(destroySoundManager);
    }
    return s_soundManager;
}

// The destructor nulls the pointer, so it does not dangle and the next getSoundManager makes a new
// object.
void SoundManager::destroySoundManager() { delete s_soundManager; }

SoundManager::SoundManager() { eng::AudioEngine::getInstance()->setEffectsVolume(0.5f); }

SoundManager::~SoundManager() {
    if (s_soundManager == this) s_soundManager = nullptr;
}

void SoundManager::playEffect(const std::string& name) {
    if (!getIsSound()) return;
    eng::AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
}

void SoundManager::playBG(const std::string& name, bool loop) {
    if (!getIsMusic()) return;
    auto* audio = eng::AudioEngine::getInstance();
    audio->preloadBackgroundMusic(name);
    audio->playBackgroundMusic(name, loop);
}

void SoundManager::puaseBG() {
    // With the switch already off nothing is paused; music still playing at that point is stopped
    // by resetBGPlayState.
    if (!getIsMusic()) return;
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void SoundManager::resetBGPlayState() {
    if (!getIsMusic()) {
        eng::AudioEngine::getInstance()->stopBackgroundMusic(false);
        return;
    }
    MySdkTool::getMySdkTool()->RandPlayBackGoundSound(false);
}

bool SoundManager::changeMusic() {
    bool on = !getIsMusic();
    eng::Settings::getInstance()->setBoolForKey(SETTING_MUSIC_ON, on);
    return on;
}

bool SoundManager::changeSound() {
    bool on = !getIsSound();
    eng::Settings::getInstance()->setBoolForKey(SETTING_SOUND_ON, on);
    return on;
}

bool SoundManager::getIsMusic() const {
    // A key that was never stored reads as true, so music is on until it is switched off.
    return eng::Settings::getInstance()->getBoolForKey(SETTING_MUSIC_ON, true);
}

bool SoundManager::getIsSound() const {
    return eng::Settings::getInstance()->getBoolForKey(SETTING_SOUND_ON, true);
}
