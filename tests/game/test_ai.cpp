// The computer opponents: drawn times, level 1's timers, the decisions of levels 2 and 3 on
// hand-built positions, level 2's fifth back look, level 3's cool-down and idle presses, the
// mirrored view of the right side, and presses that reach the red figures in a real match.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Replay.h"
#include "RulesTestSupport.h"

// Opens the opponents' private timers and sight to the tests, which need a decision or a timer in
// an exact state without playing a match up to it. Drawn times depend on the clock's microseconds,
// so the fixture pins the clock and the tests work out the expected times from it. Most tests then
// write a position into an opponent on a bare match layer, tick it frame by frame and read the
// presses that Recorded noted. The last ones take a real match, to check what the opponents see
// and that their presses reach the figures. The timer accessors return references, so the tests
// can set a timer as well as read it.
struct AITestAccess {
    static float& jumpF(AI& a) { return a.m_fJumpTimeF; }
    static float& jumpB(AI& a) { return a.m_fJumpTimeB; }
    static float& kickF(AI& a) { return a.m_fKickTimeF; }
    static float& kickB(AI& a) { return a.m_fKickTimeB; }
    // Positions in pixels as the side sees them: ball, front and back trunks and heads, goal limit.
    struct Sight {
        float ballX, ballY;
        float roleFX, roleFY, headFX, headFY;
        float roleBX, roleBY, headBX, headBY;
        // The end of the zone in front of the side's own goal. With 160 here, a back trunk at 150
        // is guarding and one at 400 is out in the field.
        float goalLimitX;
    };
    // Writes the values an opponent would otherwise take from the match. On a layer without teams
    // and ball they stay as given while it ticks.
    static void see(AISight& a, const Sight& s) {
        a.m_fBallX = s.ballX;
        a.m_fBallY = s.ballY;
        a.m_fRoleFX = s.roleFX;
        a.m_fRoleFY = s.roleFY;
        a.m_fHeadFX = s.headFX;
        a.m_fHeadFY = s.headFY;
        a.m_fRoleBX = s.roleBX;
        a.m_fRoleBY = s.roleBY;
        a.m_fHeadBX = s.headBX;
        a.m_fHeadBY = s.headBY;
        a.m_fGoalLimitX = s.goalLimitX;
    }
    static Sight seen(const AISight& a) {
        // Filled by position, so the order here must stay that of Sight's fields.
        return {a.m_fBallX,  a.m_fBallY,  a.m_fRoleFX, a.m_fRoleFY, a.m_fHeadFX,    a.m_fHeadFY,
                a.m_fRoleBX, a.m_fRoleBY, a.m_fHeadBX, a.m_fHeadBY, a.m_fGoalLimitX};
    }
    static int& skipB(AINum2& a) { return a.m_nSkipB; }
    static float& idleF(AINum3& a) { return a.m_fIdleTimeF; }
};

namespace {

using Sight = AITestAccess::Sight;

// An opponent that writes down every press and release with the time it happened.
template <class Level>
class Recorded : public Level {
  public:
    Recorded(GameScene* scene, TEAM_TYPE team = TEAM_RED) : Level(scene, team) {}
    struct Event {
        float t;
        JumpRole role;
        bool press;
    };
    std::vector<Event> events;
    float now = 0;
    // Time moves before the update, so an event carries the time at the end of its frame: a press
    // in the first frame is noted at 1/60 s, not at 0.
    void tick(float dt) {
        now += dt;
        // The base class depends on the template parameter, so the inherited method is only found
        // through this.
        this->MyUpdate(dt);
    }
    std::vector<float> times(JumpRole role, bool press) const {
        std::vector<float> out;
        for (const Event& e : events)
            if (e.role == role && e.press == press) out.push_back(e.t);
        return out;
    }

