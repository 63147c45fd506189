// The hub: the free-gift rule, the coin rewards and the coin flight's count-up, the share award's
// pacing, the settings kept across a restart, and scene-changing buttons that act once.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "MatchResult.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/Coins.h"
#include "View/GameEndScene.h"
#include "View/GameSetLayer.h"
#include "View/GameStartLayer.h"
#include "View/GoldMove.h"
#include "View/ShopLayer.h"
#include "game/StartupTestSupport.h"

namespace {

// Runs the hub's screens headless and checks what a player would notice: the saved coins, the
// running scene and the text on its widgets. A test pins the clock where a draw matters, shows a
// scene, lets time pass, taps through a path of tags and then reads the store. The share counter
// and the coin flight are static state, so set-up and tear-down reset them between tests; a test
// that imitates a restart drops the store's instance itself and lets the next access load it
// again.
class Hub : public spine::GameHeadless {
  protected:
    void SetUp() override {
        spine::GameHeadless::SetUp();
        useGameResources();
        // The counter is static and outlives a test. A leftover 3 would give the next result layer
        // the share award, and a leftover -3 would hold it back for three screens.
        GameEndScene::setShareCounter(0);
    }
    void TearDown() override {
        // Goes before the base's tear-down so that a flight still under way is dropped while the
        // test's engine state is there, and the next test begins without it.
        GoldMove::destroyGoldMove();
        spine::GameHeadless::TearDown();
    }
    // Fetches the instance anew on each call, so it stays usable after a test has destroyed the
    // store. A store without a coin entry reads as 0, which lets tests expect exact balances such
    // as 45.
    static int coins() { return UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0); }
    static eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }
    // Taps the widget at `tags` twice, one frame apart, then counts how often the running scene
    // changes over the next `seconds`.
    int sceneChangesAfterDoubleTap(const std::vector<int>& tags, float seconds) {
        int changes = 0;
        eng::Scene* last = running();
        auto count = [&] {
            if (running() != last) ++changes;
            last = running();
        };
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns an int.
        EXPECT_TRUE(tapTags(tags));
        count();
        step(1);
        count();
        tapTags(tags);  // the button may be gone already
        count();
        // At 1.5 seconds this is about 90 frames, time for a late second change to show itself.
        for (float t = 0; t < seconds; t += 1.0f / 60) {
            step(1);
            count();
        }
        return changes;
    }
};

// --- the free-gift rule --------------------------------------------------------------------------

