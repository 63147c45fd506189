#include "AI.h"

#include <memory>

#include "Match.h"
#include "Role.h"
#include "ShopSys.h"
#include "Singletons.h"
#include "TeamControll.h"
#include "VisibleRect.h"
#include "engine/scene/Director.h"

namespace {
constexpr float kCoolDown = 1.2f;    // level 3: seconds after a release before the next press
constexpr float kIdlePressF = 3.0f;  // level 3: press anyway after this long without a press
constexpr float kIdlePressB = 10.0f;
constexpr float kGoalMargin = 150.0f;  // the back figure guards the goal within this many px
constexpr int kBackSkipsAllowed = 4;   // level 2 presses its back figure on the fifth look

// A random time: r/100 + base seconds with r = getRand(n).
struct Draw {
    double base;
    int n;
};
// Every level's timings, by AINum and then figure (front, back): the wait before a press decision
// and the length of a press.
struct LevelTimings {
    Draw interval[2], hold[2];
};
constexpr LevelTimings kLevelTimings[3] = {
    {{{1.5, 150}, {2.5, 150}}, {{0.1, 50}, {0.05, 50}}},
    {{{1.5, 70}, {1.0, 50}}, {{0.1, 50}, {0.05, 50}}},
    {{{1.5, 150}, {2.0, 50}}, {{0.1, 50}, {0.05, 50}}},
};

const LevelTimings& timingsOf(AINum level) {
    return kLevelTimings[level >= AI_NUM_1 && level <= AI_NUM_3 ? level : 0];
}
}  // namespace

// --- shared ----------------------------------------------------------------------------------------

// The system's one random number (the match's clock in a match, so a replay draws the same).
int AI::getRand(int n) { return ShopSys::getRand(n); }

float AI::DrawTime(double base, int n) { return float(double(getRand(n)) / 100.0 + base); }

float AI::getJumpInterval(JumpRole role) const {
    if (role != JUMP_ROLE_FRONT && role != JUMP_ROLE_BACK) return 0;
    const Draw& d = timingsOf(m_eLevel).interval[role];
    return DrawTime(d.base, d.n);
}

float AI::getKickTime(JumpRole role) const {
    if (role != JUMP_ROLE_FRONT && role != JUMP_ROLE_BACK) return 0;
    const Draw& d = timingsOf(m_eLevel).hold[role];
    return DrawTime(d.base, d.n);
}

bool AI::IsPlaying() const { return m_pScene && MatchOf(m_pScene)->getGameState() == GAME_STATE_PLAYING; }

void AI::Press(JumpRole role) {
    if (!m_pScene) return;
    if (role == JUMP_ROLE_FRONT)
        MatchOf(m_pScene)->TouchBeginF(m_eTeam);
    else
        MatchOf(m_pScene)->TouchBeginB(m_eTeam);
}

void AI::Release(JumpRole role) {
    if (!m_pScene) return;
    if (role == JUMP_ROLE_FRONT)
        MatchOf(m_pScene)->TouchEndF(m_eTeam);
    else
        MatchOf(m_pScene)->TouchEndB(m_eTeam);
}

bool AI::HoldCountdown(JumpRole role, float dt) {
    float& hold = role == JUMP_ROLE_FRONT ? m_fKickTimeF : m_fKickTimeB;
    if (hold <= 0) return false;
    hold -= dt;
    if (hold > 0) return false;
    hold = 0;
    Release(role);
    return true;
}

// --- level 1: timers alone -------------------------------------------------------------------------

AINum1::AINum1(GameScene* scene, TEAM_TYPE team) : AI(scene, team, AI_NUM_1) { initData(); }

void AINum1::initData() {
    m_fJumpTimeF = getJumpInterval(JUMP_ROLE_FRONT);
    m_fJumpTimeB = getJumpInterval(JUMP_ROLE_BACK);
    m_fKickTimeF = m_fKickTimeB = 0;
}

void AINum1::MyUpdate(float dt) {
    if (!IsPlaying()) return;
    m_fJumpTimeF -= dt;
    m_fJumpTimeB -= dt;
    if (m_fJumpTimeF < 0) {
        Press(JUMP_ROLE_FRONT);
        m_fKickTimeF = getKickTime(JUMP_ROLE_FRONT);
        m_fJumpTimeF = getJumpInterval(JUMP_ROLE_FRONT);
    }
    HoldCountdown(JUMP_ROLE_FRONT, dt);
    if (m_fJumpTimeB < 0) {
        Press(JUMP_ROLE_BACK);
        m_fKickTimeB = getKickTime(JUMP_ROLE_BACK);
        m_fJumpTimeB = getJumpInterval(JUMP_ROLE_BACK);
    }
    HoldCountdown(JUMP_ROLE_BACK, dt);
}

