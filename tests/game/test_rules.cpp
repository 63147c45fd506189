// The rules of play: goal and out-of-bounds zones, goals with their slow-motion replay, balls out
// over a goal, the end of a match by mode, who touched the ball last, the ball's gravity and spin.
#include <cmath>

#include "RulesTestSupport.h"

namespace {

using rules::Access;

// Runs real matches and checks the rules through what a player would see and through private state
// reached by Access. A test enters a match in some mode, starts play, puts the ball at a chosen
// point and lets time pass with step or run before it reads scores, flags and scenes. Sound,
// analytics, settings and the scheduler are shared by all matches, so recorded calls are cleared
// before the action under test and global values are set again for each case.
class RulesTest : public rules::MatchTest {
  protected:
    // Sums the plays of every goal sound file, so a test can expect exactly 1 without knowing
    // which of the sounds the match picked.
    int goalSounds() const {
        int n = 0;
        for (const char* f : GOAL_SOUND_FILES) n += int(audio()->countEffect(f));
        return n;
    }
};

// Both queries depend on the ball's position and the size of the goal on that side. In this table
// no point is a goal and out of bounds at once.
TEST_F(RulesTest, ZonesOfGoalsAndOfTheAirAboveThem) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    EXPECT_EQ(0, match->IsBallGoal()) << "no ball";
    EXPECT_FALSE(match->IsBallOutOfBounds());

    const float X = right();
    // goal is 0 for none, 1 for the left goal and 2 for the right one; sizes run from 0 (large)
    // through 1 (medium) to 2 (small).
    struct Case {
        int sizeLeft, sizeRight;
        b2Vec2 p;
        int goal;
        bool out;
        const char* what;
    };
    // The same point changes meaning with the size: (0.9, 4.0) is out above a small left goal, yet
    // neither goal nor out when the left goal is large, even if the right one is small. In a large
    // goal the mouth reaches higher than the box: at y 4.5 the point x 1.6 scores, while x 0.5
    // does not.
    const Case cases[] = {
        {0, 0, {0.9f, 2.5f}, 1, false, "left box"},
        {0, 0, {GOAL_SIDE_INSET, 2.0f}, 1, false, "left box, on the back post's line"},
        {0, 0, {1.6f, 4.5f}, 1, false, "left mouth, under the bar above the box"},
        {0, 0, {0.5f, 4.5f}, 0, false, "under the left roof, outside box and mouth"},
        {0, 0, {0.5f, 3.9f}, 1, false, "touching the roof from below, inside the box"},
        {0, 0, {0.8f, 5.6f}, 0, true, "above the left crossbar"},
        {0, 0, {0.0f, 6.0f}, 0, true, "above the left goal, on the side of the visible area"},
        {0, 0, {1.7f, 6.0f}, 0, false, "in front of the left mouth, high up"},
        {0, 0, {X - 0.8f, 2.5f}, 2, false, "right box"},
        {0, 0, {X - 1.5f, 4.8f}, 2, false, "right mouth"},
        {0, 0, {X - 0.8f, 4.5f}, 0, false, "under the right roof"},
        {0, 0, {X - 0.8f, 5.5f}, 0, true, "above the right crossbar"},
        {0, 0, {X / 2, 3.0f}, 0, false, "mid-pitch"},
        {0, 0, {X / 2, top() + 1}, 0, false, "above the screen in mid-pitch"},
        {2, 0, {0.9f, 3.0f}, 0, false, "over a small left box, under its bar"},
        {2, 0, {0.9f, 4.0f}, 0, true, "above a small left goal"},
        {0, 2, {0.9f, 4.0f}, 0, false, "the same point with a large left goal"},
        {0, 2, {X - 0.9f, 3.0f}, 0, false, "over a small right box"},
        {1, 1, {X - 0.9f, 3.0f}, 2, false, "inside a medium right box"},
    };
    // One ball serves all cases. It is moved by SetTransform and the world is not stepped in
    // between, so gravity and collisions cannot shift it off the listed point.
    b2Body* ball = placeBall(match, {1, 1});
    for (const Case& c : cases) {
        Access::goalSizeLeft(match) = c.sizeLeft;
        Access::goalSizeRight(match) = c.sizeRight;
        ball->SetTransform(c.p, 0);
        EXPECT_EQ(c.goal, match->IsBallGoal()) << c.what;
        EXPECT_EQ(c.out, match->IsBallOutOfBounds()) << c.what;
    }
}

