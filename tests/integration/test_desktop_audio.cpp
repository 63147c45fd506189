// SDL audio on the dummy device: effects, music, broken files and the fallback to silence.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "DesktopTestSupport.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "support/Headless.h"

namespace {

namespace fs = std::filesystem;

// --- SDL audio on the dummy device ---------------------------------------------------------------

// A mono 16-bit WAV of a sine tone.
void writeWav(const std::string& path, double seconds, double hz) {
    // The fraction of a sample is cut off: 2.0 s at 22050 Hz gives exactly 44100 samples, which is
    // 88200 bytes of data.
    const int rate = 22050, samples = int(rate * seconds);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        // A peak of 8000 stays well inside the 16-bit range of ±32767, so the rounded value fits
        // the cast.
        int16_t v = int16_t(std::lround(8000 * std::sin(2 * M_PI * hz * i / rate)));
        data.append(reinterpret_cast<const char*>(&v), 2);
    }
    // Both helpers copy a number's bytes as they lie in memory. WAV fields are little-endian, so
    // the header comes out right on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    // The 36 is what follows the RIFF size field besides the samples: 4 bytes of "WAVE", 24 of the
    // format chunk and 8 of the data chunk's header. The two-second tone therefore states 88236
    // there and 88200 in the data chunk.
    out << "RIFF" << u32(uint32_t(36 + data.size())) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(rate)
        << u32(rate * 2) << u16(2) << u16(16) << "data" << u32(uint32_t(data.size())) << data;
}

// Returns the first match in directory order, which is unspecified, so a test may rely on the type
// of the file but not on which one it gets. A folder that cannot be opened yields the empty string
// through the error code, and the caller has to check for it.
std::string anyResource(const std::string& extension) {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(BB_TEST_RESOURCES, ec))
        if (entry.path().extension() == extension) return entry.path().string();
    return "";
}

class DesktopAudio : public bbtest::Headless {
  protected:
    void SetUp() override {
        Headless::SetUp();
        // This has to come before open(), because SDL picks its audio driver from the environment
        // when audio starts.
        m_env.set("SDL_AUDIODRIVER", "dummy");
        m_tone = writablePath() + "tone.wav";
        writeWav(m_tone, 2.0, 440);
    }
    void TearDown() override {
        // Without the reset the engine would live until the fixture's members are destroyed, which
        // is after the base class has torn down.
        m_audio.reset();
        Headless::TearDown();
    }
    // The result is null when create() fell back to another backend; m_audio still owns that one.
    // The pointer is borrowed and dies with m_audio, so a second call invalidates the first one's.
    eng::SdlAudio* open() {
        m_audio = eng::SdlAudio::create();
        return dynamic_cast<eng::SdlAudio*>(m_audio.get());
    }
    bbtest::ScopedEnv m_env;
    std::unique_ptr<eng::AudioEngine> m_audio;
    std::string m_tone;
};

TEST_F(DesktopAudio, EffectsGetIdsOfTheirOwnAndStopOneByOne) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr) << "the dummy device opens";
    unsigned a = audio->playEffect(m_tone, true, 1, 0, 1);
    // The tone lasts two seconds, so this effect is still sounding when the checks below ask about
    // it.
    unsigned b = audio->playEffect(m_tone, false, 1, -0.5f, 0.5f);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->getLoadedEffectCount(), 1u) << "decoded once";
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b)) << "only the one asked for stops";

    // Volumes are clamped to 0..1: 3 reads back as 1 and -1 as 0.
    audio->setEffectsVolume(3);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(-1);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);

    audio->unloadEffect(m_tone);
    EXPECT_EQ(audio->getLoadedEffectCount(), 0u);
    EXPECT_FALSE(audio->isEffectPlaying(b)) << "an unloaded sound stops sounding";
}

TEST_F(DesktopAudio, MissingAndBrokenFilesPlayNothingAndSayWhy) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->playEffect("no/such.wav", false, 1, 0, 1), 0u);
    EXPECT_TRUE(logContains("no/such.wav"));
    std::string broken = writablePath() + "broken.wav";
    // The file exists and begins like a WAV, so this covers failing to decode, where the case
    // above covers failing to find.
    std::ofstream(broken) << "RIFF-but-not-really";
    EXPECT_EQ(audio->playEffect(broken, false, 1, 0, 1), 0u);
    EXPECT_TRUE(logContains("cannot open sound"));
    audio->playBackgroundMusic(broken, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->stopEffect(0);
    audio->stopEffect(12345);  // unknown ids are no-ops
}

TEST_F(DesktopAudio, Mp3EffectsAndMusicPauseResumeStop) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr);
    std::string mp3 = anyResource(".mp3");
    ASSERT_FALSE(mp3.empty()) << "the generated resources hold MP3 files";
    EXPECT_NE(audio->playEffect(mp3, false, 1, 0, 1), 0u) << "MP3 decodes as an effect too";

    audio->playBackgroundMusic(mp3, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getMusicPath(), mp3);
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // A different file from the one playing, so the path check below would notice if preloading
    // replaced the music.
    audio->preloadBackgroundMusic(m_tone);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "preloading does not cut the music";
    EXPECT_EQ(audio->getMusicPath(), mp3);
    audio->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getMusicPath(), "");

    audio->playBackgroundMusic(m_tone, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a WAV plays as music";
}

TEST_F(DesktopAudio, ASoundPackedAsOggIsFoundUnderItsOwnName) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr);
    // Only "packed.ogg" is there (a half-second Ogg Vorbis tone).
    const std::string ogg = std::string(BB_TEST_DATA) + "/sounds/tone.ogg";
    fs::copy_file(ogg, writablePath() + "packed.ogg");
    const std::string asked = writablePath() + "packed.wav";
    unsigned id = audio->playEffect(asked, false, 1, 0, 1);
    EXPECT_NE(id, 0u) << "the effect plays from packed.ogg";
    EXPECT_EQ(audio->getLoadedEffectCount(), 1u);
    // Effects are kept under the name asked for, while getMusicPath() further down reports the
    // file really opened.
    audio->unloadEffect(asked);
    EXPECT_EQ(audio->getLoadedEffectCount(), 0u) << "unloaded under the name it was played by";
    EXPECT_FALSE(audio->isEffectPlaying(id));
    audio->playBackgroundMusic(writablePath() + "packed.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getMusicPath(), writablePath() + "packed.ogg");

    // The name as asked comes first; and without either file nothing plays.
    fs::copy_file(ogg, writablePath() + "both.ogg");
    fs::copy_file(m_tone, writablePath() + "both.wav");
    audio->playBackgroundMusic(writablePath() + "both.wav", true);
    EXPECT_EQ(audio->getMusicPath(), writablePath() + "both.wav");
    EXPECT_EQ(audio->playEffect(writablePath() + "neither.wav", false, 1, 0, 1), 0u);
    EXPECT_TRUE(logContains("neither.wav"));
}

TEST_F(DesktopAudio, WithoutADeviceTheGameRunsOnTheNullBackend) {
    // Overrides the driver chosen in SetUp(), before the engine is created.
    m_env.set("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_EQ(open(), nullptr);
    ASSERT_NE(dynamic_cast<eng::NullAudio*>(m_audio.get()), nullptr);
    EXPECT_TRUE(logContains("playing silently"));
    EXPECT_EQ(m_audio->playEffect(m_tone, false, 1, 0, 1) != 0, true) << "the null backend still answers";
}

}  // namespace