  protected:
    // Overrides the level's own virtual method, so presses the level decides on by itself land
    // here. Passing them on keeps its holds and cool-downs running as without the recording.
    void Press(JumpRole role) override {
        events.push_back({now, role, true});
        Level::Press(role);
    }
    void Release(JumpRole role) override {
        events.push_back({now, role, false});
        Level::Release(role);
    }
};

constexpr float kFrame = 1.0f / 60;

// Upright left-side figures: head 8 px ahead of and 41 px above the trunk.
Sight upright(float ballX, float ballY, float frontX, float backX) {
    // Both trunks stand 300 px up and the goal limit is 160. The values follow the order of
    // Sight's fields.
    return {ballX, ballY, frontX, 300, frontX + 8, 341, backX, 300, backX + 8, 341, 160};
}

class AITest : public rules::MatchTest {
  protected:
    void SetUp() override {
        MatchTest::SetUp();
        clock().set({1700000000, 0});  // every draw at the clock's microsecond 0
    }
    void TearDown() override {
        // The layer goes while the game around it still exists, so before the base class takes
        // that down.
        if (m_scene) m_scene->release();
        MatchTest::TearDown();
    }
    // A match layer that is not on screen: no teams, no ball, no goals, so what an opponent sees
    // is only what the test gives it.
    GameScene* bareScene(GameState state = GAME_STATE_PLAYING) {
        m_scene = GameScene::create();
        // The layer has no parent to hold it, so this reference keeps it alive until TearDown
        // gives it back. TearDown releases only the last layer made, so call this once per test.
        m_scene->retain();
        m_scene->setGameState(state);
        return m_scene;
    }

