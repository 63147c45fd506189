// The pitch in the real Box2D world: ground and ceiling, the goals of every size and their draws
// by mode, the ball's kinds, serve and blink, the drop point of the next ball, the binding of
// bodies to sprites with the shadow-name rule, and what the ball meets on the pitch.
#include <cmath>
#include <set>

#include "PlayersTestSupport.h"
#include "VisibleRect.h"

namespace {

using players::bodyCount;
using players::collide;
using players::fixtureCount;
using players::fixturesOf;
using players::ScenePeek;
using players::spriteOf;

// Height of the ground line above the bottom of the visible area, in world metres: 190 points at
// 96 points to the metre.
constexpr float kGround = 1.9791666f;

class PitchTest : public players::PitchHeadless {
  protected:
    // A frame of `name` (any picture will do) so that binding tests control which names exist.
    static void addFrame(const std::string& name) {
        auto* cache = eng::SpriteFrameCache::getInstance();
        // A frame already in the cache is kept, so a real picture is never swapped for the small
        // patch made below. The patch is an 8 by 8 corner of the ball sheet's texture, which is
        // why that sheet must be loaded first; without it the ASSERT leaves this helper only and
        // the calling test goes on.
        if (cache->hasSpriteFrame(name)) return;
        eng::SpriteFrame* any = cache->getSpriteFrameByName("football.png");
        ASSERT_NE(nullptr, any) << "the ball sheet is not loaded";
        cache->addSpriteFrame(eng::SpriteFrame::create(any->getTexture(), eng::Rect(0, 0, 8, 8)), name);
    }
    b2Body* dynamicBody(const b2Vec2& at = {3, 4}) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = at;
        return world()->CreateBody(&def);
    }
    // Gives a body's edges in the order they were created. Each fixture must hold an edge shape,
    // because the cast isn't checked: a circle or polygon here would be read as the wrong type.
    static std::vector<std::pair<b2Vec2, b2Vec2>> edgesOf(b2Body* body) {
        std::vector<std::pair<b2Vec2, b2Vec2>> out;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            auto* e = static_cast<b2EdgeShape*>(f->GetShape());
            out.emplace_back(e->m_vertex1, e->m_vertex2);
        }
        // Box2D keeps the newest fixture first.
        return {out.rbegin(), out.rend()};
    }
    void useChallenge(const ChallengeLimit& limit) {
        ChallengeDataOnce challenge;
        challenge.id = 1;
        challenge.limit = limit;
        scene()->setGameMode(GAME_MODE_CHALLENGE);
        ScenePeek::setChallenge(scene(), challenge);
    }
};

// --- ground and ceiling --------------------------------------------------------------------------

TEST_F(PitchTest, GroundAndCeilingSpanTheVisibleWidth) {
    b2Body* ground = scene()->getBodyGround();
    ASSERT_NE(nullptr, ground);
    EXPECT_EQ(b2_staticBody, ground->GetType());
    EXPECT_TRUE(ground->GetPosition() == b2Vec2(0, 0));
    ASSERT_EQ(1, fixtureCount(ground));
    b2Fixture* edge = scene()->getFixtureEdgeGround();
    ASSERT_EQ(ground->GetFixtureList(), edge);
    auto* shape = static_cast<b2EdgeShape*>(edge->GetShape());
    const eng::Vec2 lb = VisibleRect::leftBottom(), rb = VisibleRect::rightBottom();
    EXPECT_NEAR(lb.x / 96, shape->m_vertex1.x, 1e-5);
    EXPECT_NEAR(rb.x / 96, shape->m_vertex2.x, 1e-5);
    EXPECT_NEAR(lb.y / 96 + kGround, shape->m_vertex1.y, 1e-5);
    EXPECT_NEAR(rb.y / 96 + kGround, shape->m_vertex2.y, 1e-5);
    EXPECT_FLOAT_EQ(0.5f, edge->GetFriction());
    EXPECT_FLOAT_EQ(1.0f, edge->GetDensity());
    EXPECT_FLOAT_EQ(0, edge->GetRestitution());
    // Unless a shared group decides otherwise, two fixtures touch when each one's category is in
    // the other's mask. 0xFFFB is every bit but 4, so anything of category 4 falls past the
    // ground. The ceiling's 0xFFDB lacks 4 and 32, so a fixture of category 32 can stand on the
    // ground and still pass the ceiling.
    EXPECT_EQ(2, edge->GetFilterData().categoryBits);
    EXPECT_EQ(0xFFFB, edge->GetFilterData().maskBits);

    // The ceiling: the other static body, 300 points above the visible top.
    b2Body* ceiling = nullptr;
    // New bodies go to the front of Box2D's list, so the loop ends on the oldest body that isn't
    // the ground. The ceiling is found as long as it is created before any goals, figures or ball.
    for (b2Body* b = world()->GetBodyList(); b; b = b->GetNext())
        if (b != ground) ceiling = b;
    ASSERT_NE(nullptr, ceiling);
    EXPECT_EQ(b2_staticBody, ceiling->GetType());
    ASSERT_EQ(1, fixtureCount(ceiling));
    b2Fixture* top = ceiling->GetFixtureList();
    auto* topShape = static_cast<b2EdgeShape*>(top->GetShape());
    EXPECT_NEAR(VisibleRect::leftTop().y / 96 + 3.125f, topShape->m_vertex1.y, 1e-5);
    EXPECT_NEAR(VisibleRect::rightTop().x / 96, topShape->m_vertex2.x, 1e-5);
    EXPECT_FLOAT_EQ(0.2f, top->GetFriction());
    EXPECT_EQ(2, top->GetFilterData().categoryBits);
    EXPECT_EQ(0xFFDB, top->GetFilterData().maskBits);
}

