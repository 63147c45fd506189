// The player figure in the real Box2D world: its bodies, fixtures, joints and collision filters,
// the rocker and the ballast, sprites, the reset between balls and its destruction; then its
// motion: low and high jumps, presses in the air, the lean toward the ball and self-righting.
#include <cmath>

#include "PlayersTestSupport.h"
#include "VisibleRect.h"

namespace {

using players::bodyCount;
using players::collide;
using players::fixtureCount;
using players::fixturesOf;
using players::ScenePeek;
using players::spriteOf;

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = kPi / 2;
// The figure's sizes in metres, from its table in points.
constexpr float kBHW = ROLE_BODY_HALF_WIDTH / PTM_RATIO, kBHH = ROLE_BODY_HALF_HEIGHT / PTM_RATIO;
constexpr float kAHW = ROLE_ARM_HALF_WIDTH / PTM_RATIO, kAHH = ROLE_ARM_HALF_HEIGHT / PTM_RATIO;
constexpr float kFHW = ROLE_FOOT_HALF_WIDTH / PTM_RATIO, kFHH = ROLE_FOOT_HALF_HEIGHT / PTM_RATIO;
constexpr float kHHH = ROLE_HEAD_HALF_HEIGHT / PTM_RATIO;
constexpr float kGround = g_fGroundOffset;
// Category bits of the fixtures that are not part of the visible figure: 4 marks the stick and the
// ballast, 32 the rocker triangles.
constexpr uint16_t kVirtual = 4, kRocker = 32;

// Helpers that treat the figure as one set of bodies. Tests that set velocities or move a figure
// must reach every part, because a part left behind would be dragged back by its joint and disturb
// the others.
class RoleTest : public players::PitchHeadless {
  protected:
    // The order is trunk, head, arms, legs. A headless figure, or one that was not initialised,
    // has null parts, and these are left out rather than returned.
    static std::vector<b2Body*> bodiesOf(const Role* r) {
        std::vector<b2Body*> out;
        for (b2Body* b : {r->getBodyRole(), r->getBodyHead(), r->getBodyArm(), r->getBodyArm1(),
                          r->getBodyLeg(), r->getBodyLeg1()})
            if (b) out.push_back(b);
        return out;
    }
    static void setVelocities(Role* r, const b2Vec2& v, float w) {
        r->SetBodyLinearVelocity(v);
        r->SetBodyAngularVelocity(w);
    }
    // Turns the whole figure by `angle` about `pivot`, at rest.
    static void rotateFigure(Role* r, const b2Vec2& pivot, float angle) {
        // Each position is turned about the pivot and each angle grows by the same amount, so the
        // relative pose and the joint angles stay as they were and the solver has nothing to
        // correct.
        const b2Rot q(angle);
        for (b2Body* b : bodiesOf(r)) {
            b2Vec2 p = pivot + b2Mul(q, b->GetPosition() - pivot);
            b->SetTransform(p, b->GetAngle() + angle);
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
            // Setting zero velocities does not wake a sleeping body in Box2D, and a sleeping one
            // would hang in its new pose without being simulated.
            b->SetAwake(true);
        }
    }
    // An angle brought into (-pi, pi].
    static float wrapped(float a) {
        while (a > kPi) a -= 2 * kPi;
        while (a <= -kPi) a += 2 * kPi;
        return a;
    }
    size_t jumpSounds() const { return audio()->countEffect("jump.wav"); }
};

struct Kind {
    const char* name;
    Role_Type kind;
    TEAM_TYPE team;
};
// Other tables in these tests pick rows by index, so the order matters: 0 red back, 1 red front, 2
// blue front, 3 blue back.
const Kind kKinds[] = {
    {"red back", ROLE_TYPE_BACK, TEAM_RED},
    {"red front", ROLE_TYPE_FRONT, TEAM_RED},
    {"blue front", ROLE_TYPE_FRONT, TEAM_BLUE},
    {"blue back", ROLE_TYPE_BACK, TEAM_BLUE},
};

// --- lengths --------------------------------------------------------------------------------------

// The match writes its lengths in points over PTM_RATIO; each must be, to the last bit, the decimal
// in metres the game has always played with, so that no body or goal moves.
TEST_F(RoleTest, LengthsWrittenInPointsKeepTheirValuesInMetres) {
    Role* r = makeRole(ROLE_TYPE_FRONT, TEAM_RED);
    struct Case {
        const char* what;
        float derived, literal;
    };
    // The points behind the numbers are found by multiplying by 96: the ground line is 190 points,
    // the trunk 13.5 by 20 in half sizes, the leg 6 by 31.
    const Case cases[] = {
        {"ground line", g_fGroundOffset, 1.9791666f},
        {"trunk half width", r->getBodyHalfWidth(), 0.140625f},
        {"trunk half height", r->getBodyHalfHeight(), 0.20833333f},
        {"arm half width", r->getArmHalfWidt(), 0.052083332f},
        {"arm half height", r->getArmHalfHeight(), 0.26041666f},
        {"leg half width", r->getFootHalfWidth(), 0.0625f},
        {"leg half height", r->getFootHalfHeight(), 0.32291666f},
        {"head half width", r->getHeadHalfWidth(), 0.140625f},
        {"head half height", r->getHeadHalfHeight(), 0.21875f},
        {"front player's spawn x", r->getPositionX(), 3.9583333f},
        {"goal side inset", GOAL_SIDE_INSET, 0.104166664f},
        {"goal base", GOAL_BASE_Y, 1.875f},
        {"ceiling raise", CEILING_RAISE, 3.125f},
        {"bar length 0", GOAL_BAR_LENGTH[0], 0.5729167f},
        {"bar length 1", GOAL_BAR_LENGTH[1], 0.625f},
        {"bar length 2", GOAL_BAR_LENGTH[2], 0.6770833f},
        {"depth 0", GOAL_DEPTH[0], 1.5625f},
        {"depth 1", GOAL_DEPTH[1], 1.5625f},
        {"depth 2", GOAL_DEPTH[2], 1.71875f},
        {"back height 0", GOAL_BACK_HEIGHT[0], 2.0833333f},
        {"back height 1", GOAL_BACK_HEIGHT[1], 1.5625f},
        {"back height 2", GOAL_BACK_HEIGHT[2], 0.8854167f},
        {"bar top 0", GOAL_BAR_TOP[0], 3.1770833f},
        {"bar top 1", GOAL_BAR_TOP[1], 2.6041667f},
        {"bar top 2", GOAL_BAR_TOP[2], 1.9270833f},
        {"bar bottom 0", GOAL_BAR_BOTTOM[0], 3.0729167f},
        {"bar bottom 1", GOAL_BAR_BOTTOM[1], 2.5f},
        {"bar bottom 2", GOAL_BAR_BOTTOM[2], 1.8229166f},
        {"small ball", BALL_RADII[0], 0.26041666f},
        {"large ball", BALL_RADII[3], 0.41666666f},
    };
    // EXPECT_EQ rather than EXPECT_FLOAT_EQ, because the latter would let a difference of a few
    // units in the last place pass.
    for (const Case& c : cases) EXPECT_EQ(c.literal, c.derived) << c.what;
    // The back player stands 240 points in.
    std::unique_ptr<Role> back(RoleB::Create(scene(), TEAM_RED, 1, 0));
    // The spawn position is already known after Create; no Init is needed to read it.
    EXPECT_EQ(2.5f, back->getPositionX());
}

// --- construction -----------------------------------------------------------------------------------

TEST_F(RoleTest, EachKindSpawnsItsBodiesInTheStandingPose) {
    // Blue figures are placed from the right edge of the visible area, red ones from x = 0, so the
    // expected x of blue depends on the screen width.
    const float right = VisibleRect::right().x;
    struct Case {
        Kind k;
        int haveHead;
        float x;  // expected spawn x
    };
    const Case cases[] = {
        {kKinds[0], 1, 240 / PTM_RATIO},    {kKinds[1], 1, 380 / PTM_RATIO},
        {kKinds[2], 1, (right - 380) / 96}, {kKinds[3], 1, (right - 240) / 96},
        {kKinds[1], 0, 380 / PTM_RATIO},    {kKinds[3], 0, (right - 240) / 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.k.name) + (c.haveHead ? "" : ", headless"));
        // The figures of earlier rows are not cleared here, so the bodies are counted as a
        // difference: five parts, plus one when there is a head.
        const int before = bodyCount(world());
        Role* r = makeRole(c.k.kind, c.k.team, c.haveHead);
        const bool back = c.k.kind == ROLE_TYPE_BACK;
        // The sign is the reverse of what one might expect: red, whose front is toward +x, has -1.
        // An offset toward the front is therefore written with -face, as for the legs and the head
        // below.
        const float face = c.k.team == TEAM_RED ? -1.0f : 1.0f;
        EXPECT_EQ(face, r->getFaceDirection());
        EXPECT_EQ(c.k.team, r->getTeamType());
        EXPECT_EQ(c.k.kind, r->getRoleType());
        EXPECT_EQ(before + 5 + c.haveHead, bodyCount(world()));
        EXPECT_FLOAT_EQ(c.x, r->getPositionX());

        // In points this is 62 + 20 + 6 + 190 = 278, or about 2.896 m for the trunk's centre. The
        // legs are placed by the hip, so their soles lie two leg half heights below that.
        const float y = 2 * kFHH + kBHH + kFHW + kGround;  // soles FootHalfWidth above the ground
        EXPECT_FLOAT_EQ(y, r->getSpawnY());
        ASSERT_NE(nullptr, r->getBodyRole());
        EXPECT_NEAR(c.x, r->getBodyRole()->GetPosition().x, 1e-5);
        EXPECT_NEAR(y, r->getBodyRole()->GetPosition().y, 1e-5);

        // The sign decides whether the arms go up or down from the shoulder. A back player's arm
        // centre ends up 20 + 25 - 15 = 30 points above the trunk's centre, a front player's 20 -
        // 25 = 5 points below it.
        const float dir = back ? -1.0f : 1.0f;
        const float armY = y + kBHH - dir * kAHH - (back ? 15 / PTM_RATIO : 0);  // keepers' shoulders lower
        struct Expect {
            b2Body* body;
            float x, y, gravity;
        };
        // Arms stand 13.5 + 5 + 3 = 21.5 points to either side. The last number is the gravity
        // scale: arms are weightless and legs fall at twice the normal rate, while trunk and head
        // use the world's gravity unchanged.
        std::vector<Expect> parts = {
            {r->getBodyRole(), c.x, y, 1},
            {r->getBodyArm(), c.x - kBHW - kAHW - 3 / PTM_RATIO, armY, 0},
            {r->getBodyArm1(), c.x + kBHW + kAHW + 3 / PTM_RATIO, armY, 0},
            {r->getBodyLeg(), c.x - face * kBHW, y - kBHH, 2},
            {r->getBodyLeg1(), c.x + face * kBHW, y - kBHH, 2},
        };
        if (c.haveHead) {
            // The head sits slightly forward of the trunk, 7 points for a back player and 9 for a
            // front player.
            const float offset = (back ? 7 : 9) / PTM_RATIO;
            parts.push_back({r->getBodyHead(), c.x - face * offset, y + kBHH + kHHH, 1});
        } else {
            EXPECT_EQ(nullptr, r->getBodyHead());
        }
        for (const Expect& e : parts) {
            ASSERT_NE(nullptr, e.body);
            EXPECT_EQ(b2_dynamicBody, e.body->GetType());
            EXPECT_NEAR(e.x, e.body->GetPosition().x, 1e-5);
            EXPECT_NEAR(e.y, e.body->GetPosition().y, 1e-5);
            EXPECT_FLOAT_EQ(0, e.body->GetAngle());
            EXPECT_FLOAT_EQ(e.gravity, e.body->GetGravityScale());
            EXPECT_TRUE(r->IsFindBody(e.body));
        }

        // The velocity setters reach every body there is, the missing head is skipped.
        r->SetBodyLinearVelocity(b2Vec2(1.5f, -2));
        r->SetBodyAngularVelocity(0.75f);
        for (const Expect& e : parts) {
            EXPECT_FLOAT_EQ(1.5f, e.body->GetLinearVelocity().x);
            EXPECT_FLOAT_EQ(-2, e.body->GetLinearVelocity().y);
            EXPECT_FLOAT_EQ(0.75f, e.body->GetAngularVelocity());
        }
        // Neither null nor a body of the pitch may be taken for a part of the figure.
        EXPECT_FALSE(r->IsFindBody(nullptr));
        EXPECT_FALSE(r->IsFindBody(scene()->getBodyGround()));
    }
}