// Follows one goal from the score change through the slow-motion zoom to the preparation of the
// next ball, once for each side.
TEST_F(RulesTest, AGoalScoresShowsAndStartsTheReplay) {
    struct Case {
        // A function instead of a point, so the position is worked out when the case runs, after
        // the match has been entered.
        b2Vec2 (*where)();
        TEAM_TYPE scorer;
        // Lets one comparison serve both sides: after a goal on the right the match shifts to
        // negative x, and -30 * -1 = 30 passes the check for more than 20.
        float shiftSign;  // the scored-in goal moves towards the middle
    };
    for (Case c : {Case{&inRightGoal, TEAM_RED, -1}, Case{&inLeftGoal, TEAM_BLUE, +1}}) {
        SCOPED_TRACE(c.scorer == TEAM_RED ? "red scores" : "blue scores");
        GameScene* match = enter(GAME_MODE_TWO_PLAYER);
        ASSERT_NE(nullptr, match);
        audio()->clearCalls();
        play(match);
        placeBall(match, c.where());
        step(4);  // past one 0.05 s check

        // A ball in the right goal is red's point, one in the left goal blue's; the other side's
        // score must stay 0.
        bool red = c.scorer == TEAM_RED;
        EXPECT_EQ(red ? 1 : 0, match->getScoreRed());
        EXPECT_EQ(red ? 0 : 1, match->getScoreBlue());
        EXPECT_EQ(c.scorer, match->getWinTeamType());
        // The labels tagged 13 and 14 show red and blue, padded to two digits.
        EXPECT_EQ(red ? "01" : "00", textOf(match, 13));
        EXPECT_EQ(red ? "00" : "01", textOf(match, 14));
        EXPECT_EQ(1, goalSounds());
        ASSERT_NE(nullptr, Access::goalBanner(match));
        EXPECT_TRUE(Access::goalBanner(match)->isVisible());
        EXPECT_TRUE(Access::goalPlaying(match));
        // The replay slows the whole scheduler to a fifth, so real waiting times below are five
        // times the scaled ones.
        EXPECT_FLOAT_EQ(0.2f, timeScale());

        // Halfway through the zoom (0.25 s of scaled time is 1.25 s of real time).
        run(1.25f);
        // A range, because the zoom is caught in mid-movement: clearly begun, but not yet at its
        // full size.
        EXPECT_GT(match->getScale(), 1.1f);
        EXPECT_LT(match->getScale(), 1.4f);
        EXPECT_GT(match->getPositionX() * c.shiftSign, 20);
        EXPECT_EQ(red ? 1 : 0, match->getScoreRed()) << "the ball still in the goal scores once";
        EXPECT_EQ(red ? 0 : 1, match->getScoreBlue());

        // 1.25 + 1.35 = 2.6 s, just past the 2.5 s that 0.5 s of scaled time takes at a time scale
        // of 0.2. Scale, position and speed must all be back to normal, or the next ball would be
        // played in a shifted or slow match.
        run(1.35f);  // the replay has ended: 2.5 s of real time in all
        EXPECT_FALSE(Access::goalPlaying(match));
        EXPECT_FLOAT_EQ(1.0f, timeScale());
        EXPECT_FLOAT_EQ(1.0f, match->getScale());
        EXPECT_TRUE(match->getPosition().equals({0, 0}));
        // Reason 1 stands for a ball that follows a goal; a ball that follows one gone out has
        // reason 2.
        EXPECT_EQ(1, Access::nextBallReason(match));
        EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
        EXPECT_FALSE(Access::goalBanner(match)->isVisible()) << "hidden when the next ball is prepared";
        EXPECT_EQ(nullptr, match->getBodyBall()) << "the next ball is blinking, not yet in play";
        EXPECT_EQ(1, match->getScoreRed() + match->getScoreBlue()) << "the score carries over";
    }
}

