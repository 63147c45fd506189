// Actions and the action manager, driven frame by frame with chosen (often odd) frame times.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "support/Headless.h"

using namespace eng;

namespace {

// A node that reports its own end.
class Probe : public Node {
  public:
    // The node comes back autoreleased, so it lives until the pool is cleared unless a parent or a
    // retain holds it. The flag is not owned and must outlive the node, because the destructor
    // writes to it.
    static Probe* make(bool* gone) {
        Probe* p = new Probe();
        p->m_gone = gone;
        p->autorelease();
        return p;
    }
    ~Probe() override {
        // Runs when the last reference is dropped, which lets a test ask whether a node has been
        // freed without touching freed memory.
        if (m_gone) *m_gone = true;
    }

  private:
    bool* m_gone = nullptr;
};

// Steps the Director's action manager by hand, without a frame loop, so that each test picks the
// exact time of each frame. The node is the default target and lives through the whole test.
class ActionsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        manager = Director::getInstance()->getActionManager();
        node = Node::create();
        // Some tests clear the autorelease pool midway. Without this reference the node would be
        // freed there while the test still uses it.
        node->retain();
    }
    void TearDown() override {
        // The order matters: actions go first, while their targets and the manager exist, then the
        // node, then whatever the pool still holds. The Director goes last, because the manager
        // came from it.
        manager->removeAllActions();
        node->release();
        AutoreleasePool::getInstance()->clear();
        Director::destroyInstance();
    }
    // Adds the action unpaused, to the fixture's node unless another target is named. Returning
    // the action lets a test keep it for a later stop or comparison.
    Action* run(Action* a, Node* target = nullptr) {
        manager->addAction(a, target ? target : node, false);
        return a;
    }
    // Steps until `a` finishes (it leaves the manager); returns the frames taken, -1 past `limit`.
    int framesUntilDone(Node* target, float dt, int limit = 1000) {
        // Waits for the target to have no running action at all, so other actions on it prolong
        // the count. At least one update is made, which is why an action of zero length counts as
        // one frame.
        for (int frame = 1; frame <= limit; ++frame) {
            manager->update(dt);
            if (manager->getNumberOfRunningActionsInTarget(target) == 0) return frame;
        }
        return -1;
    }
    void tick(float dt, int frames = 1) {
        // Gives each update the same dt: tick(0.3f, 2) is two frames of 0.3 s, not one frame split
        // in two.
        for (int i = 0; i < frames; ++i) manager->update(dt);
    }
    ActionManager* manager = nullptr;
    Node* node = nullptr;  // retained by the fixture
};

}  // namespace

// --- timing ----------------------------------------------------------------------------------------