// --- what levels 2 and 3 see -------------------------------------------------------------------------

void AISight::ClearSight() {
    m_fBallX = m_fRoleFX = m_fRoleBX = m_fHeadFX = m_fHeadBX = 0;
    m_fBallY = m_fRoleFY = m_fRoleBY = m_fHeadFY = m_fHeadBY = 0;
    m_fGoalLimitX = 0;
}

void AISight::getObjecPosition() {
    if (!m_pScene) return;
    const bool mirrored = m_eTeam == TEAM_BLUE;
    const float width = VisibleRect::right().x;
    // The right side sees the pitch mirrored, so that "ahead" is +x for both sides.
    auto seenX = [&](float metres) { return mirrored ? width - metres * PTM_RATIO : metres * PTM_RATIO; };

    if (b2Body* ball = MatchOf(m_pScene)->getBodyBall()) {
        m_fBallX = seenX(ball->GetPosition().x);
        m_fBallY = ball->GetPosition().y * PTM_RATIO;
    }
    std::map<TEAM_TYPE, TeamControll*> teams = MatchOf(m_pScene)->getMapTeam();
    auto it = teams.find(m_eTeam);
    if (it != teams.end() && it->second) {
        std::vector<Role*> roles = it->second->getRole();
        auto read = [&](size_t index, float& x, float& y, float& hx, float& hy) {
            if (index >= roles.size() || !roles[index]) return;
            if (b2Body* trunk = roles[index]->getBodyRole()) {
                x = seenX(trunk->GetPosition().x);
                y = trunk->GetPosition().y * PTM_RATIO;
            }
            if (b2Body* head = roles[index]->getBodyHead()) {
                hx = seenX(head->GetPosition().x);
                hy = head->GetPosition().y * PTM_RATIO;
            }
        };
        read(0, m_fRoleFX, m_fRoleFY, m_fHeadFX, m_fHeadFY);
        read(1, m_fRoleBX, m_fRoleBY, m_fHeadBX, m_fHeadBY);
    }
    if (b2Body* goal =
            mirrored ? MatchOf(m_pScene)->getBodyGoalRight() : MatchOf(m_pScene)->getBodyGoalLeft())
        m_fGoalLimitX = seenX(goal->GetPosition().x) + kGoalMargin;
}

// How far the head leans back from its upright place over the trunk, per pixel of height. An
// upright left-side figure, head 7 to 9 px ahead and 41 px above, gives about -0.07 to -0.02.
float AISight::Lean(float x, float y, float hx, float hy) const { return ((hx - x) - 10.0f) / (hy - y); }

bool AISight::isJumpF() {
    const float x = m_fRoleFX, hx = m_fHeadFX;
    const float q = Lean(x, m_fRoleFY, hx, m_fHeadFY);
    if (m_fBallX >= x) return hx > x || q > -0.1f;
    // Level 3 keeps a steeply leaning striker still while the defender behind it is kicking.
    if (m_bLevel3 && x > m_fRoleBX && m_fKickTimeB > 0 && q < -0.3f) return false;
    return hx < x || q < 0.1f;
}

bool AISight::isJumpB() {
    const float x = m_fRoleBX, hx = m_fHeadBX, hy = m_fHeadBY;
    const float q = Lean(x, m_fRoleBY, hx, hy);
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    if (x <= m_fGoalLimitX) return m_bLevel3 ? q > 0 : true;  // guarding the goal
    if (m_fBallX < x) return hx < x || q < 0.1f;
    if (m_fBallY <= hy) {
        if (m_fBallX - x >= 0.06f * width) return false;
        if (m_fRoleFX <= x) return true;
        return m_fRoleFX - x > 0.25f * width;
    }
    // A ball in the air ahead: jump for it while it is close enough to the head.
    return m_fBallX - hx < 0.1f * width;
}

// --- level 2: looks at the game on its timers --------------------------------------------------------