// A ball above a goal starts a pause of its own, and that pause must block the goal check until a
// new ball is prepared.
TEST_F(RulesTest, NoGoalIsCountedWhileABallIsOut) {
    GameScene* match = enter(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, match);
    audio()->clearCalls();
    play(match);
    placeBall(match, aboveLeftGoal());
    step(4);
    // This flag marks the pause; the goal check has to respect it even though the ball body still
    // exists.
    EXPECT_TRUE(Access::outPlaying(match));
    EXPECT_EQ(1u, audio()->countEffect(SOUND_BALL_OUT));
    EXPECT_EQ(0, match->getOutOfBound()) << "counted in challenges only";

    // The ball is still in play and drops into a goal: nothing counts during the pause.
    moveBall(match, inRightGoal());
    run(1.0f);
    EXPECT_EQ(0, match->getScoreRed());
    EXPECT_FALSE(Access::goalPlaying(match));
    EXPECT_EQ(1u, audio()->countEffect(SOUND_BALL_OUT)) << "one pause per ball";

    // 1.0 + 1.45 = 2.45 s have been run since the check that saw the ball out, so the pause is
    // over but the new ball has not entered yet.
    run(1.45f);  // 2.4 s after the ball went out
    EXPECT_FALSE(Access::outPlaying(match));
    EXPECT_EQ(2, Access::nextBallReason(match));
    EXPECT_EQ(0, Access::physicsOn(match)) << "the world waits for the new ball";
    EXPECT_EQ(nullptr, match->getBodyBall());
    EXPECT_EQ(0, match->getScoreRed() + match->getScoreBlue());
    // The physics value is a number, not a plain flag: 0 holds the world still, and it has climbed
    // above 1 again shortly after the pause.
    run(0.2f);
    EXPECT_GT(Access::physicsOn(match), 1);
}

