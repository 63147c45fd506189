// The rules of play in the match: who touched the ball last, goals and their slow-motion replay,
// balls that fly out over a goal, the next ball, and the ball's gravity and spin.
#include "Autoplay.h"
#include "GoalClip.h"
#include "MySdkTool.h"
#include "ReplayFile.h"
#include "SkinManager.h"
#include "SoundManager.h"
#include "TeamControll.h"
#include "View/GameScene.h"
#include "View/ScreenPictures.h"
#include "VisibleRect.h"
#include "engine/Engine.h"

namespace {
constexpr float kReplayTimeScale = 0.2f;
constexpr float kReplayZoom = 1.5f;
constexpr float kReplaySeconds = 0.5f;   // scaled time: 2.5 s of real time
constexpr float kWinHoldSeconds = 2.5f;  // the winner's moment after the deciding goal
constexpr int kReplayActionTag = 10;
constexpr float kOutPauseSeconds = 2.4f;
constexpr float kBallGravityScale = 2.0f;
constexpr float kRestingSpin = 0.00001f;
constexpr float kNudgeSpin = -0.5235988f;  // 30 degrees a second, clockwise

// A point on the border of a rectangle counts as inside.
bool inRect(const b2Vec2& p, float x, float y, float w, float h) {
    return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
}

struct GoalSize {
    float depth, bar, back, top;
};
GoalSize goalSize(int size) {
    if (size < 0 || size >= GOAL_SIZE_COUNT) size = 0;
    return {GOAL_DEPTH[size], GOAL_BAR_LENGTH[size], GOAL_BACK_HEIGHT[size], GOAL_BAR_TOP[size]};
}

// The replay's picture, kept by the SDK facade for a later share.
void shareSnapshot() { MySdkTool::ScreenShot(nullptr, SHARE_SNAP_FILE); }
}  // namespace

// --- contacts ------------------------------------------------------------------------------------

void GameScene::BeginContact(b2Contact* contact) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (FixtureEdgeGround && (a == FixtureEdgeGround || b == FixtureEdgeGround)) {
        b2Fixture* other = a == FixtureEdgeGround ? b : a;
        for (auto& entry : m_mapTeam)
            if (entry.second) entry.second->ContactGroundBegin(other);
    }
    // While a ball is out it is not credited to anyone: the next ball falls on the side of the
    // team that touched it before it left.
    if (m_bOutPlaying || !BodyBall) return;
    b2Body* bodyA = a->GetBody();
    b2Body* bodyB = b->GetBody();
    if (bodyA != BodyBall && bodyB != BodyBall) return;
    b2Body* other = bodyA == BodyBall ? bodyB : bodyA;
    for (auto& entry : m_mapTeam) {
        if (entry.second && entry.second->IsFindBody(other)) {
            LastContactTeamType = entry.second->getTeamType();
            return;
        }
    }
}

void GameScene::EndContact(b2Contact*) {}

void GameScene::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    if (!FixtureEdgeGround || (a != FixtureEdgeGround && b != FixtureEdgeGround)) return;
    b2Fixture* other = a == FixtureEdgeGround ? b : a;
    for (auto& entry : m_mapTeam)
        if (entry.second) entry.second->ContactGroundEnd(other);
}

// --- zones ---------------------------------------------------------------------------------------

int GameScene::IsBallGoal() {
    if (!BodyBall) return 0;
    const b2Vec2 p = BodyBall->GetPosition();
    const float right = VisibleRect::right().x / PTM_RATIO;
    GoalSize l = goalSize(m_nGoalSizeLeft);
    if (inRect(p, GOAL_SIDE_INSET, GOAL_BASE_Y, l.depth, l.back) ||
        inRect(p, GOAL_SIDE_INSET + l.depth - l.bar, GOAL_BASE_Y, l.bar, l.top))
        return 1;
    GoalSize r = goalSize(m_nGoalSizeRight);
    float mouth = right - GOAL_SIDE_INSET - r.depth;
    if (inRect(p, mouth, GOAL_BASE_Y, r.depth, r.back) || inRect(p, mouth, GOAL_BASE_Y, r.bar, r.top))
        return 2;
    return 0;
}

