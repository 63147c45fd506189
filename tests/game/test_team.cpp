// The team controllers: which figures they build (challenges may leave one out), the presses
// they forward to one or both figures, the reset before each ball, the per-frame step and which
// bodies belong to a side; and the match scene's teams built and reset through them.
#include "PlayersTestSupport.h"

namespace {

using players::ScenePeek;

// Builds single controllers on a bare pitch, without the match's own teams. The fixture owns each
// controller made through make(), and a test that runs several cases clears the list in between so
// that figures of one case do not stand in the next.
class TeamTest : public players::PitchHeadless {
  protected:
    void TearDown() override {
        teams.clear();  // controllers delete their figures before the world goes
        PitchHeadless::TearDown();
    }
    // Creates a controller together with its figures. The pointer returned is borrowed: it is
    // valid until teams is cleared.
    TeamControll* make(TEAM_TYPE team, int haveHead = 1, int doubleLeg = 0) {
        TeamControll* t =
            team == TEAM_RED
                ? static_cast<TeamControll*>(TeamControllRed::Create(scene(), haveHead, doubleLeg))
                : static_cast<TeamControll*>(TeamControllBlue::Create(scene(), haveHead, doubleLeg));
        teams.emplace_back(t);
        return t;
    }
    // Has to be called before make(), because the limits are read when the figures are built. A
    // figure excluded here leaves a null entry in the controller's list.
    void challengeWith(bool striker, bool defender) {
        ChallengeDataOnce challenge;
        challenge.limit.hasStriker = striker;
        challenge.limit.hasDefender = defender;
        scene()->setGameMode(GAME_MODE_CHALLENGE);
        ScenePeek::setChallenge(scene(), challenge);
    }
    std::vector<std::unique_ptr<TeamControll>> teams;
};

TEST_F(TeamTest, EachSideBuildsItsFrontThenItsBackFigure) {
    struct Case {
        TEAM_TYPE team;
        int haveHead, doubleLeg;
    };
    // The three cases cover both sides, both leg settings and a figure without a head.
    for (Case c : {Case{TEAM_RED, 1, 0}, Case{TEAM_BLUE, 1, 1}, Case{TEAM_BLUE, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.team) + " head " + std::to_string(c.haveHead));
        TeamControll* t = make(c.team, c.haveHead, c.doubleLeg);
        EXPECT_EQ(c.team, t->getTeamType());
        EXPECT_EQ(scene(), t->getScene());
        std::vector<Role*> roles = t->getRole();
        ASSERT_EQ(2u, roles.size());
        ASSERT_NE(nullptr, roles[0]);
        ASSERT_NE(nullptr, roles[1]);
        EXPECT_EQ(ROLE_TYPE_FRONT, roles[0]->getRoleType());
        EXPECT_EQ(ROLE_TYPE_BACK, roles[1]->getRoleType());
        for (Role* r : roles) {
            EXPECT_EQ(c.team, r->getTeamType());
            EXPECT_EQ(c.haveHead, r->getHaveHead());
            EXPECT_EQ(c.doubleLeg, r->getDoubleLeg());
            // A headless figure has no head body at all, so getBodyHead() returns null. Code that
            // walks over a figure's bodies must expect that.
            EXPECT_EQ(c.haveHead != 0, r->getBodyHead() != nullptr);
            EXPECT_NE(nullptr, r->getBodyRole());  // built, not only made
        }
        teams.clear();
    }
}

TEST_F(TeamTest, ChallengeWithoutAPlayerLeavesItOutOnBothSides) {
    struct Case {
        const char* name;
        bool striker, defender;
    };
    for (Case c : {Case{"no defender", true, false}, Case{"no striker", false, true}}) {
        SCOPED_TRACE(c.name);
        challengeWith(c.striker, c.defender);
        for (TEAM_TYPE side : {TEAM_RED, TEAM_BLUE}) {
            TeamControll* t = make(side);
            std::vector<Role*> roles = t->getRole();
            // The list keeps two entries even when a figure is left out. Index 0 stays the front
            // figure and index 1 the back one, so callers have to test for null and not rely on
            // the size.
            ASSERT_EQ(2u, roles.size());
            EXPECT_EQ(c.striker, roles[0] != nullptr);
            EXPECT_EQ(c.defender, roles[1] != nullptr);
            Role* present = roles[0] ? roles[0] : roles[1];
            // The count keeps growing over sides and cases, so it is compared with its value just
            // before the press and not with zero.
            const size_t sounds = audio()->countEffect("jump.wav");
            // The missing figure's button does nothing.
            if (!c.defender) {
                t->TouchBeginB();
                t->TouchEndB();
            } else {
                t->TouchBeginF();
                t->TouchEndF();
            }
            EXPECT_FALSE(present->isControl());
            EXPECT_EQ(sounds, audio()->countEffect("jump.wav"));
            // The one that is there answers to its own button and to the single button.
            if (c.defender)
                t->TouchBeginB();
            else
                t->TouchBeginF();
            EXPECT_TRUE(present->isControl());
            t->TouchEnd();
            EXPECT_FALSE(present->isControl());
            t->TouchBegin();
            EXPECT_TRUE(present->isControl());
            // The step and the reset are run with one entry still null, and both must skip it. The
            // figure was held by the press above, so its release afterwards is the work of the
            // reset.
            t->Update(1.0f / 60);
            t->ResetData(1, 1);
            t->ResetRole();
            EXPECT_FALSE(present->isControl());
            EXPECT_EQ(1, present->getDoubleLeg());
            EXPECT_EQ(2u, t->getRole().size());
        }
        // The controllers go before the next case changes the challenge limits.
        teams.clear();
    }
}

TEST_F(TeamTest, ButtonsReachTheFiguresTheyBelongTo) {
    TeamControll* t = make(TEAM_BLUE);
    Role* front = t->getRole()[0];
    Role* back = t->getRole()[1];
    struct Case {
        const char* name;
        void (TeamControll::*press)();
        void (TeamControll::*release)();
        bool front, back;
    };
    // The last two columns say which figure each button reaches. They serve as the expected values
    // for control, for leaving the ground and for the leg's motor.
    const Case cases[] = {
        {"single button", &TeamControll::TouchBegin, &TeamControll::TouchEnd, true, true},
        {"back button", &TeamControll::TouchBeginB, &TeamControll::TouchEndB, false, true},
        {"front button", &TeamControll::TouchBeginF, &TeamControll::TouchEndF, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts both figures back on the ground and releases them. Without it the jump of the
        // previous case would leave a figure in the air, and the ground checks would fail for a
        // button that does not reach it.
        t->ResetRole();
        (t->*c.press)();
        EXPECT_EQ(c.front, front->isControl());
        EXPECT_EQ(c.back, back->isControl());
        EXPECT_EQ(c.front, !front->isOnGround());  // a press from the ground is a jump
        EXPECT_EQ(c.back, !back->isOnGround());
        // The step reaches both figures: a held figure's kicking leg drives up.
        t->Update(1.0f / 60);
        // With the front button the front leg must run at -12.566371 while the back leg stays at
        // 3.000001; the back button gives the reverse, and the single button drives both.
        EXPECT_FLOAT_EQ(c.front ? -12.566371f : 3.000001f, front->getJointLeg()->GetMotorSpeed());
        EXPECT_FLOAT_EQ(c.back ? -12.566371f : 3.000001f, back->getJointLeg()->GetMotorSpeed());
        (t->*c.release)();
        EXPECT_FALSE(front->isControl());
        EXPECT_FALSE(back->isControl());
    }
}

TEST_F(TeamTest, SingleButtonJumpsOnlyTheFigureStandingButFreesBoth) {
    TeamControll* t = make(TEAM_RED);
    Role* front = t->getRole()[0];
    Role* back = t->getRole()[1];
    // The back figure is in the air: a press and release, then lifted well off the ground.
    back->BeginControl();
    back->EndControl();
    // All six bodies are raised by the same amount, which keeps the joints between them from being
    // pulled apart. The feet end up 2 units above where they were.
    for (b2Body* b : {back->getBodyRole(), back->getBodyHead(), back->getBodyArm(), back->getBodyArm1(),
                      back->getBodyLeg(), back->getBodyLeg1()})
        b->SetTransform(b->GetPosition() + b2Vec2(0, 2), 0);
    back->Update(0.06f);
    // The rest of the test means nothing unless the back figure really counts as airborne, hence
    // an ASSERT.
    ASSERT_FALSE(back->isOnGround());
    // Copied by value before the press. No physics step runs between here and the check, so the
    // velocities can be compared exactly: any difference would be a jump impulse.
    const b2Vec2 backVelocity = back->getBodyRole()->GetLinearVelocity();
    const size_t sounds = audio()->countEffect("jump.wav");

    t->TouchBegin();
    EXPECT_EQ(sounds + 1, audio()->countEffect("jump.wav"));  // only the front figure jumps
    EXPECT_GT(front->getBodyRole()->GetLinearVelocity().y, 3.0f);
    EXPECT_TRUE(back->getBodyRole()->GetLinearVelocity() == backVelocity);
    // The press takes hold of both figures and clears their held fixtures, even for the one that
    // does not jump. Jumping and freeing are therefore separate effects of a single button.
    for (Role* r : {front, back}) {
        EXPECT_TRUE(r->isControl());
        EXPECT_EQ(nullptr, r->getFixtureHeavy());
        EXPECT_TRUE(r->getGroundBallFixtures().empty());
    }
}

TEST_F(TeamTest, ResetPutsFiguresBackWithTheNewFlagsAndBuildsThemWhenThereAreNone) {
    TeamControll* t = make(TEAM_BLUE, 1, 0);
    // Remembered to prove that the reset reuses the figure objects and does not replace them.
    Role* front = t->getRole()[0];
    t->TouchBegin();
    // The jump and half a second of simulation carry the figures away from their starting places,
    // so the reset has something to undo.
    simulate(0.5f, t->getRole());
    // The new flags are handed over before ResetRole(), and the figures must show them afterwards:
    // no head and the double leg, although they were built with a head and a single leg.
    t->ResetData(0, 1);
    t->ResetRole();
    ASSERT_EQ(front, t->getRole()[0]);  // the same figures, put back
    for (Role* r : t->getRole()) {
        EXPECT_EQ(nullptr, r->getBodyHead());
        EXPECT_EQ(1, r->getDoubleLeg());
        // The node and its body must agree on the horizontal position after the reset.
        EXPECT_NEAR(r->getPositionX(), r->getBodyRole()->GetPosition().x, 1e-5);
        EXPECT_FLOAT_EQ(1.5707964f, r->getJointLeg1()->GetUpperLimit());  // blue's back hip opened
        EXPECT_FALSE(r->isControl());
    }

    // A controller that has no figures yet builds them at the reset.
    TeamControllRed empty;
    empty.InitData(scene(), 1, 0);
    EXPECT_TRUE(empty.getRole().empty());
    EXPECT_EQ(TEAM_RED, empty.getTeamType());
    empty.ResetRole();
    ASSERT_EQ(2u, empty.getRole().size());
    EXPECT_NE(nullptr, empty.getRole()[0]->getBodyRole());
    EXPECT_NE(nullptr, empty.getRole()[1]->getBodyRole());
}

TEST_F(TeamTest, BodiesAreFoundOnTheirOwnSideOnly) {
    TeamControll* red = make(TEAM_RED);
    TeamControll* blue = make(TEAM_BLUE);
    // A body that belongs to neither side. Together with the ground and null it covers what a
    // contact may report besides a figure.
    b2Body* ball = placeBall(b2Vec2(5, 5));
    for (Role* r : red->getRole()) {
        for (b2Body* b : {r->getBodyRole(), r->getBodyHead(), r->getBodyArm(), r->getBodyArm1(),
                          r->getBodyLeg(), r->getBodyLeg1()}) {
            // Each of the six bodies of a figure must be recognised by its own controller and
            // refused by the other, so a lookup can decide whose figure was touched.
            EXPECT_TRUE(red->IsFindBody(b));
            EXPECT_FALSE(blue->IsFindBody(b));
        }
    }
    // Takes the back figure's head, so the search must go beyond the first figure of the list.
    EXPECT_TRUE(blue->IsFindBody(blue->getRole()[1]->getBodyHead()));
    for (TeamControll* t : {red, blue}) {
        EXPECT_FALSE(t->IsFindBody(ball));
        EXPECT_FALSE(t->IsFindBody(nullptr));
        EXPECT_FALSE(t->IsFindBody(scene()->getBodyGround()));
        // Ground contacts change nothing the figures depend on; a null fixture is ignored.
        const bool onGround = t->getRole()[0]->isOnGround();
        t->ContactGroundBegin(nullptr);
        t->ContactGroundEnd(nullptr);
        // Begin and end are called as a pair with one of the figure's own fixtures, and the ground
        // state must be the same afterwards as before.
        t->ContactGroundBegin(t->getRole()[0]->getFixtureLeg());
        t->ContactGroundEnd(t->getRole()[0]->getFixtureLeg());
        EXPECT_EQ(onGround, t->getRole()[0]->isOnGround());
    }
}

TEST_F(TeamTest, HeadlessChallengeTakesOnlyThePersonsHeads) {
    struct Case {
        const char* name;
        GameMode mode;
        bool hasHead;
        bool blueHeads;
    };
    // With no heads allowed, only the blue side loses them; red keeps its heads in each case. The
    // last row shows that the limit counts in challenge mode alone: hasHead is false there too,
    // yet blue keeps its heads.
    const Case cases[] = {
        {"headless challenge", GAME_MODE_CHALLENGE, false, false},
        {"challenge with heads", GAME_MODE_CHALLENGE, true, true},
        {"two players", GAME_MODE_TWO_PLAYER, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChallengeDataOnce challenge;
        challenge.limit.hasHead = c.hasHead;
        // Limit and mode are both set before InitTeam(), which reads them to decide on the heads.
        ScenePeek::setChallenge(scene(), challenge);
        scene()->setGameMode(c.mode);
        // Built at the first ball, and the same again when reset before the next.
        for (int ball = 0; ball < 2; ++ball) {
            scene()->InitTeam();
            for (Role* r : scene()->FindTeam(TEAM_RED)->getRole()) EXPECT_NE(nullptr, r->getBodyHead());
            for (Role* r : scene()->FindTeam(TEAM_BLUE)->getRole())
                EXPECT_EQ(c.blueHeads, r->getBodyHead() != nullptr);
        }
        // Without this the next case would reset the present teams and never go through the
        // building path.
        scene()->RemoveTeam();
    }
}

TEST_F(TeamTest, DeletingAControllerTakesItsFiguresAway) {
    const int bodies = players::bodyCount(world());
    const size_t children = scene()->getChildrenCount();
    {
        // The inner block ends the controller's life before the counts are taken again.
        std::unique_ptr<TeamControll> t(TeamControllBlue::Create(scene(), 1, 1));
        // Two figures with six bodies each: trunk, head, two arms and two legs.
        EXPECT_EQ(bodies + 12, players::bodyCount(world()));
    }
    EXPECT_EQ(bodies, players::bodyCount(world()));
    // Compared with zero, not with an earlier count, since the bare pitch has no joints besides
    // those of the figures.
    EXPECT_EQ(0, world()->GetJointCount());
    // The figures' nodes must leave the scene along with their bodies, or the scene would go on
    // drawing them.
    EXPECT_EQ(children, scene()->getChildrenCount());
}

// --- the match's teams --------------------------------------------------------------------------------

class TeamMatchTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        // The game's resources have to be available before a match starts, because the test
        // expects every body to be shown by a sprite.
        useGameResources();
    }
};

TEST_F(TeamMatchTest, MatchBuildsBothSidesAndResetsThemBeforeEachBall) {
    GameScene* m = startMatch(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, m);
    TeamControll* red = m->FindTeam(TEAM_RED);
    TeamControll* blue = m->FindTeam(TEAM_BLUE);
    ASSERT_NE(nullptr, red);
    ASSERT_NE(nullptr, blue);
    // One entry per side, checked before the figures are examined.
    EXPECT_EQ(2u, m->getMapTeam().size());
    EXPECT_EQ(TEAM_RED, red->getTeamType());
    EXPECT_EQ(TEAM_BLUE, blue->getTeamType());
    // Both sides share the double-leg draw.
    EXPECT_EQ(red->getRole()[0]->getDoubleLeg(), blue->getRole()[1]->getDoubleLeg());
    // Four figures in their skins, every body shown by a sprite.
    for (TeamControll* t : {red, blue}) {
        for (Role* r : t->getRole()) {
            // In a two-player match no figure may be left out, so a null entry ends the test here
            // instead of being dereferenced below.
            ASSERT_NE(nullptr, r);
            for (b2Body* b : {r->getBodyRole(), r->getBodyHead(), r->getBodyArm(), r->getBodyArm1(),
                              r->getBodyLeg(), r->getBodyLeg1()})
                EXPECT_NE(nullptr, players::spriteOf(b));
        }
    }

    // Presses reach the teams: the left button the red side, the right one the blue side.
    m->TouchLeftBtnBegin();
    EXPECT_TRUE(red->getRole()[0]->isControl());
    EXPECT_FALSE(blue->getRole()[0]->isControl());
    m->TouchLeftBtnEnd();
    EXPECT_FALSE(red->getRole()[0]->isControl());
    // Time for the pressed figure to move out of its starting pose, so that the upright angle and
    // ground state checked after the reset are not simply left over from the start.
    run(0.8f);

    // Before the next ball the same controllers put their figures back.
    m->InitTeam();
    // The address is the same, so pointers to a controller stay usable from ball to ball. Only
    // RemoveTeam() ends that.
    EXPECT_EQ(red, m->FindTeam(TEAM_RED));
    for (Role* r : red->getRole()) {
        EXPECT_NEAR(r->getPositionX(), r->getBodyRole()->GetPosition().x, 1e-5);
        EXPECT_FLOAT_EQ(0, r->getBodyRole()->GetAngle());
        EXPECT_TRUE(r->isOnGround());
    }
    // After this the map is empty and FindTeam() returns null; red and blue must not be used any
    // more.
    m->RemoveTeam();
    EXPECT_TRUE(m->getMapTeam().empty());
    EXPECT_EQ(nullptr, m->FindTeam(TEAM_RED));
    m->TouchLeftBtnBegin();  // no team: nothing to press
    m->TouchLeftBtnEnd();
}

}  // namespace
