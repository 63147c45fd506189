/*
 * Stands in for real sound by appending each command to m_calls and keeping just enough state to
 * answer the getters. Commands are logged even when they change nothing, so the log shows what the
 * game asked for, while the music flags show what would be heard. The count methods search that
 * log.
 */
#include "engine/audio/null/NullAudio.h"

#include <algorithm>

namespace eng {

namespace {

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void NullAudio::preloadBackgroundMusic(const std::string& file) {
    m_calls.push_back({"preloadBackgroundMusic", file, 0, false});
}

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
    m_calls.push_back({"playBackgroundMusic", file, 0, loop});
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
}

// The music file stays known after a stop: tests ask what was last played.
void NullAudio::stopBackgroundMusic(bool releaseData) {
    m_calls.push_back({"stopBackgroundMusic", m_musicFile, 0, false});
    m_musicPlaying = false;
    m_musicPaused = false;
}

void NullAudio::pauseBackgroundMusic() {
    m_calls.push_back({"pauseBackgroundMusic", m_musicFile, 0, false});
    // Pausing with no music playing is logged but leaves no paused flag behind.
    if (m_musicPlaying) m_musicPaused = true;
}

void NullAudio::resumeBackgroundMusic() {
    m_calls.push_back({"resumeBackgroundMusic", m_musicFile, 0, false});
    // Leaves m_musicPlaying alone, so resuming after a stop does not restart the music.
    m_musicPaused = false;
}

void NullAudio::setBackgroundMusicVolume(float volume) {
    // Clamped before logging, so a request for 1.5 is recorded as 1.
    m_musicVolume = clampVolume(volume);
    m_calls.push_back({"setBackgroundMusicVolume", "", m_musicVolume, false});
}

unsigned NullAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    // The gain is logged as given, unclamped; pitch and pan are not recorded.
    m_calls.push_back({"playEffect", file, gain, loop});
    // Ids start at 1 because 0 means the effect could not be played.
    return m_nextId++;
}

void NullAudio::stopEffect(unsigned id) {
    // The id shares the float value field, which holds whole numbers exactly up to 16777216.
    m_calls.push_back({"stopEffect", "", static_cast<float>(id), false});
}

void NullAudio::pauseAllEffects() { m_calls.push_back({"pauseAllEffects", "", 0, false}); }
void NullAudio::resumeAllEffects() { m_calls.push_back({"resumeAllEffects", "", 0, false}); }
void NullAudio::stopAllEffects() { m_calls.push_back({"stopAllEffects", "", 0, false}); }

void NullAudio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    m_calls.push_back({"setEffectsVolume", "", m_effectsVolume, false});
}

void NullAudio::preloadEffect(const std::string& file) {
    m_calls.push_back({"preloadEffect", file, 0, false});
}
void NullAudio::unloadEffect(const std::string& file) { m_calls.push_back({"unloadEffect", file, 0, false}); }

size_t NullAudio::count(const std::string& name) const {
    return std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.name == name; });
}

size_t NullAudio::countEffect(const std::string& file) const {
    // Matches the call name too, so preloading or unloading the same file does not count as
    // playing it.
    return std::count_if(m_calls.begin(), m_calls.end(),
                         [&](const Call& c) { return c.name == "playEffect" && c.file == file; });
}

}  // namespace eng