// --- goals -------------------------------------------------------------------------------------------

TEST_F(PitchTest, GoalsAreOpenBoxesWithARoofAndABarOfTheirSize) {
    struct Size {
        // All in metres. bar is the length of the flat top piece at the mouth, back the height of
        // the post behind, top and under the upper and lower side of the bar. In points, size 0 is
        // 150 deep with a bar 55 long, a back of 200, and a bar from 295 up to 305; each size has
        // a bar 10 points thick.
        float depth, bar, back, top, under;
        const char *skin, *frame;
    };
    const Size sizes[] = {
        {1.5625f, 0.5729167f, 2.0833333f, 3.1770833f, 3.0729167f, "da_1.png", "da_2.png"},
        {1.5625f, 0.625f, 1.5625f, 2.6041667f, 2.5f, "zhong_1.png", "zhong_2.png"},
        {1.71875f, 0.6770833f, 0.8854167f, 1.9270833f, 1.8229166f, "xiao_1.png", "xiao_2.png"},
    };
    const int statics = bodyCount(world());
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        ChallengeLimit limit;
        limit.leftGoalSizes = {s};
        limit.rightGoalSizes = {2 - s};
        useChallenge(limit);
        scene()->InitGoal();
        // The count was taken before any goal stood, so it must be two higher after each round. If
        // InitGoal left the old pair in the world, the second round would give four.
        EXPECT_EQ(statics + 2, bodyCount(world()));  // the old goals went
        struct Side {
            b2Body* body;
            int size;
            float x, sign;
            int skinTag, frameTag;
        };
        const float rightX = VisibleRect::right().x / PTM_RATIO - GOAL_SIDE_INSET;
        for (const Side& side : {Side{scene()->getBodyGoalLeft(), s, GOAL_SIDE_INSET, 1,
                                      GameScene::TAG_GOAL_SKIN_LEFT, GameScene::TAG_GOAL_FRAME_LEFT},
                                 Side{scene()->getBodyGoalRight(), 2 - s, rightX, -1,
                                      GameScene::TAG_GOAL_SKIN_RIGHT, GameScene::TAG_GOAL_FRAME_RIGHT}}) {
            SCOPED_TRACE(side.skinTag);
            ASSERT_NE(nullptr, side.body);
            EXPECT_EQ(b2_staticBody, side.body->GetType());
            EXPECT_NEAR(side.x, side.body->GetPosition().x, 1e-5);
            EXPECT_NEAR(1.875f, side.body->GetPosition().y, 1e-5);
            const Size& z = sizes[side.size];
            const float d = z.depth * side.sign, b = z.bar * side.sign;
            // The outline in order: back post, sloping roof, flat top, front of the bar,
            // underside. For size 0 on the left d is 1.5625 and d - b about 0.99, so the roof
            // climbs from (0, 2.08) to (0.99, 3.18) and the top runs on to 1.56. No edge closes
            // the space below the bar, which is the mouth the ball enters by.
            const b2Vec2 expected[5][2] = {
                {{0, 0}, {0, z.back}},      {{0, z.back}, {d - b, z.top}},    {{d - b, z.top}, {d, z.top}},
                {{d, z.top}, {d, z.under}}, {{d, z.under}, {d - b, z.under}},
            };
            auto edges = edgesOf(side.body);
            ASSERT_EQ(5u, edges.size());
            for (int i = 0; i < 5; ++i) {
                EXPECT_NEAR(expected[i][0].x, edges[i].first.x, 1e-5) << i;
                EXPECT_NEAR(expected[i][0].y, edges[i].first.y, 1e-5) << i;
                EXPECT_NEAR(expected[i][1].x, edges[i].second.x, 1e-5) << i;
                EXPECT_NEAR(expected[i][1].y, edges[i].second.y, 1e-5) << i;
            }
            for (b2Fixture* f = side.body->GetFixtureList(); f; f = f->GetNext()) {
                EXPECT_FLOAT_EQ(0, f->GetFriction());
                EXPECT_EQ(1, f->GetFilterData().categoryBits);
                EXPECT_EQ(0xFFDB, f->GetFilterData().maskBits);
            }
            const bool left = side.sign > 0;
            eng::Sprite* skin = spriteOf(side.body);
            ASSERT_NE(nullptr, skin);
            EXPECT_EQ(skin, scene()->getChildByTag(side.skinTag));
            EXPECT_EQ(z.skin, skin->getSourceName());
            // The skin is drawn in front of the ball, which has order 8, and the frame checked
            // below at 4 is behind it, so a ball in the goal is seen between the two.
            EXPECT_EQ(101, skin->getLocalZOrder());
            EXPECT_TRUE(skin->getAnchorPoint().equals({left ? 0.0f : 1.0f, 0.5f}));
            EXPECT_EQ(!left, skin->isFlippedX());
            auto* frame = dynamic_cast<eng::Sprite*>(scene()->getChildByTag(side.frameTag));
            ASSERT_NE(nullptr, frame);
            EXPECT_EQ(z.frame, frame->getSourceName());
            EXPECT_EQ(4, frame->getLocalZOrder());
            EXPECT_TRUE(frame->getAnchorPoint().equals({left ? 0.0f : 1.0f, 0.5f}));
            EXPECT_NEAR(side.x * 96, frame->getPositionX(), 1e-3);
            EXPECT_NEAR(180, frame->getPositionY(), 1e-3);
            EXPECT_EQ(!left, frame->isFlippedX());
            // Static bodies cast no shadow.
            EXPECT_EQ(0u, (scene()->*ScenePeek::shadows()).count(skin));
        }
        // One frame picture per side, whatever was there before.
        int frames = 0;
        for (eng::Node* child : scene()->getChildren())
            frames += child->getTag() == GameScene::TAG_GOAL_FRAME_LEFT ||
                      child->getTag() == GameScene::TAG_GOAL_FRAME_RIGHT;
        EXPECT_EQ(2, frames);
    }
}