TEST_F(RoleTest, FixturesCarryTheCategoriesAndMasksOfTheirTeamAndKind) {
    struct Case {
        Kind k;
        uint16_t body, foot;
    };
    // Each kind and team has one bit for trunk and head and another for the legs, so a mask can
    // leave out one figure's body while still accepting its legs.
    const Case cases[] = {
        {kKinds[0], 0x1000, 0x0100},
        {kKinds[1], 0x2000, 0x0200},
        {kKinds[2], 0x4000, 0x0400},
        {kKinds[3], 0x8000, 0x0800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k.name);
        // One figure at a time, so that every fixture examined belongs to the row being tested.
        clearRoles();
        Role* r = makeRole(c.k.kind, c.k.team);
        EXPECT_EQ(c.body, r->GetHeadCategory());
        EXPECT_EQ(c.body, r->GetBodyCategory());
        EXPECT_EQ(c.foot, r->GetMoveFootCategory());
        // All categories except the virtual and the rocker bits, which is 0xFFDB. Figures carry
        // this as the base of their masks, so they pass through each other's ballast and rockers.
        const uint16_t notVT = 0xFFFF & ~(kVirtual | kRocker);

        // Trunk: the stick and the ballast (virtual), its box, six rocker triangles.
        b2Body* trunk = r->getBodyRole();
        // Nine fixtures make up a standing trunk. The ballast and the six rocker triangles are the
        // seven that are taken away and put back; the stick and the box stay.
        EXPECT_EQ(2u + 1u + 6u, static_cast<size_t>(fixtureCount(trunk)));
        std::vector<b2Fixture*> virtuals = fixturesOf(trunk, kVirtual);
        ASSERT_EQ(2u, virtuals.size());
        for (b2Fixture* f : virtuals) EXPECT_EQ(notVT, f->GetFilterData().maskBits);
        ASSERT_NE(nullptr, r->getFixtureHeavy());
        EXPECT_EQ(b2Shape::e_circle, r->getFixtureHeavy()->GetType());
        EXPECT_FLOAT_EQ(30 / PTM_RATIO, r->getFixtureHeavy()->GetShape()->m_radius);
        EXPECT_FLOAT_EQ(10, r->getFixtureHeavy()->GetDensity());
        auto* disc = static_cast<b2CircleShape*>(r->getFixtureHeavy()->GetShape());
        // The ballast's centre is 62 + 100 + 20 = 182 points below the trunk's centre, 100 points
        // under the soles. With radius 0.3125 m and density 10 it weighs about 3.07 kg, which
        // pulls the centre of mass down so that a tilted figure swings back upright.
        EXPECT_NEAR(-(2 * kFHH + 100 / PTM_RATIO + kBHH), disc->m_p.y, 1e-5);
        ASSERT_NE(nullptr, r->getFixtureBody());
        EXPECT_EQ(c.body, r->getFixtureBody()->GetFilterData().categoryBits);
        EXPECT_EQ(notVT, r->getFixtureBody()->GetFilterData().maskBits);
        EXPECT_FLOAT_EQ(2.5f, r->getFixtureBody()->GetDensity());
        EXPECT_FLOAT_EQ(0.01f, r->getFixtureBody()->GetFriction());
        // The rocker grips the ground with friction 1, where the trunk's box slides at 0.01. Its
        // tiny density keeps it from shifting the balance the ballast gives.
        for (b2Fixture* f : fixturesOf(trunk, kRocker)) {
            EXPECT_EQ(notVT, f->GetFilterData().maskBits);
            EXPECT_FLOAT_EQ(0.01f, f->GetDensity());
            EXPECT_FLOAT_EQ(1.0f, f->GetFriction());
            EXPECT_TRUE(r->CanFindFixtureBall(f));
        }

        // Head: its box in the figure's own category.
        b2Fixture* head = r->getBodyHead()->GetFixtureList();
        EXPECT_EQ(c.body, head->GetFilterData().categoryBits);
        EXPECT_FLOAT_EQ(1.0f, head->GetDensity());

        // Arms: the outline and the gap box in category 1; a front arm ignores its own legs too.
        const uint16_t armMask =
            c.k.kind == ROLE_TYPE_FRONT ? uint16_t(notVT & ~c.body & ~c.foot) : uint16_t(notVT & ~c.body);
        // For a red front player the mask is 0xFFDB without 0x2000 and 0x0200, that is 0xDDDB; a
        // red back player loses only 0x1000 and keeps 0xEFDB. Clearing the bit on the arm is
        // enough, as Box2D needs both masks to agree before two fixtures meet.
        for (b2Body* arm : {r->getBodyArm(), r->getBodyArm1()}) {
            EXPECT_EQ(2, fixtureCount(arm));
            for (b2Fixture* f = arm->GetFixtureList(); f; f = f->GetNext()) {
                EXPECT_EQ(1, f->GetFilterData().categoryBits);
                EXPECT_EQ(armMask, f->GetFilterData().maskBits);
                EXPECT_FLOAT_EQ(1.0f, f->GetDensity());
            }
        }

        // Legs: box and toe in the foot category; the back leg ignores the front leg.
        ASSERT_EQ(r->getBodyLeg(), r->getFixtureLeg()->GetBody());
        EXPECT_FLOAT_EQ(1.2f, r->getFixtureLeg()->GetDensity());
        struct LegCase {
            b2Body* leg;
            uint16_t mask;
        };
        // Both legs share one category, so a figure's legs are kept apart by the mask of the back
        // leg alone. The front leg's mask stays open, and other figures' legs still meet both.
        for (LegCase leg :
             {LegCase{r->getBodyLeg(), notVT}, LegCase{r->getBodyLeg1(), uint16_t(notVT & ~c.foot)}}) {
            EXPECT_EQ(2, fixtureCount(leg.leg));
            for (b2Fixture* f = leg.leg->GetFixtureList(); f; f = f->GetNext()) {
                EXPECT_EQ(c.foot, f->GetFilterData().categoryBits);
                EXPECT_EQ(leg.mask, f->GetFilterData().maskBits);
            }
        }
    }
}