TEST_F(ActionsRun, CompositesKeepTheirTimingWithOddFrameTimes) {
    // A row runs one action alone and looks at it twice, at the middle frame probeFrame and at its
    // end. The probe catches wrong timing that an end position alone would hide.
    struct Case {
        const char* name;
        std::function<Action*()> make;
        float dt;
        int frames;  // until done
        int probeFrame;
        Vec2 probePos;
        Vec2 endPos;
    };
    // The frame count is the duration divided by dt, rounded up. The spawn lasts 1 s, so it needs
    // 4 frames of 0.3 s; after 2 of them the long move is at 60 and the short one is done at 50.
    // The repeat lasts 1.2 s; at 0.75 s it is 0.35 s into its second pass, so x = 10 + 10 * 0.35 /
    // 0.4 = 18.75.
    const std::vector<Case> cases = {
        {"move", [] { return MoveBy::create(1, Vec2(100, 0)); }, 1.0f / 60, 60, 30, {50, 0}, {100, 0}},
        {"move with 0.1 frames",
         [] { return MoveBy::create(2.4f, Vec2(24, 0)); },
         0.1f,
         24,
         12,
         {12, 0},
         {24, 0}},
        {"sequence of three",
         [] {
             // Lasts 0.5 + 0.25 + 0.3 = 1.05 s. Eight frames of 0.13 s make 1.04 s, so the ninth
             // ends it. At frame 4, 0.52 s have passed: the first move is complete and the second
             // is 0.02 / 0.25 = 0.08 of the way, y = 0.8.
             return Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), MoveBy::create(0.25f, Vec2(0, 10)),
                                     DelayTime::create(0.3f));
         },
         0.13f,
         9,
         4,
         {10, 0.8f},
         {10, 10}},
        {"sequence skipping a short middle in one frame",
         [] {
             // The first frame of 0.3 s goes past the ends of both the first move (0.2 s) and the
             // second (0.25 s). The skipped middle must still be applied in full, y = 10, and the
             // third move is 0.05 / 0.5 = a tenth on its way, x = 10 - 1 = 9.
             return Sequence::create(MoveBy::create(0.2f, Vec2(10, 0)), MoveBy::create(0.05f, Vec2(0, 10)),
                                     MoveBy::create(0.5f, Vec2(-10, 0)));
         },
         0.3f,
         3,
         1,
         {9, 10},
         {0, 10}},
        {"spawn pads the shorter",
         [] { return Spawn::create(MoveBy::create(1, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 50))); },
         0.3f,
         4,
         2,
         {60, 50},
         {100, 50}},
        {"repeat",
         [] { return Repeat::create(MoveBy::create(0.4f, Vec2(10, 0)), 3); },
         0.25f,
         5,
         3,
         {18.75f, 0},
         {30, 0}},
        {"move to", [] { return MoveTo::create(0.5f, Vec2(-20, 40)); }, 0.2f, 3, 1, {-8, 16}, {-20, 40}},
        {"zero-length move", [] { return MoveBy::create(0, Vec2(5, 5)); }, 0.1f, 1, 1, {5, 5}, {5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The moves are relative, so each row has to start from the origin for its expected
        // positions to hold.
        node->setPosition(0, 0);
        run(c.make());
        int frame = 0;
        // The five spare frames let an action that runs too long fail in the count below instead
        // of looping forever.
        while (frame < c.frames + 5 && manager->getNumberOfRunningActionsInTarget(node) > 0) {
            manager->update(c.dt);
            ++frame;
            if (frame == c.probeFrame) {
                EXPECT_NEAR(node->getPositionX(), c.probePos.x, 1e-3);
                EXPECT_NEAR(node->getPositionY(), c.probePos.y, 1e-3);
            }
        }
        // Fails for an action that ends early as well as for one that ends late.
        EXPECT_EQ(frame, c.frames);
        EXPECT_NEAR(node->getPositionX(), c.endPos.x, 1e-3);
        EXPECT_NEAR(node->getPositionY(), c.endPos.y, 1e-3);
    }
}

TEST_F(ActionsRun, RepeatForeverCarriesLeftoverTime) {
    run(RepeatForever::create(
        Sequence::create(MoveBy::create(0.4f, Vec2(10, 0)), MoveBy::create(0.4f, Vec2(-10, 0)))));
    // 0.3 s of the first 0.4 s leg, 10 * 0.75 = 7.5.
    tick(0.3f);
    EXPECT_NEAR(node->getPositionX(), 7.5f, 1e-3);
    // The 0.1 s beyond the first pass must go into the second one: 10 * 0.1 / 0.4 = 2.5. A restart
    // from zero at the pass boundary would lose that time and drift further with each pass.
    tick(0.3f, 2);  // 0.9 s: one pass of 0.8 s and 0.1 s into the next
    EXPECT_NEAR(node->getPositionX(), 2.5f, 1e-3);
    // The remaining 0.5 s cover the way out in full and 0.1 s of the way back, so x = 10 - 2.5 =
    // 7.5.
    tick(2.0f);  // several passes in one long frame: 2.9 s = 3 passes + 0.5 s
    EXPECT_NEAR(node->getPositionX(), 7.5f, 1e-3);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1u);

    // Call-backs inside fire once per pass, however the frames fall.
    int calls = 0;
    // A separate target, so that the call-back's loop does not add to the actions already running
    // on the fixture's node.
    Node* other = Node::create();
    run(RepeatForever::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; }))),
        other);
    // One second in all at 0.1 s per pass gives 10 calls, although a frame of 0.25 s ends in the
    // middle of a pass.
    tick(0.25f, 4);
    EXPECT_EQ(calls, 10);
}

