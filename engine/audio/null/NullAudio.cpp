/*
 * Stands in for a real sound device by turning requests into entries of a call list and keeping
 * just enough state to answer questions about them. Requests go through record(), which bounds the
 * list, and count() and countEffect() search what is left of it. Music flags and volumes change
 * alongside the entries, so the queries agree with the latest request.
 */
#include "engine/audio/null/NullAudio.h"

#include <algorithm>

namespace eng {

namespace {

float clampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void NullAudio::preloadBackgroundMusic(const std::string& file) {
    record({"preloadBackgroundMusic", file, 0, false});
}

void NullAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record({"playBackgroundMusic", file, 0, loop});
    m_musicFile = file;
    m_musicLoop = loop;
    m_musicPlaying = true;
    m_musicPaused = false;
}

// The music file stays known after a stop: tests ask what was last played.
void NullAudio::stopBackgroundMusic(bool releaseData) {
    record({"stopBackgroundMusic", m_musicFile, 0, false});
    m_musicPlaying = false;
    m_musicPaused = false;
}

void NullAudio::pauseBackgroundMusic() {
    record({"pauseBackgroundMusic", m_musicFile, 0, false});
    // Pausing with nothing playing leaves the flag unset, as a real player has nothing to hold.
    if (m_musicPlaying) m_musicPaused = true;
}

void NullAudio::resumeBackgroundMusic() {
    record({"resumeBackgroundMusic", m_musicFile, 0, false});
    m_musicPaused = false;
}

void NullAudio::setBackgroundMusicVolume(float volume) {
    m_musicVolume = clampVolume(volume);
    // The clamped volume is what gets recorded: a request for 1.5 shows up as 1.
    record({"setBackgroundMusicVolume", "", m_musicVolume, false});
}

unsigned NullAudio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    record({"playEffect", file, gain, loop});
    // Ids start at 1, since 0 means that the effect could not be played.
    return m_nextId++;
}

void NullAudio::stopEffect(unsigned id) { record({"stopEffect", "", static_cast<float>(id), false}); }

void NullAudio::pauseAllEffects() { record({"pauseAllEffects", "", 0, false}); }
void NullAudio::resumeAllEffects() { record({"resumeAllEffects", "", 0, false}); }
void NullAudio::stopAllEffects() { record({"stopAllEffects", "", 0, false}); }

void NullAudio::setEffectsVolume(float volume) {
    m_effectsVolume = clampVolume(volume);
    record({"setEffectsVolume", "", m_effectsVolume, false});
}

void NullAudio::preloadEffect(const std::string& file) { record({"preloadEffect", file, 0, false}); }
void NullAudio::unloadEffect(const std::string& file) { record({"unloadEffect", file, 0, false}); }

// At 8192 entries the oldest 4096 are erased before the new one is added, leaving 4097, so the
// erase cost falls on one call in 4096. References into getCalls() do not survive this.
void NullAudio::record(Call call) {
    // A soak run plays sounds for hours: the oldest half goes once the record is full.
    if (m_calls.size() >= 2 * kKeptCalls) m_calls.erase(m_calls.begin(), m_calls.begin() + kKeptCalls);
    m_calls.push_back(std::move(call));
}

size_t NullAudio::count(const std::string& name) const {
    return std::count_if(m_calls.begin(), m_calls.end(), [&](const Call& c) { return c.name == name; });
}

size_t NullAudio::countEffect(const std::string& file) const {
    return std::count_if(m_calls.begin(), m_calls.end(),
                         [&](const Call& c) { return c.name == "playEffect" && c.file == file; });
}

}  // namespace eng