TEST_F(PitchTest, SingleAndTwoPlayerMatchesDrawOneSizeForBothGoals) {
    for (GameMode mode : {GAME_MODE_ONE_PLAYER, GAME_MODE_TWO_PLAYER}) {
        scene()->setGameMode(mode);
        std::set<int> seen;
        // Sixty rounds, so that each of the three sizes turns up at least once. Equality is
        // checked on every round, since separate draws for the two sides would still agree now and
        // then.
        for (int i = 0; i < 60; ++i) {
            scene()->InitGoal();
            const int left = scene()->*ScenePeek::goalSizeLeft(),
                      right = scene()->*ScenePeek::goalSizeRight();
            EXPECT_EQ(left, right);
            seen.insert(left);
        }
        EXPECT_EQ((std::set<int>{0, 1, 2}), seen);
    }
    // The tournament's default game has empty lists: both goals large.
    scene()->setGameMode(GAME_MODE_TOURNAMENT);
    scene()->InitGoal();
    EXPECT_EQ(0, scene()->*ScenePeek::goalSizeLeft());
    EXPECT_EQ(0, scene()->*ScenePeek::goalSizeRight());
}

// The sizes are numbered from large to small, so a smaller goal on the right has the higher
// number: right smaller means l + 1, right larger means l - 1. The relation asks for the
// neighbouring size, not just any smaller or larger one.
TEST_F(PitchTest, GoalListsAndTheirRelationDecideTheSizes) {
    struct Case {
        const char* name;
        std::vector<int> left, right;
        GoalLimit limit;
        bool (*holds)(int left, int right);
    };
    // The lists and the relation can disagree, and the cases show which wins. Two single entries
    // are taken as they are, even with the relation same size: {2} and {0} give 2 and 0. When the
    // right list lacks the size that same size asks for, the right goal copies the left: {0} and
    // {1, 2} give 0 and 0. For right smaller with {2} there is no size 3, so the right goal falls
    // back to its list.
    const Case cases[] = {
        {"empty lists", {}, {}, GOAL_LIMIT_FREE, [](int l, int r) { return l == 0 && r == 0; }},
        {"single entries", {2}, {0}, GOAL_LIMIT_SAME_SIZE, [](int l, int r) { return l == 2 && r == 0; }},
        {"same size", {0, 1, 2}, {0, 1, 2}, GOAL_LIMIT_SAME_SIZE, [](int l, int r) { return l == r; }},
        {"same size, right list without it",
         {0},
         {1, 2},
         GOAL_LIMIT_SAME_SIZE,
         [](int l, int r) { return l == r; }},
        {"right smaller",
         {0, 1},
         {0, 1, 2},
         GOAL_LIMIT_RIGHT_SMALLER,
         [](int l, int r) { return r == l + 1; }},
        {"right larger", {1, 2}, {2, 1, 0}, GOAL_LIMIT_RIGHT_LARGER, [](int l, int r) { return r == l - 1; }},
        {"free", {1}, {0, 2}, GOAL_LIMIT_FREE, [](int l, int r) { return l == 1 && (r == 0 || r == 2); }},
        // Broken data: nothing fits, and the draw must still end, with an entry of the list.
        {"nothing fits", {2}, {0, 1}, GOAL_LIMIT_RIGHT_SMALLER, [](int l, int r) { return l == 2 && r < 2; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> rights;
        for (int i = 0; i < 40; ++i) {
            clock().advanceMicroseconds(7919);  // the list draws read the clock's microseconds
            int left = -1, right = -1;
            GameScene::DrawGoalSizes(c.left, c.right, c.limit, left, right);
            EXPECT_TRUE(c.holds(left, right)) << left << ", " << right;
            rights.insert(right);
        }
        if (std::string(c.name) == "same size") {
            EXPECT_EQ(3u, rights.size());  // the left draw varies
        }
    }

    // In a challenge the goals follow its lists.
    ChallengeLimit limit;
    limit.leftGoalSizes = {1, 2};
    limit.rightGoalSizes = {0, 1};
    limit.goalLimit = GOAL_LIMIT_RIGHT_LARGER;
    useChallenge(limit);
    for (int i = 0; i < 10; ++i) {
        clock().advanceMicroseconds(104729);
        scene()->InitGoal();
        EXPECT_EQ(scene()->*ScenePeek::goalSizeLeft() - 1, scene()->*ScenePeek::goalSizeRight());
    }
}

// --- the ball ----------------------------------------------------------------------------------------

TEST_F(PitchTest, BallKindDrawsFavourTheSmallBalls) {
    // In points the small balls have a radius of 25 and the large ones 40. Kinds 0 to 2 are small,
    // 3 and 4 large; the oval ball is kind 5 and isn't drawn by this method.
    const float radii[] = {0.26041666f, 0.26041666f, 0.26041666f, 0.41666666f, 0.41666666f};
    int counts[5] = {};
    const int draws = 2000;
    for (int i = 0; i < draws; ++i) {
        int kind = -1;
        const float radius = scene()->GetBallRandRadius(kind);
        ASSERT_GE(kind, 0);
        ASSERT_LE(kind, 4);
        EXPECT_FLOAT_EQ(radii[kind], radius);
        ++counts[kind];
    }
    // 81 % of the draws pick one of the three small balls evenly; the rest 4, 3 or 2.
    const double small = (counts[0] + counts[1]) / double(draws);
    // Kinds 0 and 1 come only from the 81 percent, 0.27 each, so together 0.54; the last term is
    // zero. Kind 2 is in both draws: 0.27 + 0.063 is about a third. Kinds 3 and 4 get 0.063 each.
    // Over 2000 draws that is about 1080, 667, 127 and 127, and the tolerances leave room for
    // chance: 50 draws either way for each large kind.
    EXPECT_NEAR(2 * 0.81 / 3 + 0.19 / 3 * 0, small, 0.05);
    EXPECT_NEAR(0.81 / 3 + 0.19 / 3, counts[2] / double(draws), 0.04);
    EXPECT_NEAR(0.19 / 3, counts[3] / double(draws), 0.025);
    EXPECT_NEAR(0.19 / 3, counts[4] / double(draws), 0.025);
}

// With n = 3 the method writes 4 * (3 + 1) = 16 points, and the step is a whole-number division:
// 90 / 4 gives 22, not 22.5. Sixteen steps reach only 352 degrees, so the gap from the last point
// back to the first is 30 degrees. The caller's array must have room for all the points.
TEST_F(PitchTest, OvalOutlineHasSixteenPointsAtTwentyTwoDegreeSteps) {
    b2Vec2 points[16];
    scene()->GenEllipseVertex(points, 0.20833333f, 0.35416666f, 3);
    for (int i = 0; i < 16; ++i) {
        const double theta = (i + 1) * 22 * 3.14159265358979 / 180;
        EXPECT_NEAR(0.35416666 * std::cos(theta), points[i].x, 1e-6) << i;
        EXPECT_NEAR(0.20833333 * std::sin(theta), points[i].y, 1e-6) << i;
    }
    // Other counts: 4(n + 1) points at 90 div (n + 1) degrees.
    b2Vec2 four[4];
    // The first radius is the half height, the second the half width, and the first point lies one
    // step on from 0 degrees. With n = 0 the step is 90, so the points fall at 90, 180, 270 and
    // 360.
    scene()->GenEllipseVertex(four, 1, 2, 0);
    EXPECT_NEAR(0, four[0].x, 1e-6);  // 90 degrees
    EXPECT_NEAR(1, four[0].y, 1e-6);
    EXPECT_NEAR(2, four[3].x, 1e-6);  // 360 degrees
}

TEST_F(PitchTest, NextBallFallsOnTheSideOfTheTeamThatConcededOrDidNotTouchItLast) {
    const float centre = VisibleRect::center().x / 96, right = (VisibleRect::right().x - 440) / 96;
    const float left = 440.0f / 96;
    struct Case {
        int reason;
        TEAM_TYPE win, last;
        float x;
    };
    // Reason 0 gives the centre, 1 stands for a goal and 2 for a ball out. After a goal the ball
    // goes to the side that conceded, so a red win gives blue's side on the right; after an out it
    // goes to the side that didn't touch it last, so a last touch by blue gives the left.
    // TEAM_NONE gives the centre. The winner and the last toucher differ in every row, so going by
    // the wrong one of the two shows.
    const Case cases[] = {
        {0, TEAM_RED, TEAM_BLUE, centre}, {1, TEAM_RED, TEAM_BLUE, right}, {1, TEAM_BLUE, TEAM_RED, left},
        {1, TEAM_NONE, TEAM_RED, centre}, {2, TEAM_BLUE, TEAM_RED, right}, {2, TEAM_RED, TEAM_BLUE, left},
        {2, TEAM_RED, TEAM_NONE, centre},
    };
    for (const Case& c : cases) {
        scene()->*ScenePeek::nextBallReason() = c.reason;
        scene()->setWinTeamType(c.win);
        scene()->setLastContactTeamType(c.last);
        EXPECT_NEAR(c.x, scene()->GetBallInitPositionX(), 1e-5) << c.reason << " " << c.win << " " << c.last;
    }
}

// A running match whose frame is held (no physics step, no checks): only actions and schedules
// run, so the serve can be watched as it is.
class PitchBallTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        match = startMatch(GAME_MODE_TWO_PLAYER);
        ASSERT_NE(nullptr, match);
        match->unscheduleUpdate();
    }
    // Swaps the rules into a match that was started for two players. InitBall reads them at the
    // next serve, so a ball already in play isn't changed.
    void challengeBalls(const std::vector<int>& kinds) {
        ChallengeDataOnce challenge;
        challenge.limit.ballKinds = kinds;
        match->setGameMode(GAME_MODE_CHALLENGE);
        ScenePeek::setChallenge(match, challenge);
    }
    GameScene* match = nullptr;
};