AINum2::AINum2(GameScene* scene, TEAM_TYPE team) : AISight(scene, team, AI_NUM_2) { initData(); }

void AINum2::initData() {
    m_fJumpTimeF = getJumpInterval(JUMP_ROLE_FRONT);
    m_fJumpTimeB = getJumpInterval(JUMP_ROLE_BACK);
    m_fKickTimeF = m_fKickTimeB = 0;
    ClearSight();
    m_nSkipB = 0;
}

void AINum2::MyUpdate(float dt) {
    if (!IsPlaying()) return;
    m_fJumpTimeF -= dt;
    m_fJumpTimeB -= dt;
    if (m_fJumpTimeF < 0) {
        getObjecPosition();
        if (isJumpF()) {
            Press(JUMP_ROLE_FRONT);
            m_fKickTimeF = getKickTime(JUMP_ROLE_FRONT);
            m_fJumpTimeF = getJumpInterval(JUMP_ROLE_FRONT);
        } else {
            m_fJumpTimeF = getJumpInterval(JUMP_ROLE_FRONT) / 2;  // a sooner second look
        }
    }
    HoldCountdown(JUMP_ROLE_FRONT, dt);
    if (m_fJumpTimeB < 0) {
        getObjecPosition();
        if (isJumpB() || m_nSkipB >= kBackSkipsAllowed) {
            Press(JUMP_ROLE_BACK);
            m_fKickTimeB = getKickTime(JUMP_ROLE_BACK);
            m_fJumpTimeB = getJumpInterval(JUMP_ROLE_BACK);
            m_nSkipB = 0;
        } else {
            m_fJumpTimeB = getJumpInterval(JUMP_ROLE_BACK);
            ++m_nSkipB;
        }
    }
    HoldCountdown(JUMP_ROLE_BACK, dt);
}

// --- level 3: looks every frame, cool-downs between presses ----------------------------------------

AINum3::AINum3(GameScene* scene, TEAM_TYPE team) : AISight(scene, team, AI_NUM_3) { initData(); }

void AINum3::initData() {
    m_fJumpTimeF = getJumpInterval(JUMP_ROLE_FRONT);
    m_fJumpTimeB = getJumpInterval(JUMP_ROLE_BACK);
    m_fKickTimeF = m_fKickTimeB = 0;
    ClearSight();
    m_fIdleTimeF = m_fIdleTimeB = 0;
}

void AINum3::MyUpdate(float dt) {
    if (!IsPlaying()) return;
    m_fJumpTimeF -= dt;
    m_fJumpTimeB -= dt;
    getObjecPosition();

    struct Figure {
        JumpRole role;
        bool wants;
        float idleLimit;
        float &coolDown, &hold, &idle;
    };
    Figure front{JUMP_ROLE_FRONT, isJumpF(), kIdlePressF, m_fJumpTimeF, m_fKickTimeF, m_fIdleTimeF};
    auto decide = [&](Figure& f) {
        if (f.wants || f.idle >= f.idleLimit) {
            if (f.hold > 0 || f.coolDown > 0) {
                if (f.coolDown > 0) f.coolDown -= dt;  // a waiting figure cools down at double speed
            } else {
                Press(f.role);
                f.hold = getKickTime(f.role);
                f.idle = 0;
            }
        } else {
            f.idle += dt;
        }
        if (HoldCountdown(f.role, dt)) f.coolDown = kCoolDown;
    };
    decide(front);
    Figure back{JUMP_ROLE_BACK, isJumpB(), kIdlePressB, m_fJumpTimeB, m_fKickTimeB, m_fIdleTimeB};
    decide(back);
}

// --- manager -----------------------------------------------------------------------------------------

namespace {
std::unique_ptr<AIManager> s_aiManager;  // until destroyAIManager
}

AIManager* AIManager::getAIManager() {
    if (!s_aiManager) {
        s_aiManager.reset(new AIManager());
        Singletons::Made(destroyAIManager);
    }
    return s_aiManager.get();
}

void AIManager::destroyAIManager() { s_aiManager.reset(); }

AI* AIManager::initNewAI(AINum level, GameScene* scene, TEAM_TYPE team) {
    switch (level) {
        case AI_NUM_1:
            return new AINum1(scene, team);
        case AI_NUM_2:
            return new AINum2(scene, team);
        case AI_NUM_3:
            return new AINum3(scene, team);
    }
    return nullptr;
}
