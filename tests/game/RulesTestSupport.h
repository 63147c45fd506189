#pragma once
// Match fixtures for the rules, modifiers, opponents and presentation tests: a match scene on
// screen, hand-placed balls, hand-built challenge records and a look at the scene's private state.
#include <string>
#include <vector>

#include "AI.h"
#include "ChallengeData.h"
#include "Role.h"
#include "StartupTestSupport.h"
#include "TeamControll.h"
#include "VisibleRect.h"
#include "engine/Engine.h"

struct RulesTestAccess {
    static bool& goalPlaying(GameScene* s) { return s->m_bGoalPlaying; }
    static bool& outPlaying(GameScene* s) { return s->m_bOutPlaying; }
    static int& nextBallReason(GameScene* s) { return s->m_nNextBallReason; }
    static int& physicsOn(GameScene* s) { return s->m_nPhysicsOn; }
    static int& goalSizeLeft(GameScene* s) { return s->m_nGoalSizeLeft; }
    static int& goalSizeRight(GameScene* s) { return s->m_nGoalSizeRight; }
    static bool challengeEnded(GameScene* s) { return s->m_bChallengeEnded; }
    static eng::Sprite* ballTip(GameScene* s) { return s->m_pBallTip; }
    static eng::ui::ImageView* goalBanner(GameScene* s) { return s->m_pGoalBanner; }
    static eng::Timeline* layoutTimeline(GameScene* s) { return s->m_pLayoutTimeline.get(); }
    static const std::vector<eng::RefPtr<eng::ui::Text>>& limitTexts(GameScene* s) {
        return s->m_vecLimitText;
    }
    static AI* ai(GameScene* s) { return s->m_pAI.get(); }
    static eng::Node* cloud(GameScene* s) { return s->m_pCloud; }
    // Makes `data` the challenge the scene plays (as the challenge manager will hand it over).
    static void setChallenge(GameScene* s, const ChallengeDataOnce& data) {
        s->m_challengeData = data;
        s->m_bChallengeRead = true;
        s->m_bHasChallenge = true;
    }
};

namespace rules {

using Access = RulesTestAccess;

class MatchTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        // The first match of a fresh data folder shows the help overlay; these tests want the pitch.
        UserFileData::GetInstance()->SetBoolForKey("first_help", true, false);
    }

    // A match of `mode` on screen, optionally playing a hand-built challenge.
    GameScene* enter(GameMode mode, const ChallengeDataOnce* challenge = nullptr) {
        ShopSys::getShopSys()->setGameMode(mode);
        eng::Scene* scene = GameScene::CreateScene(mode);
        GameScene* match = matchOf(scene);
        if (match && challenge) Access::setChallenge(match, *challenge);
        eng::Director::getInstance()->runWithScene(scene);
        step(2);  // entered, and the control layout has reached the scene
        return match;
    }

    // Play without a served ball: the state the match is in once a ball has been dropped.
    static void play(GameScene* match) { match->setGameState(GAME_STATE_PLAYING); }

    // A ball without fixtures that stays where it is put (kinematic: no gravity, no collisions).
    static b2Body* placeBall(GameScene* match, b2Vec2 at) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = at;
        b2Body* ball = match->getWorld()->CreateBody(&def);
        match->setBodyBall(ball);
        return ball;
    }
    static void moveBall(GameScene* match, b2Vec2 to) { match->getBodyBall()->SetTransform(to, 0); }

    static float right() { return VisibleRect::right().x / PTM_RATIO; }  // metres
    static float top() { return VisibleRect::top().y / PTM_RATIO; }
    static float timeScale() { return eng::Director::getInstance()->getScheduler()->getTimeScale(); }

    // A point inside the right goal's box / the left goal's box, with the large goals.
    static b2Vec2 inRightGoal() { return {right() - 0.104166664f - 0.5f, 2.5f}; }
    static b2Vec2 inLeftGoal() { return {0.104166664f + 0.5f, 2.5f}; }
    static b2Vec2 aboveLeftGoal() { return {0.8f, 1.875f + 3.1770833f + 0.5f}; }

    static std::string textOf(GameScene* match, int tag) {
        eng::Node* n = match->FindLayoutWidget(tag);
        if (auto* t = dynamic_cast<eng::ui::Text*>(n)) return t->getString();
        if (auto* b = dynamic_cast<eng::ui::TextBMFont*>(n)) return b->getString();
        return "<no text " + std::to_string(tag) + ">";
    }
};

// A challenge record with only the given limits; the requirement lines as the challenge table
// writes them are passed in by the test.
inline ChallengeDataOnce challenge(int outMin, int outMax, int goalsMin, int goalsMax, int time,
                                   std::vector<Weather> weathers = {}, std::vector<std::string> lines = {}) {
    ChallengeDataOnce c;
    c.id = 1;
    c.limit.outOfBoundsMin = outMin;
    c.limit.outOfBoundsMax = outMax;
    c.limit.opponentGoalsMin = goalsMin;
    c.limit.opponentGoalsMax = goalsMax;
    c.limit.timeLimit = time;
    c.limit.weathers = std::move(weathers);
    c.infoLines = std::move(lines);
    return c;
}

}  // namespace rules