TEST_F(ActionsRun, InstantsInsideCompositesFireOncePerPass) {
    int calls = 0;
    // Five passes of 0.1 s. The first frame of 0.35 s covers the ends of three of them, hence
    // three calls within one update.
    run(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++calls; })), 5));
    tick(0.35f);
    EXPECT_EQ(calls, 3);
    // The second frame reaches 0.7 s, past the total of 0.5 s. The two passes still due must both
    // make their call, and no further ones may follow.
    EXPECT_EQ(framesUntilDone(node, 0.35f), 1);
    EXPECT_EQ(calls, 5);

    // A call-back at the start of a spawn inside a sequence stays a single call over many frames.
    calls = 0;
    Node* spawner = Node::create();
    Node* seen = nullptr;
    // The delay ends halfway through the first frame, so the spawn begins in the middle of an
    // update and then runs for many more. An instant is complete at any progress value, so the
    // spawn must not fire it again on each later frame.
    run(Sequence::create(DelayTime::create(0.05f), Spawn::create(CallFuncN::create([&](Node* n) {
                                                                     ++calls;
                                                                     seen = n;
                                                                 }),
                                                                 MoveBy::create(1, Vec2(1, 0)))),
        spawner);
    // 0.05 + 1 = 1.05 s takes 11 frames of 0.1 s.
    EXPECT_EQ(framesUntilDone(spawner, 0.1f), 11);
    EXPECT_EQ(calls, 1);
    // The call-back receives the node that the outermost action runs on, handed down through the
    // sequence and the spawn.
    EXPECT_EQ(seen, spawner);
}

TEST_F(ActionsRun, ActionsFollowTheSchedulersTimeScale) {
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    scheduler->setTimeScale(0.2f);
    run(MoveBy::create(1, Vec2(100, 0)));
    // Stepping the scheduler, not the manager, shows that the scheduler drives the manager. 0.5 s
    // at scale 0.2 is 0.1 s for the action, a tenth of 100.
    scheduler->update(0.5f);
    EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
    scheduler->setTimeScale(1);
}

// --- the kinds of action ------------------------------------------------------------------------------