TEST_F(Hub, GiftRuleOverATableOfLastGiftAndNow) {
    // The last gift at `hour`:`minute` of day `day`; the visit `later` seconds after it.
    struct Case {
        int hour, minute, day;
        long long later;
        bool due;
        const char* what;
    };
    // Seconds in an hour: 2 * H + 29 * 60 is 8940 seconds, which carries 09:30 to 11:59.
    const long long H = 3600;
    // The first four rows share one last gift and show that the rule is not a plain waiting time:
    // due at 12:00, not due at 18:29:59, due again at 18:30. The row with 31 * 24 * H lands on the
    // same hour and the same day of the month, so the stored hour and day alone cannot tell the
    // two dates apart and the elapsed seconds have to.
    const Case cases[] = {
        {9, 30, 10, 2 * H + 29 * 60, false, "09:30 -> 11:59: still the morning"},
        {9, 30, 10, 2 * H + 30 * 60, true, "09:30 -> 12:00: the day period begins"},
        {9, 30, 10, 9 * H - 1, false, "09:30 -> 18:29 without a visit at noon: not yet"},
        {9, 30, 10, 9 * H, true, "09:30 -> 18:30: due in the evening as well"},
        {9, 30, 10, 31 * H + 30 * 60, true, "09:30 -> 17:00 next day: a day period"},
        {20, 0, 10, 3 * H, false, "20:00 -> 23:00"},
        {20, 0, 10, 15 * H, false, "20:00 -> 11:00 next day"},
        {20, 0, 10, 16 * H, true, "20:00 -> 12:00 next day"},
        {20, 0, 10, 22 * H, true, "20:00 -> 18:00 next day"},
        {13, 0, 3, 2 * H, false, "13:00 -> 15:00 the same day"},
        {13, 0, 3, 5 * H, true, "13:00 -> 18:00: the night period"},
        {13, 0, 3, 24 * H, true, "13:00 -> 13:00 next day"},
        {13, 0, 3, 31 * 24 * H, true, "13:00 on the 3rd -> 13:00 on the 3rd of the next month"},
        {13, 0, 3, 24 * H - 1, true, "13:00 -> 12:59:59 next day: another day of the month"},
        {23, 0, 3, 11 * H, false, "23:00 -> 10:00 next day"},
        {23, 0, 3, 19 * H, true, "23:00 -> 18:00 next day"},
    };
    for (const Case& c : cases) {
        std::tm last{};
        // Years count from 1900 and months from 0, so this is January 2026. January's 31 days are
        // what make the 31-day row end on the 3rd again.
        last.tm_year = 126;
        last.tm_mon = 0;
        last.tm_mday = c.day;
        last.tm_hour = c.hour;
        last.tm_min = c.minute;
        // Leaves it to mktime to find out whether daylight saving applies. Both conversions use
        // the machine's local zone, so the table's hours hold wherever the test runs.
        last.tm_isdst = -1;
        const long long S = static_cast<long long>(std::mktime(&last));
        const long long nowSeconds = S + c.later;
        std::time_t t = static_cast<std::time_t>(nowSeconds);
        // Copied at once, because localtime returns a pointer to shared storage that a later call
        // may overwrite.
        std::tm now = *std::localtime(&t);
        // The last gift goes in as hour, day of the month and seconds, the three values the store
        // keeps; the present goes in as broken-down time and as seconds. The cast to int loses
        // nothing here, since early 2026 is about 1.77 billion seconds and an int holds up to
        // 2.147 billion.
        EXPECT_EQ(c.due, GameStartLayer::isGiftAt(c.hour, c.day, static_cast<int>(S), now, nowSeconds))
            << c.what;
    }
    // An hour, day and time of -1 stand for no recorded gift, the same value the later tests use
    // as default when they read those keys. The zeroed present shows that the answer does not wait
    // for any hour.
    std::tm any{};
    EXPECT_TRUE(GameStartLayer::isGiftAt(-1, -1, -1, any, 0)) << "never a gift";
}

// --- rewards ---------------------------------------------------------------------------------------

TEST_F(Hub, RewardRangesByModeAndWinner) {
    struct Case {
        GameMode mode;
        TEAM_TYPE winner;
        int lo, hi;
    };
    // Both bounds are inclusive. A match pays a base plus 0 to 20, so a won one-player match gives
    // 40 to 60, while the free gift, GAME_MODE_NONE, is a flat 200 with equal bounds.
    const Case cases[] = {{GAME_MODE_ONE_PLAYER, TEAM_BLUE, 40, 60},
                          {GAME_MODE_ONE_PLAYER, TEAM_RED, 10, 30},
                          {GAME_MODE_TWO_PLAYER, TEAM_RED, 30, 50},
                          {GAME_MODE_TWO_PLAYER, TEAM_BLUE, 30, 50},
                          {GAME_MODE_NONE, TEAM_NONE, 200, 200}};
    for (const Case& c : cases) {
        // Both start outside every reward in the table, so the first draw replaces them.
        int lo = 1000, hi = -1;
        // Going up to 42 runs through the 21 remainders twice, so both ends of the range must turn
        // up: for a base of 40, 0 microseconds give 40, 20 give 60 and 21 give 40 again.
        for (int us = 0; us < 42; ++us) {  // the draw is the clock's microseconds modulo 21
            clock().set({1700000000, us});
            int r = Coins::RewardFor(c.mode, c.winner);
            lo = std::min(lo, r);
            hi = std::max(hi, r);
        }
        EXPECT_EQ(c.lo, lo) << c.mode << "/" << c.winner;
        EXPECT_EQ(c.hi, hi) << c.mode << "/" << c.winner;
    }
}

