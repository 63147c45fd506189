#pragma once
// The match: one layer that owns the Box2D world, the two team controllers, the computer
// opponent, the ball and the goals, and runs the state machine from "both sides ready" through
// play to the end of the match. Everything runs on the engine's main thread; Box2D's contact
// callbacks arrive inside the world step.
//
// Units: Box2D works in metres, one metre is 96 points (PTM_RATIO). A body's user data is either
// 0 or the eng::Sprite* that shows it (not owned: the scene graph owns the sprite).
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "ChallengeData.h"
#include "Constants.h"
#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"

namespace eng {
class Node;
class Scene;
class Sprite;
class Timeline;
namespace ui {
class ImageView;
class Text;
}  // namespace ui
}  // namespace eng

class TeamControll;
class AI;

// Goal dimensions in metres by goal size 0 (large), 1 (medium), 2 (small): the crossbar's length
// from the mouth inwards, the depth from the back post to the mouth, the back post's height and
// the heights of the crossbar's top and underside, measured from the goal's base.
inline constexpr float GOAL_BAR_LENGTH[GOAL_SIZE_COUNT] = {55 / PTM_RATIO, 60 / PTM_RATIO, 65 / PTM_RATIO};
inline constexpr float GOAL_DEPTH[GOAL_SIZE_COUNT] = {150 / PTM_RATIO, 150 / PTM_RATIO, 165 / PTM_RATIO};
inline constexpr float GOAL_BACK_HEIGHT[GOAL_SIZE_COUNT] = {200 / PTM_RATIO, 150 / PTM_RATIO, 85 / PTM_RATIO};
// The small goal's top is 185 points written as the decimal 1.9270833, one float step below
// 185 / PTM_RATIO.
inline constexpr float GOAL_BAR_TOP[GOAL_SIZE_COUNT] = {305 / PTM_RATIO, 250 / PTM_RATIO, 1.9270833f};
inline constexpr float GOAL_BAR_BOTTOM[GOAL_SIZE_COUNT] = {295 / PTM_RATIO, 240 / PTM_RATIO, 175 / PTM_RATIO};
// The goals' bodies stand 10 points in from the sides and 10 points below the ground line.
inline constexpr float GOAL_SIDE_INSET = 10 / PTM_RATIO;
inline constexpr float GOAL_BASE_Y = (GROUND_LINE_Y - 10) / PTM_RATIO;
// The ceiling, 300 points above the visible top.
inline constexpr float CEILING_RAISE = 300 / PTM_RATIO;
// Ball radii in metres by ball kind 0..4; kind 5 is the oval ball, which has none.
inline constexpr float BALL_RADII[BALL_IMAGE_COUNT] = {25 / PTM_RATIO, 25 / PTM_RATIO, 25 / PTM_RATIO,
                                                       40 / PTM_RATIO, 40 / PTM_RATIO};

class GameScene : public eng::Layer, public b2ContactListener {
  public:
    // Widget tags of the match layout ("csb/gameplay.csb").
    enum TAG_PLAYSCENE {
        TAG_LEFT_BTN = 20,     // left single button (one-button layout)
        TAG_RIGHT_BTN = 19,    // right single button
        TAG_LEFT_BTN_B = 10,   // left back-player button (two-button layout)
        TAG_LEFT_BTN_F = 22,   // left front-player button
        TAG_RIGHT_BTN_B = 9,   // right back-player button, two-player layout
        TAG_RIGHT_BTN_F = 23,  // right front-player button, two-player layout
        TAG_SOLO_BTN_B = 11,   // the person's back-player button when only the right side is a person
        TAG_SOLO_BTN_F = 12,   // the person's front-player button in the same layout
    };
    // The other widgets of the match layout that the match reaches by tag.
    enum TAG_GAMEPLAY {
        TAG_SCORE_RED = 13,  // bitmap-font texts of the score
        TAG_SCORE_BLUE = 14,
        TAG_SCORE_MARK = 41,          // the mark between the two scores
        TAG_SCORE_PLATE = 40,         // the plate behind the score
        TAG_GOAL_BANNER_HOLDER = 36,  // holds the goal banner image
        TAG_GOAL_BANNER = 37,
        TAG_PAUSE_BTN = 30,
        TAG_BACK_BTN = 31,
        TAG_LIMIT_PANEL = 777,  // the challenge's two limit rows
        TAG_CLOCK_PANEL = 778,  // the challenge's clock
        TAG_CLOCK_TEXT = 4002,
        // A limit row's widgets are the row's tag plus one of the items below.
        TAG_LIMIT_ROW_1 = 1000,
        TAG_LIMIT_ROW_2 = 2000,
        TAG_LIMIT_ICON = 1,
        TAG_LIMIT_TEXT = 2,
        TAG_LIMIT_COUNT = 3,
    };
    // Nodes of the match scene and of its layer, and the markers the match puts on a button.
    enum TAG_MATCH_NODE {
        TAG_MATCH_LAYER = 1,     // the match layer in its scene
        TAG_CONTROL_LAYOUT = 1,  // the control layout in the match layer, until it moves to the scene
        TAG_WEATHER = 12,        // the snow or rain emitter, a child of the match layer
        TAG_LEFT_LABEL = 110,    // the labels over the players, children of the match layer
        TAG_RIGHT_LABEL = 111,
        TAG_CHALLENGE_RESULT = 2000,
        TAG_PAUSE_OVERLAY = 20000,  // a child of the running scene
        TAG_GOAL_SKIN_LEFT = 8001,  // the goals' pictures, children of the match layer
        TAG_GOAL_SKIN_RIGHT = 8002,
        TAG_GOAL_FRAME_LEFT = 9001,
        TAG_GOAL_FRAME_RIGHT = 9002,
        TAG_SPRITE_OVERLAY = 1,  // the overlay picture drawn over a body's sprite
        TAG_BTN_ARROW = 10,      // children of a player button: the bobbing arrow...
        TAG_BTN_CHECK = 12,      // ...and the check mark of a side that is ready
        TAG_BTN_PLATE = 14,      // the disc in the side's colour behind a player button's icon
    };