TEST_F(ActionsRun, ScaleRotateFadeAndPlace) {
    // Uneven scales show that the factor applies to each axis by itself: 2 becomes 1 and 4 becomes
    // 2, passing 1.5 and 3 halfway.
    node->setScale(2, 4);
    node->setRotation(350);
    node->setOpacity(255);
    // Four kinds in one spawn, three of them 1 s long. The place comes after a 0.5 s delay, so it
    // must fire exactly at the middle check, and its branch is padded to the full second.
    run(Spawn::create({ScaleBy::create(1, 0.5f), RotateTo::create(1, 20), FadeTo::create(1, 55),
                       Sequence::create(DelayTime::create(0.5f), Place::create(Vec2(7, 8)))}));
    tick(0.5f);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 3, 1e-4);
    // From 350 to 20 the short way is 30 degrees forward, so halfway is 365, or 5 after wrapping.
    // The fmod accepts either form.
    EXPECT_NEAR(std::fmod(node->getRotation() + 360, 360), 5, 1e-3);  // the short way, through 0
    EXPECT_EQ(node->getOpacity(), 155);
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    tick(0.5f);
    EXPECT_NEAR(node->getScaleX(), 1, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 2, 1e-4);
    // Compared without wrapping, so an angle left at 380 would fail: the end has to be the value
    // that was asked for.
    EXPECT_NEAR(node->getRotation(), 20, 1e-3);
    EXPECT_EQ(node->getOpacity(), 55);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);

    // The hide is instant, so the node is invisible from the first frame while the fade is still
    // halfway.
    run(Sequence::create(Hide::create(), FadeOut::create(0.2f)));
    tick(0.1f);
    EXPECT_FALSE(node->isVisible());
    tick(0.1f);
    EXPECT_EQ(node->getOpacity(), 0);
    run(Spawn::create(Show::create(), FadeIn::create(0.2f)));
    tick(0.2f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(ActionsRun, MovesAddUp) {
    // Two moves share the node. Each has to add its change since its last step to the current
    // position; an action that wrote start plus progress would erase the other's share.
    run(MoveBy::create(1, Vec2(100, 0)));
    run(MoveBy::create(1, Vec2(0, 50)));
    tick(0.5f);
    node->setPosition(node->getPosition() + Vec2(1000, 0));  // the game moves it meanwhile
    tick(0.5f);
    // 50 from the first half, 1000 set from outside and 50 from the second half.
    EXPECT_NEAR(node->getPositionX(), 1100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);
}

TEST_F(ActionsRun, BlinkTogglesAndRestoresVisibility) {
    // Samples every 0.2 s fall at 0.2, 0.4, 0.6 and 0.8 s, two in each slice and one on either
    // side of its middle at 0.25 s.
    run(Blink::create(1, 2));
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        tick(0.2f);
        seen.push_back(node->isVisible());
    }
    // Slices of 0.5 s: hidden in the first half of each, shown in the second.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    // The fifth frame reaches the full second. The end puts the visibility back and removes the
    // action in the same update.
    tick(0.2f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);

    // A blink stopped half way puts back what was there, hidden included.
    node->setVisible(false);
    // Slices of a third of a second: at 0.3 s the blink is in the second half of its first slice,
    // so the node is shown although it was hidden before.
    run(Blink::create(1, 3));
    tick(0.3f);
    // Confirms that the blink has changed the visibility; otherwise the check after the stop would
    // pass without anything being restored.
    ASSERT_TRUE(node->isVisible());
    node->stopAllActions();
    EXPECT_FALSE(node->isVisible());
    node->setVisible(true);
    // The blink now sits inside a container, so a stop of the outer action has to be passed on to
    // the inner one for the visibility to be restored.
    run(RepeatForever::create(Blink::create(0.5f, 1)));
    tick(0.1f);
    EXPECT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

// --- reverse and easing -------------------------------------------------------------------------------

// Running an action and then its reverse retraces the path point for point.
TEST_F(ActionsRun, ReversesRetraceThePath) {
    // Retracing asks more of a reverse than ending in the right place. An eased one must mirror
    // its curve, the repeat has to undo its passes, and in the spawn the shorter move must wait
    // 0.5 s before it goes back.
    const std::vector<std::pair<const char*, std::function<ActionInterval*()>>> cases = {
        {"move", [] { return MoveBy::create(1, Vec2(40, -20)); }},
        {"sequence",
         [] {
             // The legs differ in length and direction, so the reverse has to swap their order as
             // well as their signs: down for 0.75 s first, then left for 0.25 s.
             return Sequence::create(MoveBy::create(0.25f, Vec2(40, 0)), MoveBy::create(0.75f, Vec2(0, 30)));
         }},
        {"spawn",
         [] { return Spawn::create(MoveBy::create(1, Vec2(40, 0)), MoveBy::create(0.5f, Vec2(0, 30))); }},
        {"repeat", [] { return Repeat::create(MoveBy::create(0.5f, Vec2(10, 5)), 2); }},
        {"ease in", [] { return EaseIn::create(MoveBy::create(1, Vec2(100, 0)), 2.5f); }},
        {"ease out", [] { return EaseOut::create(MoveBy::create(1, Vec2(100, 0)), 3); }},
        {"ease in out", [] { return EaseInOut::create(MoveBy::create(1, Vec2(100, 0)), 2); }},
        {"sine in", [] { return EaseSineIn::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"sine out", [] { return EaseSineOut::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"sine in out", [] { return EaseSineInOut::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"back in", [] { return EaseBackIn::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"back out", [] { return EaseBackOut::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"back in out", [] { return EaseBackInOut::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"bounce out", [] { return EaseBounceOut::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"elastic out", [] { return EaseElasticOut::create(MoveBy::create(1, Vec2(100, 0))); }},
        {"exponential out", [] { return EaseExponentialOut::create(MoveBy::create(1, Vec2(100, 0))); }},
    };
    // An eighth is exact in binary, so eight steps add up to precisely 1 s and no rounding can
    // push the end into a ninth frame.
    const float dt = 0.125f;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        node->setPosition(0, 0);
        ActionInterval* forward = c.second();
        // Taken before the forward action has run, so a reverse has to follow from the action's
        // parameters and not from anything it learns while running.
        ActionInterval* backward = static_cast<ActionInterval*>(forward->reverse());
        ASSERT_NE(backward, nullptr);
        ActionInterval* again = static_cast<ActionInterval*>(backward->reverse());  // reverse of a reverse
        ASSERT_NE(again, nullptr);
        // Holds the start as well, so it ends up with nine points, from there[0] at the origin to
        // there[8] at the end.
        std::vector<Vec2> there{node->getPosition()}, back, third;
        run(forward);
        for (int i = 0; i < 8; ++i) {
            tick(dt);
            there.push_back(node->getPosition());
        }
        // Starts where the forward run has ended; the position is deliberately not reset here.
        run(backward);
        for (int i = 0; i < 8; ++i) {
            tick(dt);
            back.push_back(node->getPosition());
        }
        for (int i = 0; i < 8; ++i) {
            // The first step back leads from there[8] to there[7], and the eighth step, i = 7,
            // leads to there[0], the start.
            EXPECT_NEAR(back[i].x, there[7 - i].x, 1e-3) << "frame " << i;
            EXPECT_NEAR(back[i].y, there[7 - i].y, 1e-3) << "frame " << i;
        }
        // The double reverse is compared with the forward path itself, so it gets the same
        // starting point.
        node->setPosition(0, 0);
        run(again);
        for (int i = 0; i < 8; ++i) {
            tick(dt);
            EXPECT_NEAR(node->getPositionX(), there[i + 1].x, 1e-3) << "frame " << i;
        }
        // Shows that all three runs ended in exactly eight frames; a longer one would still be
        // listed.
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);
    }
}

TEST_F(ActionsRun, ReverseOfOtherKinds) {
    node->setScale(2);
    node->setRotation(10);
    // Scale goes from 2 to 6 and back, then rotation from 10 to 55 and back. Four parts of 0.5 s
    // make 8 frames of 0.25 s.
    run(Sequence::create(ScaleBy::create(0.5f, 3), ScaleBy::create(0.5f, 3)->reverse(),
                         RotateBy::create(0.5f, 45), RotateBy::create(0.5f, 45)->reverse()));
    EXPECT_EQ(framesUntilDone(node, 0.25f), 8);
    EXPECT_NEAR(node->getScale(), 2, 1e-4);
    EXPECT_NEAR(node->getRotation(), 10, 1e-3);

    // The reverse of a fade in is a fade to 0. The opacity is set to 255 first so that there is
    // something to fade.
    FadeTo* out = FadeIn::create(1)->reverse();
    node->setOpacity(255);
    run(out);
    tick(1);
    EXPECT_EQ(node->getOpacity(), 0);
    run(FadeOut::create(1)->reverse());
    tick(1);
    EXPECT_EQ(node->getOpacity(), 255);

    // No reverse where there is no opposite motion, and containers say so too.
    EXPECT_EQ(MoveTo::create(1, Vec2(1, 1))->reverse(), nullptr);
    // One child without a reverse is enough to make the whole sequence answer null, since a partly
    // reversed one would not lead back.
    EXPECT_EQ(Sequence::create(MoveBy::create(1, Vec2(1, 0)), MoveTo::create(1, Vec2(1, 1)))->reverse(),
              nullptr);
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Vec2(1, 1)), 2)->reverse(), nullptr);
    // Undoing a scale by 0 would need a factor of 1 / 0, so there is none.
    EXPECT_EQ(ScaleBy::create(1, 0)->reverse(), nullptr);
    // Delays and instants do not stand in the way of a reverse, so a sequence with a call-back at
    // its end can still be turned round.
    EXPECT_NE(Sequence::create(DelayTime::create(1), CallFunc::create([] {}))->reverse(), nullptr);
}

TEST_F(ActionsRun, EaseCurvesHitTheirEndpointsAndShapes) {
    struct Case {
        const char* name;
        std::function<ActionInterval*(ActionInterval*)> make;
        float half;  // the eased fraction at t = 0.5
    };
    // Fractions at half time: 0.5 squared is 0.25 for "in 2", the square root of 0.5 for "out 2",
    // and 1 - 2^-5 = 0.96875 for the exponential. The symmetric curves pass through 0.5. "Back in"
    // is negative because it first moves away from the target, and "back out" goes past it, so the
    // fractions must not be clamped to 0..1.
    const std::vector<Case> cases = {
        {"in 2", [](ActionInterval* a) { return EaseIn::create(a, 2); }, 0.25f},
        {"out 2", [](ActionInterval* a) { return EaseOut::create(a, 2); }, std::sqrt(0.5f)},
        {"in out 3", [](ActionInterval* a) { return EaseInOut::create(a, 3); }, 0.5f},
        {"sine in", [](ActionInterval* a) { return EaseSineIn::create(a); }, 1 - std::cos(kPi / 4)},
        {"sine out", [](ActionInterval* a) { return EaseSineOut::create(a); }, std::sin(kPi / 4)},
        {"sine in out", [](ActionInterval* a) { return EaseSineInOut::create(a); }, 0.5f},
        {"back in", [](ActionInterval* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"back out", [](ActionInterval* a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"back in out", [](ActionInterval* a) { return EaseBackInOut::create(a); }, 0.5f},
        {"bounce out", [](ActionInterval* a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"elastic out", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 1.015625f},
        {"exponential out", [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.96875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPosition(0, 0);
        ActionInterval* eased = c.make(MoveBy::create(1, Vec2(100, 0)));
        ASSERT_NE(eased, nullptr);
        EXPECT_FLOAT_EQ(eased->getDuration(), 1);
        // Only the copy is run, so a clone that lost its curve or its rate would show in the
        // middle value.
        run(eased->clone());  // the copy eases the same way
        // A frame of zero length starts the action without advancing it, which shows the curve's
        // value at exactly 0.
        tick(0);
        EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
        tick(0.5f);
        EXPECT_NEAR(node->getPositionX(), 100 * c.half, 1e-2);
        tick(0.5f);
        // The end has to be exact even for curves whose formula stops short of it: 1 - 2^-10 would
        // leave the exponential at about 99.9, far outside this tolerance.
        EXPECT_NEAR(node->getPositionX(), 100, 1e-3);
        EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 0u);
    }
    // Silences the messages expected from a refused input. The switch is shared by the whole
    // process, so it is turned on again right after.
    setLogToStderr(false);
    EXPECT_EQ(EaseIn::create(nullptr, 2), nullptr);
    setLogToStderr(true);
}

// --- the manager ----------------------------------------------------------------------------------

TEST_F(ActionsRun, RemovingActionsDuringThePass) {
    // Both targets get actions of their own, so the call-back below changes the manager's lists
    // for its own target and for another one while the manager is walking over them.
    Node* other = Node::create();
    Node* later = Node::create();
    int laterSteps = 0;
    // A call-back that stops every action of its own node, one of another node, and starts a new one.
    run(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                             node->stopAllActions();
                             manager->removeAllActionsFromTarget(other);
                             // Adds to a target whose actions were all removed a moment ago in the
                             // same pass. Its entry must not be dropped afterwards as empty, or
                             // this new move would be lost.
                             node->runAction(MoveBy::create(1, Vec2(10, 0)));
                         }),
                         MoveBy::create(1, Vec2(100, 0))));
    run(MoveBy::create(1, Vec2(0, 100)));
    run(MoveBy::create(1, Vec2(0, 100)), other);
    run(RepeatForever::create(
            Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++laterSteps; }))),
        later);
    tick(0.2f);
    // The node's second move was stopped before its turn came, the rest of the sequence never ran,
    // and the new move waits for the next pass. The other node may or may not have had its turn.
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(other), 0u);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 1u);
    // 0.2 s hold 20 passes of 0.01 s.
    EXPECT_EQ(laterSteps, 20);  // the pass went on over the remaining targets
    float otherY = other->getPositionY();
    tick(0.5f);
    // 0.5 s of the new move's 1 s. Had it already received time in the frame that created it, x
    // would be larger than 5.
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    // The removed move makes no further step, wherever it had got to before.
    EXPECT_EQ(other->getPositionY(), otherY);
}