// The result screen says who won in the person's terms, in the winner's kit colour, with the
// score: Brazil (yellow) on the left against Argentina (sky blue) on the right.
TEST_F(Hub, ResultBannerNamesTheWinnerByModeInTheWinnersColourWithTheScore) {
    struct Case {
        GameMode mode;
        TEAM_TYPE winner;
        MatchScore score;
        const char* headline;
        const char* scoreLine;
        // Packed as red, green, blue: 0xFFD91C is 255, 217, 28.
        uint32_t colour;
    };
    const uint32_t brazil = 0xFFD91C, argentina = 0x75C6F0;
    // The score holds the left team's goals first, and TEAM_BLUE is the right one. So {2, 5} won
    // by blue reads "5 - 2", and the lost {5, 4} reads "4 - 5" because the person plays blue
    // against the computer.
    const Case cases[] = {
        // Against the computer the person's goals come first, between two people the winner's.
        {GAME_MODE_ONE_PLAYER, TEAM_BLUE, {2, 5}, "YOU WIN!", "5 - 2", argentina},
        {GAME_MODE_ONE_PLAYER, TEAM_RED, {5, 4}, "YOU LOSE", "4 - 5", brazil},
        {GAME_MODE_TOURNAMENT, TEAM_BLUE, {0, 5}, "YOU WIN!", "5 - 0", argentina},
        {GAME_MODE_TOURNAMENT, TEAM_RED, {5, 1}, "YOU LOSE", "1 - 5", brazil},
        {GAME_MODE_TWO_PLAYER, TEAM_BLUE, {3, 5}, "1P WINS!", "5 - 3", argentina},
        {GAME_MODE_TWO_PLAYER, TEAM_RED, {5, 3}, "2P WINS!", "5 - 3", brazil},
    };
    ShopSys::getShopSys()->setTeamData(2, MyTeam(1, 1, 2));  // left: Brazil
    ShopSys::getShopSys()->setTeamData(1, MyTeam(1, 1, 1));  // right: Argentina
    for (const Case& c : cases) {
        SCOPED_TRACE(c.headline + std::string(" ") + c.scoreLine);
        // The score has to be recorded before the result layer is built, since neither CreateScene
        // nor addEndLayer is given it.
        MatchResult::Record(c.score);
        show(GameEndScene::CreateScene(c.mode, c.winner));
        // Adds the result layer directly, without opening the gift first; the frame after it lets
        // the layer come alive before getLive() is asked for it.
        GameEndScene::addEndLayer(c.mode, c.winner);
        step(1);
        GameEndScene* layer = GameEndScene::getLive();
        ASSERT_NE(nullptr, layer);
        eng::Node* banner = layer->findDescendantByTag(GameEndScene::TAG_BANNER);
        ASSERT_NE(nullptr, banner);
        auto* title = dynamic_cast<eng::ui::Text*>(banner->getChildByTag(GameEndScene::TAG_HEADLINE));
        auto* score = dynamic_cast<eng::ui::Text*>(banner->getChildByTag(GameEndScene::TAG_SCORE));
        ASSERT_TRUE(title && score);
        EXPECT_EQ(c.headline, title->getString());
        EXPECT_EQ(c.scoreLine, score->getString());
        const eng::Color4B ink = title->getTextColor();
        // Rebuilds the 0xRRGGBB form of the table; the alpha is left out.
        EXPECT_EQ(c.colour, uint32_t(ink.r) << 16 | uint32_t(ink.g) << 8 | ink.b);
        EXPECT_TRUE(title->isVisible() && banner->isVisible());
    }
    EXPECT_EQ("", MatchResult::Headline(GAME_MODE_ONE_PLAYER, TEAM_NONE));
    EXPECT_EQ("CHALLENGE PASSED!", MatchResult::ChallengeHeadline(true));
    EXPECT_EQ("CHALLENGE FAILED", MatchResult::ChallengeHeadline(false));
}

TEST_F(Hub, FreeGiftPaysTwoHundredOnceRecordsTheTimeAndGoesHome) {
    show(GameEndScene::CreateScene(GAME_MODE_NONE, TEAM_NONE));
    run(0.7f);  // the gift drops in
    const int before = coins();
    // A path of tags from the running scene down to the button inside the gift.
    const std::vector<int> gift = {GameEndScene::TAG_COINS_LAYER, 1, Coins::TAG_GIFT, Coins::TAG_GIFT_BUTTON};
    ASSERT_TRUE(tapTags(gift));
    std::tm now = eng::getLocalTime();
    // mktime may normalise the struct it is given, so it gets a copy and `now` keeps the fields
    // compared with the stored day and hour.
    std::tm copy = now;
    EXPECT_EQ(before + 200, coins()) << "credited at once, while the coin still flies";
    // The button can still be tapped after the gift is open, so it is the reward that has to
    // refuse, not a missing widget.
    ASSERT_TRUE(tapTags(gift));
    run(0.5f);
    EXPECT_EQ(before + 200, coins()) << "a second tap opens nothing";
    auto* user = UserFileData::GetInstance();
    EXPECT_EQ(now.tm_mday, user->GetIntForKey(KEY_SAVE_DAY_GIFT, -1));
    EXPECT_EQ(now.tm_hour, user->GetIntForKey(KEY_SAVE_HOUR_GIFT, -1));
    EXPECT_EQ(static_cast<int>(std::mktime(&copy)), user->GetIntForKey(KEY_SAVE_S_GIFT, -1));
    EXPECT_FALSE(GameStartLayer::isGift()) << "just taken";
    // Dropping the instance makes the next access load the store again, so what follows checks
    // what was really written. `user` must not be used past this point.
    UserFileData::DestroyInstance();  // the coins and the gift's time were saved in one write
    EXPECT_EQ(before + 200, coins());
    EXPECT_FALSE(GameStartLayer::isGift());
    run(2.5f);
    EXPECT_NE(nullptr, dynamic_cast<GameStartLayer*>(running()->getChildByTag(1))) << "back to the menu";
}