    // A new scene holding a new match layer (tag 1) for `mode`.
    static eng::Scene* CreateScene(::GameMode mode);
    static GameScene* create();  // constructed and initialised, or null
    ~GameScene() override;

    // The match scene on screen, or null: set when entered, cleared when left. Not owned.
    static GameScene* game_scene;

    // --- engine overrides ----------------------------------------------------------------------
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    bool init() override;

    // --- contact listener ----------------------------------------------------------------------
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    // --- properties (setters store and do nothing else) -----------------------------------------
    virtual b2World* getWorld() const { return World.get(); }
    // Takes `v` over; a world it replaces is destroyed.
    virtual void setWorld(b2World* v) { World.reset(v); }
    virtual b2Fixture* getFixtureEdgeGround() const { return FixtureEdgeGround; }
    virtual void setFixtureEdgeGround(b2Fixture* v) { FixtureEdgeGround = v; }
    virtual b2Body* getBodyGround() const { return BodyGround; }
    virtual void setBodyGround(b2Body* v) { BodyGround = v; }
    virtual ::GameState getGameState() const { return GameState; }
    virtual void setGameState(::GameState v) { GameState = v; }
    virtual ::GameMode getGameMode() const { return GameMode; }
    virtual void setGameMode(::GameMode v) { GameMode = v; }
    virtual ::Weather getWeather() const { return Weather; }
    virtual void setWeather(::Weather v) { Weather = v; }
    virtual b2Body* getBodyBall() const { return BodyBall; }
    virtual void setBodyBall(b2Body* v) { BodyBall = v; }
    virtual b2Body* getBodyGoalLeft() const { return BodyGoalLeft; }
    virtual void setBodyGoalLeft(b2Body* v) { BodyGoalLeft = v; }
    virtual b2Body* getBodyGoalRight() const { return BodyGoalRight; }
    virtual void setBodyGoalRight(b2Body* v) { BodyGoalRight = v; }
    virtual int getScoreRed() const { return ScoreRed; }
    virtual void setScoreRed(int v) { ScoreRed = v; }
    virtual int getScoreBlue() const { return ScoreBlue; }
    virtual void setScoreBlue(int v) { ScoreBlue = v; }
    virtual int getOutOfBound() const { return OutOfBound; }
    virtual void setOutOfBound(int v) { OutOfBound = v; }
    virtual float getGameTime() const { return GameTime; }
    virtual void setGameTime(float v) { GameTime = v; }
    virtual bool getisLeftReady() const { return isLeftReady; }
    virtual void setisLeftReady(bool v) { isLeftReady = v; }
    virtual bool getisRightReady() const { return isRightReady; }
    virtual void setisRightReady(bool v) { isRightReady = v; }
    virtual bool getisLeftBReady() const { return isLeftBReady; }
    virtual void setisLeftBReady(bool v) { isLeftBReady = v; }
    virtual bool getisLeftFReady() const { return isLeftFReady; }
    virtual void setisLeftFReady(bool v) { isLeftFReady = v; }
    virtual bool getisRightBReady() const { return isRightBReady; }
    virtual void setisRightBReady(bool v) { isRightBReady = v; }
    virtual bool getisRightFReady() const { return isRightFReady; }
    virtual void setisRightFReady(bool v) { isRightFReady = v; }
    virtual bool getisEndless() const { return isEndless; }
    virtual void setisEndless(bool v) { isEndless = v; }
    virtual bool getisTwoButton() const { return isTwoButton; }
    virtual void setisTwoButton(bool v) { isTwoButton = v; }
    virtual TEAM_TYPE getWinTeamType() const { return WinTeamType; }
    virtual void setWinTeamType(TEAM_TYPE v) { WinTeamType = v; }
    virtual TEAM_TYPE getLastContactTeamType() const { return LastContactTeamType; }
    virtual void setLastContactTeamType(TEAM_TYPE v) { LastContactTeamType = v; }