TEST_F(RoleTest, FaceDirectionAndCategoriesOfAFigureWithoutATeam) {
    std::unique_ptr<Role> r(RoleF::Create(scene(), TEAM_NONE, 1, 0));
    EXPECT_EQ(1, r->getFaceDirection());  // as constructed
    EXPECT_EQ(0, r->GetHeadCategory());
    EXPECT_EQ(0, r->GetMoveFootCategory());
    // The categories are worked out from the team and the kind, so giving the figure a team
    // changes them as well as its direction.
    r->InitFaceDirectionByTeamType(TEAM_RED);
    EXPECT_EQ(-1, r->getFaceDirection());
    EXPECT_EQ(0x2000, r->GetBodyCategory());
    r->InitFaceDirectionByTeamType(TEAM_NONE);  // stored, but the direction stays
    EXPECT_EQ(TEAM_NONE, r->getTeamType());
    EXPECT_EQ(-1, r->getFaceDirection());
    std::unique_ptr<Role> back(RoleB::Create(scene(), TEAM_BLUE, 0, 1));
    EXPECT_EQ(ROLE_TYPE_BACK, back->getRoleType());
    EXPECT_EQ(0x8000, back->GetHeadCategory());
    EXPECT_EQ(0x0800, back->GetMoveFootCategory());
    EXPECT_EQ(nullptr, back->getBodyRole());  // values only until Init
}