TEST_F(Hub, MatchRewardRecordsNoGiftTimeAndHandsOverToTheResult) {
    clock().set({1700000000, 5});  // a won one-player match: 40 + 5
    show(GameEndScene::CreateScene(GAME_MODE_ONE_PLAYER, TEAM_BLUE));
    run(0.7f);
    ASSERT_TRUE(tapTags({GameEndScene::TAG_COINS_LAYER, 1, Coins::TAG_GIFT, Coins::TAG_GIFT_BUTTON}));
    EXPECT_EQ(45, coins());
    // The default of -1 comes back, so a match reward leaves the free gift's waiting time
    // untouched.
    EXPECT_EQ(-1, UserFileData::GetInstance()->GetIntForKey(KEY_SAVE_HOUR_GIFT, -1));
    run(2.5f);
    auto* result = dynamic_cast<GameEndScene*>(running()->getChildByTag(GameEndScene::TAG_RESULT_LAYER));
    ASSERT_NE(nullptr, result);
    EXPECT_EQ(GAME_MODE_ONE_PLAYER, result->getGameMode());
    eng::ui::Text* counter = Coins::getCoinText();
    ASSERT_NE(nullptr, counter);
    EXPECT_EQ("45", counter->getString()) << "the counter has counted up to the balance";
}

// A match's coins are earned when its gift appears: a quit before the tap keeps them pending, and
// the next start credits them (once).
TEST_F(Hub, AnUnopenedMatchGiftIsCreditedAtTheNextStart) {
    clock().set({1700000000, 7});  // a lost one-player match: 10 + 7
    show(GameEndScene::CreateScene(GAME_MODE_ONE_PLAYER, TEAM_RED));
    run(0.7f);
    EXPECT_EQ(0, coins());
    UserFileData::DestroyInstance();  // killed before the tap
    // Read from a reloaded store, the 17 proves that the pending reward was written when the gift
    // appeared and not at the tap.
    EXPECT_EQ(17, UserFileData::GetInstance()->GetIntForKey(KEY_PENDING_MATCH_COINS, 0));
    Coins::creditPendingReward();
    EXPECT_EQ(17, coins());
    // Reloading before the second credit shows that clearing the pending amount was saved too, and
    // not just changed in memory.
    UserFileData::DestroyInstance();
    Coins::creditPendingReward();
    EXPECT_EQ(17, coins()) << "credited once";

    // Opened: credited, and nothing left pending for the next start.
    clock().set({1700000000, 7});  // a two-player match: 30 + 7
    show(GameEndScene::CreateScene(GAME_MODE_TWO_PLAYER, TEAM_BLUE));
    run(0.7f);
    ASSERT_TRUE(tapTags({GameEndScene::TAG_COINS_LAYER, 1, Coins::TAG_GIFT, Coins::TAG_GIFT_BUTTON}));
    const int balance = coins();
    // The 17 credited above and this match's 30 + 7, so 54.
    EXPECT_EQ(17 + 37, balance);
    UserFileData::DestroyInstance();
    Coins::creditPendingReward();
    EXPECT_EQ(balance, coins());
}