TEST_F(ActionsRun, StopFromInsideItsOwnStep) {
    Action* self = nullptr;
    int after = 0;
    // The lambda captures self by reference because the action does not exist until create
    // returns. It first reads the variable in the tick, by which time the assignment is done.
    self = run(Sequence::create(CallFunc::create([&] { node->stopAction(self); }),
                                CallFunc::create([&] { ++after; })));
    tick(0.1f);
    // Both call-backs are instants and would run in one update, so the sequence has to notice
    // after the first that it was stopped.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 0u);

    // The same from the manager's side: everything goes while the sequence is inside its step. The
    // move added after it is removed before its turn, so the node stays at 0.
    run(Sequence::create(CallFunc::create([&] { manager->removeAllActions(); }),
                         CallFunc::create([&] { ++after; })));
    run(MoveBy::create(1, Vec2(5, 0)));
    tick(0.1f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionsRun, RemoveSelfKeepsTheNodeAliveUntilThePassEnds) {
    bool gone = false;
    Node* parent = Node::create();
    // Without this reference the parent would be freed together with the pool's contents a few
    // lines further down.
    parent->retain();
    Probe* child = Probe::make(&gone);
    parent->addChild(child);
    AutoreleasePool::getInstance()->clear();  // the parent is now the child's only owner
    int after = 0;
    run(Sequence::create(DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                             // Drops the last owner's reference while the node's own action is on
                             // the stack. The manager has to hold the target for the rest of the
                             // pass, or the lines below would use freed memory.
                             n->removeFromParentAndCleanup(true);
                             EXPECT_FALSE(gone);  // still alive inside the call-back
                             n->setPosition(3, 3);
                             ++after;
                         }),
                         CallFunc::create([&] { ++after; })),
        child);
    // An endless second action on the same node, so the removal also has to clean up an action
    // that would never finish by itself.
    run(RepeatForever::create(RotateBy::create(1, 90)), child);
    tick(0.05f);
    EXPECT_FALSE(gone);
    tick(0.1f);
    EXPECT_EQ(after, 1);  // cleanup stopped the rest of the sequence
    // Both of the node's actions are gone and the pass is over, so the last reference is released
    // and the destructor has run by now.
    EXPECT_TRUE(gone);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    // The same path once more, with the ready-made action in place of a call-back.
    gone = false;
    Probe* second = Probe::make(&gone);
    parent->addChild(second);
    AutoreleasePool::getInstance()->clear();
    run(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()), second);
    tick(0.2f);
    EXPECT_TRUE(gone);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    // Balances the retain at the start of the test.
    parent->release();
}

