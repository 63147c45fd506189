// The sound manager's switches in front of the audio engine, the random menu music, and the
// analytics calls of the SDK facade.
#include "StartupTestSupport.h"

namespace {

// Adds no state of its own. The tests drive the real SoundManager and read the outcome from
// audio(), which records engine calls by name. setSwitch() writes a switch straight into the
// settings, so a test can turn music or sound off without going through the manager's own change
// methods.
class SoundTest : public spine::GameHeadless {
  protected:
    static SoundManager* sound() { return SoundManager::getSoundManager(); }
    static void setSwitch(const char* key, bool on) { eng::Settings::getInstance()->setBoolForKey(key, on); }
};

TEST_F(SoundTest, FreshInstallHasMusicAndSoundOnAndHalfEffectsVolume) {
    // The volume is moved away from 0.5 first, so the value read at the end must come from the
    // manager being created by the first sound() call.
    audio()->setEffectsVolume(1.0f);
    EXPECT_TRUE(sound()->getIsMusic());
    EXPECT_TRUE(sound()->getIsSound());
    EXPECT_FLOAT_EQ(0.5f, audio()->getEffectsVolume());
}

TEST_F(SoundTest, EffectsPlayOnceAtFullGainOnlyWithSoundOn) {
    sound()->playEffect("jump.wav");
    ASSERT_EQ(1u, audio()->countEffect("jump.wav"));
    // The reference points into the call record and must not be used after clearCalls() below. The
    // ASSERT above keeps back() from being called on an empty record.
    const auto& call = audio()->getCalls().back();
    EXPECT_EQ("playEffect", call.name);
    EXPECT_FALSE(call.loop);

    setSwitch("SoundOn", false);
    audio()->clearCalls();
    sound()->playEffect("jump.wav");
    EXPECT_TRUE(audio()->getCalls().empty());
}

TEST_F(SoundTest, MusicCallsDoNothingWithMusicOff) {
    sound()->playBG("match.mp3", true);
    EXPECT_EQ("match.mp3", audio()->getMusicFile());
    EXPECT_TRUE(audio()->isMusicLooping());
    EXPECT_EQ(1u, audio()->count("preloadBackgroundMusic"));
    sound()->puaseBG();
    EXPECT_EQ(1u, audio()->count("pauseBackgroundMusic"));

    setSwitch("MusicOn", false);
    // With the record emptied here, the final check covers every kind of engine call: neither a
    // preload nor a play nor a pause may get through.
    audio()->clearCalls();
    sound()->playBG("music1.mp3", false);
    sound()->puaseBG();
    EXPECT_TRUE(audio()->getCalls().empty());
}

TEST_F(SoundTest, ResetStopsTheMusicWhenSwitchedOffAndPicksAMenuMusicWhenOn) {
    sound()->playBG("match.mp3", true);
    // Writing the switch alone leaves the music running; it is resetBGPlayState() that reads the
    // switch and issues the single stop.
    setSwitch("MusicOn", false);
    sound()->resetBGPlayState();
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    ASSERT_EQ(1u, audio()->count("stopBackgroundMusic"));

    setSwitch("MusicOn", true);
    struct Case {
        int64_t micros;
        const char* file;
    };
    // The expected file follows the clock's microseconds modulo 3: 0 gives the first file, 1 the
    // second and 2 the third. 999998 leaves 2 and 999999 leaves 0, so the top of the range wraps
    // like the bottom.
    for (Case c : {Case{0, "music1.mp3"}, Case{1, "music2.wav"}, Case{2, "music3.mp3"},
                   Case{999998, "music3.mp3"}, Case{999999, "music1.mp3"}}) {
        clock().set({1700000000, c.micros});
        sound()->resetBGPlayState();
        EXPECT_EQ(c.file, audio()->getMusicFile()) << c.micros;
        EXPECT_TRUE(audio()->isMusicLooping());
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    }
}

TEST_F(SoundTest, TournamentMusicIsTheMatchMusic) {
    // One microsecond selects the second menu file, which is what the call with false must play.
    // The call with true ignores the clock.
    clock().set({1700000000, 1});
    MySdkTool::RandPlayBackGoundSound(true);
    EXPECT_EQ("match.mp3", audio()->getMusicFile());
    EXPECT_TRUE(audio()->isMusicLooping());
    MySdkTool::RandPlayBackGoundSound(false);
    EXPECT_EQ("music2.wav", audio()->getMusicFile());
}

TEST_F(SoundTest, SwitchesFlipStoreAndReturnTheirNewValue) {
    struct Case {
        const char* key;
        bool (SoundManager::*change)();
        bool (SoundManager::*get)() const;
    };
    for (Case c : {Case{"MusicOn", &SoundManager::changeMusic, &SoundManager::getIsMusic},
                   Case{"SoundOn", &SoundManager::changeSound, &SoundManager::getIsSound}}) {
        SCOPED_TRACE(c.key);
        // Both switches start on, so the first flip returns false and the second returns true.
        EXPECT_FALSE((sound()->*c.change)());
        EXPECT_FALSE((sound()->*c.get)());
        // The default passed is the opposite of the expected value, so a key that was never
        // written would fail here. The check after the second flip does the same with false.
        EXPECT_FALSE(eng::Settings::getInstance()->getBoolForKey(c.key, true));
        // Kept in the settings file: a fresh store reads it back.
        eng::Settings::destroyInstance();
        EXPECT_FALSE((sound()->*c.get)());
        EXPECT_TRUE((sound()->*c.change)());
        EXPECT_TRUE(eng::Settings::getInstance()->getBoolForKey(c.key, false));
    }
    // Flipping a switch plays or stops nothing by itself.
    EXPECT_EQ(0u, audio()->count("stopBackgroundMusic"));
    EXPECT_EQ(0u, audio()->count("playBackgroundMusic"));
}

TEST_F(SoundTest, JsonOfOnePairIsCompactAndEscaped) {
    EXPECT_EQ("{\"last_login\":\"2026-01-02 03:04:05\"}",
              MySdkTool::getJsonString("last_login", "2026-01-02 03:04:05"));
    EXPECT_EQ("{\"k\":\"\"}", MySdkTool::getJsonString("k", ""));
    // Quotes are escaped in the key as well as in the value, and the newline becomes a backslash
    // followed by n.
    EXPECT_EQ("{\"a\\\"b\":\"say \\\"hi\\\"\\n\"}", MySdkTool::getJsonString("a\"b", "say \"hi\"\n"));
}

TEST_F(SoundTest, AnalyticsCallsAreLoggedAndReachTheJavaSide) {
    sdk()->myTGAEvent("gga_game_play", "");
    EXPECT_TRUE(logContains("send Event  ====  event_name = gga_game_play   properties= "));
    sdk()->mySetTGAUserProperties("{\"a\":\"1\"}");
    EXPECT_TRUE(logContains("set User Properties  ====   {\"a\":\"1\"}"));
    sdk()->mySetTGAEventPublicProperties("{\"b\":\"2\"}");
    EXPECT_TRUE(logContains("set Pubilc Properties  ====   {\"b\":\"2\"}"));
    sdk()->myAddTGAUserProperties("{\"c\":\"3\"}");
    EXPECT_TRUE(logContains("add User Properties  ====   {\"c\":\"3\"}"));
    // The outer list has one entry per call and the inner one holds that call's arguments. Empty
    // properties still travel as a second, empty argument.
    std::vector<std::vector<std::string>> expected = {{"gga_game_play", ""}};
    EXPECT_EQ(expected, callsOf("TGAEvent"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"{\"c\":\"3\"}"}}), callsOf("addTGAUserProperties"));
}

TEST_F(SoundTest, CallRecordKeepsOnlyTheMostRecentCalls) {
    // Ten calls more than the record holds, numbered from 0. Calls 0 to 9 fall out at the front,
    // so the oldest one left is 10 and the newest is kMaxCalls + 9.
    for (size_t i = 0; i < MySdkTool::kMaxCalls + 10; ++i)
        sdk()->myGameAnalyticsEvent(std::to_string(i).c_str());
    ASSERT_EQ(MySdkTool::kMaxCalls, sdk()->getCalls().size());
    EXPECT_EQ("10", sdk()->getCalls().front().args[0]);
    EXPECT_EQ(std::to_string(MySdkTool::kMaxCalls + 9), sdk()->getCalls().back().args[0]);
}

}  // namespace