TEST_F(Hub, TournamentAndChallengeGamesPassThroughWithoutCoins) {
    for (GameMode mode : {GAME_MODE_TOURNAMENT, GAME_MODE_CHALLENGE}) {
        show(GameEndScene::CreateScene(mode, TEAM_BLUE));
        // Shorter than the 0.7 seconds the other tests give a gift to drop in: the result has to
        // be there without one.
        run(0.3f);
        EXPECT_NE(nullptr, running()->getChildByTag(GameEndScene::TAG_RESULT_LAYER)) << mode;
        EXPECT_EQ(0, coins()) << mode;
    }
}

// --- the coin flight -------------------------------------------------------------------------------

TEST_F(Hub, CoinFlightCountsUpInAtMostFiftyStepsWithTheBalanceAlreadySaved) {
    struct Case {
        int amount;
        std::vector<int> shown;  // what the counter shows, step by step, above the balance before
    };
    std::vector<int> hundred, thirty;
    // For 100 coins there are fifty steps of two, 2 to 98 here and the closing 100 below. An
    // amount below fifty, such as 30, counts one by one.
    for (int k = 1; k < 50; ++k) hundred.push_back(2 * k);
    hundred.push_back(100);
    for (int k = 1; k <= 30; ++k) thirty.push_back(k);
    for (const Case& c : {Case{100, hundred}, Case{30, thirty}}) {
        UserFileData::GetInstance()->SetIntForKey(KEY_GOLD_NUM, 1000);
        eng::Scene* scene = eng::Scene::create();
        eng::ui::Text* counter = eng::ui::Text::create("1000", "fonts/DejaVuSans-Bold.ttf", 20);
        eng::Node* group = eng::Node::create();
        scene->addChild(counter);
        scene->addChild(group);
        show(scene);
        GoldMove::getGoldMove()->goldMove(group, nullptr, counter, eng::Vec2(10, 10), eng::Vec2(90, 90), 0.4f,
                                          0.6f, c.amount, "csb/coins.csb", 50, 60, 122);
        EXPECT_EQ(1000 + c.amount, coins()) << "saved before the coin has moved";
        std::vector<int> seen;
        for (int frame = 0; frame < 200; ++frame) {
            // Frames half as long as usual, so that the counter's steps do not fall together in
            // one frame; the comparison below needs to see each value.
            step(1, 1.0f / 120);
            int v = std::stoi(counter->getString()) - 1000;
            // Leaves out the time before the first step and repeated values, so `seen` is the
            // plain sequence of what the counter showed.
            if (v != 0 && (seen.empty() || seen.back() != v)) seen.push_back(v);
        }
        EXPECT_EQ(c.shown, seen) << c.amount;
    }
}

// --- the share award's pacing --------------------------------------------------------------------

TEST_F(Hub, ShareAwardComesEveryFourthScreenAtTheLatestAndRestsAfterALuckyDraw) {
    // Making a result layer counts as one screen for the pacing, without showing it. The retain
    // and release cancel out, so the layer is left to the autorelease pool.
    auto screen = [] {
        GameEndScene* layer = GameEndScene::create();
        bool award = layer->getIsShareAward();
        layer->retain();
        layer->release();
        return award;
    };
    // With an unlucky draw the counter alone decides: from 0 it lets three screens pass, gives the
    // fourth the award and starts over at 0.
    clock().set({1700000000, 50});  // draws 50: unlucky
    EXPECT_FALSE(screen());
    EXPECT_FALSE(screen());
    EXPECT_FALSE(screen());
    EXPECT_TRUE(screen()) << "the fourth in a row";
    EXPECT_EQ(0, GameEndScene::getShareCounter());
    // A lucky draw gives the award at once and puts the counter at -3. The next three screens go
    // without, although their draws are lucky as well, and the one after them draws again.
    clock().set({1700000000, 33});  // lucky from now on
    EXPECT_TRUE(screen());
    EXPECT_EQ(-3, GameEndScene::getShareCounter());
    EXPECT_FALSE(screen());
    EXPECT_FALSE(screen());
    EXPECT_FALSE(screen()) << "three screens of rest after a lucky draw";
    EXPECT_TRUE(screen());
}

