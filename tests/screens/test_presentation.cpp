// What the match shows: arrows, check marks and team labels of the ready phase, the score, the goal
// banner, the marker over a ball above the screen, and the pause overlay that freezes everything.
#include <string>
#include <vector>

#include "View/Suspended.h"
#include "game/RulesTestSupport.h"

// Reads the jump timers of the computer's player. It stands outside the unnamed namespace so that
// a friend declaration in another file can name it.
struct AITestAccess {
    static float jumpF(AI& a) { return a.m_fJumpTimeF; }
    static float jumpB(AI& a) { return a.m_fJumpTimeB; }
};

namespace {

using rules::Access;

// Fixture for checks on what a match draws. Its helpers find a button by its layout tag and then
// look at the button's own children, where tag 10 is the arrow and tag 12 the check mark; the same
// numbers also serve as button tags one level up.
class PresentationTest : public rules::MatchTest {
  protected:
    // Counts all direct children with the tag. getChildByTag would stop at the first one and hide
    // a doubled mark.
    static int childrenTagged(eng::Node* node, int tag) {
        int n = 0;
        for (eng::Node* child : node->getChildren()) n += child->getTag() == tag;
        return n;
    }
    static eng::Node* button(GameScene* match, int tag) { return match->FindLayoutWidget(tag); }
    // The button is used without a null check, so the tag must be one that the layout contains.
    static bool hasArrow(GameScene* match, int tag) {
        return button(match, tag)->getChildByTag(10) != nullptr;
    }
    static int checks(GameScene* match, int tag) { return childrenTagged(button(match, tag), 12); }
};

TEST_F(PresentationTest, ReadyPhaseOfAOnePlayerMatch) {
    GameScene* match = enter(GAME_MODE_ONE_PLAYER);
    ASSERT_NE(nullptr, match);
    // These are the player buttons of all layouts, with one and with two buttons a side, although
    // only some of them are visible in this mode.
    for (int tag : {19, 20, 10, 22, 9, 23, 11, 12}) {
        ASSERT_NE(nullptr, button(match, tag)) << tag;
        auto* arrow = dynamic_cast<eng::Sprite*>(button(match, tag)->getChildByTag(10));
        ASSERT_NE(nullptr, arrow) << "hidden buttons get arrows too: " << tag;
        EXPECT_NE(std::string::npos, arrow->getSourceName().find("jiantou.png"));
        EXPECT_GT(arrow->getNumberOfRunningActions(), 0u) << "it bobs";
    }
    struct Label {
        int tag;
        const char* frame;
        float x;
    };
    // The labels stand 310 from the left and right edges. The computer has the left side and the
    // person the right.
    for (Label l : {Label{110, "npc.png", 310}, Label{111, "1p.png", VisibleRect::right().x - 310}}) {
        auto* label = dynamic_cast<eng::Sprite*>(match->getChildByTag(l.tag));
        ASSERT_NE(nullptr, label) << l.tag;
        EXPECT_EQ(l.frame, label->getSourceName());
        EXPECT_FLOAT_EQ(1.5f, label->getScale());
        EXPECT_EQ(102, label->getLocalZOrder());
        EXPECT_NEAR(l.x, label->getPositionX(), 0.01f);
        // The height is checked as a band from 380 to 390, with a little slack for rounding, so
        // the test does not depend on where in that band the label is at this moment.
        EXPECT_GE(label->getPositionY(), 380 - 0.01f);
        EXPECT_LE(label->getPositionY(), 390 + 0.01f);
    }

    // The person's first press: a check mark for its button, the labels go at once, play starts.
    match->TouchRightBtnBegin();
    match->TouchRightBtnEnd();
    // One press is enough here because the computer's side has no button to wait for.
    EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
    EXPECT_FALSE(hasArrow(match, 19));
    EXPECT_EQ(1, checks(match, 19));
    EXPECT_EQ(nullptr, match->getChildByTag(110));
    EXPECT_EQ(nullptr, match->getChildByTag(111));
    // The two runs bracket the half second: the mark is still there at 0.4 s and gone at 0.55 s.
    run(0.4f);
    EXPECT_EQ(1, checks(match, 19));
    run(0.15f);
    EXPECT_EQ(0, checks(match, 19)) << "the mark goes half a second after the last side is ready";
}

TEST_F(PresentationTest, TheSameReadyButtonTwiceLeavesOneCheckMark) {
    struct Case {
        bool twoButton;
        GameMode mode;
        void (GameScene::*press)();
        int tag;
    };
    // Each row presses only part of what its match waits for, so the ready state must hold. In the
    // one-player row the missing press is the person's own front button, not another player's.
    const Case cases[] = {
        {false, GAME_MODE_TWO_PLAYER, &GameScene::TouchLeftBtnBegin, 20},
        {true, GAME_MODE_TWO_PLAYER, &GameScene::TouchLeftBtnBBegin, 10},
        {true, GAME_MODE_TWO_PLAYER, &GameScene::TouchRightBtnFBegin, 23},
        {true, GAME_MODE_ONE_PLAYER, &GameScene::TouchRightBtnBBegin, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        eng::Settings::getInstance()->setBoolForKey("TwoButton", c.twoButton);
        GameScene* match = enter(c.mode);
        ASSERT_NE(nullptr, match);
        (match->*c.press)();
        (match->*c.press)();
        EXPECT_EQ(1, checks(match, c.tag));
        EXPECT_FALSE(hasArrow(match, c.tag));
        EXPECT_EQ(GAME_STATE_READY, match->getGameState()) << "the other side has not pressed";
        EXPECT_NE(nullptr, match->getChildByTag(111)) << "labels stay until both sides are ready";
    }

    // Two buttons a side, two people: the marks go together once all four are pressed.
    eng::Settings::getInstance()->setBoolForKey("TwoButton", true);
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    match->TouchLeftBtnBBegin();
    match->TouchLeftBtnFBegin();
    match->TouchRightBtnBBegin();
    // Three of the four buttons are pressed, so play must not have started yet.
    EXPECT_EQ(GAME_STATE_READY, match->getGameState());
    match->TouchRightBtnFBegin();
    EXPECT_EQ(GAME_STATE_PLAYING, match->getGameState());
    EXPECT_EQ(nullptr, match->getChildByTag(110));
    for (int tag : {10, 22, 9, 23}) EXPECT_EQ(1, checks(match, tag)) << tag;
    run(0.55f);
    for (int tag : {10, 22, 9, 23}) EXPECT_EQ(0, checks(match, tag)) << tag;
}

TEST_F(PresentationTest, ScoresAreShownWithTwoDigits) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    struct Case {
        int red, blue;
        const char *redText, *blueText;
    };
    // Numbers are padded to two digits but not cut to them: 7 becomes "07", while 105 keeps all
    // three.
    for (Case c : {Case{0, 0, "00", "00"}, Case{7, 10, "07", "10"}, Case{12, 5, "12", "05"},
                   Case{105, 9, "105", "09"}}) {
        match->setScoreRed(c.red);
        match->setScoreBlue(c.blue);
        match->UpdateShowScore();
        EXPECT_EQ(c.redText, textOf(match, 13));
        EXPECT_EQ(c.blueText, textOf(match, 14));
    }
}

TEST_F(PresentationTest, TheGoalBannerShowsTheScoringTeam) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    eng::ui::ImageView* banner = Access::goalBanner(match);
    ASSERT_NE(nullptr, banner);
    EXPECT_FALSE(banner->isVisible());
    // This is tried first, while the banner is still hidden. Nothing in the test hides it again,
    // so after a real goal the check could no longer tell whether the call was ignored.
    match->RunGoalTextAction(TEAM_NONE);
    EXPECT_FALSE(banner->isVisible());

