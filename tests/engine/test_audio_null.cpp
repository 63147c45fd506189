// The null audio backend's bookkeeping and the backend slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"

using namespace eng;

// Drives the null audio backend through the AudioEngine interface and then reads back, from the
// concrete NullAudio, the state and the list of calls it kept. The music part walks play, pause,
// resume and stop, and the effects part checks that the numbers playEffect returns differ from
// each other and from 0. A second test overfills the call list to check its bounds, and the last
// one swaps the backend held in the shared AudioEngine slot. That slot outlives a test, so the
// last test empties it before looking at it.
TEST(AudioNull, RecordsCallsAndMusicState) {
    NullAudio audio;
    AudioEngine& engine = audio;  // the game calls through the interface, with its defaults
    engine.preloadBackgroundMusic("Sound/menu.mp3");
    engine.playBackgroundMusic("Sound/menu.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicLooping());
    engine.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    engine.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    engine.playBackgroundMusic("Sound/game.mp3", false);
    engine.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getMusicFile(), "Sound/game.mp3");
    EXPECT_FALSE(audio.isMusicLooping());
    engine.resumeBackgroundMusic();  // nothing to resume after a stop
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    unsigned kick = engine.playEffect("Sound/kick.mp3");
    unsigned goal = engine.playEffect("Sound/goal.mp3", true, 1.0f, 0.0f, 0.5f);
    engine.playEffect("Sound/kick.mp3");
    EXPECT_NE(kick, 0u);
    EXPECT_NE(kick, goal);
    engine.stopEffect(goal);
    engine.pauseAllEffects();
    engine.resumeAllEffects();
    engine.stopAllEffects();
    engine.setEffectsVolume(1.5f);
    engine.setBackgroundMusicVolume(-1);
    // Volumes are clamped to the range 0 to 1: the 1.5 set above reads back as 1 and the -1 as 0.
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0);
    engine.preloadEffect("Sound/a.mp3");
    engine.unloadEffect("Sound/a.mp3");

    EXPECT_EQ(audio.countEffect("Sound/kick.mp3"), 2u);
    EXPECT_EQ(audio.count("playEffect"), 3u);
    EXPECT_EQ(audio.count("playBackgroundMusic"), 2u);
    const std::vector<NullAudio::Call>& calls = audio.getCalls();
    // Seven music calls, three plays, four effect controls, two volumes, one preload and one
    // unload make 18; the resume after the stop counts although it changed nothing. It is an
    // assertion because the indexes below need the entries to exist.
    ASSERT_EQ(calls.size(), 18u);
    EXPECT_EQ(calls[0].name, "preloadBackgroundMusic");
    EXPECT_EQ(calls[0].file, "Sound/menu.mp3");
    EXPECT_TRUE(calls[1].loop);
    const NullAudio::Call& goalCall = calls[8];
    EXPECT_EQ(goalCall.file, "Sound/goal.mp3");
    EXPECT_TRUE(goalCall.loop);
    EXPECT_FLOAT_EQ(goalCall.value, 0.5f);
    EXPECT_EQ(calls[10].name, "stopEffect");
    // One float field serves several kinds of call: for playEffect it holds the last argument, for
    // stopEffect the effect's number, hence the cast.
    EXPECT_FLOAT_EQ(calls[10].value, static_cast<float>(goal));
    EXPECT_EQ(calls.back().name, "unloadEffect");
    audio.clearCalls();
    EXPECT_EQ(audio.count("playEffect"), 0u);
}

// Hours of headless play must not grow the record without end; the recent calls stay.
TEST(AudioNull, TheRecordKeepsTheRecentCallsAndStaysBounded) {
    NullAudio audio;
    // The 3 keeps the total off a multiple of kKeptCalls, so the check does not depend on the run
    // ending exactly where a trim may fall.
    const size_t played = 5 * NullAudio::kKeptCalls + 3;
    for (size_t i = 0; i < played; ++i)
        audio.playEffect("Sound/kick" + std::to_string(i) + ".mp3", false, 1, 0, 1);
    const auto& calls = audio.getCalls();
    EXPECT_GE(calls.size(), NullAudio::kKeptCalls);
    EXPECT_LE(calls.size(), 2 * NullAudio::kKeptCalls);
    // Walks back from the newest call: i = 0 compares the last entry with number played - 1. The
    // numbered names make a lost or reordered call show up.
    for (size_t i = 0; i < NullAudio::kKeptCalls; ++i)
        EXPECT_EQ("Sound/kick" + std::to_string(played - 1 - i) + ".mp3", calls[calls.size() - 1 - i].file);
}

TEST(AudioNull, InstanceIsNullUntilSet) {
    // An earlier test may have left an instance in the slot; emptying it makes getInstance()
    // produce the default one.
    AudioEngine::destroyInstance();
    AudioEngine* first = AudioEngine::getInstance();
    ASSERT_NE(dynamic_cast<NullAudio*>(first), nullptr);
    EXPECT_EQ(AudioEngine::getInstance(), first);
    auto mine = std::make_unique<NullAudio>();
    // The pointer is taken before the move, which leaves mine empty. It serves until
    // destroyInstance() below and is not used after it.
    NullAudio* raw = mine.get();
    AudioEngine::setInstance(std::move(mine));
    EXPECT_EQ(AudioEngine::getInstance(), raw);
    AudioEngine::getInstance()->playEffect("x.wav");
    EXPECT_EQ(raw->countEffect("x.wav"), 1u);
    AudioEngine::destroyInstance();
    EXPECT_NE(dynamic_cast<NullAudio*>(AudioEngine::getInstance()), nullptr);
}
