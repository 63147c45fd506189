#pragma once
// The computer opponents. They play only by pressing and releasing the per-figure buttons a
// person has, through the match scene's TouchBeginF/TouchEndF/TouchBeginB/TouchEndB. Level 1
// presses on random timers; levels 2 and 3 read the ball and their own figures and press when a
// kick suits, level 3 looking every frame.
//
// An opponent plays the left side (TEAM_RED), whose figures face +x. The demo mode also puts one
// on the right side: it then sees the pitch mirrored (x becomes the visible width minus x, and the
// right goal stands in for the left one), so the same decisions apply unchanged.
//
// The fields every level shares (scene, side, timers) live in AI; the positions that levels 2 and
// 3 read live in AISight.
#include "Constants.h"

class GameScene;

class AI {
  public:
    AI(GameScene* scene, TEAM_TYPE team, AINum level = AI_NUM_1)
        : m_pScene(scene), m_eTeam(team), m_eLevel(level) {}
    virtual ~AI() = default;
    virtual void MyUpdate(float dt) {}
    virtual void resetState() {}
    // The microseconds of the current time of day modulo n (0 for n < 1).
    static int getRand(int n);

    TEAM_TYPE getTeam() const { return m_eTeam; }
    // The level's random times, from one table of every level's timings: the wait before the
    // figure's next press decision and the length of a press; 0 for any other figure.
    float getJumpInterval(JumpRole role) const;
    float getKickTime(JumpRole role) const;

  protected:
    friend struct AITestAccess;
    // A press or a release of one figure's button, through the scene's per-figure entry points.
    virtual void Press(JumpRole role);
    virtual void Release(JumpRole role);
    // Counts a running hold down by dt and releases the button when it has run out; true when it
    // released in this call.
    bool HoldCountdown(JumpRole role, float dt);
    bool IsPlaying() const;
    // r/100 + base with r = getRand(n), in double precision and stored as float.
    static float DrawTime(double base, int n);

    GameScene* m_pScene = nullptr;             // not owned
    TEAM_TYPE m_eTeam = TEAM_RED;              // the side played
    AINum m_eLevel = AI_NUM_1;                 // whose timings it draws
    float m_fJumpTimeF = 0, m_fJumpTimeB = 0;  // until the next look (level 3: cool-downs)
    float m_fKickTimeF = 0, m_fKickTimeB = 0;  // left of the current hold; 0 when not holding
};

class AINum1 : public AI {
  public:
    explicit AINum1(GameScene* scene, TEAM_TYPE team = TEAM_RED);
    void MyUpdate(float dt) override;
    void resetState() override { initData(); }
    void initData();
};

// What levels 2 and 3 see of the pitch.
class AISight : public AI {
  public:
    void getObjecPosition();
    bool isJumpF();
    bool isJumpB();

  protected:
    friend struct AITestAccess;
    AISight(GameScene* scene, TEAM_TYPE team, AINum level)
        : AI(scene, team, level), m_bLevel3(level == AI_NUM_3) {}
    void ClearSight();
    float Lean(float x, float y, float hx, float hy) const;

    bool m_bLevel3;
    // Pixels (physics positions times 96), as the side sees them.
    float m_fBallX = 0, m_fRoleFX = 0, m_fRoleBX = 0, m_fHeadFX = 0, m_fHeadBX = 0;
    float m_fBallY = 0, m_fRoleFY = 0, m_fRoleBY = 0, m_fHeadFY = 0, m_fHeadBY = 0;
    float m_fGoalLimitX = 0;  // x of the own goal's body plus 150
};

class AINum2 : public AISight {
  public:
    explicit AINum2(GameScene* scene, TEAM_TYPE team = TEAM_RED);
    void MyUpdate(float dt) override;
    void resetState() override { initData(); }
    void initData();

  protected:
    friend struct AITestAccess;
    int m_nSkipB = 0;  // back-figure looks declined in a row
};

class AINum3 : public AISight {
  public:
    explicit AINum3(GameScene* scene, TEAM_TYPE team = TEAM_RED);
    void MyUpdate(float dt) override;
    void resetState() override { initData(); }
    void initData();

  protected:
    friend struct AITestAccess;
    float m_fIdleTimeF = 0, m_fIdleTimeB = 0;  // seconds of "no" since the last press
};

class AIManager {
  public:
    static AIManager* getAIManager();  // made on first use, in the singleton registry
    static void destroyAIManager();    // the application object's clean-up
    // A new opponent of that level (owned by the caller), or null for any other value.
    AI* initNewAI(AINum level, GameScene* scene, TEAM_TYPE team = TEAM_RED);
    void initAI(AI*) {}

  private:
    AIManager() = default;
};