TEST_F(ActionsRun, TagsPauseAndDoubleRuns) {
    Action* a = MoveBy::create(1, Vec2(10, 0));
    Action* b = MoveBy::create(1, Vec2(0, 10));
    Action* c = RotateBy::create(1, 10);
    a->setTag(7);
    b->setTag(7);
    c->setTag(8);
    run(a);
    run(b);
    run(c);
    // Two actions carry tag 7, and the one added first is found.
    EXPECT_EQ(manager->getActionByTag(7, node), a);
    EXPECT_EQ(manager->getActionByTag(9, node), nullptr);
    // Takes away a single match and not all of them: b, with the same tag, is still there and
    // makes up the count of two together with c.
    manager->removeActionByTag(7, node);
    EXPECT_EQ(manager->getActionByTag(7, node), b);
    EXPECT_EQ(manager->getNumberOfRunningActionsInTarget(node), 2u);

    // Time that passes during the pause is not caught up later. After 1 s of ticks, half of it
    // paused, the move stands at 5 and not at 10.
    manager->pauseTarget(node);
    tick(0.5f);
    EXPECT_EQ(node->getPositionY(), 0);
    manager->resumeTarget(node);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionY(), 5, 1e-3);

    {
        setLogToStderr(false);
        run(b);  // already running: refused, not stepped twice
        setLogToStderr(true);
    }
    tick(0.25f);
    // One step of 0.25 s leads from 5 to 7.5. An action listed twice would have reached 10, and
    // one that was restarted would have a different end.
    EXPECT_NEAR(node->getPositionY(), 7.5f, 1e-3);
    // Unlike the single removal above, this clears all matches, while the action with tag 8 stays.
    manager->removeAllActionsByTag(7, node);
    EXPECT_EQ(manager->getActionByTag(7, node), nullptr);
    EXPECT_EQ(manager->getActionByTag(8, node), c);

    // A finished action can run again.
    Action* again = MoveBy::create(0.1f, Vec2(1, 0));
    // The test keeps its own reference, so the action survives its removal from the manager
    // between the two runs.
    again->retain();
    Node* fresh = Node::create();
    run(again, fresh);
    EXPECT_EQ(framesUntilDone(fresh, 0.1f), 1);
    run(again, fresh);
    EXPECT_EQ(framesUntilDone(fresh, 0.1f), 1);
    // Each run adds 1 to where the node stands, so the second starts from the current position and
    // from zero elapsed time, not from the finished state of the first.
    EXPECT_NEAR(fresh->getPositionX(), 2, 1e-4);
    again->release();
}