TEST_F(RoleTest, WhatCollidesWithWhat) {
    Role* back = makeRole(ROLE_TYPE_BACK, TEAM_RED);
    Role* front = makeRole(ROLE_TYPE_FRONT, TEAM_RED);
    Role* rival = makeRole(ROLE_TYPE_FRONT, TEAM_BLUE);
    b2Fixture* ground = scene()->getFixtureEdgeGround();
    ASSERT_NE(nullptr, ground);
    // The stick has no accessor of its own; it is found as the virtual fixture that is not the
    // ballast.
    auto stickOf = [](Role* r) {
        for (b2Fixture* f : fixturesOf(r->getBodyRole(), kVirtual))
            if (f != r->getFixtureHeavy()) return f;
        return static_cast<b2Fixture*>(nullptr);
    };
    auto rockerOf = [](Role* r) { return r->getGroundBallFixtures().front(); };
    // Which fixture of a body comes first does not matter here: the head has one, and both
    // fixtures of an arm or a leg carry the same filter.
    auto first = [](b2Body* b) { return b->GetFixtureList(); };
    struct Case {
        const char* name;
        b2Fixture *a, *b;
        bool meet;
    };
    // The pairs cover each reason for passing through: virtual parts meet nothing listed, the
    // rocker meets only the ground here, and a figure's own parts are kept apart selectively. The
    // arm of a back player does meet its own front leg, unlike that of a front player.
    const Case cases[] = {
        {"ballast, ground", back->getFixtureHeavy(), ground, false},
        {"stick, ground", stickOf(back), ground, false},
        {"ballast, rival trunk", back->getFixtureHeavy(), rival->getFixtureBody(), false},
        {"stick, teammate leg", stickOf(back), front->getFixtureLeg(), false},
        {"rocker, ground", rockerOf(back), ground, true},
        {"rocker, rival trunk", rockerOf(back), rival->getFixtureBody(), false},
        {"rocker, rival rocker", rockerOf(back), rockerOf(rival), false},
        {"trunk, ground", back->getFixtureBody(), ground, true},
        {"own arm, own trunk", first(back->getBodyArm()), back->getFixtureBody(), false},
        {"own arm, own head", first(front->getBodyArm1()), first(front->getBodyHead()), false},
        {"front arm, own front leg", first(front->getBodyArm()), front->getFixtureLeg(), false},
        {"back arm, own front leg", first(back->getBodyArm()), back->getFixtureLeg(), true},
        {"own back leg, own front leg", first(back->getBodyLeg1()), back->getFixtureLeg(), false},
        {"teammates' trunks", back->getFixtureBody(), front->getFixtureBody(), true},
        {"teammates' front legs", back->getFixtureLeg(), front->getFixtureLeg(), true},
        {"arm, rival trunk", first(front->getBodyArm()), rival->getFixtureBody(), true},
        {"arms of rivals", first(front->getBodyArm()), first(rival->getBodyArm1()), true},
        {"leg, rival head", front->getFixtureLeg(), first(rival->getBodyHead()), true},
        {"back leg, rival front leg", first(back->getBodyLeg1()), rival->getFixtureLeg(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(nullptr, c.a);
        ASSERT_NE(nullptr, c.b);
        EXPECT_EQ(c.meet, collide(c.a, c.b));
    }
}

TEST_F(RoleTest, HipLimitsFollowTheTeamAndDoubleLeg) {
    struct Case {
        TEAM_TYPE team;
        int doubleLeg;
        float backLo, backHi;    // after Init
        float resetLo, resetHi;  // after ReSetBody with the same flag
        float frontLo, frontHi;
    };
    const float deg = kPi / 180;
    // The front leg swings a quarter turn toward the figure's front, which is positive for red and
    // negative for blue. With a double leg the back hip opens a quarter turn the other way.
    // Without one it is locked at 0 after Init but has one degree of play after a reset.
    const Case cases[] = {
        {TEAM_RED, 0, 0, 0, 0, deg, 0, kHalfPi},
        {TEAM_RED, 1, -kHalfPi, 0, -kHalfPi, 0, 0, kHalfPi},
        {TEAM_BLUE, 0, 0, 0, 0, deg, -kHalfPi, 0},
        {TEAM_BLUE, 1, 0, kHalfPi, 0, kHalfPi, -kHalfPi, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.team == TEAM_RED ? "red" : "blue") + (c.doubleLeg ? ", double leg" : ""));
        clearRoles();
        Role* r = makeRole(ROLE_TYPE_BACK, c.team, 1, c.doubleLeg);
        b2RevoluteJoint* hip = r->getJointLeg();
        b2RevoluteJoint* hip1 = r->getJointLeg1();
        ASSERT_NE(nullptr, hip);
        ASSERT_NE(nullptr, hip1);
        EXPECT_TRUE(hip->IsLimitEnabled());
        EXPECT_NEAR(c.frontLo, hip->GetLowerLimit(), 1e-6);
        EXPECT_NEAR(c.frontHi, hip->GetUpperLimit(), 1e-6);
        EXPECT_TRUE(hip->IsMotorEnabled());
        EXPECT_FLOAT_EQ(10, hip->GetMaxMotorTorque());
        EXPECT_NEAR(c.backLo, hip1->GetLowerLimit(), 1e-6);
        EXPECT_NEAR(c.backHi, hip1->GetUpperLimit(), 1e-6);
        // A back hip that is locked has its motor switched off; the torque limit is set either
        // way.
        EXPECT_EQ(c.doubleLeg != 0, hip1->IsMotorEnabled());
        EXPECT_FLOAT_EQ(0, hip1->GetMotorSpeed());
        EXPECT_FLOAT_EQ(10, hip1->GetMaxMotorTorque());

        // ResetData only hands over the new flags, and ReSetBody applies them, so the two go
        // together in this order.
        r->ResetData(1, c.doubleLeg);
        r->ReSetBody();
        // The joints survive the reset: hip and hip1, fetched before it, are used again further
        // down.
        EXPECT_NEAR(c.resetLo, r->getJointLeg1()->GetLowerLimit(), 1e-6);
        EXPECT_NEAR(c.resetHi, r->getJointLeg1()->GetUpperLimit(), 1e-6);
        EXPECT_NEAR(c.frontLo, r->getJointLeg()->GetLowerLimit(), 1e-6);
        EXPECT_NEAR(c.frontHi, r->getJointLeg()->GetUpperLimit(), 1e-6);

        // Locking and unlocking by hand.
        r->SetLegMoveLimit(true);
        EXPECT_FLOAT_EQ(0, hip->GetLowerLimit());
        EXPECT_FLOAT_EQ(0, hip->GetUpperLimit());
        r->SetLegMoveLimit(false);
        EXPECT_NEAR(c.frontLo, hip->GetLowerLimit(), 1e-6);
        r->SetLegNoMoveLimit(true);
        EXPECT_FLOAT_EQ(0, hip1->GetUpperLimit());
        EXPECT_FLOAT_EQ(0, hip1->GetLowerLimit());
    }
}

TEST_F(RoleTest, DoubleLegGainedAtAResetOpensTheBackHipAndItsMotorAtTheNextUpdate) {
    // The figure starts without the double leg, so Init leaves the back hip locked and its motor
    // off.
    Role* r = makeRole(ROLE_TYPE_FRONT, TEAM_BLUE, 1, 0);
    EXPECT_FALSE(r->getJointLeg1()->IsMotorEnabled());
    r->ResetData(1, 1);
    r->ReSetBody();
    EXPECT_FLOAT_EQ(kHalfPi, r->getJointLeg1()->GetUpperLimit());
    EXPECT_FALSE(r->getJointLeg1()->IsMotorEnabled());  // the state Init gave it
    // The reset changes the limits but not the motor switch; it takes one Update for the motor to
    // follow the new flag.
    r->Update(1.0f / 60);
    EXPECT_TRUE(r->getJointLeg1()->IsMotorEnabled());
    EXPECT_FLOAT_EQ(-3.000001f, r->getJointLeg1()->GetMotorSpeed());  // settles against its rest limit
}

TEST_F(RoleTest, RockerKeepsSevenPointsAndMirrorsBetweenTeams) {
    Role* red = makeRole(ROLE_TYPE_FRONT, TEAM_RED);
    Role* blue = makeRole(ROLE_TYPE_FRONT, TEAM_BLUE);
    // The same argument goes to both teams so that the outlines can be compared point by point. It
    // matters only on the first call, as the request for 9 further down shows.
    const std::vector<b2Vec2> r = red->GetGroundBallVertexs(4);
    const std::vector<b2Vec2> b = blue->GetGroundBallVertexs(4);
    ASSERT_EQ(7u, r.size());
    ASSERT_EQ(7u, b.size());
    // Six triangles, each from the circle's centre (their highest corner) to two neighbouring points.
    ASSERT_EQ(6u, red->getGroundBallFixtures().size());
    // The starting value lies below every corner, so the search ends at the highest one, which all
    // six triangles share as the circle's centre.
    b2Vec2 centre(0, -10);
    for (b2Fixture* f : red->getGroundBallFixtures()) {
        auto* tri = static_cast<b2PolygonShape*>(f->GetShape());
        ASSERT_EQ(3, tri->m_count);
        for (int v = 0; v < 3; ++v)
            if (tri->m_vertices[v].y > centre.y) centre = tri->m_vertices[v];
    }
    EXPECT_NEAR(0, centre.x, 1e-6);
    int backSide = 0, frontSide = 0;
    // Sole level measured from the trunk's centre: 20 + 62 = 82 points down, about -0.854 m.
    const float sole = -(kBHH + 2 * kFHH);
    for (size_t i = 0; i < r.size(); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            EXPECT_LT(r[i - 1].x, r[i].x);  // from -x to +x
        }
        // The small tolerance keeps the point at x = 0 out of both counts. With two points behind
        // it and four in front, it is r[2], the lowest of the arc.
        backSide += r[i].x < -1e-6f;
        frontSide += r[i].x > 1e-6f;
        // The arc may not reach further back than the trunk's side, 0.140625 m plus a little
        // rounding room.
        EXPECT_GE(r[i].x, -0.1412f);
        // On the circle of 200 points about the centre above the soles.
        EXPECT_NEAR(200 / PTM_RATIO, std::hypot(r[i].x - centre.x, r[i].y - centre.y), 1e-5);
        // Blue is red's mirror image (in reverse order).
        EXPECT_NEAR(-r[i].x, b[6 - i].x, 1e-6);
        EXPECT_NEAR(r[i].y, b[6 - i].y, 1e-6);
    }
    EXPECT_EQ(2, backSide);
    EXPECT_EQ(4, frontSide);
    // The lowest point lies a little (under 1.5 points) below the soles; the arc meets sole level
    // 10 points beyond the trunk's side.
    EXPECT_GT(sole, r[2].y);
    // The depth follows from the circle. The arc meets sole level at 13.5 + 10 = 23.5 points,
    // where a radius of 200 gives a centre height of about 198.6, so the bottom lies about 1.4
    // points lower.
    EXPECT_LT(sole - r[2].y, 1.5f / PTM_RATIO);
    EXPECT_NEAR(kBHW + 10 / PTM_RATIO, r[6].x, 1e-5);
    EXPECT_NEAR(sole, r[6].y, 1e-5);

    // The outline is worked out once; later calls return it whatever they ask for.
    EXPECT_EQ(7u, red->GetGroundBallVertexs(9).size());
    // Triangle i spans points i and i + 1, so its lowest corner must be the lower of the two. This
    // ties the order of the fixture list to the order of the outline.
    for (size_t i = 0; i < 6; ++i) {
        auto* tri = static_cast<b2PolygonShape*>(red->getGroundBallFixtures()[i]->GetShape());
        ASSERT_EQ(3, tri->m_count);
        float lowest = 10;
        for (int v = 0; v < 3; ++v) lowest = std::min(lowest, tri->m_vertices[v].y);
        EXPECT_NEAR(std::min(r[i].y, r[i + 1].y), lowest, 1e-5);
    }
}

