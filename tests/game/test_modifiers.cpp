// Match modifiers: the clock text, the challenge limits and their end, the limit panels, the
// challenge clock, the weather with its ground grip and particles, and the background draw.
#include <cmath>
#include <map>
#include <string>

#include "Replay.h"
#include "RulesTestSupport.h"

namespace {

using rules::Access;
using rules::challenge;

class ModifiersTest : public rules::MatchTest {
  protected:
    // The result layer is added beside the match, under the match's parent, so the siblings are
    // searched rather than the match's own children. Every sibling tagged 2000 counts, which lets
    // a test tell one result from a second one laid over it.
    static int resultLayers(GameScene* match) {
        int n = 0;
        for (eng::Node* child : match->getParent()->getChildren()) n += child->getTag() == 2000;
        return n;
    }
};

// Negative seconds read as zero, and the text has no hours: the minutes start again after 59. 3725
// seconds is 62 minutes and 5 seconds, and 62 less a full hour leaves 02:05; 3600 comes back to
// 00:00 for the same reason.
TEST_F(ModifiersTest, ClockTexts) {
    GameScene* match = enter(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, match);
    struct Case {
        int seconds;
        const char* text;
    };
    for (Case c : {Case{0, "00:00"}, Case{-5, "00:00"}, Case{1, "00:01"}, Case{59, "00:59"},
                   Case{60, "01:00"}, Case{125, "02:05"}, Case{600, "10:00"}, Case{3599, "59:59"},
                   Case{3600, "00:00"}, Case{3725, "02:05"}})
        EXPECT_EQ(c.text, match->getTimeStr(c.seconds)) << c.seconds;
}

TEST_F(ModifiersTest, WhenAChallengesLimitsAreBroken) {
    struct Case {
        const char* what;
        // The arguments of challenge() are the least and the greatest number of balls out, the
        // least and the greatest number of goals conceded, and the seconds allowed. A value of -1
        // leaves that limit unset.
        ChallengeDataOnce rules;
        int out, opponentGoals;
        float time;
        bool ended;
    };
    // A maximum means two things, depending on its minimum. Without a minimum it is the first
    // forbidden count: (-1, 3) stands at 2 and ends at 3. With a minimum it is the last permitted
    // count: (2, 2) stands at 2 and ends at 3, and (1, 3) for goals stands at 3 and ends at 4. A
    // minimum alone, as in (2, -1), doesn't end the match early, even at 9.
    const Case cases[] = {
        {"at most 3 out: 2 out", challenge(-1, 3, -1, -1, -1), 2, 0, 0, false},
        {"at most 3 out: the third", challenge(-1, 3, -1, -1, -1), 3, 0, 0, true},
        {"exactly 2 out: 2 out", challenge(2, 2, -1, -1, -1), 2, 0, 0, false},
        {"exactly 2 out: the third", challenge(2, 2, -1, -1, -1), 3, 0, 0, true},
        {"more than 2 out (no maximum): many", challenge(2, -1, -1, -1, -1), 9, 0, 0, false},
        {"exactly 1 goal conceded: 1", challenge(-1, -1, 1, 1, -1), 0, 1, 0, false},
        {"exactly 1 goal conceded: the second", challenge(-1, -1, 1, 1, -1), 0, 2, 0, true},
        {"below 3 goals conceded: 2", challenge(-1, -1, -1, 3, -1), 0, 2, 0, false},
        {"below 3 goals conceded: the third", challenge(-1, -1, -1, 3, -1), 0, 3, 0, true},
        {"1 to 3 goals conceded: 3", challenge(-1, -1, 1, 3, -1), 0, 3, 0, false},
        {"1 to 3 goals conceded: the fourth", challenge(-1, -1, 1, 3, -1), 0, 4, 0, true},
        {"a minute: time left", challenge(-1, -1, -1, -1, 60), 0, 0, 0.01f, false},
        {"a minute: run out", challenge(-1, -1, -1, -1, 60), 0, 0, 0, true},
        {"no time limit: the clock means nothing", challenge(-1, -1, -1, -1, -1), 0, 0, -3, false},
        {"every limit, none broken", challenge(-1, 3, -1, 3, 90), 2, 2, 30, false},
    };
    for (const Case& c : cases) {
        GameScene* match = enter(GAME_MODE_CHALLENGE, &c.rules);
        ASSERT_NE(nullptr, match);
        match->setOutOfBound(c.out);
        // The person plays blue in a challenge, so the goals conceded are red's score.
        match->setScoreRed(c.opponentGoals);
        match->setGameTime(c.time);
        EXPECT_EQ(c.ended, match->isChallengeEnd()) << c.what;
        // The end by time is asked for separately, because a match can end on its counts while the
        // clock plays no part. The third ball out ends the match with the clock at 0, yet this
        // must be false since the time limit there is -1; with a limit of 60 the same 0 makes it
        // true.
        EXPECT_EQ(c.rules.limit.timeLimit >= 0 && c.time <= 0, match->isChallengeEndByTime()) << c.what;
    }

    // Outside challenges, and in a challenge the match has no rules for, nothing ends a match early.
    for (GameMode mode : {GAME_MODE_ONE_PLAYER, GAME_MODE_TOURNAMENT, GAME_MODE_CHALLENGE}) {
        GameScene* match = enter(mode);
        ASSERT_NE(nullptr, match);
        match->setOutOfBound(50);
        match->setScoreRed(4);
        match->setGameTime(-1);
        EXPECT_FALSE(match->isChallengeEnd()) << mode;
        EXPECT_FALSE(match->isChallengeEndByTime()) << mode;
        EXPECT_EQ(nullptr, match->GetChallengeData()) << mode;
    }
}

TEST_F(ModifiersTest, LimitPanelsShowTheRulesOfTheChallenge) {
    struct Case {
        const char* what;
        ChallengeDataOnce rules;
        // Rows 1 and 2: text, or null for a hidden row; clock text.
        const char *row1, *row2, *clock;
        bool outEntry, goalsEntry, timeEntry;
    };
    // The rows are filled from the top with the texts of the limits on balls out and on opponent
    // goals, in that order; the other texts are passed over, and the time limit goes to the clock.
    // So with rain first in the list, row 1 still shows the opponent goals. The clock text follows
    // from the seconds: 90 gives 01:30.
    const Case cases[] = {
        {"out and time",
         challenge(-1, 3, -1, -1, 90, {}, {"Out of bound: less than 3", "Time Limit: 90 sec", "Goals: 5"}),
         "Out of bound: less than 3", nullptr, "01:30", true, false, true},
        {"out, goals and time",
         challenge(
             2, -1, 1, 3, 120, {},
             {"Out of bound: more than 2", "Opponent goals: 1 , 2 or 3", "Time Limit: 120 sec", "Goals: 5"}),
         "Out of bound: more than 2", "Opponent goals: 1 , 2 or 3", "02:00", true, true, true},
        {"weather first, then goals",
         challenge(
             -1, -1, 1, 1, 60, {WEATHER_RAIN},
             {"Weather :rain", "Opponent goals: 1", "Time Limit: 60 sec", "Goals: 5", "Don`t have defender"}),
         "Opponent goals: 1", nullptr, "01:00", false, true, true},
        {"no limits", challenge(-1, -1, -1, -1, -1, {}, {"Goals: 5"}), nullptr, nullptr, "00:00", false,
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameScene* match = enter(GAME_MODE_CHALLENGE, &c.rules);
        ASSERT_NE(nullptr, match);
        ASSERT_NE(nullptr, match->FindLayoutWidget(GameScene::TAG_LIMIT_PANEL));
        EXPECT_TRUE(match->FindLayoutWidget(GameScene::TAG_LIMIT_PANEL)->isVisible());
        EXPECT_TRUE(match->FindLayoutWidget(GameScene::TAG_CLOCK_PANEL)->isVisible());
        for (int row : {GameScene::TAG_LIMIT_ROW_1, GameScene::TAG_LIMIT_ROW_2}) {
            const char* text = row == GameScene::TAG_LIMIT_ROW_1 ? c.row1 : c.row2;
            const int textTag = row + GameScene::TAG_LIMIT_TEXT, countTag = row + GameScene::TAG_LIMIT_COUNT;
            EXPECT_EQ(text != nullptr, match->FindLayoutWidget(textTag)->isVisible()) << "row " << row;
            EXPECT_EQ(text != nullptr, match->FindLayoutWidget(countTag)->isVisible()) << "row " << row;
            if (text) {
                EXPECT_EQ(text, textOf(match, textTag));
                EXPECT_EQ("0", textOf(match, countTag));
            }
        }
        EXPECT_FALSE(
            match->FindLayoutWidget(GameScene::TAG_LIMIT_ROW_2 + GameScene::TAG_LIMIT_ICON)->isVisible())
            << "the match hides it in every mode";
        EXPECT_EQ(c.clock, textOf(match, GameScene::TAG_CLOCK_TEXT));
        // The list keeps three places whatever the rules are: balls out, goals, time. A limit that
        // isn't set leaves its place null rather than moving the later ones up, so code that
        // updates a count can go by index but must check for null.
        const auto& entries = Access::limitTexts(match);
        ASSERT_EQ(3u, entries.size());
        EXPECT_EQ(c.outEntry, entries[0] != nullptr);
        EXPECT_EQ(c.goalsEntry, entries[1] != nullptr);
        EXPECT_EQ(c.timeEntry, entries[2] != nullptr);
        // The clock counts down, so it begins at the limit; without a time limit it begins at 0,
        // which is why the end by time also has to look at the limit.
        EXPECT_FLOAT_EQ(c.timeEntry ? float(c.rules.limit.timeLimit) : 0.0f, match->getGameTime());
    }

    GameScene* single = enter(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, single);
    EXPECT_FALSE(single->FindLayoutWidget(GameScene::TAG_LIMIT_PANEL)->isVisible());
    EXPECT_FALSE(single->FindLayoutWidget(GameScene::TAG_CLOCK_PANEL)->isVisible());
}

TEST_F(ModifiersTest, CountsAndClockFollowThePlay) {
    ChallengeDataOnce rules =
        challenge(-1, 3, -1, 3, 90, {},
                  {"Out of bound: less than 3", "Opponent goals: less than 3", "Time Limit: 90 sec"});
    GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
    ASSERT_NE(nullptr, match);
    play(match);
    placeBall(match, aboveLeftGoal());
    run(0.5f);
    EXPECT_EQ(1, match->getOutOfBound());
    EXPECT_EQ("1", textOf(match, 1003));
    // The clock runs on while the ball is out. Half a second from 90 leaves 89.5, give or take two
    // frames at sixty a second, and the text drops the fraction: 89 seconds is 01:29.
    EXPECT_NEAR(89.5f, match->getGameTime(), 2.0f / 60);
    EXPECT_EQ("01:29", textOf(match, GameScene::TAG_CLOCK_TEXT));

    run(2.0f);  // the next ball is served; a red goal counts against the person
    placeBall(match, inRightGoal());
    run(0.1f);
    EXPECT_EQ(1, match->getScoreRed());
    EXPECT_EQ("1", textOf(match, 2003));
    // Taken 0.1 seconds after the ball was put in the goal, when the replay already holds the
    // clock. Two seconds later the reading must be unchanged, and the 0.6 seconds after that must
    // reach past the replay's end for the clock to lose more than 0.05.
    float during = match->getGameTime();
    run(2.0f);  // inside the replay the clock stands still
    EXPECT_FLOAT_EQ(during, match->getGameTime());
    run(0.6f);
    EXPECT_LT(match->getGameTime(), during - 0.05f) << "and runs again after it";
}

// The one-second clock runs out inside the pause that follows a ball out, so two ends meet: the
// clock's, at once, and the pause's, later. The first must finish the challenge and the second
// must then do nothing.
TEST_F(ModifiersTest, AChallengeEndsOnceWhenItsClockRunsOutDuringABallOut) {
    ChallengeDataOnce rules = challenge(-1, -1, -1, -1, 1, {}, {"Time Limit: 1 sec"});
    GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
    ASSERT_NE(nullptr, match);
    play(match);
    b2Body* ball = placeBall(match, aboveLeftGoal());
    testing::internal::CaptureStdout();
    run(1.2f);
    EXPECT_TRUE(Access::outPlaying(match));
    EXPECT_TRUE(Access::challengeEnded(match));
    EXPECT_EQ(1, resultLayers(match));
    EXPECT_EQ(nullptr, match->GetControlLayout()) << "the controls leave with the result";
    EXPECT_EQ("00:00", match->getTimeStr(int(match->getGameTime())));

    // The pause's end finds the challenge over: no ball is served, the result is not shown again.
    // (The result banner is held so that the match stays on screen past the pause's end.)
    for (eng::Node* part : match->getParent()->getChildByTag(2000)->getChildren()) part->stopAllActions();
    // With the 1.2 seconds already run this makes 3.2, well past the end of the pause, which falls
    // between 2.0 and 2.6 seconds after the ball goes out, as the next test shows.
    run(2.0f);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(Access::outPlaying(match));
    EXPECT_EQ(ball, match->getBodyBall());
    EXPECT_EQ(0, Access::physicsOn(match));
    EXPECT_EQ(1, resultLayers(match));
    // Running out of time is a loss for the person, so red wins although neither side has scored.
    EXPECT_NE(std::string::npos, out.find("match over: red 0 - blue 0, winner red"));
    EXPECT_EQ(out.find("match over"), out.rfind("match over")) << "reported once";
}

TEST_F(ModifiersTest, ABrokenLimitEndsTheChallengeBeforeTheNextBall) {
    ChallengeDataOnce rules = challenge(-1, 1, -1, -1, -1, {}, {"Out of bound: less than 1"});
    GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
    ASSERT_NE(nullptr, match);
    play(match);
    b2Body* ball = placeBall(match, aboveLeftGoal());
    run(2.0f);
    EXPECT_FALSE(Access::challengeEnded(match)) << "the limit is judged before the next ball";
    float before = ball->GetPosition().y;
    run(0.6f);
    EXPECT_TRUE(Access::challengeEnded(match));
    EXPECT_EQ(1, resultLayers(match));
    EXPECT_EQ(ball, match->getBodyBall()) << "no new ball";
    run(0.5f);
    EXPECT_FLOAT_EQ(before, ball->GetPosition().y);
    EXPECT_EQ(1, match->getOutOfBound());
}

TEST_F(ModifiersTest, WeatherSetsTheGroundsGripAndItsParticles) {
    struct Case {
        std::vector<Weather> weathers;
        Weather expected;
        float friction;
        const char* particles;
    };
    const Case cases[] = {
        {{WEATHER_RAIN}, WEATHER_RAIN, 0.2f, "rain"},
        {{WEATHER_SNOW}, WEATHER_SNOW, 0.0f, "snow"},
        {{WEATHER_CLEAR}, WEATHER_CLEAR, 0.5f, nullptr},
    };
    for (const Case& c : cases) {
        ChallengeDataOnce rules = challenge(-1, -1, -1, -1, -1, c.weathers);
        GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
        ASSERT_NE(nullptr, match);
        // The draws go by the clock's microseconds, so the clock is moved on before each to vary
        // them. With one weather in the list every draw must come out the same. The repetition
        // also matters for the particles: each draw has to take away those of the draw before.
        for (int draw = 0; draw < 20; ++draw) {
            clock().advanceMicroseconds(7919);
            match->RandSetWeather();
            ASSERT_EQ(c.expected, match->getWeather()) << "a challenge's weather, whatever the draw";
        }
        EXPECT_FLOAT_EQ(c.friction, match->getFixtureEdgeGround()->GetFriction());
        eng::Node* particles = match->getChildByTag(GameScene::TAG_WEATHER);
        int count = 0;
        // getChildByTag stops at the first match, so the children are counted to find particles
        // left over from an earlier draw.
        for (eng::Node* child : match->getChildren()) count += child->getTag() == GameScene::TAG_WEATHER;
        if (!c.particles) {
            EXPECT_EQ(nullptr, particles);
            continue;
        }
        EXPECT_EQ(1, count) << "the previous particles go";
        ASSERT_NE(nullptr, particles);
        EXPECT_EQ(102, particles->getLocalZOrder());
        if (std::string(c.particles) == "snow") {
            auto* snow = dynamic_cast<eng::ParticleSnow*>(particles);
            ASSERT_NE(nullptr, snow);
            EXPECT_FLOAT_EQ(eng::ParticleSnow::create()->getSpeed() * 50, snow->getSpeed());
            ASSERT_NE(nullptr, snow->getTexture());
            EXPECT_NE(std::string::npos, snow->getTexture()->getPath().find("snow.png"));
        } else {
            auto* rain = dynamic_cast<eng::ParticleRain*>(particles);
            ASSERT_NE(nullptr, rain);
            EXPECT_FLOAT_EQ(eng::ParticleRain::create()->getSpeed() * 20, rain->getSpeed());
        }
    }

    // The usual draw: mostly clear, sometimes rain or snow.
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    std::map<Weather, int> seen;
    for (int draw = 0; draw < 1000; ++draw) {
        match->RandSetWeather();
        ++seen[match->getWeather()];
    }
    // Around 800 of 1000 draws should be clear, with 60 to spare on either side; rain and snow
    // share the rest, and each must pass 50.
    EXPECT_GT(seen[WEATHER_CLEAR], 740);
    EXPECT_LT(seen[WEATHER_CLEAR], 860);
    EXPECT_GT(seen[WEATHER_RAIN], 50);
    EXPECT_GT(seen[WEATHER_SNOW], 50);
    EXPECT_EQ(1000, seen[WEATHER_CLEAR] + seen[WEATHER_RAIN] + seen[WEATHER_SNOW]);
}

TEST_F(ModifiersTest, OnSnowABodyAlreadyStandingSlides) {
    // A box resting on the ground, then pushed: the weather's grip applies to contacts that
    // began before the weather changed.
    struct Case {
        Weather weather;
        bool slides;
    };
    for (Case c : {Case{WEATHER_SNOW, true}, Case{WEATHER_CLEAR, false}}) {
        ChallengeDataOnce rules = challenge(-1, -1, -1, -1, -1, {WEATHER_CLEAR});
        GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
        ASSERT_NE(nullptr, match);
        Access::physicsOn(match) = 255;
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(4.6f, 2.2f);  // between the two strikers
        b2Body* box = match->getWorld()->CreateBody(&def);
        b2PolygonShape shape;
        shape.SetAsBox(0.2f, 0.2f);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        // Box2D mixes two frictions as the square root of their product. With 1 on the box, snow
        // gives sqrt(1 * 0) = 0 and clear ground sqrt(1 * 0.5), about 0.71, so the ground alone
        // decides whether the box slides.
        fixture.friction = 1;
        box->CreateFixture(&fixture);
        // The box has to touch the ground before the weather changes. Box2D stores the mixed
        // friction in the contact when it is made, so changing the ground fixture alone would
        // leave this box with its old grip; the weather draw must refresh existing contacts as
        // well.
        run(1.0f);  // settled on the clear ground
        ASSERT_NEAR(1.9791666f + 0.2f, box->GetPosition().y, 0.02f);

        rules.limit.weathers = {c.weather};
        Access::setChallenge(match, rules);
        match->RandSetWeather();
        // Setting a velocity other than zero also wakes the box if it fell asleep while resting.
        // At 2 metres a second it covers about 2 metres in the second that follows when nothing
        // slows it, hence the bound of 1.8.
        box->SetLinearVelocity({2, 0});
        float x0 = box->GetPosition().x;
        run(1.0f);
        float travelled = box->GetPosition().x - x0;
        if (c.slides)
            EXPECT_GT(travelled, 1.8f) << "no grip on snow";
        else
            EXPECT_LT(travelled, 0.6f) << "grip on a clear day";
    }
}

TEST_F(ModifiersTest, BackgroundsAreDrawnForEveryBallButNotInTournaments) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    auto* back = dynamic_cast<eng::Sprite*>(match->getChildByTag(BACKGROUND_BACK_TAG));
    auto* front = dynamic_cast<eng::Sprite*>(match->getChildByTag(BACKGROUND_FRONT_TAG));
    ASSERT_TRUE(back && front);
    ASSERT_NE(nullptr, Access::cloud(match));
    for (int a : {3, 1, 5, 0}) {
        // getRand(6) reads the microseconds of the match's clock, one on at each reading.
        Replay::StartMatchDraws({1, 1700000000600000 + a - 1});
        // 600000 divides by 6, so only the last part decides the remainder. For picture 3 the
        // clock starts at 600002, the first reading gives 600003 and the draw is 3. The minus one
        // in the start makes up for the step taken at the reading.
        match->RandSetBackGround();
        ASSERT_NE(nullptr, back->getTexture());
        EXPECT_NE(std::string::npos, back->getTexture()->getPath().find(BACKGROUND_BACK_IMAGES[a])) << a;
        EXPECT_NE(std::string::npos, front->getTexture()->getPath().find(BACKGROUND_FRONT_IMAGES[a])) << a;
        EXPECT_EQ(a <= 1, Access::cloud(match)->isVisible()) << a;
    }
    // Only the pictures on screen stay in the cache.
    auto* cache = eng::Director::getInstance()->getTextureCache();
    // The last picture drawn was 0, so it is left out of this list; 1, 3 and 5 were on screen
    // before it and their textures must have been let go.
    for (int a : {1, 2, 3, 5})
        EXPECT_EQ(nullptr, cache->getTextureForKey(
                               eng::FileUtils::getInstance()->fullPathForFilename(BACKGROUND_BACK_IMAGES[a])))
            << a;

    GameScene* tournament = enter(GAME_MODE_TOURNAMENT);
    ASSERT_NE(nullptr, tournament);
    auto* tBack = dynamic_cast<eng::Sprite*>(tournament->getChildByTag(BACKGROUND_BACK_TAG));
    ASSERT_NE(nullptr, tBack);
    std::string before = tBack->getTexture()->getPath();
    clock().set({1700000000, 600003});
    tournament->RandSetBackGround();
    EXPECT_EQ(before, tBack->getTexture()->getPath());
    EXPECT_NE(std::string::npos, before.find(TOURNAMENT_BACK_IMAGE));
}

TEST_F(ModifiersTest, ChallengeRulesReachThePersonsButtonsAndTheOpponentsLevel) {
    eng::Settings::getInstance()->setBoolForKey(SETTING_TWO_BUTTON, true);
    struct Case {
        const char* what;
        bool strikerCanAct, defenderCanAct;
        AINum level;
        bool one, two, three;  // which opponent the match meets
    };
    const Case cases[] = {
        {"both buttons, level 1", true, true, AI_NUM_1, true, false, false},
        {"no striker button, level 2", false, true, AI_NUM_2, false, true, false},
        {"no defender button, level 3", true, false, AI_NUM_3, false, false, true},
        {"neither button", false, false, AI_NUM_1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChallengeDataOnce rules = challenge(-1, -1, -1, -1, -1);
        rules.limit.strikerCanAct = c.strikerCanAct;
        rules.limit.defenderCanAct = c.defenderCanAct;
        rules.limit.aiNum = c.level;
        GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
        ASSERT_NE(nullptr, match);
        AI* ai = Access::ai(match);
        EXPECT_EQ(c.one, dynamic_cast<AINum1*>(ai) != nullptr);
        EXPECT_EQ(c.two, dynamic_cast<AINum2*>(ai) != nullptr);
        EXPECT_EQ(c.three, dynamic_cast<AINum3*>(ai) != nullptr);
        play(match);
        std::vector<Role*> blue = match->FindTeam(TEAM_BLUE)->getRole();
        ASSERT_TRUE(blue[0] && blue[1]);
        // Both buttons go down before either figure is looked at, so a barred figure must also
        // stay uncontrolled while the other one is controlled.
        match->TouchRightBtnFBegin();
        match->TouchRightBtnBBegin();
        EXPECT_EQ(c.strikerCanAct, blue[0]->isControl());
        EXPECT_EQ(c.defenderCanAct, blue[1]->isControl());
        match->TouchRightBtnFEnd();
        match->TouchRightBtnBEnd();
        EXPECT_FALSE(blue[0]->isControl());
        EXPECT_FALSE(blue[1]->isControl());
        // The computer's red side is not bound by the person's rules.
        match->TouchLeftBtnFBegin();
        EXPECT_TRUE(match->FindTeam(TEAM_RED)->getRole()[0]->isControl());
        match->TouchLeftBtnFEnd();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

}  // namespace