TEST_F(ActionsRun, ClonesAreIndependentAndNullInputsAreRefused) {
    Sequence* original = Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)), DelayTime::create(0.5f));
    original->retain();
    Node* twin = Node::create();
    run(original);
    // Copied while the original is already attached to a node. The copy must not share the
    // children, or two targets would step the same move.
    run(original->clone(), twin);
    tick(0.25f);
    EXPECT_NEAR(node->getPositionX(), 5, 1e-3);
    EXPECT_NEAR(twin->getPositionX(), 5, 1e-3);
    EXPECT_FLOAT_EQ(original->getDuration(), 1);
    original->release();

    setLogToStderr(false);
    // An empty list gives null instead of a sequence without children; a list holding nothing but
    // nulls, as in the next line, counts as empty.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*>{}), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*>{nullptr}), nullptr);
    EXPECT_EQ(Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    // Null entries are skipped when something else remains, so this gives a usable sequence that
    // lasts as long as its one real child.
    Sequence* single =
        Sequence::create(std::vector<FiniteTimeAction*>{nullptr, MoveBy::create(1, Vec2(1, 0))});
    // A missing action and a missing target are both refused. The count of 2 at the end, for the
    // original and its clone, shows that neither call added anything.
    manager->addAction(nullptr, node, false);
    manager->addAction(DelayTime::create(1), nullptr, false);
    setLogToStderr(true);
    ASSERT_NE(single, nullptr);
    EXPECT_FLOAT_EQ(single->getDuration(), 1);
    EXPECT_EQ(manager->getNumberOfRunningActions(), 2u);
}

