#pragma once
// The desktop audio backend on SDL2_mixer: effects (WAV or MP3, decoded once and kept) on mixer
// channels, one streamed background music (the last one loaded is kept). Pitch is not supported
// by the mixer and is ignored.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

class SdlAudio : public AudioEngine {
  public:
    // Opens the audio device; when it cannot, logs why and returns the null backend instead, so
    // the game runs on without sound.
    static std::unique_ptr<AudioEngine> create();
    ~SdlAudio() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return m_musicVolume; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return m_effectsVolume; }
    void preloadEffect(const std::string& file) override;
    void unloadEffect(const std::string& file) override;

    // For tests: whether the effect with this id is still sounding, and how many effects are
    // decoded and kept.
    bool isEffectPlaying(unsigned id) const;
    size_t getLoadedEffectCount() const { return m_chunks.size(); }
    const std::string& getMusicPath() const { return m_musicPath; }

  private:
    SdlAudio() = default;
    bool open();
    Mix_Chunk* chunk(const std::string& file);  // decoded on first use; null (logged) if it cannot be
    Mix_Music* music(const std::string& file);
    void applyChannelVolume(int channel);

    struct Channel {
        unsigned id = 0;             // 0: free
        Mix_Chunk* chunk = nullptr;  // owned by m_chunks
        float gain = 1;
    };
    std::map<std::string, Mix_Chunk*> m_chunks;  // by full path, owned
    std::vector<Channel> m_channels;
    unsigned m_nextId = 1;
    float m_effectsVolume = 1;

    Mix_Music* m_music = nullptr;  // owned
    std::string m_musicPath;       // full path of m_music
    float m_musicVolume = 1;
    bool m_musicPaused = false;
    bool m_mixerInit = false;
};

}  // namespace eng