TEST_F(PitchBallTest, ServeBlinksAtTheDropPointThenDropsTheBall) {
    match->*ScenePeek::physicsOn() = 0;
    match->InitBall();
    // There is no ball body while the placeholder blinks. Whatever asks for it during that time
    // gets null and has to allow for it.
    EXPECT_EQ(nullptr, match->getBodyBall());
    eng::Node* placeholder = match->getChildByName("BallPlaceholder");
    ASSERT_NE(nullptr, placeholder);
    EXPECT_EQ(8, placeholder->getLocalZOrder());
    EXPECT_NEAR(568, placeholder->getPositionX(), 1e-3);
    EXPECT_NEAR(550, placeholder->getPositionY(), 1e-3);

    run(0.15f);
    EXPECT_EQ(255, match->*ScenePeek::physicsOn());  // the players move while it blinks
    EXPECT_EQ(nullptr, match->getBodyBall());
    run(0.25f);
    EXPECT_EQ(1u, audio()->countEffect("newball.mp3"));
    run(0.7f);
    b2Body* ball = match->getBodyBall();
    ASSERT_NE(nullptr, ball);
    EXPECT_EQ(nullptr, match->getChildByName("BallPlaceholder"));
    EXPECT_EQ(b2_dynamicBody, ball->GetType());
    EXPECT_NEAR(568.0f / 96, ball->GetPosition().x, 1e-5);
    // The ball appears exactly where the placeholder was, 550 points up, and is still there
    // because the frame with the physics step is held.
    EXPECT_NEAR(5.7291665f, ball->GetPosition().y, 1e-5);
    eng::Sprite* sprite = spriteOf(ball);
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(8, sprite->getLocalZOrder());
    auto& shadows = match->*ScenePeek::shadows();
    ASSERT_EQ(1u, shadows.count(sprite));
    const std::string image = sprite->getSourceName();
    EXPECT_EQ(image.substr(0, image.find('.')) + "_shadow.png", shadows[sprite]->getSourceName());
    for (b2Fixture* f = ball->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_FLOAT_EQ(0.75f, f->GetRestitution());
        EXPECT_EQ(1, f->GetFilterData().categoryBits);
        EXPECT_EQ(0xFFDB, f->GetFilterData().maskBits);
    }
    EXPECT_EQ(1u, audio()->countEffect("newball.mp3"));

    // The next serve takes the old ball, its picture and its shadow away.
    const int bodies = bodyCount(match->getWorld());
    match->InitBall();
    EXPECT_EQ(nullptr, match->getBodyBall());
    EXPECT_EQ(bodies - 1, bodyCount(match->getWorld()));
    // The serve has taken the sprite away, so the pointer is used as a key only and must not be
    // followed.
    EXPECT_EQ(0u, shadows.count(sprite));
    // A second serve while the first still blinks drops one ball only.
    run(0.5f);
    // The first serve is half a second into its blink. If starting over didn't cancel it, both
    // drops would come within the 1.2 seconds and the world would hold one body more.
    match->InitBall();
    run(1.2f);
    EXPECT_EQ(bodies, bodyCount(match->getWorld()));
    EXPECT_NE(nullptr, match->getBodyBall());
}

