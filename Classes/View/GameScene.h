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
#include "GoalClip.h"
#include "Match.h"
#include "Pitch.h"
#include "Replay.h"
#include "View/ScreenKit.h"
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
struct ReplayFile;

class GameScene : public ScreenLayer<GameScene>, public b2ContactListener, public Match, public MatchTags {
  public:
    // A new scene holding a new match layer (tag 1) for `mode`.
    static eng::Scene* CreateScene(::GameMode mode);
    // A new scene playing `replay` back: the match it was started from, fed its recorded buttons
    // (the stores and settings it needs are set first). At its end the "match over" line, then
    // the run ends (headless: with 0, or 4 when the result differs from the recorded one).
    static eng::Scene* CreateReplayScene(const ReplayFile& replay);
    ~GameScene() override;

    // The match scene on screen, or null: set when entered, cleared when left. Not owned.
    static GameScene* game_scene() { return getLive(); }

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
    b2World* getWorld() const override { return World.get(); }
    // Takes `v` over; a world it replaces is destroyed.
    virtual void setWorld(b2World* v) { World.reset(v); }
    virtual b2Fixture* getFixtureEdgeGround() const { return FixtureEdgeGround; }
    virtual void setFixtureEdgeGround(b2Fixture* v) { FixtureEdgeGround = v; }
    virtual b2Body* getBodyGround() const { return BodyGround; }
    virtual void setBodyGround(b2Body* v) { BodyGround = v; }
    ::GameState getGameState() const override { return GameState; }
    virtual void setGameState(::GameState v) { GameState = v; }
    ::GameMode getGameMode() const override { return GameMode; }
    virtual void setGameMode(::GameMode v) { GameMode = v; }
    virtual ::Weather getWeather() const { return Weather; }
    virtual void setWeather(::Weather v) { Weather = v; }
    b2Body* getBodyBall() const override { return BodyBall; }
    virtual void setBodyBall(b2Body* v) { BodyBall = v; }
    b2Body* getBodyGoalLeft() const override { return BodyGoalLeft; }
    virtual void setBodyGoalLeft(b2Body* v) { BodyGoalLeft = v; }
    b2Body* getBodyGoalRight() const override { return BodyGoalRight; }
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
    // Saves a tournament game's or a challenge's outcome once, the moment it is decided (the
    // deciding goal, or the challenge's end): the replay and result screens that follow take
    // seconds, and a quit meanwhile must not turn a won game into a lost one.
    void RecordOutcome();

    // A person pressed (down) or released an on-screen button (a ReplayButton): recorded into the
    // match's replay, then routed to the entry points below. A press of a held button, or any
    // press while a replay plays back, does nothing.
    void PersonButton(uint8_t button, bool down);
    bool IsReplaying() const { return m_pReplayPlayer != nullptr; }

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
    void TouchBeginB(TEAM_TYPE team) override;
    void TouchBeginF(TEAM_TYPE team) override;
    void TouchEndB(TEAM_TYPE team) override;
    void TouchEndF(TEAM_TYPE team) override;
    TeamControll* FindTeam(TEAM_TYPE team) const;                    // null when there is none
    std::map<TEAM_TYPE, TeamControll*> getMapTeam() const override;  // a copy; the scene keeps owning them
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
                                   eng::Sprite* given) override;
    void RemoveShadow(eng::Sprite* sprite);
    // Removes the body's sprite and its shadow, destroys the body (its fixtures and joints go
    // with it) and nulls the handle.
    void DestroyPhysicsBody(b2Body*& body) override;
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
    const ChallengeDataOnce* GetChallengeData() override;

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
    friend ScreenLayer;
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
    int OutOfBound = 0;  // counted in challenges only
    float GameTime = 0;  // challenge clock, seconds, counting down
    // The challenge's two limit counts and its clock, in the control layout (empty until set up).
    std::vector<eng::RefPtr<eng::ui::Text>> m_vecLimitText;
    bool m_bChallengeEnded = false;
    bool m_bOutcomeRecorded = false;
    eng::RefPtr<eng::Node> m_pCloud;  // "csb/yun.csb"; also a child of this layer
    unsigned m_nBackGroundDraw = 0;   // counts RandSetBackGround's draws
    eng::RefPtr<eng::Timeline> m_pLayoutTimeline;
    eng::RefPtr<eng::ui::ImageView> m_pGoalBanner;  // inside the control layout
    float m_fOutCheckInterval = 0.05f, m_fOutCheckElapsed = 0;
    float m_fGoalCheckInterval = 0.05f, m_fGoalCheckElapsed = 0;
    float m_fBallTipInterval = 0.1f, m_fBallTipElapsed = 0;
    float m_fGravityInterval = 0.1f, m_fGravityElapsed = 0;
    float m_fStopCheckInterval = 0.5f, m_fStopCheckElapsed = 0;
    eng::RefPtr<eng::Sprite> m_pBallTip;  // also a child of this layer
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
    // A body's sprite -> its shadow, a child of this layer too. The sprite itself is the body's
    // user data (a child of this layer, removed with its body by DestroyPhysicsBody).
    std::unordered_map<eng::Sprite*, eng::RefPtr<eng::Sprite>> m_mapShadow;
    int m_nPhysicsOn = 0;  // the world steps only while > 1
    bool m_bMoveLayout = true;
    eng::RefPtr<eng::Node> m_pMovedLayout;  // held from the move on; the scene holds it too once there
    ChallengeDataOnce m_challengeData;      // the copy behind GetChallengeData
    bool m_bChallengeRead = false;
    bool m_bHasChallenge = false;
    std::unique_ptr<AI> m_pAIRight;                   // the demo's computer player on the right side
    bool m_bBallTallied = false;                      // the current ball is in the match's summary
    std::unique_ptr<Replay::Recorder> m_pRecorder;    // the match's own recording
    std::unique_ptr<Replay::Player> m_pReplayPlayer;  // a recording played back instead
    int m_nReplayOverrun = 0;                         // frames played past its recording
    uint64_t m_nReplayFrames = 0;                     // frames played back so far
    std::unique_ptr<GoalClip::Maker> m_pClipMaker;    // a clip taken from the replay played back
    uint64_t m_nGoalFrame = 0;                        // the recorded frame of the last goal

  private:
    friend struct GameSceneTestAccess;
    friend struct RulesTestAccess;
    void EndGoalReplay();  // "GoalSlow": the end of a goal's slow-motion replay
    // The deciding goal's replay is over: the match stands still on the winner for a moment (who
    // won, the score, a cheer, confetti), then ends.
    void HoldOnTheWinner();
    void ShowWinMoment(TEAM_TYPE winner);
    void ReportMatchOver(TEAM_TYPE winner);  // the "match over" line, the demo's count, the replay
    void OnFrameStart();                     // the match clock, and the replay's buttons
    void RouteButton(uint8_t button, bool down);
    ReplayFile ReplayHeader(const Replay::Seeds& seeds) const;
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