    // --- state machine and the end of a match ---------------------------------------------------
    void ChangeGameState(::GameState state);
    // After a goal's replay: whether play goes on with a new ball (endless one- and two-player
    // matches always do; otherwise until one side has 5 goals).
    bool IsMatchGoingOn() const;
    // Ends the match by mode: the result screen (one-, two-player), the result screen and the
    // tournament's record (tournament), the challenge result over the match (challenge).
    void EndMatch();

    // --- buttons (the in-match control layout calls these on press and on release) --------------
    void TouchLeftBtnBegin();
    void TouchRightBtnBegin();
    void TouchLeftBtnBBegin();
    void TouchLeftBtnFBegin();
    void TouchRightBtnBBegin();
    void TouchRightBtnFBegin();
    void TouchLeftBtnEnd();
    void TouchRightBtnEnd();
    void TouchLeftBtnBEnd();
    void TouchLeftBtnFEnd();
    void TouchRightBtnBEnd();
    void TouchRightBtnFEnd();

    // --- teams (the button routing and the computer opponent) ----------------------------------
    void TouchBegin(TEAM_TYPE team);
    void TouchEnd(TEAM_TYPE team);
    void TouchBeginB(TEAM_TYPE team);
    void TouchBeginF(TEAM_TYPE team);
    void TouchEndB(TEAM_TYPE team);
    void TouchEndF(TEAM_TYPE team);
    TeamControll* FindTeam(TEAM_TYPE team) const;           // null when there is none
    std::map<TEAM_TYPE, TeamControll*> getMapTeam() const;  // a copy; the scene keeps owning them
    void InitTeam();
    void RemoveTeam();
    void InitAI();
    void addGDPR(float dt);

    // --- pitch, goals and ball ----------------------------------------------------------------
    void InitEdge();
    void InitGoal();
    void InitBall();
    float GetBallInitPositionX();
    float GetBallRandRadius(int& kind);
    void GenEllipseVertex(b2Vec2* out, float a, float b, int n);
    eng::Sprite* BindPhysicsSprite(b2Body* body, const std::string& image, const std::string& overlay,
                                   const eng::Vec2& anchor, bool fromTexture, bool ignored, bool useGiven,
                                   eng::Sprite* given);
    void RemoveShadow(eng::Sprite* sprite);
    // Removes the body's sprite and its shadow, destroys the body (its fixtures and joints go
    // with it) and nulls the handle.
    void DestroyPhysicsBody(b2Body*& body);
    // The goal sizes of a tournament game or challenge from its lists and relation: the left one
    // drawn first, the right one redrawn until the relation holds (bounded when the lists offer
    // no fitting size).
    static void DrawGoalSizes(const std::vector<int>& left, const std::vector<int>& right, GoalLimit limit,
                              int& sizeLeft, int& sizeRight);

    // --- goals, out of bounds and the next ball ------------------------------------------------
    int IsBallGoal();
    bool IsBallOutOfBounds();
    void CheckBallGoal(float dt);
    void CheckBallOutofBounds(float dt);
    void CheckBallGravity(float dt);
    void CheckBallStop(float dt);
    void ReadyNextBall();

    // --- weather, background and challenge limits ------------------------------------------------
    void RandSetWeather();
    void RandSetBackGround();
    void InitChallengeLimit();  // the limit panels when a challenge is entered (hidden otherwise)
    void refreshLimit();
    void refreshLimitTime();
    std::string getTimeStr(int seconds);
    bool isChallengeEnd();
    bool isChallengeEndByTime();
    void challengeEnd();
    // The rules of the challenge being played: a copy read once from the challenge manager, or
    // null outside challenges (and while no challenge is current).
    const ChallengeDataOnce* GetChallengeData();

    // --- presentation -------------------------------------------------------------------------
    void Ready();
    void PaintTeamColours();
    void RunBtnReadyAction();
    void RunNpcPlayerTextAction();
    void CheckReadyOK(TAG_PLAYSCENE tag);
    void RunBtnOkAction(TAG_PLAYSCENE tag);
    void RemoveOkActionSingleButton();
    void RemoveOkActionTwoButton();
    void RemovePlayerTextAction();
    void RunGoalTextAction(TEAM_TYPE team);
    void UpdateShowScore();
    void CheckBallPositionTip(float dt);