TEST_F(PitchBallTest, ChallengeBallKindsDecideTheBall) {
    struct Case {
        std::vector<int> kinds;
        bool oval;
        float radius, density;
    };
    // Kind 5 is the oval ball, whose radius here is a filler that isn't compared. The large balls,
    // 3 and 4, have a density of 0.07 against 0.3: their area is about 2.6 times that of a small
    // ball, so they come to only about 0.6 of its mass.
    const Case cases[] = {
        {{5}, true, 0, 0.3f},
        {{3, 4}, false, 0.41666666f, 0.07f},
        {{0}, false, 0.26041666f, 0.3f},
        {{1, 2}, false, 0.26041666f, 0.3f},
    };
    for (const Case& c : cases) {
        for (int serve = 0; serve < 4; ++serve) {
            SCOPED_TRACE(std::to_string(c.kinds[0]) + " serve " + std::to_string(serve));
            challengeBalls(c.kinds);
            clock().advanceMicroseconds(3 + serve);
            match->InitBall();
            run(1.1f);
            b2Body* ball = match->getBodyBall();
            ASSERT_NE(nullptr, ball);
            const int kind = match->*ScenePeek::ballKind();
            EXPECT_NE(c.kinds.end(), std::find(c.kinds.begin(), c.kinds.end(), kind));
            if (c.oval) {
                // The oval is put together from 16 triangles, as many as its outline has points,
                // so code that looks at the first fixture sees a part of the ball and not the
                // whole.
                EXPECT_EQ(16, fixtureCount(ball));
                EXPECT_FLOAT_EQ(0.8f, ball->GetGravityScale());
                for (b2Fixture* f = ball->GetFixtureList(); f; f = f->GetNext()) {
                    ASSERT_EQ(b2Shape::e_polygon, f->GetType());
                    EXPECT_EQ(3, static_cast<b2PolygonShape*>(f->GetShape())->m_count);
                    EXPECT_FLOAT_EQ(0.01f, f->GetFriction());
                    EXPECT_FLOAT_EQ(0.3f, f->GetDensity());
                }
                ASSERT_NE(nullptr, spriteOf(ball));
                EXPECT_EQ("rugbyball.png", spriteOf(ball)->getSourceName());
            } else {
                ASSERT_EQ(1, fixtureCount(ball));
                b2Fixture* f = ball->GetFixtureList();
                ASSERT_EQ(b2Shape::e_circle, f->GetType());
                EXPECT_FLOAT_EQ(c.radius, f->GetShape()->m_radius);
                EXPECT_FLOAT_EQ(c.density, f->GetDensity());
                EXPECT_FLOAT_EQ(2.0f, ball->GetGravityScale());
                ASSERT_NE(nullptr, spriteOf(ball));
                EXPECT_EQ(BALL_IMAGES[kind], spriteOf(ball)->getSourceName());
            }
        }
    }
}

