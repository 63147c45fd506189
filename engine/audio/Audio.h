#pragma once
// The audio interface: sound effects and one background music. File names are resolved through
// the file utilities. Backends: audio/null (records every call) and audio/sdl (SDL2_mixer).
#include <memory>
#include <string>

namespace eng {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // The backend in use (owned by the audio module). A null backend is installed until a host
    // sets another.
    static AudioEngine* getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> backend);
    static void destroyInstance();

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;  // 0..1
    virtual float getBackgroundMusicVolume() const = 0;

    // Returns an id (0 when the effect could not be played).
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;  // 0..1
    virtual float getEffectsVolume() const = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    virtual void unloadEffect(const std::string& file) = 0;
};

}  // namespace eng
