// The mix of the generated sounds, decoded as the game's SDL audio decodes them: enough headroom
// that nothing clips when the music, a goal cheer and two more effects peak together, and effects
// that stand clearly above the music.
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Constants.h"
#include "DesktopTestSupport.h"
#include "SoundManager.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "support/Headless.h"

namespace {

namespace fs = std::filesystem;

// Loads each file of the Sound folder through SDL_mixer on the dummy audio driver and boils it
// down to one of these records. The records are sorted into music, cheers and effects, and each
// music track is then checked against the loudest of the others. The fixture must have opened the
// device first, because the decoded samples come in the device's rate and channel count, and
// measure() relies on both.
struct Level {
    std::string name;
    double seconds = 0, peak = 0, wholeRms = 0, loudestRms = 0;  // full scale is 1
};

// Peak and loudness of a decoded chunk (16-bit samples, interleaved channels).
Level measure(const std::string& name, const Mix_Chunk& chunk, int rate, int channels) {
    Level l;
    l.name = name;
    const auto* s = reinterpret_cast<const int16_t*>(chunk.abuf);
    // alen counts bytes, so half of it is the samples over all channels. The window is a twentieth
    // of a second: 2205 frames at 44100 Hz, moved on by 551 at a time so that a short burst is not
    // split between two windows.
    const size_t n = chunk.alen / 2, frames = n / channels, window = size_t(rate) / 20;
    l.seconds = double(frames) / rate;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const double v = s[i] / 32768.0;
        l.peak = std::max(l.peak, std::fabs(v));
        sum += v * v;
    }
    l.wholeRms = std::sqrt(sum / std::max<size_t>(1, n));
    for (size_t start = 0; start < frames; start += window / 4) {
        const size_t end = std::min(frames, start + window);
        double w = 0;
        for (size_t i = start * channels; i < end * channels; ++i) w += (s[i] / 32768.0) * (s[i] / 32768.0);
        l.loudestRms = std::max(l.loudestRms, std::sqrt(w / std::max<size_t>(1, (end - start) * channels)));
        // The window that reaches the end is the last one; later starts would only measure ever
        // shorter tails.
        if (end == frames) break;
    }
    return l;
}

class SoundMix : public bbtest::Headless {
  protected:
    void SetUp() override {
        Headless::SetUp();
        // SDL reads this variable when audio is initialised, so it has to be set before create().
        m_env.set("SDL_AUDIODRIVER", "dummy");
        m_audio = eng::SdlAudio::create();
    }
    void TearDown() override {
        m_audio.reset();
        Headless::TearDown();
    }
    bbtest::ScopedEnv m_env;
    std::unique_ptr<eng::AudioEngine> m_audio;
};

TEST_F(SoundMix, NothingClipsWhenTheCheerAndTwoEffectsPeakOverTheMusicAndEffectsStandAboveIt) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(1, Mix_QuerySpec(&rate, &format, &channels)) << "the dummy device is open";
    ASSERT_EQ(AUDIO_S16SYS, format);
    // The game plays every effect at the volume its sound manager sets, and the music at full.
    SoundManager::getSoundManager();
    const double effectsVolume = eng::AudioEngine::getInstance()->getEffectsVolume();
    SoundManager::destroySoundManager();
    ASSERT_GT(effectsVolume, 0);

    std::vector<Level> music, cheers, effects;
    for (const auto& entry : fs::directory_iterator(resourcesDir() + "/Sound")) {
        const std::string name = entry.path().filename().string();
        Mix_Chunk* chunk = Mix_LoadWAV(entry.path().c_str());
        ASSERT_NE(nullptr, chunk) << name << ": " << Mix_GetError();
        Level l = measure(name, *chunk, rate, channels);
        Mix_FreeChunk(chunk);
        bool cheer = false;
        for (const char* goal : GOAL_SOUND_FILES) cheer |= name == fs::path(goal).filename().string();
        (cheer ? cheers : l.seconds >= 10 ? music : effects).push_back(l);
    }
    ASSERT_FALSE(music.empty());
    ASSERT_FALSE(cheers.empty());
    ASSERT_GE(effects.size(), 2u);
    auto byPeak = [](const Level& a, const Level& b) { return a.peak > b.peak; };
    std::sort(effects.begin(), effects.end(), byPeak);
    const Level& loudCheer =
        *std::max_element(cheers.begin(), cheers.end(), [](auto& a, auto& b) { return a.peak < b.peak; });
    for (const Level& m : music) {
        SCOPED_TRACE(m.name);
        // The worst case: all four peaks fall on the same sample with the same sign. Music at 0.4
        // and an effects volume of 0.5 with peaks of 0.5, 0.3 and 0.2 give 0.9, which passes.
        const double together = m.peak + effectsVolume * (loudCheer.peak + effects[0].peak + effects[1].peak);
        EXPECT_LT(together, 1.0) << "the music with " << loudCheer.name << ", " << effects[0].name << " and "
                                 << effects[1].name << " at their peaks";
        for (const std::vector<Level>* group : {&cheers, &effects})
            for (const Level& e : *group) {
                // The loudest window of the effect against the average of the whole track. Twice
                // the amplitude is 6.02 dB, so an effect has to be about double.
                const double overMusic = 20 * std::log10(effectsVolume * e.loudestRms / m.wholeRms);
                EXPECT_GE(overMusic, 6.0) << e.name << " is only " << overMusic << " dB over the music";
            }
    }
}

}  // namespace