TEST_F(PitchBallTest, UsualServeMatchesItsKindAndKeepsTheKindForTheOvalBall) {
    std::set<std::string> images;
    for (int serve = 0; serve < 60; ++serve) {
        // Outside challenges the stored kind covers round balls only, so it can't tell that the
        // oval ball is in play: the picture has to be looked at. In a challenge kind 5 is stored,
        // as the test above expects.
        const int kindBefore = match->*ScenePeek::ballKind();
        match->InitBall();
        run(1.1f);
        b2Body* ball = match->getBodyBall();
        ASSERT_NE(nullptr, ball);
        ASSERT_NE(nullptr, spriteOf(ball));
        const std::string image = spriteOf(ball)->getSourceName();
        images.insert(image);
        const int kind = match->*ScenePeek::ballKind();
        if (image == "rugbyball.png") {
            EXPECT_EQ(kindBefore, kind);  // the oval ball leaves the kind as it was
            EXPECT_EQ(16, fixtureCount(ball));
        } else {
            EXPECT_EQ(BALL_IMAGES[kind], image);
            b2Fixture* f = ball->GetFixtureList();
            EXPECT_FLOAT_EQ(BALL_RADII[kind], f->GetShape()->m_radius);
            EXPECT_FLOAT_EQ(kind >= 3 ? 0.07f : 0.3f, f->GetDensity());
        }
    }
    EXPECT_GE(images.size(), 4u);
}

TEST_F(PitchBallTest, BallWithoutItsPictureStillComes) {
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    // With every frame gone no picture can be made. The body must come all the same, and the next
    // serve has to clear away a ball that has no sprite or shadow.
    match->InitBall();
    run(1.1f);
    ASSERT_NE(nullptr, match->getBodyBall());
    EXPECT_EQ(nullptr, spriteOf(match->getBodyBall()));
    match->InitBall();  // and goes again without one
    EXPECT_EQ(nullptr, match->getBodyBall());
}

// --- binding bodies to sprites ------------------------------------------------------------------------

TEST_F(PitchTest, ShadowNamesFollowThePictureName) {
    struct Case {
        std::string image;
        std::string shadow;  // "" for none
    };
    // Ball names are cut at the first dot and get _shadow.png, so my.ball.png becomes
    // my_shadow.png. For heads the part in front counts: the two leading digits of 101white, or
    // the word dog. Other names with an underscore use what follows it, so x_arm.png gives arm.png
    // and usa_bodyF.png gives bodyF.png.
    const Case cases[] = {
        {"football.png", "football_shadow.png"},
        {"rugbyball.png", "rugbyball_shadow.png"},
        {"my.ball.png", "my_shadow.png"},
        {"101white_headF.png", "10.png"},
        {"133yellow_headB.png", "13.png"},
        {"dog_headF.png", "dog.png"},
        {"zz_headF.png", ""},
        {"x_arm.png", "arm.png"},
        {"usa_bodyF.png", "bodyF.png"},
        {"plain.png", ""},
        {"x_a", ""},  // too short for a name after the "_"
    };
    auto& shadows = scene()->*ScenePeek::shadows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        addFrame(c.image);
        if (!c.shadow.empty()) addFrame(c.shadow);
        b2Body* body = dynamicBody();
        eng::Sprite* sprite = scene()->BindPhysicsSprite(body, c.image, "", eng::Vec2(0.25f, 0.75f), false,
                                                         true, false, nullptr);
        ASSERT_NE(nullptr, sprite);
        EXPECT_EQ(sprite, spriteOf(body));
        EXPECT_EQ(scene(), sprite->getParent());
        EXPECT_TRUE(sprite->getAnchorPoint().equals({0.25f, 0.75f}));
        EXPECT_EQ(c.image, sprite->getSourceName());
        auto it = shadows.find(sprite);
        if (c.shadow.empty()) {
            EXPECT_EQ(shadows.end(), it);
            continue;
        }
        ASSERT_NE(shadows.end(), it);
        EXPECT_EQ(c.shadow, it->second->getSourceName());
        EXPECT_EQ(scene(), it->second->getParent());
        EXPECT_EQ(2, it->second->getLocalZOrder());
        EXPECT_TRUE(it->second->isFlippedY());

        // A static body with the same picture gets no shadow.
        b2BodyDef def;
        b2Body* still = world()->CreateBody(&def);
        eng::Sprite* unshaded =
            scene()->BindPhysicsSprite(still, c.image, "", {}, false, false, false, nullptr);
        ASSERT_NE(nullptr, unshaded);
        EXPECT_EQ(0u, shadows.count(unshaded));
    }
}