// The fifth goal ends a match unless endless play is on, and a tournament ignores that setting.
// Each case starts just before the deciding goal, or already past five in one endless case, and
// lets the ball score once.
TEST_F(RulesTest, TheEndOfAMatchByMode) {
    struct Case {
        GameMode mode;
        bool endless;
        int red, blue;
        b2Vec2 (*where)();
        // True when play must continue with the next ball; such cases have no line, since nothing
        // may be printed.
        bool goesOn;
        TEAM_TYPE winner;
        const char* line;  // printed when the match ends
    };
    // From 3-4 a ball in the left goal gives blue its fifth, hence "red 3 - blue 5". The endless
    // tournament case, 4-2, still ends at 5-2, while an endless match for one or two players goes
    // on from 4-0 to 5-0 and from 7-2 to 8-2.
    const Case cases[] = {
        {GAME_MODE_ONE_PLAYER, false, 3, 4, &inLeftGoal, false, TEAM_BLUE,
         "match over: red 3 - blue 5, winner blue"},
        {GAME_MODE_TWO_PLAYER, false, 4, 1, &inRightGoal, false, TEAM_RED,
         "match over: red 5 - blue 1, winner red"},
        {GAME_MODE_TWO_PLAYER, true, 4, 0, &inRightGoal, true, TEAM_RED, nullptr},
        {GAME_MODE_ONE_PLAYER, true, 0, 4, &inLeftGoal, true, TEAM_BLUE, nullptr},
        {GAME_MODE_ONE_PLAYER, true, 7, 2, &inRightGoal, true, TEAM_RED, nullptr},
        {GAME_MODE_TOURNAMENT, true, 4, 2, &inRightGoal, false, TEAM_RED,
         "match over: red 5 - blue 2, winner red"},
        {GAME_MODE_TOURNAMENT, false, 2, 4, &inLeftGoal, false, TEAM_BLUE,
         "match over: red 2 - blue 5, winner blue"},
        {GAME_MODE_CHALLENGE, false, 2, 4, &inLeftGoal, false, TEAM_BLUE,
         "match over: red 2 - blue 5, winner blue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + (c.endless ? " endless " : " ") + std::to_string(c.red) + "-" +
                     std::to_string(c.blue));
        // Written in every case, also when false, because the setting would otherwise carry over
        // from the case before.
        eng::Settings::getInstance()->setBoolForKey("Endless", c.endless);
        GameScene* match = enter(c.mode);
        ASSERT_NE(nullptr, match);
        // Remembered now, since the test later tells a finished match from a running one by
        // whether this scene is still the running one.
        eng::Node* scene = match->getParent();
        match->retain();  // looked at after the result scene has replaced it
        if (c.mode == GAME_MODE_TOURNAMENT) {
            // The person (country 5) plays 4 in the first junior game.
            UserFileData::GetInstance()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 5);
            // Neighbours play each other: 7 against 12 and 4 against 5. The winner of the second
            // pair moves to the second place of the next tier.
            TournamentTeamsData bracket;
            bracket.setTeamsDataTier1({7, 12, 4, 5});
            TournamentSaveData::getTournamentSaveData()->saveTournamentTeamsData(bracket);
            TournamentManager::getTournamentMananger()->settournamentMode(TOURNAMENT_JUNIOR);
            TournamentManager::getTournamentMananger()->setgameIndex(0);
        }
        // Comes after the setup, so the analytics calls found later stem from this match alone.
        sdk()->clearCalls();
        play(match);
        // The scores are put in place before the ball reaches the goal, so the very next goal is
        // the one that decides.
        match->setScoreRed(c.red);
        match->setScoreBlue(c.blue);
        placeBall(match, c.where());
        // The result line goes to standard output. Capturing starts before the goal and is ended
        // once below, before the two outcomes part, so neither path leaves it running.
        testing::internal::CaptureStdout();
        run(2.7f);  // the goal and its replay
        if (!c.goesOn) {
            // Then the winner's moment: the match stands still on the pitch, and nothing counts.
            EXPECT_EQ(scene, eng::Director::getInstance()->getRunningScene()) << "the winner's moment";
            // The challenge result must not appear yet either; it belongs after the winner's
            // moment.
            EXPECT_EQ(nullptr, scene->getChildByTag(GameScene::TAG_CHALLENGE_RESULT));
            // A second ball is put into the goal during the winner's moment. The total must not
            // move, and the 2.6 s also carry the match on to its result.
            const int goals = match->getScoreRed() + match->getScoreBlue();
            placeBall(match, c.where());
            run(2.6f);
            EXPECT_EQ(goals, match->getScoreRed() + match->getScoreBlue());
        }
        std::string out = testing::internal::GetCapturedStdout();

        if (c.goesOn) {
            EXPECT_EQ(scene, eng::Director::getInstance()->getRunningScene());
            EXPECT_EQ(1, Access::nextBallReason(match));
            EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
            EXPECT_EQ(std::string::npos, out.find("match over"));
            // Exactly one goal was added, as in 4 + 0 + 1 = 5; reaching five changed nothing else.
            EXPECT_EQ(c.red + c.blue + 1, match->getScoreRed() + match->getScoreBlue()) << "past 5";
            EXPECT_EQ(c.winner, match->getWinTeamType());
        } else {
            EXPECT_NE(std::string::npos, out.find(c.line)) << out;
            // A challenge lays its result over the running match, whereas the other modes replace
            // the scene.
            if (c.mode == GAME_MODE_CHALLENGE) {
                EXPECT_EQ(scene, eng::Director::getInstance()->getRunningScene()) << "shown over the match";
                EXPECT_TRUE(Access::challengeEnded(match));
                ASSERT_NE(nullptr, scene->getChildByTag(GameScene::TAG_CHALLENGE_RESULT));
                EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState()) << "no state change in a challenge";
            } else {
                EXPECT_NE(scene, eng::Director::getInstance()->getRunningScene()) << "the result scene";
                // Sent for a lost tournament game as well; the separate failure call further down
                // is what tells the two apart.
                EXPECT_NE(nullptr, sdk()->findLastCall("myGameAnalyticsMissionComplete"));
                EXPECT_EQ(c.winner, match->getWinTeamType());
            }
            if (c.mode == GAME_MODE_TOURNAMENT) {
                // The person's (blue's) win or loss, recorded in the bracket: the winner moves up
                // and leaves its place empty.
                const bool won = c.winner == TEAM_BLUE;
                // Blue winning 5-2 turns the pair 4, 5 into 4, -1 and puts 5 in the next tier;
                // losing gives -1, 5 and puts 4 there. The other pair has not been played, so its
                // next place stays -1.
                EXPECT_EQ(
                    won ? (std::vector<std::vector<int>>{{7, 12, 4, -1}, {-1, 5}})
                        : (std::vector<std::vector<int>>{{7, 12, -1, 5}, {-1, 4}}),
                    TournamentSaveData::getTournamentSaveData()->getTournamentTeamsData().getTeamsData());
                // The tier advances and the started flag is cleared after a win and after a loss
                // alike. The default of true makes a flag that was never written fail the check.
                EXPECT_EQ(1, UserFileData::GetInstance()->GetIntForKey(KEY_TOURNAMENT_PLAYER_TIER));
                EXPECT_FALSE(UserFileData::GetInstance()->GetBoolForKey(KEY_TOURNAMENT_IS_START_GAME, true));
                EXPECT_EQ(!won, sdk()->findLastCall("myGameAnalyticsMissionFailed") != nullptr);
            }
        }
        // Pairs with the retain above; the match must not be used after this.
        match->release();
        // The time scale belongs to the shared scheduler, so a slowdown left by this case would
        // stretch the waits of the next one.
        eng::Director::getInstance()->getScheduler()->setTimeScale(1);
    }
}