    // --- helpers shared by the match code ------------------------------------------------------
    // The control layout: the layer's child with tag 1 until it moves to the scene, then
    // m_pMovedLayout. Not owned.
    eng::Node* GetControlLayout() const;
    // A widget of the control layout by tag, searched breadth-first. A widget wins over a plain
    // node with the same tag, so the arrow (tag 10) and check mark (tag 12) sprites that sit on
    // buttons never hide the buttons 10 and 12. Null when there is none. Not owned.
    eng::Node* FindLayoutWidget(int tag) const;
    // A random integer in [lo, hi] from the standard generator (the match's own draws).
    static int RandomInt(int lo, int hi);

  protected:
    GameScene();

    std::unique_ptr<b2World> World;
    b2Fixture* FixtureEdgeGround = nullptr;
    b2Body* BodyGround = nullptr;
    ::GameState GameState = GAME_STATE_NONE;
    ::GameMode GameMode = GAME_MODE_NONE;
    ::Weather Weather = WEATHER_NONE;
    std::map<TEAM_TYPE, std::unique_ptr<TeamControll>> m_mapTeam;
    std::unique_ptr<AI> m_pAI;  // none in two-player matches
    b2Body* BodyBall = nullptr;
    b2Body* BodyGoalLeft = nullptr;
    b2Body* BodyGoalRight = nullptr;
    int m_nGoalSizeLeft = 0;  // 0 large, 1 medium, 2 small
    int m_nGoalSizeRight = 0;
    int ScoreRed = 0;
    int ScoreBlue = 0;
    int OutOfBound = 0;                          // counted in challenges only
    float GameTime = 0;                          // challenge clock, seconds, counting down
    std::vector<eng::ui::Text*> m_vecLimitText;  // three entries once set up; not owned
    bool m_bChallengeEnded = false;
    eng::Node* m_pCloud = nullptr;   // "csb/yun.csb"; not owned (a child of this layer)
    unsigned m_nBackGroundDraw = 0;  // counts RandSetBackGround's draws
    eng::RefPtr<eng::Timeline> m_pLayoutTimeline;
    eng::ui::ImageView* m_pGoalBanner = nullptr;  // not owned (inside the control layout)
    float m_fOutCheckInterval = 0.05f, m_fOutCheckElapsed = 0;
    float m_fGoalCheckInterval = 0.05f, m_fGoalCheckElapsed = 0;
    float m_fBallTipInterval = 0.1f, m_fBallTipElapsed = 0;
    float m_fGravityInterval = 0.1f, m_fGravityElapsed = 0;
    float m_fStopCheckInterval = 0.5f, m_fStopCheckElapsed = 0;
    eng::Sprite* m_pBallTip = nullptr;  // not owned (a child of this layer)
    bool m_bGoalPlaying = false;
    bool m_bOutPlaying = false;
    int m_nNextBallReason = 0;  // 0 first ball, 1 after a goal, 2 after an out-of-bounds ball
    bool isLeftReady = false;
    bool isRightReady = false;
    bool isLeftBReady = false;
    bool isLeftFReady = false;
    bool isRightBReady = false;
    bool isRightFReady = false;
    bool isEndless = false;
    bool isTwoButton = false;
    TEAM_TYPE WinTeamType = TEAM_NONE;
    TEAM_TYPE LastContactTeamType = TEAM_NONE;
    int m_nBallKind = 5;
    std::unordered_map<eng::Sprite*, eng::Sprite*> m_mapShadow;  // sprite -> its shadow; not owned
    int m_nPhysicsOn = 0;                                        // the world steps only while > 1
    bool m_bMoveLayout = true;
    eng::RefPtr<eng::Node> m_pMovedLayout;  // held from the move on; the scene holds it too once there
    ChallengeDataOnce m_challengeData;      // the copy behind GetChallengeData
    bool m_bChallengeRead = false;
    bool m_bHasChallenge = false;
    std::unique_ptr<AI> m_pAIRight;  // the demo's computer player on the right side
    bool m_bBallTallied = false;     // the current ball is in the match's summary

  private:
    friend struct GameSceneTestAccess;
    friend struct RulesTestAccess;
    void EndGoalReplay();                    // "GoalSlow": the end of a goal's slow-motion replay
    void ReportMatchOver(TEAM_TYPE winner);  // the "match over" line and the demo's count
    void SyncSprites();
    void MoveLayoutStep();
    void PressSingleButton(TEAM_TYPE team);
    void PressTwoButton(TEAM_TYPE team, Role_Type role);
    void ReleaseTwoButton(TEAM_TYPE team, Role_Type role);
    bool RightButtonActs(Role_Type role);  // the challenge's rules for the person's buttons
    TAG_PLAYSCENE TwoButtonTag(TEAM_TYPE team, Role_Type role) const;
    bool IsComputerOnLeft() const;  // one-player, tournament and challenge matches
    bool ChallengeHasHeads();
};