TEST_F(PitchTest, BindingDrawsTheOverlayAndReusesAGivenSpriteWithAFreshShadow) {
    addFrame("x_arm.png");
    addFrame("arm.png");
    addFrame("usa_arm.png");
    addFrame("y_leg.png");
    addFrame("leg.png");
    auto& shadows = scene()->*ScenePeek::shadows();
    EXPECT_EQ(nullptr,
              scene()->BindPhysicsSprite(nullptr, "x_arm.png", "", {}, false, false, false, nullptr));

    b2Body* body = dynamicBody();
    eng::Sprite* sprite = scene()->BindPhysicsSprite(body, "x_arm.png", "usa_arm.png", {0.5f, 0.5f}, false,
                                                     false, false, nullptr);
    ASSERT_NE(nullptr, sprite);
    auto* cloth = dynamic_cast<eng::Sprite*>(sprite->getChildByTag(1));
    ASSERT_NE(nullptr, cloth);
    EXPECT_EQ("usa_arm.png", cloth->getSourceName());
    EXPECT_EQ(1, cloth->getLocalZOrder());
    EXPECT_TRUE(cloth->getAnchorPoint().equals({0, 0}));
    eng::Sprite* oldShadow = shadows.at(sprite);
    // The extra reference keeps the old shadow alive after the scene lets go of it, so that its
    // parent can still be read below; the release further down pairs with it.
    oldShadow->retain();

    // Reuse: nothing new is made but the shadow, which replaces the old one.
    const size_t children = scene()->getChildrenCount();
    eng::Sprite* again =
        scene()->BindPhysicsSprite(body, "y_leg.png", "", {0.1f, 0.1f}, false, false, true, sprite);
    EXPECT_EQ(sprite, again);
    // One shadow left and one came, so the number of children is the same. The reused sprite also
    // keeps its anchor: the 0.1 passed in is ignored and 0.5 stands.
    EXPECT_EQ(children, scene()->getChildrenCount());
    EXPECT_TRUE(sprite->getAnchorPoint().equals({0.5f, 0.5f}));
    EXPECT_EQ("leg.png", shadows.at(sprite)->getSourceName());
    EXPECT_EQ(nullptr, oldShadow->getParent());
    oldShadow->release();

    // A missing frame makes no sprite; the body keeps no picture.
    b2Body* bare = dynamicBody();
    EXPECT_EQ(nullptr, scene()->BindPhysicsSprite(bare, "no_such.png", "", {}, false, false, false, nullptr));
    EXPECT_EQ(nullptr, spriteOf(bare));

    // A picture file rather than a frame.
    b2Body* textured = dynamicBody();
    eng::Sprite* fromFile =
        scene()->BindPhysicsSprite(textured, "uptip.png", "", {}, true, false, false, nullptr);
    ASSERT_NE(nullptr, fromFile);
    EXPECT_NE(nullptr, fromFile->getTexture());

    scene()->RemoveShadow(sprite);
    EXPECT_EQ(0u, shadows.count(sprite));
    scene()->RemoveShadow(sprite);  // twice is harmless
    scene()->RemoveShadow(nullptr);
}

// --- what the ball meets -------------------------------------------------------------------------------

class PitchMatchTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
    }
    // A two-player match in play, its first ball served and fallen for a moment.
    GameScene* startPlay() {
        GameScene* m = startMatch(GAME_MODE_TWO_PLAYER);
        if (!m) return nullptr;
        step(1);
        // A press and release on each side puts the match in play. The run of 1.3 seconds outlasts
        // the blink, which is over by 1.1, so callers find a ball that has already begun to fall.
        m->TouchLeftBtnBegin();
        m->TouchRightBtnBegin();
        m->TouchLeftBtnEnd();
        m->TouchRightBtnEnd();
        run(1.3f);
        return m;
    }
    static Role* role(GameScene* m, TEAM_TYPE team, int index) {
        TeamControll* t = m->FindTeam(team);
        return t ? t->getRole()[size_t(index)] : nullptr;
    }
};