TEST_F(RoleTest, BallastAndRockerAreNeverDoubledAndComeBackFresh) {
    Role* r = makeRole(ROLE_TYPE_BACK, TEAM_RED);
    b2Body* trunk = r->getBodyRole();
    const int full = fixtureCount(trunk);
    b2Fixture* heavy = r->getFixtureHeavy();
    // The second and third creation must find the ballast already there. Doubling it would add
    // weight and leave fixtures that nobody removes.
    r->CreateBodyHeavy();
    r->CreateBodyHeavy();
    EXPECT_EQ(full, fixtureCount(trunk));
    EXPECT_EQ(heavy, r->getFixtureHeavy());
    EXPECT_EQ(6u, r->getGroundBallFixtures().size());

    // A fixture set on the trunk by someone else goes with the ballast.
    b2CircleShape extra;
    extra.m_radius = 0.05f;
    r->setFixtureBall(trunk->CreateFixture(&extra, 0));
    // A copy, because the figure's own list is emptied when the ballast goes and the old pointers
    // are still needed for the lookups below.
    const std::vector<b2Fixture*> before = r->getGroundBallFixtures();
    r->DestroyBodyHeavy();
    // The count `full` was taken before the extra fixture was added, so eight were removed from
    // full + 1: the ballast, six triangles and the extra one.
    EXPECT_EQ(full - 7, fixtureCount(trunk));
    EXPECT_EQ(nullptr, r->getFixtureHeavy());
    EXPECT_EQ(nullptr, r->getFixtureBall());
    EXPECT_TRUE(r->getGroundBallFixtures().empty());
    for (b2Fixture* f : before) EXPECT_FALSE(r->CanFindFixtureBall(f));
    r->DestroyBodyHeavy();  // nothing left to remove
    EXPECT_EQ(full - 7, fixtureCount(trunk));

    r->CreateBodyHeavy();
    EXPECT_EQ(full, fixtureCount(trunk));
    ASSERT_EQ(6u, r->getGroundBallFixtures().size());
    for (b2Fixture* f : r->getGroundBallFixtures()) EXPECT_TRUE(r->CanFindFixtureBall(f));
    EXPECT_FALSE(r->CanFindFixtureBall(nullptr));
    EXPECT_FALSE(r->CanFindFixtureBall(r->getFixtureBody()));
    // Putting the ballast back also restores the trunk's angular damping, which keeps the figure
    // from rocking on for long.
    EXPECT_FLOAT_EQ(kHalfPi, trunk->GetAngularDamping());

    // A leg fixture set by someone else goes at the release.
    b2Body* leg = r->getBodyLeg();
    const int legFixtures = fixtureCount(leg);
    r->setFixtureLegHeavy(leg->CreateFixture(&extra, 1));
    // The release cleans up the leg even though no press came before it, so EndControl may be
    // called on a figure that is not being controlled.
    r->EndControl();
    EXPECT_EQ(nullptr, r->getFixtureLegHeavy());
    EXPECT_EQ(legFixtures, fixtureCount(leg));
}

TEST_F(RoleTest, SpritesFollowTheSkinWithTheirAnchorsMirroringAndOrder) {
    struct Part {
        const char* name;
        b2Body* (Role::*body)() const;
        std::string skin_add_role::*frame;
        std::string skin_add_role::*overlay;  // null: none
    };
    // Each row links a body's getter with the fields that name its frame and its cloth, so one
    // loop can check all parts of every kind. The row order is also the index used for pictures
    // and z orders below.
    const Part parts[] = {
        {"trunk", &Role::getBodyRole, &skin_add_role::body, &skin_add_role::body_cloth},
        {"head", &Role::getBodyHead, &skin_add_role::head, nullptr},
        {"arm", &Role::getBodyArm, &skin_add_role::arm, &skin_add_role::arm_cloth},
        {"arm1", &Role::getBodyArm1, &skin_add_role::arm1, &skin_add_role::arm1_cloth},
        {"front leg", &Role::getBodyLeg, &skin_add_role::leg_move, &skin_add_role::leg_move_cloth},
        {"back leg", &Role::getBodyLeg1, &skin_add_role::leg_no_move, &skin_add_role::leg_no_move_cloth},
    };
    // The picture each body shows: the red team's -x arm the left hand, the blue team's the right.
    auto pictureOf = [](size_t body, bool blue) {
        // The bodies are built by side, not by hand. Blue is a mirror image, so its -x arm shows
        // the right hand where red's shows the left.
        const RolePart pictures[6] = {ROLE_PART_BODY,
                                      ROLE_PART_HEAD,
                                      blue ? ROLE_PART_RIGHT_HAND : ROLE_PART_LEFT_HAND,
                                      blue ? ROLE_PART_LEFT_HAND : ROLE_PART_RIGHT_HAND,
                                      ROLE_PART_LEG_MOVE,
                                      ROLE_PART_LEG_NO_MOVE};
        return pictures[body];
    };
    // The scene's shadow map is not open to tests, so it is reached through a member pointer
    // supplied by the test support.
    auto& shadows = scene()->*ScenePeek::shadows();
    for (const Kind& k : kKinds) {
        const Skin_Add_Role all = SkinManager::getInstance()->getSkinAddRole(k.team);
        // A skin holds two sets of names, one for front players and one for back players.
        const skin_add_role& names = k.kind == ROLE_TYPE_FRONT ? all.foot : all.goal;
        Role* r = makeRole(k.kind, k.team);
        const bool blue = k.team == TEAM_BLUE;
        const bool back = k.kind == ROLE_TYPE_BACK;
        // Indexed as the table of parts: 0 trunk, 1 head, 2 and 3 arms, 4 kicking leg, 5 standing
        // leg.
        int z[6] = {};
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(std::string(k.name) + ", " + parts[i].name);
            eng::Sprite* sprite = spriteOf((r->*parts[i].body)());
            ASSERT_NE(nullptr, sprite) << names.*parts[i].frame << " is not a loaded frame";
            EXPECT_EQ(scene(), sprite->getParent());
            EXPECT_EQ(names.*parts[i].frame, sprite->getSourceName());
            // Bound at the anchor the generator drew the picture for, mirrored for blue.
            const RoleAnchor red = RoleAnchorOf(pictureOf(i, blue), back, false);
            const RoleAnchor mirrored = RoleAnchorOf(pictureOf(i, blue), back, true);
            // Flipping a picture moves its anchor to the other side, from x to 1 - x, while the
            // height stays. Without this the mirrored sprite would sit beside its body.
            EXPECT_NEAR(1 - red.x, mirrored.x, 1e-6);
            EXPECT_EQ(red.y, mirrored.y);
            EXPECT_NEAR(blue ? mirrored.x : red.x, sprite->getAnchorPoint().x, 1e-6);
            EXPECT_NEAR(red.y, sprite->getAnchorPoint().y, 1e-6);
            z[i] = sprite->getLocalZOrder();
            EXPECT_EQ(blue, sprite->isFlippedX());
            auto* cloth = dynamic_cast<eng::Sprite*>(sprite->getChildByTag(GameScene::TAG_SPRITE_OVERLAY));
            if (parts[i].overlay) {
                ASSERT_NE(nullptr, cloth);
                EXPECT_EQ(names.*parts[i].overlay, cloth->getSourceName());
                EXPECT_EQ(blue, cloth->isFlippedX());
                // The cloth is a child of the part's sprite, so it has to share the flip and sit
                // corner to corner on it.
                EXPECT_TRUE(cloth->getAnchorPoint().equals({0, 0}));
            } else {
                EXPECT_EQ(nullptr, cloth);
            }
            // Every moving part casts a shadow.
            auto it = shadows.find(sprite);
            ASSERT_NE(shadows.end(), it);
            EXPECT_TRUE(it->second->isFlippedY());
            EXPECT_EQ(2, it->second->getLocalZOrder());
        }
        // The head over the trunk; the arm on the figure's back side (-x for red) over the trunk,
        // the one on its front side under it, and the kicking leg under the other.
        const int backArm = blue ? z[3] : z[2], frontArm = blue ? z[2] : z[3];
        // The z orders are compared rather than fixed, so only the order in which the parts
        // overlap is settled here.
        EXPECT_GT(z[1], z[0]) << k.name;
        EXPECT_GT(backArm, z[0]) << k.name;
        EXPECT_LT(frontArm, z[0]) << k.name;
        EXPECT_LT(z[4], z[5]) << k.name;
    }
}

TEST_F(RoleTest, MissingFramesLeaveBodiesWithoutSpritesAndPhysicsIntact) {
    // The frames must be gone before the figure is made, since the sprites are created along with
    // the bodies.
    eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
    const size_t children = scene()->getChildrenCount();
    Role* r = makeRole(ROLE_TYPE_BACK, TEAM_BLUE, 1, 1);
    // No sprite also means no shadow: the scene has gained no child at all.
    EXPECT_EQ(children, scene()->getChildrenCount());
    for (b2Body* b : bodiesOf(r)) EXPECT_EQ(nullptr, spriteOf(b));
    EXPECT_EQ(6u, bodiesOf(r).size());
    r->BeginControl();
    simulate(0.5f, {r});
    r->EndControl();
    // Losing the head and growing it again must work without sprites as well, for both the removal
    // and the new body.
    r->ResetData(0, 0);
    r->ReSetBody();
    EXPECT_EQ(nullptr, r->getBodyHead());
    r->ResetData(1, 0);
    r->ReSetBody();
    EXPECT_NE(nullptr, r->getBodyHead());
    EXPECT_NEAR(r->getPositionX(), r->getBodyRole()->GetPosition().x, 1e-5);
}