    struct Case {
        TEAM_TYPE team;
        const char* frame;
    };
    // The second row starts while the banner of the first is still visible and its animation under
    // way, so it also shows that a new goal changes the picture and starts again from frame 0.
    for (Case c : {Case{TEAM_BLUE, "images_res/b_goal.png"}, Case{TEAM_RED, "images_res/y_goal.png"}}) {
        match->RunGoalTextAction(c.team);
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(c.frame, banner->getFile());
        eng::Timeline* timeline = Access::layoutTimeline(match);
        ASSERT_NE(nullptr, timeline);
        EXPECT_TRUE(timeline->isPlaying());
        EXPECT_EQ(0, timeline->getStartFrame());
        EXPECT_EQ(70, timeline->getEndFrame());
        EXPECT_FLOAT_EQ(2.0f, timeline->getTimeSpeed());
        step(10);
        // Ten steps at normal speed would not get past frame 10, so a higher frame shows that the
        // doubled speed is really applied.
        EXPECT_GT(timeline->getCurrentFrame(), 10) << "at twice the speed";
    }
}

TEST_F(PresentationTest, AMarkerFollowsABallAboveTheScreen) {
    GameScene* match = enter(GAME_MODE_TWO_PLAYER);
    ASSERT_NE(nullptr, match);
    const float topY = VisibleRect::top().y;
    b2Body* ball = placeBall(match, {3, 4});
    step(7);
    EXPECT_EQ(nullptr, Access::ballTip(match));

    // The ball is now one world unit above the visible top. The marker takes over its x at 96
    // pixels a unit, so 3 becomes 288, and later 6 becomes 576.
    moveBall(match, {3, top() + 1});
    step(7);  // within 0.1 s
    eng::Sprite* tip = Access::ballTip(match);
    ASSERT_NE(nullptr, tip);
    EXPECT_EQ(match, tip->getParent());
    EXPECT_EQ(102, tip->getLocalZOrder());
    EXPECT_NE(std::string::npos, tip->getSourceName().find("uptip.png"));
    EXPECT_NEAR(3 * 96, tip->getPositionX(), 0.01f);
    // The marker keeps to the screen's top edge, lower by its own height, however far above the
    // ball flies.
    EXPECT_NEAR(topY - tip->getContentSize().height, tip->getPositionY(), 0.01f);

    moveBall(match, {6, top() + 3});
    step(7);
    EXPECT_EQ(tip, Access::ballTip(match)) << "one marker, moved";
    EXPECT_NEAR(6 * 96, tip->getPositionX(), 0.01f);

    moveBall(match, {6, top() - 0.5f});
    step(7);
    EXPECT_EQ(nullptr, Access::ballTip(match));
    // An empty pointer alone would not prove that the sprite left the scene, so the match's
    // children are searched by picture name as well.
    int markers = 0;
    for (eng::Node* child : match->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(child))
            markers += s->getSourceName().find("uptip") != std::string::npos;
    EXPECT_EQ(0, markers) << "removed from the scene";

    moveBall(match, {6, top() + 1});
    step(7);
    ASSERT_NE(nullptr, Access::ballTip(match));
    match->getWorld()->DestroyBody(ball);
    // The match's pointer is cleared before the next step, because a frame run in between would
    // read a destroyed body.
    match->setBodyBall(nullptr);
    step(1);
    EXPECT_EQ(nullptr, Access::ballTip(match)) << "no ball, no marker";
}