  private:
    GameScene* m_scene = nullptr;
};

TEST_F(AITest, DrawnIntervalsAndHoldsByLevel) {
    GameScene* scene = bareScene();
    AINum1 one(scene);
    AINum2 two(scene);
    AINum3 three(scene);
    struct Case {
        int64_t us;
        int level;
        JumpRole role;
        float interval, hold;
    };
    // A draw is the microsecond wrapped to its range, in hundredths of a second, on top of a base.
    // Level 1's front interval at 149 is 1.5 + 1.49 = 2.99 s; its hold wraps at 50, so 149 leaves
    // 49 and gives 0.1 + 0.49 = 0.59 s. Level 2's front interval wraps at 70: 120 leaves 50,
    // giving 1.5 + 0.5 = 2.0 s. A role that is neither front nor back gets 0 for both times.
    const Case cases[] = {
        {0, 1, JUMP_ROLE_FRONT, 1.5f, 0.1f},
        {0, 1, JUMP_ROLE_BACK, 2.5f, 0.05f},
        {120, 1, JUMP_ROLE_FRONT, 2.7f, 0.3f},
        {120, 1, JUMP_ROLE_BACK, 3.7f, 0.25f},
        {149, 1, JUMP_ROLE_FRONT, 2.99f, 0.59f},
        {120, 2, JUMP_ROLE_FRONT, 2.0f, 0.3f},
        {120, 2, JUMP_ROLE_BACK, 1.2f, 0.25f},
        {69, 2, JUMP_ROLE_FRONT, 2.19f, 0.29f},
        {120, 3, JUMP_ROLE_FRONT, 2.7f, 0.3f},
        {120, 3, JUMP_ROLE_BACK, 2.2f, 0.25f},
        {49, 3, JUMP_ROLE_BACK, 2.49f, 0.54f},
        {120, 1, JumpRole(7), 0, 0},
        {120, 2, JumpRole(7), 0, 0},
        {120, 3, JumpRole(-1), 0, 0},
    };
    for (const Case& c : cases) {
        // The clock stands still within a case, so interval and hold are drawn from the same
        // microsecond.
        clock().set({1700000000, c.us});
        float interval = c.level == 1   ? one.getJumpInterval(c.role)
                         : c.level == 2 ? two.getJumpInterval(c.role)
                                        : three.getJumpInterval(c.role);
        float hold = c.level == 1   ? one.getKickTime(c.role)
                     : c.level == 2 ? two.getKickTime(c.role)
                                    : three.getKickTime(c.role);
        EXPECT_FLOAT_EQ(c.interval, interval) << "level " << c.level << " role " << c.role << " us " << c.us;
        EXPECT_FLOAT_EQ(c.hold, hold) << "level " << c.level << " role " << c.role << " us " << c.us;
    }

    clock().set({1700000000, 120});
    // Draws both intervals anew, 1.5 + 1.2 and 2.5 + 1.2 s at microsecond 120, and leaves no hold
    // running.
    one.resetState();
    EXPECT_FLOAT_EQ(2.7f, AITestAccess::jumpF(one));
    EXPECT_FLOAT_EQ(3.7f, AITestAccess::jumpB(one));
    EXPECT_FLOAT_EQ(0, AITestAccess::kickF(one));
    // A range of zero or less has nothing to draw from and gives 0, where wrapping to a range of
    // zero would be a division by zero.
    EXPECT_EQ(0, AI::getRand(0));
    EXPECT_EQ(0, AI::getRand(-3));
}

TEST_F(AITest, LevelOneFollowsItsTimersWhereverTheBallIs) {
    GameScene* scene = bareScene();
    b2BodyDef def;
    // A kinematic body is not pulled down by gravity, so the ball stays where the test puts it.
    def.type = b2_kinematicBody;
    b2Body* ball = scene->getWorld()->CreateBody(&def);
    scene->setBodyBall(ball);

    std::vector<std::vector<Recorded<AINum1>::Event>> runs;
    // The same run with the ball in two quite different places; the events of both are compared at
    // the end.
    for (b2Vec2 at : {b2Vec2(1, 3), b2Vec2(10, 8)}) {
        ball->SetTransform(at, 0);
        Recorded<AINum1> ai(scene);
        // Six seconds hold front presses near 1.5, 3.0 and 4.5 s and back presses near 2.5 and 5.0
        // s.
        for (int i = 0; i < 60 * 6; ++i) ai.tick(kFrame);
        // Intervals 1.5 s (front) and 2.5 s (back) at microsecond 0; holds 0.1 s and 0.05 s.
        std::vector<float> frontPresses = ai.times(JUMP_ROLE_FRONT, true);
        std::vector<float> frontReleases = ai.times(JUMP_ROLE_FRONT, false);
        ASSERT_EQ(3u, frontPresses.size());
        ASSERT_EQ(3u, frontReleases.size());
        // Each interval starts again in the frame of its press.
        for (size_t i = 0; i < 3; ++i) {
            // Measured from press to press, not from the release: the hold is part of the
            // interval.
            float since = i == 0 ? 0 : frontPresses[i - 1];
            EXPECT_GE(frontPresses[i] - since, 1.5f - 0.001f) << i;
            // The timer is looked at once a frame, so a press can come late by a frame or so but
            // never early.
            EXPECT_LE(frontPresses[i] - since, 1.5f + 2 * kFrame) << i;
            EXPECT_NEAR(frontPresses[i] + 0.1f, frontReleases[i], 1.5f * kFrame);
        }
        std::vector<float> backPresses = ai.times(JUMP_ROLE_BACK, true);
        ASSERT_EQ(2u, backPresses.size());
        EXPECT_NEAR(2.5f, backPresses[0], 2 * kFrame);
        EXPECT_NEAR(2.5f, backPresses[1] - backPresses[0], 2 * kFrame);
        runs.push_back(ai.events);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size()) << "level 1 never looks at the ball";
    for (size_t i = 0; i < runs[0].size(); ++i) EXPECT_FLOAT_EQ(runs[0][i].t, runs[1][i].t);
}

TEST_F(AITest, OutsidePlayNoTimerMovesAndNothingIsPressed) {
    for (GameState state : {GAME_STATE_NONE, GAME_STATE_READY}) {
        // Each state gets its own layer, made and released here, because the fixture's helper
        // looks after one only.
        GameScene* scene = GameScene::create();
        scene->retain();
        scene->setGameState(state);
        std::unique_ptr<AI> ais[] = {std::make_unique<Recorded<AINum1>>(scene),
                                     std::make_unique<Recorded<AINum2>>(scene),
                                     std::make_unique<Recorded<AINum3>>(scene)};
        for (auto& ai : ais) {
            AITestAccess::kickF(*ai) = 0.3f;  // a hold running when play stopped stays as it is
            float f = AITestAccess::jumpF(*ai), b = AITestAccess::jumpB(*ai);
            // 600 frames are 10 s, longer than the intervals drawn at microsecond 0, so a timer
            // that moved at all would show.
            for (int i = 0; i < 600; ++i) ai->MyUpdate(kFrame);
            EXPECT_FLOAT_EQ(f, AITestAccess::jumpF(*ai));
            EXPECT_FLOAT_EQ(b, AITestAccess::jumpB(*ai));
            EXPECT_FLOAT_EQ(0.3f, AITestAccess::kickF(*ai));
        }
        // The casts rely on the order of the array above: level 1, 2, 3.
        EXPECT_TRUE(static_cast<Recorded<AINum1>*>(ais[0].get())->events.empty());
        EXPECT_TRUE(static_cast<Recorded<AINum2>*>(ais[1].get())->events.empty());
        EXPECT_TRUE(static_cast<Recorded<AINum3>*>(ais[2].get())->events.empty());
        scene->release();
    }
}

TEST_F(AITest, DecisionsOfLevelsTwoAndThreeOnHandBuiltPositions) {
    GameScene* scene = bareScene();
    AINum2 two(scene);
    AINum3 three(scene);
    const float W = 1136;
    ASSERT_FLOAT_EQ(W, eng::Director::getInstance()->getVisibleSize().width);
    struct Case {
        const char* what;
        Sight s;
        float backHold;  // level 3's front decision looks at the back figure's hold
        // The expected answers of isJumpF and isJumpB, for levels 2 and 3.
        bool front2, front3, back2, back3;
    };
    // Puts the head at an offset from the trunk: a positive dx leans it forward, a negative one
    // back, and a negative dy turns the figure upside down. The position is a copy, so base keeps
    // its values.
    auto withFrontHead = [](Sight s, float dx, float dy) {
        s.headFX = s.roleFX + dx;
        s.headFY = s.roleFY + dy;
        return s;
    };
    auto withBackHead = [](Sight s, float dx, float dy) {
        s.headBX = s.roleBX + dx;
        s.headBY = s.roleBY + dy;
        return s;
    };
    // A low ball at 700 ahead of both figures, the striker at 500 and the defender at 400, out in
    // the field.
    const Sight base = upright(700, 100, 500, 400);
    // The field cases for the back figure bracket its limits. With the trunk at 400, a low ball 50
    // px ahead is close and one 80 px ahead is far. A striker 200 px ahead holds the kick back,
    // one 300 px ahead does not. A high ball counts by its distance from the head at (408, 341):
    // at (450, 500) it is near, at (600, 500) too far.
    const Case cases[] = {
        // Front figure (trunk at 500), ball ahead.
        {"ball ahead, head ahead", base, 0, true, true, false, false},
        {"ball level with the trunk", upright(500, 100, 500, 400), 0, true, true, false, false},
        {"ball ahead, head leaning back", withFrontHead(base, -20, 41), 0, false, false, false, false},
        {"ball ahead, figure upside down", withFrontHead(base, -5, -41), 0, true, true, false, false},
        // Front figure, ball behind it.
        {"ball behind, head behind", withFrontHead(upright(450, 100, 500, 400), -20, 41), 0, true, true,
         false, false},
        {"ball behind, head behind, defender behind kicking",
         withFrontHead(upright(450, 100, 500, 400), -20, 41), 0.2f, true, false, false, false},
        {"the same with the defender ahead of the striker",
         withFrontHead(upright(450, 100, 500, 600), -20, 41), 0.2f, true, true, true, true},
        {"ball behind, upright", upright(450, 100, 500, 400), 0, true, true, false, false},
        {"ball behind, head well ahead", withFrontHead(upright(450, 100, 500, 400), 20, 41), 0, false, false,
         false, false},
        // Back figure guarding its goal (trunk within 150 px of it).
        {"guarding, upright", upright(700, 100, 500, 150), 0, true, true, true, false},
        {"guarding, leaning forward", withBackHead(upright(700, 100, 500, 150), 20, 41), 0, true, true, true,
         true},
        // Back figure out in the field (trunk at 400).
        {"field, ball behind, head behind", withBackHead(upright(300, 100, 500, 400), -20, 41), 0, true, true,
         true, true},
        {"field, ball behind, head well ahead", withBackHead(upright(300, 100, 500, 400), 20, 41), 0, true,
         true, false, false},
        {"field, low ball close, striker behind", upright(450, 100, 380, 400), 0, true, true, true, true},
        {"field, low ball close, striker close ahead", upright(450, 100, 600, 400), 0, true, true, false,
         false},
        {"field, low ball close, striker far ahead", upright(450, 100, 700, 400), 0, true, true, true, true},
        {"field, low ball far", upright(480, 100, 380, 400), 0, true, true, false, false},
        {"field, high ball near the head", upright(450, 500, 700, 400), 0, true, true, true, true},
        {"field, high ball far from the head", upright(600, 500, 700, 400), 0, true, true, false, false},
    };
    // The decisions are asked directly, without a tick, so no timer or hold carries over from one
    // case to the next.
    for (const Case& c : cases) {
        AITestAccess::see(two, c.s);
        AITestAccess::see(three, c.s);
        // Both levels get the hold, but only level 3 takes it into account: with the defender
        // kicking behind the striker, level 2 still says yes.
        AITestAccess::kickB(two) = c.backHold;
        AITestAccess::kickB(three) = c.backHold;
        EXPECT_EQ(c.front2, two.isJumpF()) << c.what << ": level 2 front";
        EXPECT_EQ(c.front3, three.isJumpF()) << c.what << ": level 3 front";
        EXPECT_EQ(c.back2, two.isJumpB()) << c.what << ": level 2 back";
        EXPECT_EQ(c.back3, three.isJumpB()) << c.what << ": level 3 back";
    }
}

TEST_F(AITest, LevelTwoPressesItsBackFigureOnTheFifthLookAtTheLatest) {
    GameScene* scene = bareScene();
    struct Case {
        const char* what;
        Sight s;
        std::vector<int> pressedLooks;  // 1-based
    };
    // Where a kick never suits, four looks are declined, the fifth presses anyway and the count
    // starts again, giving 5 and 10. In front of its goal (trunk at 150, limit 160) the upright
    // figure is pressed on every look.
    const Case cases[] = {
        {"a kick never suits", upright(480, 100, 380, 400), {5, 10}},
        {"standing in front of its goal", upright(480, 100, 380, 150), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        // A new opponent for each case, so no declined looks are carried over.
        Recorded<AINum2> ai(scene);
        AITestAccess::see(ai, c.s);
        std::vector<int> pressed;
        for (int look = 1; look <= 10; ++look) {
            size_t before = ai.times(JUMP_ROLE_BACK, true).size();
            ai.tick(2.0f);  // longer than any back interval: one look per call
            if (ai.times(JUMP_ROLE_BACK, true).size() > before) pressed.push_back(look);
        }
        EXPECT_EQ(c.pressedLooks, pressed) << c.what;
        // The tenth look presses in both cases and no tick comes after it, so equal counts mean
        // that a hold ends within the same long tick.
        EXPECT_EQ(ai.times(JUMP_ROLE_BACK, true).size(), ai.times(JUMP_ROLE_BACK, false).size());
    }

    // A declined front look comes back after half an interval (1.5 s / 2 at microsecond 0).
    Recorded<AINum2> ai(scene);
    AITestAccess::see(ai, [] {
        Sight s = upright(700, 100, 500, 400);
        s.headFX = 480;  // head leaning back: no kick
        return s;
    }());
    // Less than one frame, so the very next tick takes the look.
    AITestAccess::jumpF(ai) = 0.001f;
    ai.tick(kFrame);
    EXPECT_TRUE(ai.times(JUMP_ROLE_FRONT, true).empty());
    // Declining sets the timer to exactly half the interval; nothing of the running frame is taken
    // off.
    EXPECT_FLOAT_EQ(0.75f, AITestAccess::jumpF(ai));
}

TEST_F(AITest, LevelThreeCoolsDownAfterEveryRelease) {
    GameScene* scene = bareScene();
    {
        // The front figure wants to kick all the time: between a release and the next press its
        // 1.2 s cool-down runs at double speed.
        Recorded<AINum3> ai(scene);
        AITestAccess::see(ai, upright(700, 100, 500, 150));
        for (int i = 0; i < 60 * 10; ++i) ai.tick(kFrame);
        std::vector<float> presses = ai.times(JUMP_ROLE_FRONT, true);
        std::vector<float> releases = ai.times(JUMP_ROLE_FRONT, false);
        // A round is 0.6 s of cool-down and 0.1 s of hold, plus rounding to frames. That makes
        // about a dozen in 10 s, so 10 leaves room.
        ASSERT_GE(presses.size(), 10u);
        // With the decision at yes from the start, 1.5 s at double speed take 0.75 s.
        EXPECT_NEAR(0.75f, presses[0], 2 * kFrame) << "the first cool-down is the front interval, 1.5 s";
        // The run may end during a hold, so the last press need not have a release.
        for (size_t i = 0; i + 1 < presses.size() && i < releases.size(); ++i) {
            EXPECT_NEAR(presses[i] + 0.1f, releases[i], 1.5f * kFrame);
            // 1.2 s at double speed are 0.6 s, counted from the release.
            EXPECT_GE(presses[i + 1] - releases[i], 0.6f - 0.001f) << "press " << i + 1;
            EXPECT_LE(presses[i + 1] - releases[i], 0.6f + 2 * kFrame) << "press " << i + 1;
        }
    }
    {
        // It wants to kick only from 1 s after a release on: 1 s at single speed, the last 0.2 s
        // of the cool-down at double speed.
        Recorded<AINum3> ai(scene);
        AITestAccess::see(ai, upright(700, 100, 500, 150));
        // No cool-down left, so the first tick presses.
        AITestAccess::jumpF(ai) = 0;
        ai.tick(kFrame);
        ASSERT_EQ(1u, ai.times(JUMP_ROLE_FRONT, true).size());
        Sight no = upright(700, 100, 500, 150);
        // The head is now 20 px behind the trunk with the ball ahead, which is a no. The hold
        // already running still ends in its release.
        no.headFX = 480;
        AITestAccess::see(ai, no);
        while (ai.times(JUMP_ROLE_FRONT, false).empty()) ai.tick(kFrame);
        float released = ai.now;
        while (ai.now < released + 1.0f) ai.tick(kFrame);
        AITestAccess::see(ai, upright(700, 100, 500, 150));
        while (ai.times(JUMP_ROLE_FRONT, true).size() < 2 && ai.now < released + 5) ai.tick(kFrame);
        // The loop above gives up 5 s after the release, so a press that never comes fails here
        // and does not hang the test.
        ASSERT_EQ(2u, ai.times(JUMP_ROLE_FRONT, true).size());
        // 1.0 s at single speed uses up 1.0 of the 1.2 s, and the other 0.2 s take 0.1 s at double
        // speed.
        EXPECT_NEAR(1.1f, ai.times(JUMP_ROLE_FRONT, true)[1] - released, 2 * kFrame);
    }
}

TEST_F(AITest, LevelThreePressesAnywayAfterLongWithoutAPress) {
    GameScene* scene = bareScene();
    Recorded<AINum3> ai(scene);
    // Ball behind both figures, heads well ahead: neither decision ever says yes.
    Sight s = upright(100, 100, 500, 400);
    s.headFX = 520;
    s.headBX = 420;
    AITestAccess::see(ai, s);
    // Makes sure that both decisions really are no, so the presses below can only come from the
    // long wait.
    ASSERT_FALSE(ai.isJumpF());
    ASSERT_FALSE(ai.isJumpB());
    // 21 s hold back presses near 10 and 20 s, with the third out of reach. The seventh front
    // press would fall right at the end, where lateness of a frame per round can push it out, so
    // only six are required.
    for (int i = 0; i < 60 * 21; ++i) ai.tick(kFrame);
    std::vector<float> front = ai.times(JUMP_ROLE_FRONT, true);
    std::vector<float> back = ai.times(JUMP_ROLE_BACK, true);
    ASSERT_GE(front.size(), 6u);
    EXPECT_NEAR(3.0f, front[0], 2 * kFrame);
    // Each press starts the idle wait again, so the gaps are equal, not only the first wait.
    for (size_t i = 1; i < front.size(); ++i) EXPECT_NEAR(3.0f, front[i] - front[i - 1], 3 * kFrame);
    ASSERT_EQ(2u, back.size());
    EXPECT_NEAR(10.0f, back[0], 3 * kFrame);
    EXPECT_NEAR(10.0f, back[1] - back[0], 3 * kFrame);
}

TEST_F(AITest, TheManagerMakesEachLevel) {
    GameScene* scene = bareScene();
    AIManager* manager = AIManager::getAIManager();
    // Asking twice gives the same manager.
    EXPECT_EQ(manager, AIManager::getAIManager());
    // The caller owns the opponent it gets, here through a unique_ptr. Without a team given, the
    // opponent plays red.
    std::unique_ptr<AI> one(manager->initNewAI(AI_NUM_1, scene));
    std::unique_ptr<AI> two(manager->initNewAI(AI_NUM_2, scene));
    std::unique_ptr<AI> three(manager->initNewAI(AI_NUM_3, scene, TEAM_BLUE));
    EXPECT_NE(nullptr, dynamic_cast<AINum1*>(one.get()));
    EXPECT_NE(nullptr, dynamic_cast<AINum2*>(two.get()));
    EXPECT_NE(nullptr, dynamic_cast<AINum3*>(three.get()));
    EXPECT_EQ(TEAM_RED, one->getTeam());
    EXPECT_EQ(TEAM_BLUE, three->getTeam());
    // Numbers that stand for no level, above and below the three, give null and not some default
    // opponent.
    EXPECT_EQ(nullptr, manager->initNewAI(AINum(3), scene));
    EXPECT_EQ(nullptr, manager->initNewAI(AINum(-1), scene));
}

TEST_F(AITest, BothSidesSeeTheirOwnFiguresAndGoalTheSameWay) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    const float W = VisibleRect::right().x;
    AINum2 red(match, TEAM_RED), blue(match, TEAM_BLUE);
    // Called directly in place of a tick, so the sight is filled from the match without any timer
    // or press being involved.
    red.getObjecPosition();
    blue.getObjecPosition();
    for (auto [ai, team] : {std::pair<AINum2*, TEAM_TYPE>{&red, TEAM_RED}, {&blue, TEAM_BLUE}}) {
        std::vector<Role*> roles = match->FindTeam(team)->getRole();
        ASSERT_EQ(2u, roles.size());
        Sight s = AITestAccess::seen(*ai);
        // Red sees x as it is, while blue sees the width less x. In a 1136 px view, a blue striker
        // at 756 is seen at 380, just like a red one at 380. Heights are not mirrored.
        float sign = team == TEAM_RED ? 1 : -1, offset = team == TEAM_RED ? 0 : W;
        // Bodies are placed in metres, at 96 px to the metre. Entry 0 of the team is the front
        // figure and entry 1 the back one.
        EXPECT_NEAR(offset + sign * roles[0]->getBodyRole()->GetPosition().x * 96, s.roleFX, 0.01f);
        EXPECT_NEAR(offset + sign * roles[1]->getBodyHead()->GetPosition().x * 96, s.headBX, 0.01f);
        EXPECT_NEAR(roles[0]->getBodyRole()->GetPosition().y * 96, s.roleFY, 0.01f);
        EXPECT_NEAR(160, s.goalLimitX, 0.01f) << "10 px in from the side, plus 150";
    }
    // Mirror images: both strikers stand 380 px from their own side.
    EXPECT_NEAR(AITestAccess::seen(red).roleFX, AITestAccess::seen(blue).roleFX, 0.5f);
    EXPECT_NEAR(380, AITestAccess::seen(red).roleFX, 0.5f);
}

TEST_F(AITest, PressesReachTheRedFiguresInAMatch) {
    GameScene* match = enter(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, match);
    ASSERT_NE(nullptr, dynamic_cast<AINum1*>(rules::Access::ai(match))) << "a single match meets level 1";
    // Begin and end together, so the person's figures are let go again before the red ones are
    // watched.
    match->TouchRightBtnBegin();  // the person's first press starts play
    match->TouchRightBtnEnd();
    ASSERT_EQ(GAME_STATE_PLAYING, match->getGameState());
    std::vector<Role*> red = match->FindTeam(TEAM_RED)->getRole();
    ASSERT_TRUE(red[0] && red[1]);

    // With the match's clock at microsecond 0 and then 1, the front figure's next press is
    // 1.5 s away, the back one's 2.51 s.
    Replay::StartMatchDraws({1, 1699999999999999});
    // The opponent drew its first times when the match was set up; this draws them again now that
    // the clock is known.
    rules::Access::ai(match)->resetState();
    float t = 0, frontDown = -1, frontUp = -1, backDown = -1;
    // Stops as soon as the three moments are seen, or after 3 s. A moment not seen stays at -1 and
    // fails its lower bound below.
    while (t < 3 && (frontUp < 0 || backDown < 0)) {
        step(1);
        t += kFrame;
        // A figure is under control while it is pressed, so the first frame with it is the press
        // and the first one without it afterwards the release.
        if (frontDown < 0 && red[0]->isControl()) frontDown = t;
        if (frontDown >= 0 && frontUp < 0 && !red[0]->isControl()) frontUp = t;
        if (backDown < 0 && red[1]->isControl()) backDown = t;
        // The ball kept high over the middle: no goal slows the clock or serves a new ball.
        if (b2Body* ball = match->getBodyBall()) {
            ball->SetTransform(b2Vec2(VisibleRect::center().x / PTM_RATIO, 5), 0);
            ball->SetLinearVelocity(b2Vec2(0, 0));
        }
    }
    EXPECT_GE(frontDown, 1.5f);
    EXPECT_LE(frontDown, 1.5f + 2 * kFrame);
    // The hold may be any draw of level 1's front figure, 0.1 s plus 0 to 0.49 s, with a frame to
    // spare at either end.
    EXPECT_GE(frontUp - frontDown, 0.1f - kFrame) << "held 0.1 to 0.59 s";
    EXPECT_LE(frontUp - frontDown, 0.59f + kFrame);
    // The bounds hold for an interval of 2.51 s: not before 2.5 s, and at most two frames after
    // it.
    EXPECT_GE(backDown, 2.5f);
    EXPECT_LE(backDown, 2.5f + 2 * kFrame);
    // The opponent's presses must not reach the person's side.
    for (Role* blue : match->FindTeam(TEAM_BLUE)->getRole()) EXPECT_FALSE(blue->isControl());
}

}  // namespace