bool GameScene::IsBallOutOfBounds() {
    if (!BodyBall) return false;
    const b2Vec2 p = BodyBall->GetPosition();
    const float right = VisibleRect::right().x / PTM_RATIO;
    const float top = VisibleRect::top().y / PTM_RATIO;
    // From the side of the visible area to the goal mouth, from the crossbar's top up to just
    // below the ceiling: the only way off the pitch, and the way onto a goal's roof.
    GoalSize l = goalSize(m_nGoalSizeLeft);
    if (inRect(p, 0, l.top + g_fGroundOffset - GOAL_SIDE_INSET, l.depth + GOAL_SIDE_INSET,
               top - l.top - g_fGroundOffset + CEILING_RAISE))
        return true;
    GoalSize r = goalSize(m_nGoalSizeRight);
    return inRect(p, right - GOAL_SIDE_INSET - r.depth, r.top + g_fGroundOffset - GOAL_SIDE_INSET,
                  r.depth + GOAL_SIDE_INSET, top - r.top - g_fGroundOffset + CEILING_RAISE);
}

// --- goals -----------------------------------------------------------------------------------------

void GameScene::CheckBallGoal(float dt) {
    if (GameState != GAME_STATE_PLAYING) return;
    m_fGoalCheckElapsed += dt;
    if (m_fGoalCheckElapsed <= m_fGoalCheckInterval) return;
    m_fGoalCheckElapsed = 0;

    int goal = IsBallGoal();
    if (goal == 0) return;
    int sound = RandomInt(0, GOAL_SOUND_COUNT - 1);
    // A ball that went out, or a second goal during a replay, is not counted.
    if (m_bGoalPlaying || m_bOutPlaying) return;

    TEAM_TYPE scorer = goal == 2 ? TEAM_RED : TEAM_BLUE;  // the right goal is blue's
    if (scorer == TEAM_RED)
        ++ScoreRed;
    else
        ++ScoreBlue;
    UpdateShowScore();
    RunGoalTextAction(scorer);
    SoundManager::getSoundManager()->playEffect(GOAL_SOUND_FILES[sound]);
    WinTeamType = scorer;
    if (scorer == TEAM_RED && GameMode == GAME_MODE_CHALLENGE) refreshLimit();
    if (!IsMatchGoingOn()) {
        RecordOutcome();
        // The replay's seconds decode the coin gift and the result screen that come next.
        if (GameMode != GAME_MODE_CHALLENGE) screen_pictures::PreloadGiftAndResult();
    }

    // The slow-motion replay: the scheduler runs at a fifth of the speed while the layer zooms in
    // and slides the scored-in goal towards the middle; physics keeps its fixed step per frame.
    shareSnapshot();
    if (m_pRecorder) {
        m_nGoalFrame = m_pRecorder->Frames();
        eng::log("GameScene: goal at frame %llu", (unsigned long long)m_nGoalFrame);
    }
    eng::Director::getInstance()->getScheduler()->setTimeScale(kReplayTimeScale);
    float shift = VisibleRect::right().x / 4 * (goal == 1 ? 1 : -1);
    eng::Action* zoom = eng::Spawn::create(eng::ScaleTo::create(kReplaySeconds, kReplayZoom),
                                           eng::MoveBy::create(kReplaySeconds, eng::Vec2(shift, 0)));
    zoom->setTag(kReplayActionTag);
    runAction(zoom);
    m_bGoalPlaying = true;
    scheduleOnce([this](float) { EndGoalReplay(); }, kReplaySeconds, "GoalSlow");
}

void GameScene::EndGoalReplay() {
    // The goal and its replay are recorded now: its clip can be made, elsewhere.
    if (m_pRecorder && GoalClip::Wanted())
        GoalClip::Request(m_pRecorder->Finish(ScoreRed, ScoreBlue, WinTeamType), m_nGoalFrame);
    stopActionByTag(kReplayActionTag);
    setScale(1.0f);
    setPosition(0, 0);
    m_bGoalPlaying = false;
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    if (IsMatchGoingOn()) {
        m_nNextBallReason = 1;
        ReadyNextBall();
        return;
    }
    if (GameMode != GAME_MODE_CHALLENGE) ReportMatchOver(WinTeamType);  // a challenge's end reports itself
    HoldOnTheWinner();
}

void GameScene::HoldOnTheWinner() {
    // Frozen: nothing moves or draws at random meanwhile, and no goal or ball out counts any more.
    unscheduleUpdate();
    m_bGoalPlaying = true;
    if (m_pGoalBanner) m_pGoalBanner->setVisible(false);  // the moment takes its place
    ShowWinMoment(WinTeamType);
    scheduleOnce([this](float) { EndMatch(); }, kWinHoldSeconds, "WinHold");
}