TEST_F(Hub, ShareAwardPaysFiftyOnceAndOnlyWithTheAward) {
    // An unlucky draw, so that the award comes from the counter set below.
    clock().set({1700000000, 50});
    GameEndScene::setShareCounter(3);  // this screen has the award
    show(GameEndScene::CreateScene(GAME_MODE_TWO_PLAYER, TEAM_RED));
    auto* coinsLayer = dynamic_cast<Coins*>(running()->getChildByTag(GameEndScene::TAG_COINS_LAYER));
    ASSERT_NE(nullptr, coinsLayer);
    GameEndScene::addEndLayer(GAME_MODE_TWO_PLAYER, TEAM_RED);
    step(1);
    ASSERT_NE(nullptr, GameEndScene::getLive());
    EXPECT_TRUE(GameEndScene::getLive()->getIsShareAward());
    const int before = coins();
    // Two calls for one screen: the award is used up by the first, so the balance grows by 50 and
    // not by 100.
    GameEndScene::getShareAward();
    GameEndScene::getShareAward();
    EXPECT_EQ(before + 50, coins());
}

TEST_F(Hub, AwardFlightsKeepTheAmountTheirAwardWasMadeWith) {
    GameEndScene::setShareCounter(3);  // this screen has the share award
    show(GameEndScene::CreateScene(GAME_MODE_ONE_PLAYER, TEAM_BLUE));
    GameEndScene::addEndLayer(GAME_MODE_ONE_PLAYER, TEAM_BLUE);
    step(1);
    const int before = coins();
    // Were the amount kept in one shared place, the share award would overwrite it before this
    // flight starts and the sum would be 50 + 50 instead of 100 + 50.
    GameEndScene::getVidioAward();  // its flight starts with the next frame
    GameEndScene::getShareAward();  // made in between
    step(3);
    EXPECT_EQ(before + 100 + 50, coins());
}

TEST_F(Hub, RewardsOnlyWhileTheirScreenIsLiveAndOlderScreensDoNotBlankIt) {
    const int before = coins();
    GameStartLayer::getVidioAward();
    GameEndScene::getVidioAward();
    GameEndScene::getDianZanAward();
    // Gives an award that is paid a frame later the time to show up before the balance is
    // compared.
    step(2);
    EXPECT_EQ(before, coins()) << "no live screen, no award";

    GameStartLayer* older = GameStartLayer::create();
    // Keeps the layer past the autorelease pool's turn, so that the test decides when it goes.
    // Here that must be after the newer menu has become the live one.
    older->retain();
    GameStartLayer* menu = GameStartLayer::create();
    menu->retain();
    EXPECT_EQ(menu, GameStartLayer::getLive());
    older->release();
    step(1);  // the autorelease pool lets go: the older menu's destructor runs now
    EXPECT_EQ(menu, GameStartLayer::getLive()) << "a late destructor of an older menu keeps the live one";
    show(GameStartLayer::CreateScene());
    GameStartLayer::getVidioAward();
    EXPECT_EQ(before + 100, coins());
    menu->release();
}

// --- settings --------------------------------------------------------------------------------------

TEST_F(Hub, SettingsSwitchesAreKeptAcrossARestart) {
    show(GameSetLayer::CreateScene());
    run(1.0f);
    for (int option :
         {GameSetLayer::SET_NODE_MUSIC, GameSetLayer::SET_NODE_TWO_BUTTON, GameSetLayer::SET_NODE_ENDLESS,
          GameSetLayer::SET_NODE_SOUND, GameSetLayer::SET_NODE_SOUND})
        ASSERT_TRUE(tapTags({1, 1, option, GameSetLayer::TAG_OPTION_BUTTON})) << option;
    // Looked up again after the taps: one tap on the music switch must have left it with its off
    // picture.
    auto* music = dynamic_cast<eng::ui::Button*>(findByTags({1, 1, GameSetLayer::SET_NODE_MUSIC, 1}));
    ASSERT_NE(nullptr, music);
    EXPECT_EQ("images_res/music_1.png", music->getNormalFile()) << "the off picture";

    // A new launch reads the same store from the same folder.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    step(2);
    // Both singletons hold the settings in memory, so both are dropped; otherwise the values below
    // could come from there instead of from the store. The scene was replaced first so that the
    // old settings layer is gone by then.
    eng::Settings::destroyInstance();
    SoundManager::destroySoundManager();
    auto* settings = eng::Settings::getInstance();
    // For music, two buttons and endless the default is the opposite of what is expected, so an
    // entry that was not saved cannot pass.
    EXPECT_FALSE(settings->getBoolForKey(SETTING_MUSIC_ON, true));
    EXPECT_TRUE(settings->getBoolForKey(SETTING_SOUND_ON, true)) << "flipped twice: as it was";
    EXPECT_TRUE(settings->getBoolForKey(SETTING_TWO_BUTTON, false));
    EXPECT_TRUE(settings->getBoolForKey(SETTING_ENDLESS, false));
    EXPECT_FALSE(SoundManager::getSoundManager()->getIsMusic());
    GameSetLayer* layer = GameSetLayer::create();
    EXPECT_TRUE(layer->getisTwoButton());
    EXPECT_TRUE(layer->getisEndless());
    // Returns the new state: the stored true becomes false here and true again with the next call.
    EXPECT_FALSE(layer->ChangeTwoButton());
    EXPECT_TRUE(layer->ChangeTwoButton());
    EXPECT_TRUE(settings->getBoolForKey(SETTING_TWO_BUTTON, false)) << "flipped twice: stored as it was";
}