// Credit goes to the team whose figure the ball meets, front or back, but not while a ball is out.
TEST_F(RulesTest, TheLastTeamToTouchTheBallIsCredited) {
    struct Case {
        TEAM_TYPE team;
        Role_Type figure;
        bool whileOut;
        TEAM_TYPE expected;
    };
    // The third case repeats a real contact during the out pause; the expected TEAM_NONE shows
    // that the contact was ignored.
    const Case cases[] = {
        {TEAM_RED, ROLE_TYPE_BACK, false, TEAM_RED},
        {TEAM_BLUE, ROLE_TYPE_FRONT, false, TEAM_BLUE},
        {TEAM_BLUE, ROLE_TYPE_BACK, true, TEAM_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.team) + "/" + std::to_string(c.figure));
        GameScene* match = enter(GAME_MODE_TWO_PLAYER);
        ASSERT_NE(nullptr, match);
        TeamControll* team = match->FindTeam(c.team);
        ASSERT_NE(nullptr, team);
        // The front figure is at index 0 and the back one at index 1.
        Role* role = team->getRole()[c.figure == ROLE_TYPE_FRONT ? 0 : 1];
        ASSERT_NE(nullptr, role);
        // Switches the physics on directly, because this test never calls play.
        Access::physicsOn(match) = 255;
        Access::outPlaying(match) = c.whileOut;

        b2BodyDef def;
        def.type = b2_dynamicBody;
        // The ball is created right on the figure, so the two overlap and the contact arises as
        // soon as the world steps.
        def.position = role->getBodyRole()->GetPosition();
        b2Body* ball = match->getWorld()->CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.26f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 0.3f;
        // All bits but 0x0004 and 0x0020 are set, so fixtures that belong only to those two
        // categories do not collide with this ball.
        fixture.filter.maskBits = 0xFFDB;
        ball->CreateFixture(&fixture);
        match->setBodyBall(ball);
        // Cleared before the first step, so whatever is read afterwards comes from this contact
        // alone.
        match->setLastContactTeamType(TEAM_NONE);
        step(2);
        EXPECT_EQ(c.expected, match->getLastContactTeamType());
    }
}

// Two periodic checks look after the ball: one restores its gravity scale to 2, the other gives a
// new spin to a ball that has almost stopped turning.
TEST_F(RulesTest, TheBallKeepsItsGravityAndNeverLiesDead) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    b2Body* ball = placeBall(match, {5, 4});
    ball->SetGravityScale(0.8f);
    step(7);  // past one 0.1 s check
    EXPECT_FLOAT_EQ(2.0f, ball->GetGravityScale());

    struct Case {
        float spin, expected;
    };
    // 0 and 0.000009 both count as standing still and become -0.5235988, which is 30 degrees a
    // second clockwise. 1.0 and -0.2 are left alone, so the check goes by the size of the spin,
    // not by its sign.
    for (Case c :
         {Case{0, -0.5235988f}, Case{0.000009f, -0.5235988f}, Case{1.0f, 1.0f}, Case{-0.2f, -0.2f}}) {
        ball->SetAngularVelocity(c.spin);
        step(31);  // past one 0.5 s check
        EXPECT_FLOAT_EQ(c.expected, ball->GetAngularVelocity()) << "spin " << c.spin;
    }
    EXPECT_TRUE(logContains("give angular velocity"));
}

}  // namespace