TEST_F(RoleTest, DestructionTakesItsBodiesSpritesAndShadows) {
    auto& shadows = scene()->*ScenePeek::shadows();
    // The counts are taken before the figure exists, and the destructor has to bring each of them
    // back exactly.
    const int bodies = bodyCount(world());
    const size_t children = scene()->getChildrenCount();
    const size_t shadowCount = shadows.size();
    {
        // Owned by this block rather than by the fixture, so the closing brace destroys the figure
        // and the checks after it see the result.
        std::unique_ptr<Role> r(RoleF::Create(scene(), TEAM_RED, 1, 1));
        r->Init();
        EXPECT_EQ(bodies + 6, bodyCount(world()));
        EXPECT_EQ(children + 12, scene()->getChildrenCount());  // six sprites, six shadows
        EXPECT_EQ(shadowCount + 6, shadows.size());
    }
    EXPECT_EQ(bodies, bodyCount(world()));
    // No other figure is in the world, so any joint left would be one of this figure's.
    EXPECT_EQ(0, world()->GetJointCount());
    EXPECT_EQ(children, scene()->getChildrenCount());
    EXPECT_EQ(shadowCount, shadows.size());

    // Without a world nothing is built.
    std::unique_ptr<Role> lost(RoleB::Create(nullptr, TEAM_RED, 1, 0));
    // Init leaves everything null without a scene. The calls that follow check that each public
    // step tolerates that, including the question about the ball.
    lost->Init();
    EXPECT_EQ(nullptr, lost->getBodyRole());
    lost->Update(0.1f);
    lost->BeginControl();
    lost->EndControl();
    lost->ReSetBody();
    EXPECT_FALSE(lost->IsBallAtRight());
}

TEST_F(RoleTest, ReSetBodyPutsTheFigureBackStandingAndGrowsOrDropsTheHead) {
    auto& shadows = scene()->*ScenePeek::shadows();
    struct Case {
        const char* name;
        int before, after;
    };
    for (const Case& c : {Case{"head kept", 1, 1}, Case{"head lost", 1, 0}, Case{"head grown", 0, 1}}) {
        SCOPED_TRACE(c.name);
        clearRoles();
        Role* r = makeRole(ROLE_TYPE_BACK, TEAM_BLUE, c.before, 0);
        // The starting place is kept together with the body it belongs to, because a reset may
        // remove or add a head and so change the set.
        std::vector<std::pair<b2Body*, b2Vec2>> starts;
        for (b2Body* b : bodiesOf(r)) starts.emplace_back(b, b->GetPosition());
        const int bodies = bodyCount(world());

        // Jump and tumble for a while, still holding.
        r->BeginControl();
        simulate(0.7f, {r});
        // Guards the test itself: the figure must really have left its spawn height, or putting it
        // back would prove nothing.
        ASSERT_GT(std::fabs(r->getBodyRole()->GetPosition().y - r->getSpawnY()), 0.05f);
        ASSERT_EQ(nullptr, r->getFixtureHeavy());
        // Starts a lean on top of the press, so that every state flag checked at the end has
        // something to be cleared from.
        r->BeginRangle();

        r->ResetData(c.after, 0);
        r->ReSetBody();
        for (auto& [body, at] : starts) {
            // A head that was dropped is destroyed by now. Its old pointer is only compared with
            // the figure's present parts and skipped, and is not followed.
            if (body == r->getBodyHead() || body == r->getBodyRole() || body == r->getBodyArm() ||
                body == r->getBodyArm1() || body == r->getBodyLeg() || body == r->getBodyLeg1()) {
                EXPECT_NEAR(at.x, body->GetPosition().x, 1e-5);
                EXPECT_NEAR(at.y, body->GetPosition().y, 1e-5);
                EXPECT_FLOAT_EQ(0, body->GetAngle());
                EXPECT_FLOAT_EQ(0, body->GetLinearVelocity().Length());
                EXPECT_FLOAT_EQ(0, body->GetAngularVelocity());
                EXPECT_TRUE(body->IsAwake());
            }
        }
        // For a lost head this is 6 - 1 + 0 = 5 of the figure's bodies, for a grown one 5 - 0 + 1
        // = 6.
        EXPECT_EQ(bodies - c.before + c.after, bodyCount(world()));
        EXPECT_EQ(c.after != 0, r->getBodyHead() != nullptr);
        if (c.after) {
            const float offset = 7 / PTM_RATIO;
            EXPECT_NEAR(r->getPositionX() - offset, r->getBodyHead()->GetPosition().x, 1e-5);
            EXPECT_NEAR(r->getSpawnY() + kBHH + kHHH, r->getBodyHead()->GetPosition().y, 1e-5);
            eng::Sprite* head = spriteOf(r->getBodyHead());
            ASSERT_NE(nullptr, head);
            // A head grown at a reset gets its shadow too, just like one made by Init.
            EXPECT_EQ(1u, shadows.count(head));
        }
        // The press had taken the ballast off, and the reset puts it back with its six rocker
        // triangles although no EndControl was called.
        EXPECT_NE(nullptr, r->getFixtureHeavy());
        EXPECT_EQ(6u, r->getGroundBallFixtures().size());
        EXPECT_TRUE(r->isOnGround());
        EXPECT_FALSE(r->isControl());
        EXPECT_FALSE(r->getisControlIng());
        EXPECT_FALSE(r->getisBeginTouch());
        EXPECT_FALSE(r->isRangle());
    }
}

// --- motion -----------------------------------------------------------------------------------------

TEST_F(RoleTest, TapGivesTheLowJumpAndHoldAddsTheHighOneExactlyOnce) {
    struct Case {
        Kind k;
        bool hold;
        float tilt;  // trunk angle at the press
        float dt;
        int impulseFrame;  // the first frame whose held time is past 0.1 s
    };
    // The frame follows from the held time: in steps of 0.03 s three frames make 0.09 and the
    // fourth 0.12, the first past 0.1. In steps of 0.05 the second frame gives just 0.1, so the
    // third is the one.
    const Case cases[] = {
        {kKinds[0], false, 0, 0.03f, 4},   {kKinds[0], true, 0, 0.03f, 4},
        {kKinds[1], false, 0, 0.03f, 4},   {kKinds[2], true, 0, 0.03f, 4},
        {kKinds[3], true, 0.5f, 0.03f, 4}, {kKinds[1], true, -0.4f, 0.03f, 4},
        {kKinds[1], true, 0, 0.05f, 3},  // 0.1 s exactly is not yet past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.k.name) + (c.hold ? ", hold" : ", tap") + ", tilt " +
                     std::to_string(c.tilt));
        clearRoles();
        Role* r = makeRole(c.k.kind, c.k.team);
        b2Body* trunk = r->getBodyRole();
        // Only the trunk is turned, because the direction of the jump is taken from its angle.
        trunk->SetTransform(trunk->GetPosition(), c.tilt);
        const float face = float(r->getFaceDirection());
        const float h1 = c.k.kind == ROLE_TYPE_BACK ? 1.25f : 0.8333333f;
        const float h2 = c.k.kind == ROLE_TYPE_BACK ? 1.5625f : 1.25f;
        EXPECT_FLOAT_EQ(h1, r->getFirstJumpHeight());
        EXPECT_FLOAT_EQ(h2, r->getSecondJumpHeight());
        auto along = [&](float h) {
            // The rise needed for height h is sqrt(2gh) with g = 10, so 1.25 m gives 5 m/s and
            // 0.8333 m about 4.08. The small sideways part has the sign of face and so points away
            // from the figure's front; the whole vector turns with the trunk.
            return b2Mul(b2Rot(c.tilt), b2Vec2(face * 0.45643547f, std::sqrt(20 * h)));
        };
        auto expectAll = [&](const b2Vec2& v) {
            // Every part gets the same velocity. If only the trunk were pushed, the joints would
            // spread the speed over the other bodies and the jump would come out lower.
            for (b2Body* b : bodiesOf(r)) {
                EXPECT_NEAR(v.x, b->GetLinearVelocity().x, 1e-5);
                EXPECT_NEAR(v.y, b->GetLinearVelocity().y, 1e-5);
            }
        };

        const size_t sounds = jumpSounds();
        r->BeginControl();
        EXPECT_EQ(sounds + 1, jumpSounds());
        EXPECT_FALSE(r->isOnGround());
        EXPECT_TRUE(r->getisControlIng());
        expectAll(along(h1));
        if (c.tilt == 0 && c.k.kind == ROLE_TYPE_BACK) {
            EXPECT_NEAR(5.0f, trunk->GetLinearVelocity().y, 1e-5);
        }

        // Frames with the world held still, the velocities cleared before each.
        for (int frame = 1; frame <= 8; ++frame) {
            SCOPED_TRACE(frame);
            // Cleared before each Update, any velocity found afterwards was set by that Update.
            // The world is not stepped, so gravity adds nothing.
            r->SetBodyLinearVelocity(b2Vec2(0, 0));
            // The tap lets go after a single frame, long before the 0.1 s that the high jump
            // needs.
            if (!c.hold && frame == 2) r->EndControl();
            r->Update(c.dt);
            // The frames after the impulse matter as much as the impulse itself: they must stay at
            // zero, so the high jump is given once however long the press lasts.
            expectAll(c.hold && frame == c.impulseFrame ? along(h2) : b2Vec2(0, 0));
        }
        EXPECT_FALSE(r->getisBeginTouch());
        EXPECT_EQ(sounds + 1, jumpSounds());
        r->EndControl();
    }
}

