#pragma once
// The audio backend of headless runs and tests: plays nothing, records the calls (the most recent
// kKeptCalls at least; older ones are forgotten, so that long headless runs stay flat).
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace eng {

class NullAudio : public AudioEngine {
  public:
    struct Call {
        std::string name;  // "playEffect", "playBackgroundMusic", "pauseAllEffects", ...
        std::string file;  // the file name as given, when there is one
        float value = 0;   // volume, gain or effect id, when there is one
        bool loop = false;
    };

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return m_musicPlaying && !m_musicPaused; }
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

    static constexpr size_t kKeptCalls = 4096;

    const std::vector<Call>& getCalls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    size_t count(const std::string& name) const;        // calls of that name
    size_t countEffect(const std::string& file) const;  // playEffect calls of that file
    const std::string& getMusicFile() const { return m_musicFile; }
    bool isMusicLooping() const { return m_musicLoop; }

  private:
    void record(Call call);

    std::vector<Call> m_calls;
    std::string m_musicFile;
    bool m_musicPlaying = false, m_musicPaused = false, m_musicLoop = false;
    float m_musicVolume = 1, m_effectsVolume = 1;
    unsigned m_nextId = 1;
};

}  // namespace eng