// --- in a running scene, through the frame loop ---------------------------------------------------

namespace {

// Runs the real frame loop through step() instead of stepping the manager by hand, so scene state,
// scheduler and Director take part.
class ActionsInScene : public bbtest::Headless {};

}  // namespace

TEST_F(ActionsInScene, NodesOfARunningSceneFollowPauseTimeScaleAndSceneChanges) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    // One frame lets the Director make the scene the running one before nodes and actions are
    // added to it.
    step();
    Node* mover = Node::create();
    Node* held = Node::create();
    scene->addChild(mover);
    scene->addChild(held);
    mover->runAction(MoveBy::create(1, Vec2(60, 0)));
    held->runAction(MoveBy::create(1, Vec2(60, 0)));
    // Paused after its action was added, so pausing the node has to reach an action that the
    // manager already holds.
    held->pause();
    step(30);
    // 30 frames bring the mover 30 of its 60 units per second, so a step is 1/60 s.
    EXPECT_NEAR(mover->getPositionX(), 30, 1e-3);
    EXPECT_EQ(held->getPositionX(), 0);
    held->resume();
    director->getScheduler()->setTimeScale(0.2f);  // the slow-motion replay
    // 0.5 s at scale 0.2 is 0.1 s for the actions, 6 units each: the mover goes from 30 to 36. The
    // held node goes from 0 to 6, since its paused time is not made up.
    step(30);
    EXPECT_NEAR(mover->getPositionX(), 36, 1e-3);
    EXPECT_NEAR(held->getPositionX(), 6, 1e-3);
    director->getScheduler()->setTimeScale(1);

    // A node of a replaced scene stops its endless action and goes with its scene.
    bool gone = false;
    Probe* spinner = Probe::make(&gone);
    scene->addChild(spinner);
    spinner->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    step(2);
    // Makes sure the endless action was really running before the scene goes.
    EXPECT_GT(spinner->getRotation(), 0);
    // The old scene held the spinner, and an endless action must not keep it alive. Nodes owned by
    // the old scene may be gone after the next frames, so from here on only the flag is read.
    director->replaceScene(Scene::create());
    step(2);
    EXPECT_TRUE(gone);
}