TEST_F(RoleTest, SingleLegJumpTiltsBackwardDoubleLegKeepsTheSpin) {
    struct Case {
        TEAM_TYPE team;
        int doubleLeg;
        float expected;  // angular velocity after the press, from 0.3 rad/s
    };
    // Sixty degrees a second, about 1.047 rad/s. A positive spin tips the top toward -x, which is
    // backward for red, and so blue needs the opposite sign.
    const float tilt = 60 * kPi / 180;
    const Case cases[] = {
        {TEAM_RED, 0, tilt}, {TEAM_BLUE, 0, -tilt}, {TEAM_RED, 1, 0.3f}, {TEAM_BLUE, 1, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.team) + (c.doubleLeg ? " double" : " single"));
        clearRoles();
        Role* r = makeRole(ROLE_TYPE_FRONT, c.team, 1, c.doubleLeg);
        // The starting spin of 0.3 differs from every set value, so it shows whether the press
        // replaced the spin or left it alone.
        setVelocities(r, b2Vec2(0, 0), 0.3f);
        r->BeginControl();
        for (b2Body* b : bodiesOf(r)) EXPECT_NEAR(c.expected, b->GetAngularVelocity(), 1e-6);
    }
}

TEST_F(RoleTest, PressInTheAirFreesTheFigureAndSwingsTheLegsWithoutAJump) {
    for (const Kind& k : kKinds) {
        SCOPED_TRACE(k.name);
        clearRoles();
        Role* r = makeRole(k.kind, k.team, 1, 1);
        const float face = float(r->getFaceDirection());
        // Jump, let go, and find the figure high in the air at the next ground test.
        r->BeginControl();
        r->EndControl();
        // All parts rise together by 1.5 m, so the pose and the joints are undisturbed and only
        // the height has changed.
        for (b2Body* b : bodiesOf(r)) b->SetTransform(b->GetPosition() + b2Vec2(0, 1.5f), b->GetAngle());
        // The ground is tested at intervals rather than at each Update; 0.06 s is long enough for
        // a test to fall due.
        r->Update(0.06f);
        ASSERT_FALSE(r->isOnGround());
        EXPECT_EQ(nullptr, r->getFixtureHeavy());
        EXPECT_NEAR(face * 3.000001f, r->getJointLeg()->GetMotorSpeed(), 1e-5);  // legs at rest

        const size_t sounds = jumpSounds();
        // Chosen velocities that a jump would overwrite. A press in the air has to leave all of
        // them as they are.
        setVelocities(r, b2Vec2(0.25f, -1), 0.1f);
        r->BeginControl();
        EXPECT_EQ(sounds, jumpSounds());
        EXPECT_TRUE(r->isControl());
        // The press is registered, but no jump is under way, which is why this flag differs from
        // the one above.
        EXPECT_FALSE(r->getisControlIng());
        for (b2Body* b : bodiesOf(r)) {
            EXPECT_FLOAT_EQ(0.25f, b->GetLinearVelocity().x);
            EXPECT_FLOAT_EQ(-1, b->GetLinearVelocity().y);
            EXPECT_FLOAT_EQ(0.1f, b->GetAngularVelocity());
        }
        r->Update(1.0f / 60);
        // The speed is 4 pi, two turns a second. Raising the front leg has the sign of -face, and
        // the back leg is driven the opposite way, so the legs spread.
        EXPECT_NEAR(face * -12.566371f, r->getJointLeg()->GetMotorSpeed(), 1e-5);  // front leg up
        EXPECT_NEAR(face * 12.566371f, r->getJointLeg1()->GetMotorSpeed(), 1e-5);  // back leg back
        EXPECT_EQ(nullptr, r->getFixtureHeavy());
        r->EndControl();
        r->Update(1.0f / 60);
        EXPECT_NEAR(face * 3.000001f, r->getJointLeg()->GetMotorSpeed(), 1e-5);
        EXPECT_NEAR(face * -3.000001f, r->getJointLeg1()->GetMotorSpeed(), 1e-5);
    }
}

TEST_F(RoleTest, KickingLegRisesWhileHeldAndFallsBackAfterTheRelease) {
    Role* r = makeRole(ROLE_TYPE_FRONT, TEAM_RED);
    // One second lets the figure drop from its spawn height and settle before the press.
    simulate(1.0f, {r});
    r->BeginControl();
    simulate(0.25f, {r});
    // The leg's angle relative to the trunk, since the trunk itself turns during the jump.
    const float raised = r->getBodyLeg()->GetAngle() - r->getBodyRole()->GetAngle();
    EXPECT_GT(raised, 1.0f);  // toward +x for a red figure, up to a quarter turn
    EXPECT_LE(raised, kHalfPi + 0.1f);
    // A red figure raises its leg with a positive speed; the same motor turns negative as soon as
    // the press ends.
    EXPECT_EQ(12.566371f, r->getJointLeg()->GetMotorSpeed());
    r->EndControl();
    r->Update(1.0f / 60);
    EXPECT_EQ(-20.0f, r->getJointLeg()->GetMotorSpeed());  // a raised leg falls fast
    simulate(0.6f, {r});
    EXPECT_LT(std::fabs(r->getBodyLeg()->GetAngle() - r->getBodyRole()->GetAngle()), 0.35f);
}

TEST_F(RoleTest, HoldingOnTheGroundKeepsBallastOffUntilTheRelease) {
    Role* r = makeRole(ROLE_TYPE_BACK, TEAM_BLUE);
    r->BeginControl();
    bool landed = false;
    // Four seconds are ample for the jump to end while the press is still held. Landing alone must
    // not bring the ballast back, and the two assertions check that in every frame.
    for (int frame = 0; frame < 240; ++frame) {
        r->Update(1.0f / 60);
        world()->Step(1.0f / 60, 8, 1);
        landed = landed || r->isOnGround();
        ASSERT_EQ(nullptr, r->getFixtureHeavy()) << "frame " << frame;
        ASSERT_TRUE(r->getGroundBallFixtures().empty()) << "frame " << frame;
    }
    EXPECT_TRUE(landed);
    r->EndControl();
    // Back on its feet and nearly still: ballast and rocker return with a lean.
    bool leaned = false;
    // Stops at the first frame with a ballast, or after five seconds if none returns.
    for (int frame = 0; frame < 300 && !r->getFixtureHeavy(); ++frame) {
        r->Update(1.0f / 60);
        world()->Step(1.0f / 60, 8, 1);
        // Assigned afresh in each frame, so it tells whether the lean was on in the very frame the
        // ballast came back.
        leaned = r->getFixtureHeavy() && r->isRangle();
    }
    EXPECT_NE(nullptr, r->getFixtureHeavy());
    EXPECT_TRUE(leaned);
}