TEST_F(PresentationTest, ThePauseOverlayFreezesClockPhysicsAndOpponent) {
    // The time limit of 90 seconds gives the match a clock that counts down, which the test needs
    // in order to see it stop and go on.
    ChallengeDataOnce rules = rules::challenge(-1, -1, -1, -1, 90, {}, {"Time Limit: 90 sec"});
    GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
    ASSERT_NE(nullptr, match);
    match->TouchRightBtnBegin();  // play starts; the ball blinks, then falls
    match->TouchRightBtnEnd();
    run(1.2f);
    ASSERT_NE(nullptr, match->getBodyBall());
    AI* ai = Access::ai(match);
    ASSERT_NE(nullptr, ai);
    // The record is emptied so that a pauseAllEffects call found below comes from the overlay and
    // not from the start of the match.
    audio()->clearCalls();

    eng::Director::getInstance()->getRunningScene()->addChild(Suspended::create(), 20000, 20000);
    step(4);  // the loop stops 0.05 s after the overlay is entered
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());
    EXPECT_FLOAT_EQ(0, eng::AudioEngine::getInstance()->getBackgroundMusicVolume());
    EXPECT_GE(audio()->count("pauseAllEffects"), 1u);

    // The values are taken only after the loop has stopped. Read earlier, they would still change
    // during the overlay's first 0.05 s and the exact comparisons would fail.
    float clockBefore = match->getGameTime();
    b2Vec2 ballBefore = match->getBodyBall()->GetPosition();
    float aiF = AITestAccess::jumpF(*ai), aiB = AITestAccess::jumpB(*ai);
    // Three seconds would be ample for the clock, a moving ball or the jump timers to show a
    // change if any of them still ran.
    run(3.0f);
    EXPECT_FLOAT_EQ(clockBefore, match->getGameTime());
    EXPECT_FLOAT_EQ(ballBefore.x, match->getBodyBall()->GetPosition().x);
    EXPECT_FLOAT_EQ(ballBefore.y, match->getBodyBall()->GetPosition().y);
    EXPECT_FLOAT_EQ(aiF, AITestAccess::jumpF(*ai));
    EXPECT_FLOAT_EQ(aiB, AITestAccess::jumpB(*ai));

    // Touches still arrive: the resume button takes the overlay away and play goes on.
    ASSERT_TRUE(tapTags({20000, 75}));
    EXPECT_EQ(nullptr,
              eng::Director::getInstance()->getRunningScene()->getChildByTag(GameScene::TAG_PAUSE_OVERLAY));
    EXPECT_TRUE(eng::Director::getInstance()->isAnimating());
    EXPECT_FLOAT_EQ(1, eng::AudioEngine::getInstance()->getBackgroundMusicVolume());
    run(0.5f);
    // The clock counts down, so half a second of play should take about 0.5 off it. Asking for
    // more than 0.4 leaves room for frame rounding.
    EXPECT_LT(match->getGameTime(), clockBefore - 0.4f);
}

}  // namespace