// A settings scene that replaces another one (built before the old one exits) keeps its switches'
// pictures: the old layer's exit does not drop the sheet the new one still uses.
TEST_F(Hub, SettingsReplacingSettingsKeepTheSwitchPictures) {
    show(GameSetLayer::CreateScene());
    run(0.5f);
    show(GameSetLayer::CreateScene());
    run(1.0f);
    // Counts the log's complaints about pictures. Comparing the count before and after the tap
    // leaves out what was logged earlier, and the tap makes the switch change its picture, which
    // needs the sheet.
    auto missing = [this] {
        return std::count_if(logLines().begin(), logLines().end(), [](const std::string& l) {
            return l.find("missing picture") != std::string::npos;
        });
    };
    const auto before = missing();
    ASSERT_TRUE(tapTags({1, 1, GameSetLayer::SET_NODE_SOUND, GameSetLayer::TAG_OPTION_BUTTON}));
    step(2);
    EXPECT_EQ(before, missing());
}

// --- scene changes happen once ----------------------------------------------------------------------

TEST_F(Hub, ADoubleTapOnEverySceneChangingButtonChangesTheSceneOnce) {
    struct Case {
        const char* what;
        // Builds a new scene for its case, which then gets `settle` seconds before the button at
        // the tag path is tapped.
        std::function<eng::Scene*()> make;
        float settle;
        std::vector<int> button;
    };
    // A result scene with the gift already marked as opened, so that the home and restart buttons
    // come up without a tap on the gift.
    auto result = [] {
        eng::Scene* scene = GameEndScene::CreateScene(GAME_MODE_ONE_PLAYER, TEAM_BLUE);
        dynamic_cast<Coins*>(scene->getChildByTag(GameEndScene::TAG_COINS_LAYER))->showOpened();
        return scene;
    };
    const std::vector<Case> cases = {
        {"result: home", result, 1.6f, {1, 1, GameEndScene::TAG_BUTTONS, GameEndScene::TAG_HOME}},
        {"result: restart", result, 1.6f, {1, 1, GameEndScene::TAG_BUTTONS, GameEndScene::TAG_RESTART}},
        {"menu: one player",
         [] { return GameStartLayer::CreateScene(); },
         1.2f,
         {1, 1, GameStartLayer::TAG_ONE_PLAYER}},
        {"menu: two players",
         [] { return GameStartLayer::CreateScene(); },
         1.2f,
         {1, 1, GameStartLayer::TAG_TWO_PLAYER}},
        {"menu: settings",
         [] { return GameStartLayer::CreateScene(); },
         1.2f,
         {1, 1, GameStartLayer::TAG_SETTINGS}},
        {"menu: tournaments",
         [] { return GameStartLayer::CreateScene(); },
         1.2f,
         {1, 1, GameStartLayer::TAG_TOURNAMENT}},
        {"menu: challenges",
         [] { return GameStartLayer::CreateScene(); },
         1.2f,
         {1, 1, GameStartLayer::TAG_CHALLENGE}},
        {"settings: back", [] { return GameSetLayer::CreateScene(); }, 1.0f, {1, 1, GameSetLayer::TAG_BACK}},
        {"free gift: back",
         [] { return GameEndScene::CreateScene(GAME_MODE_NONE, TEAM_NONE); },
         0.7f,
         {GameEndScene::TAG_COINS_LAYER, 1, Coins::TAG_BACK, Coins::TAG_BACK_BUTTON}},
    };
    for (const Case& c : cases) {
        show(c.make());
        run(c.settle);
        EXPECT_EQ(1, sceneChangesAfterDoubleTap(c.button, 1.5f)) << c.what;
    }
}

}  // namespace