TEST_F(PitchMatchTest, BallMeetsPitchGoalsAndFiguresButNotTheirInvisibleParts) {
    GameScene* m = startPlay();
    ASSERT_NE(nullptr, m);
    ASSERT_NE(nullptr, m->getBodyBall());
    b2Fixture* ball = m->getBodyBall()->GetFixtureList();
    Role* figure = role(m, TEAM_RED, 0);
    ASSERT_NE(nullptr, figure);
    figure->CreateBodyHeavy();  // ballast and rocker, whether it stands or not just now
    // One fixture can speak for the whole goal, and one for the whole ball, because all parts of
    // each have the same filter.
    b2Fixture* goal = m->getBodyGoalLeft()->GetFixtureList();
    struct Case {
        const char* name;
        b2Fixture *a, *b;
        bool meet;
    };
    const Case cases[] = {
        {"ball, ground", ball, m->getFixtureEdgeGround(), true},
        {"ball, goal", ball, goal, true},
        {"ball, trunk", ball, figure->getFixtureBody(), true},
        {"ball, arm", ball, figure->getBodyArm()->GetFixtureList(), true},
        {"ball, kicking leg", ball, figure->getFixtureLeg(), true},
        {"ball, rocker", ball, figure->getGroundBallFixtures().front(), false},
        {"ball, ballast", ball, figure->getFixtureHeavy(), false},
        {"goal, trunk", goal, figure->getFixtureBody(), true},
        {"goal, rocker", goal, figure->getGroundBallFixtures().front(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.a);
        ASSERT_NE(nullptr, c.b);
        EXPECT_EQ(c.meet, collide(c.a, c.b));
    }
}

TEST_F(PitchMatchTest, BallLandsOnARoofAndBouncesOffTheBar) {
    GameScene* m = startPlay();
    ASSERT_NE(nullptr, m);
    b2Body* ball = m->getBodyBall();
    ASSERT_NE(nullptr, ball);
    b2Body* goal = m->getBodyGoalLeft();
    // Goal size 0..2 from the draw; take its roof from the body's own edges.
    b2Vec2 roofFrom, roofTo, barFront;
    std::vector<b2EdgeShape*> edges;
    for (b2Fixture* f = goal->GetFixtureList(); f; f = f->GetNext())
        edges.push_back(static_cast<b2EdgeShape*>(f->GetShape()));
    ASSERT_EQ(5u, edges.size());
    // Newest first: underside, front, top, roof, back post.
    roofFrom = goal->GetWorldPoint(edges[3]->m_vertex1);
    roofTo = goal->GetWorldPoint(edges[3]->m_vertex2);
    barFront = goal->GetWorldPoint(edges[1]->m_vertex1);

    // Dropped onto the middle of the roof, it stays above the goal's box.
    b2Vec2 onRoof = 0.5f * (roofFrom + roofTo) + b2Vec2(0, 0.6f);
    ball->SetTransform(onRoof, 0);
    ball->SetLinearVelocity(b2Vec2(0, 0));
    ball->SetAngularVelocity(0);
    int onTop = 0;
    for (int frame = 0; frame < 30; ++frame) {
        step(1);
        const b2Vec2 p = ball->GetPosition();
        // The ball may roll off either end, and then the roof line says nothing about it. The
        // count kept below makes sure that enough frames were checked for the test to mean
        // something.
        if (p.x < roofFrom.x || p.x > roofTo.x) continue;
        // Height of the sloping roof under the ball's centre, by straight-line interpolation. It
        // relies on this being the left goal, where the roof runs from lower to higher x.
        const float roofY =
            roofFrom.y + (roofTo.y - roofFrom.y) * (p.x - roofFrom.x) / (roofTo.x - roofFrom.x);
        EXPECT_GT(p.y, roofY) << "frame " << frame;  // resting or rolling on the roof, never through it
        ++onTop;
    }
    EXPECT_GT(onTop, 10);

    // Thrown at the front of the bar from the pitch, it comes back (with the figures, wherever the
    // match's draws put them, out of its way).
    for (b2Body* body = m->getWorld()->GetBodyList(); body; body = body->GetNext())
        if (body != ball && body->GetType() == b2_dynamicBody) body->SetEnabled(false);
    const float radius = ball->GetFixtureList()->GetShape()->m_radius > 0
                             ? ball->GetFixtureList()->GetShape()->m_radius
                             : 0.36f;
    // The bar is 10 points thick, about 0.104 metres, so 0.05 below its top corner aims at the
    // middle of its front.
    const float barY = barFront.y - 0.05f;
    ball->SetTransform(b2Vec2(barFront.x + radius + 0.6f, barY), 0);
    ball->SetLinearVelocity(b2Vec2(-8, 0));
    ball->SetAngularVelocity(0);
    ball->SetAwake(true);
    float minX = 100;
    // At 8 metres a second the gap of 0.6 takes 0.075 seconds, about five frames at sixty a
    // second, which leaves the rest of the twelve for the way back.
    for (int frame = 0; frame < 12; ++frame) {
        step(1);
        minX = std::min(minX, ball->GetPosition().x);
    }
    EXPECT_GT(ball->GetLinearVelocity().x, 0);
    EXPECT_GT(minX, barFront.x);
}

TEST_F(PitchMatchTest, PressedFigureKicksABallPlacedAtItsFoot) {
    struct Case {
        TEAM_TYPE team;
        int index;  // 0 front, 1 back
    };
    for (Case c : {Case{TEAM_RED, 0}, Case{TEAM_BLUE, 0}, Case{TEAM_RED, 1}, Case{TEAM_BLUE, 1}}) {
        SCOPED_TRACE(std::to_string(c.team) + " " + std::to_string(c.index));
        GameScene* m = startPlay();
        ASSERT_NE(nullptr, m);
        // Every figure back at its start, as before each ball, standing on its rocker.
        m->InitTeam();
        run(0.6f);
        Role* r = role(m, c.team, c.index);
        ASSERT_NE(nullptr, r);
        b2Body* ball = m->getBodyBall();
        ASSERT_NE(nullptr, ball);
        // A figure kicks toward minus its face direction, so minus face times x is positive for a
        // ball going the right way, whichever team is tried.
        const float face = float(r->getFaceDirection());
        // Just in front of the kicking foot, resting on the ground.
        const float radius = ball->GetFixtureList()->GetType() == b2Shape::e_circle
                                 ? ball->GetFixtureList()->GetShape()->m_radius
                                 : 0.21f;
        const b2Vec2 toe = r->getBodyLeg()->GetWorldPoint(b2Vec2(-2 * face * 0.052083332f, -0.6458333f));
        // The ball starts 0.03 clear of the toe and 0.01 above the ground. If it overlapped
        // either, Box2D would push the two apart and the ball could move without a kick.
        const b2Vec2 at(toe.x - face * (radius + 0.03f), kGround + radius + 0.01f);
        ball->SetTransform(at, 0);
        ball->SetLinearVelocity(b2Vec2(0, 0));
        ball->SetAngularVelocity(0);
        // Setting a velocity of zero doesn't wake a sleeping body, so it is woken by hand.
        ball->SetAwake(true);
        if (c.team == TEAM_RED)
            m->TouchLeftBtnBegin();
        else
            m->TouchRightBtnBegin();
        // The ball flies off toward the other side's goal (a back player's kick may come back off
        // its own front player later).
        float speed = 0, travel = 0;
        for (int frame = 0; frame < 24; ++frame) {
            step(1);
            speed = std::max(speed, -face * ball->GetLinearVelocity().x);
            travel = std::max(travel, -face * (ball->GetPosition().x - at.x));
        }
        EXPECT_GT(speed, 2.0f);
        EXPECT_GT(travel, 0.2f);
        // The match ends with its button still held down. An empty scene takes its place, and the
        // step carries the change out before the next figure's match begins.
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        step(1);
    }
}

}  // namespace
