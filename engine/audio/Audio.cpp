/*
 * Holds the one audio backend; getInstance fills an empty slot with a NullAudio, also after
 * destroyInstance or a null setInstance.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/null/NullAudio.h"

namespace eng {

namespace {

// A function-local static, so it exists before its first use.
std::unique_ptr<AudioEngine>& backend() {
    static std::unique_ptr<AudioEngine> instance;
    return instance;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    if (!backend()) backend() = std::make_unique<NullAudio>();
    return backend().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) { backend() = std::move(engine); }

void AudioEngine::destroyInstance() { backend().reset(); }

}  // namespace eng