TEST_F(RoleTest, LeanTurnsTowardTheBall) {
    struct Case {
        const char* name;
        bool ball;
        float dx;    // ball x relative to the trunk
        float sign;  // of the spin
    };
    // Only a ball strictly to the right gives a clockwise, negative spin. A ball straight above,
    // or none at all, counts as being on the left.
    const Case cases[] = {
        {"ball at right", true, 2, -1},
        {"ball at left", true, -2, 1},
        {"ball level", true, 0, 1},
        {"no ball", false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearRoles();
        Role* r = makeRole(ROLE_TYPE_FRONT, TEAM_BLUE);
        // Removes any ball first, so that the last row really runs without one.
        scene()->setBodyBall(nullptr);
        if (c.ball) placeBall(r->getBodyRole()->GetPosition() + b2Vec2(c.dx, 1));
        EXPECT_EQ(c.sign < 0, r->IsBallAtRight());
        // The size of the spin is drawn at random, so one draw would say little about its range;
        // the sign must hold in all 25.
        for (int draw = 0; draw < 25; ++draw) {
            setVelocities(r, b2Vec2(0, 0), 0);
            r->BeginRangle();
            const float w = r->getRangleAngularVelocity();
            EXPECT_EQ(c.sign, w > 0 ? 1.0f : -1.0f) << w;
            // The range is 7 times 30 to 90 degrees a second, that is about 3.67 to 11.0 rad/s,
            // with a little room for rounding.
            EXPECT_GE(std::fabs(w), 7 * 30 * kPi / 180 - 1e-4f);
            EXPECT_LE(std::fabs(w), 7 * 90 * kPi / 180 + 1e-4f);
            for (b2Body* b : bodiesOf(r)) EXPECT_FLOAT_EQ(w, b->GetAngularVelocity());
            EXPECT_TRUE(r->isRangle());
        }
        EXPECT_TRUE(logContains("rand is :"));
        EXPECT_TRUE(logContains("m_fRangleAngularVelocity is :"));
    }
}

TEST_F(RoleTest, LeanOfAFigureNotUprightKeepsItsSpinAfterTheAngleIsReduced) {
    const float turn = 6.2831855f;
    struct Case {
        float angle;
        bool upright;
    };
    // What counts is the distance from a whole turn. Two turns and 0.02 is upright, whereas 6.0 is
    // still 0.28 short of one turn and is not. The limit lies somewhere between 0.05, which
    // passes, and 0.1, which does not.
    const Case cases[] = {
        {0.01f, true},
        {-0.05f, true},
        {0.1f, false},
        {6.0f, false},
        {turn + 0.01f, true},
        {-(turn + 0.01f), true},
        {2 * turn + 0.02f, true},
        {turn + 4.8f, false},
        {7.0f, false},
        {-(turn + 4.8f), false},
    };
    Role* r = makeRole(ROLE_TYPE_BACK, TEAM_RED);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        b2Body* trunk = r->getBodyRole();
        trunk->SetTransform(trunk->GetPosition(), c.angle);
        // A spin that the random draw cannot produce, being far below its smallest value, so it is
        // plain whether the figure kept it.
        setVelocities(r, b2Vec2(0, 0), 0.123f);
        r->BeginRangle();
        if (c.upright) {
            // Just below the smallest spin a lean can draw, 210 degrees a second or about 3.665
            // rad/s.
            EXPECT_GT(std::fabs(r->getRangleAngularVelocity()), 3.6f);
        } else {
            EXPECT_FLOAT_EQ(0.123f, r->getRangleAngularVelocity());
        }
    }
}

TEST_F(RoleTest, LeanEndsAfterItsDurationAndLeavesTheDamping) {
    Role* r = makeRole(ROLE_TYPE_FRONT, TEAM_RED);
    // Cleared first, so that the damping found at the end must have been set by the lean.
    r->getBodyRole()->SetAngularDamping(0);
    r->BeginRangle();
    int frames = 0;
    // The limit of 100 frames keeps a lean that does not end from hanging the test.
    while (r->isRangle() && frames < 100) {
        r->CheckRangle(0.1f);
        ++frames;
    }
    EXPECT_EQ(5, frames);  // 0.5 s in steps of 0.1
    EXPECT_FLOAT_EQ(kHalfPi, r->getBodyRole()->GetAngularDamping());
}

TEST_F(RoleTest, GroundTestFindsTheFigureByItsLowestPoints) {
    Role* r = makeRole(ROLE_TYPE_BACK, TEAM_RED);
    struct Case {
        const char* name;
        float lift;  // of every body
        bool onGround;
    };
    // Every point of the rocker lies below the trunk's centre, so zero is a safe start for finding
    // the lowest.
    float lowest = 0;
    for (const b2Vec2& p : r->GetGroundBallVertexs(4)) lowest = std::min(lowest, p.y);
    // How far the rocker reaches below the soles, about 1.4 points. The soles spawn 6 points up,
    // which leaves the rocker about 4.6 points above the ground.
    const float depth = -(kBHH + 2 * kFHH) - lowest;
    // At spawn the soles hang FootHalfWidth above the ground; the rocker reaches `depth` lower.
    const float rockerAbove = kFHW - depth;
    // The lifts are worked back from the rocker's height, so the second row ends 1 mm short of 5
    // points above the ground and the third at 6. The last row shows that being below the line
    // does not count as standing either.
    const Case cases[] = {
        {"spawn pose", 0, true},
        {"rocker 5 points up", 5 / PTM_RATIO - rockerAbove - 0.001f, true},
        {"rocker 6 points up", 6 / PTM_RATIO - rockerAbove, false},
        {"high in the air", 1.0f, false},
        {"sunk below the line", -0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        r->ResetData(1, 0);
        // The reset also marks the figure as on the ground, so a row that expects false has to see
        // the test change it.
        r->ReSetBody();
        for (b2Body* b : bodiesOf(r)) b->SetTransform(b->GetPosition() + b2Vec2(0, c.lift), 0);
        r->CheckOnground(0.04f);  // not yet a full period: unchanged
        EXPECT_TRUE(r->isOnGround());
        // Together with the call before it this makes 0.06 s, enough for the test to run and use
        // the new height.
        r->CheckOnground(0.02f);
        EXPECT_EQ(c.onGround, r->isOnGround());
    }
}

TEST_F(RoleTest, FigureLeftAloneStandsUpAgainFromASixtyDegreeTilt) {
    const float tilt = 60 * kPi / 180;
    for (const Kind& k : kKinds) {
        for (bool forward : {true, false}) {
            SCOPED_TRACE(std::string(k.name) + (forward ? ", tilted forward" : ", tilted backward"));
            clearRoles();
            Role* r = makeRole(k.kind, k.team);
            // The tilt starts from a settled stand rather than from the spawn pose, where the
            // soles still hang above the ground.
            simulate(1.0f, {r});
            b2Body* trunk = r->getBodyRole();
            const float face = float(r->getFaceDirection());
            // Tipped over the edge it would roll on: the front toe's tip, or the back sole.
            const b2Vec2 pivot =
                forward ? r->getBodyLeg()->GetWorldPoint(b2Vec2(-2 * face * 0.052083332f, -2 * kFHH))
                        : r->getBodyLeg1()->GetWorldPoint(b2Vec2(0, -2 * kFHH));
            // Turning about the point that touches the ground keeps the figure from being pushed
            // into it. Forward has the sign of face: for red a turn of -60 degrees, toward +x.
            rotateFigure(r, pivot, (forward ? face : -face) * tilt);
            // Somewhat under the 1.047 rad of the tilt, to allow for the small lean the figure may
            // have settled into.
            ASSERT_GT(std::fabs(trunk->GetAngle()), 0.9f);
            // It swings back through upright at once and wobbles less and less: from the third
            // second on it stands on its rocker with its ballast, never more than 30 degrees off.
            float early = 0, late = 0;
            for (int frame = 0; frame < 5 * 60; ++frame) {
                r->Update(1.0f / 60);
                world()->Step(1.0f / 60, 8, 1);
                // The angle is reduced first, so that a figure that has gone a whole turn round is
                // judged by how it stands and not by the turns it has made.
                const float off = std::fabs(wrapped(trunk->GetAngle()));
                // The second second is compared with the fifth: frames 60 to 119 against frames
                // 240 to 299. The first second is left out, as it holds the swing back from the
                // tilt itself.
                if (frame >= 60 && frame < 2 * 60) early = std::max(early, off);
                if (frame >= 4 * 60) late = std::max(late, off);
                if (frame >= 3 * 60) {
                    ASSERT_LT(off, 30 * kPi / 180) << "frame " << frame;
                    ASSERT_TRUE(r->isOnGround()) << "frame " << frame;
                    ASSERT_NE(nullptr, r->getFixtureHeavy()) << "frame " << frame;
                }
            }
            EXPECT_LT(late, early);
            // Standing, the trunk's centre is at least 82 points, about 0.85 m, above the ground.
            // A figure lying down would be far lower even if its angle had passed the checks
            // above.
            EXPECT_GT(trunk->GetPosition().y, kGround + 0.8f);  // on its feet, not lying down
        }
    }
}

}  // namespace