// Every mode but the challenge goes on to the coin reward and the result screen.
void GameScene::ReportMatchOver(TEAM_TYPE winner) {
    if (m_pClipMaker) {
        // A goal clip's own run, in the terminal of the game that asked for it: its line must not
        // pass for that game's match over.
        eng::log("GoalClip: the clip's replay reached its match's end, red %d - blue %d", ScoreRed,
                 ScoreBlue);
        return;
    }
    Autoplay::MatchOver(ScoreRed, ScoreBlue, winner, GameMode != GAME_MODE_CHALLENGE);
    if (m_pRecorder) {
        Replay::Save(m_pRecorder->Finish(ScoreRed, ScoreBlue, winner));
        m_pRecorder.reset();
    }
    if (!m_pReplayPlayer) return;
    const ReplayFile& recorded = m_pReplayPlayer->File();
    int code = 0;
    if (recorded.scoreRed != ScoreRed || recorded.scoreBlue != ScoreBlue || recorded.winner != winner) {
        std::fprintf(
            stderr, "bootbrawl: the replay played to red %d - blue %d; it was recorded as red %d - blue %d\n",
            ScoreRed, ScoreBlue, recorded.scoreRed, recorded.scoreBlue);
        code = Replay::kExitDiffers;
    }
    // In a window the last moments stay on screen a little.
    if (eng::getLaunchOptions().headless || eng::getLaunchOptions().offscreen)
        eng::requestQuit(code);
    else
        runAction(eng::Sequence::create(eng::DelayTime::create(2.0f),
                                        eng::CallFunc::create([code] { eng::requestQuit(code); })));
}

// --- out of bounds -------------------------------------------------------------------------------

void GameScene::CheckBallOutofBounds(float dt) {
    if (GameState != GAME_STATE_PLAYING) return;
    m_fOutCheckElapsed += dt;
    if (m_fOutCheckElapsed <= m_fOutCheckInterval) return;
    m_fOutCheckElapsed = 0;
    if (!IsBallOutOfBounds() || m_bOutPlaying || m_bGoalPlaying) return;

    m_bOutPlaying = true;
    SoundManager::getSoundManager()->playEffect(SOUND_BALL_OUT);
    if (GameMode == GAME_MODE_CHALLENGE) {
        ++OutOfBound;
        refreshLimit();
    }
    // The ball stays in play meanwhile, but nothing it does counts.
    scheduleOnce(
        [this](float) {
            m_bOutPlaying = false;
            m_nNextBallReason = 2;
            ReadyNextBall();
        },
        kOutPauseSeconds, "OutBoundsSchedule");
}

// --- the next ball -------------------------------------------------------------------------------

void GameScene::ReadyNextBall() {
    m_nPhysicsOn = 0;  // the world waits until the new ball's first 0.1 s have passed
    if (GameMode == GAME_MODE_CHALLENGE && isChallengeEnd()) {
        challengeEnd();
        return;
    }
    SkinManager::getInstance()->InitSkins();
    InitTeam();
    InitGoal();
    InitBall();
    InitAI();
    RandSetWeather();
    RandSetBackGround();
    eng::Director::getInstance()->getTextureCache()->removeUnusedTextures();
    update(0);
    if (m_pGoalBanner) m_pGoalBanner->setVisible(false);
}

// --- the ball's gravity and spin -------------------------------------------------------------------

void GameScene::CheckBallGravity(float dt) {
    // Every ball is counted once for the match's summary; between two balls there is always a
    // moment without one (the blink before the new ball drops).
    if (!BodyBall) {
        m_bBallTallied = false;
    } else if (!m_bBallTallied) {
        m_bBallTallied = true;
        bool oval = BodyBall->GetFixtureList() && BodyBall->GetFixtureList()->GetNext();
        Autoplay::TallyBall(oval ? 5 : m_nBallKind);
    }
    m_fGravityElapsed += dt;
    if (m_fGravityElapsed <= m_fGravityInterval) return;
    m_fGravityElapsed = 0;
    if (BodyBall) BodyBall->SetGravityScale(kBallGravityScale);
}

void GameScene::CheckBallStop(float dt) {
    m_fStopCheckElapsed += dt;
    if (m_fStopCheckElapsed <= m_fStopCheckInterval) return;
    m_fStopCheckElapsed = 0;
    if (!BodyBall) return;
    float w = BodyBall->GetAngularVelocity();
    if (w > -kRestingSpin && w < kRestingSpin) {
        // A ball at rest gets a small clockwise spin so that it never lies dead on the pitch.
        BodyBall->SetAngularVelocity(kNudgeSpin);
        eng::log("give angular velocity");
    }
}
