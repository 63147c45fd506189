#pragma once
// A player figure: a ragdoll of up to six Box2D bodies (trunk, head, two arms, two legs) joined
// to the trunk by revolute joints, each drawn by a sprite that follows it. It is a self-righting
// toy: under the trunk hang a heavy ballast disc that collides with nothing and a rocker of thin
// triangles that rests on the ground only. Both go while the button is held or the figure is in
// the air and come back when it stands still again, followed by a short lean toward the ball.
//
// Units are metres, radians and seconds, y up; angles of joints are relative to the trunk. The
// figure owns its bodies (it destroys them) but neither the scene nor the world.
#include <box2d/box2d.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Constants.h"
#include "RoleParts.h"

class GameScene;

// Where a part's sprite sits while a red figure stands in its spawn pose, for pictures of a figure
// outside the match (the team selection previews): the part's body origin in points from the
// trunk's origin (y up), the sprite's anchor (the art puts it on that origin) and its turn in
// degrees, clockwise as sprites turn. Blue figures are the same mirrored.
struct RolePartPose {
    float x, y;
    float anchorX, anchorY;
    float rotation;
};

class Role {
  public:
    virtual ~Role();
    // The values of the kind (sizes, tuning, spawn x) for `team`; Init builds the bodies.
    virtual void InitData(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg) = 0;

    // --- properties (setters store and return the object) --------------------------------------
    virtual Role_Type getRoleType() const { return RoleType; }
    virtual Role* setRoleType(Role_Type v);
    virtual TEAM_TYPE getTeamType() const { return TeamType; }
    virtual Role* setTeamType(TEAM_TYPE v);
    virtual int getHaveHead() const { return HaveHead; }
    virtual Role* setHaveHead(int v);
    virtual int getDoubleLeg() const { return DoubleLeg; }
    virtual Role* setDoubleLeg(int v);
    virtual float getPositionX() const { return PositionX; }
    virtual Role* setPositionX(float v);
    virtual GameScene* getScene() const { return Scene; }
    virtual Role* setScene(GameScene* v);
    virtual float getBodyHalfWidth() const { return BodyHalfWidth; }
    virtual Role* setBodyHalfWidth(float v);
    virtual float getBodyHalfHeight() const { return BodyHalfHeight; }
    virtual Role* setBodyHalfHeight(float v);
    virtual float getArmHalfWidt() const { return ArmHalfWidt; }
    virtual Role* setArmHalfWidt(float v);
    virtual float getArmHalfHeight() const { return ArmHalfHeight; }
    virtual Role* setArmHalfHeight(float v);
    virtual float getFootHalfWidth() const { return FootHalfWidth; }
    virtual Role* setFootHalfWidth(float v);
    virtual float getFootHalfHeight() const { return FootHalfHeight; }
    virtual Role* setFootHalfHeight(float v);
    virtual float getHeadHalfWidth() const { return HeadHalfWidth; }
    virtual Role* setHeadHalfWidth(float v);
    virtual float getHeadHalfHeight() const { return HeadHalfHeight; }
    virtual Role* setHeadHalfHeight(float v);
    virtual bool getisControlIng() const { return isControlIng; }
    virtual Role* setisControlIng(bool v);
    virtual bool getisBeginTouch() const { return isBeginTouch; }
    virtual Role* setisBeginTouch(bool v);
    virtual b2Body* getBodyRole() const { return BodyRole; }
    virtual Role* setBodyRole(b2Body* v);
    virtual b2Fixture* getFixtureBall() const { return FixtureBall; }
    virtual Role* setFixtureBall(b2Fixture* v);
    virtual b2Fixture* getFixtureHeavy() const { return FixtureHeavy; }
    virtual Role* setFixtureHeavy(b2Fixture* v);
    virtual b2Fixture* getFixtureBody() const { return FixtureBody; }
    virtual Role* setFixtureBody(b2Fixture* v);
    virtual b2Fixture* getFixtureLeg() const { return FixtureLeg; }
    virtual Role* setFixtureLeg(b2Fixture* v);
    virtual b2RevoluteJoint* getJointLeg() const { return JointLeg; }
    virtual Role* setJointLeg(b2RevoluteJoint* v);
    virtual b2RevoluteJoint* getJointLeg1() const { return JointLeg1; }
    virtual Role* setJointLeg1(b2RevoluteJoint* v);
    virtual b2Body* getBodyLeg() const { return BodyLeg; }
    virtual Role* setBodyLeg(b2Body* v);
    virtual b2Body* getBodyLeg1() const { return BodyLeg1; }
    virtual Role* setBodyLeg1(b2Body* v);
    virtual b2Fixture* getFixtureLegHeavy() const { return FixtureLegHeavy; }
    virtual Role* setFixtureLegHeavy(b2Fixture* v);
    virtual b2Body* getBodyArm() const { return BodyArm; }
    virtual Role* setBodyArm(b2Body* v);
    virtual b2Body* getBodyArm1() const { return BodyArm1; }
    virtual Role* setBodyArm1(b2Body* v);
    virtual b2Body* getBodyHead() const { return BodyHead; }
    virtual Role* setBodyHead(b2Body* v);

    // --- building, reset and teardown ------------------------------------------------------------
    // Stores the team and sets the face direction: -1 for TEAM_RED (looking toward +x), +1 for
    // TEAM_BLUE; any other team leaves the direction as it was.
    void InitFaceDirectionByTeamType(TEAM_TYPE team);
    // Builds every body, fixture, joint and sprite. Nothing without a scene or a world.
    void Init();
    void CreateHead();        // only when HaveHead is set
    void CreateBodyHeavy();   // ballast and rocker, each only when absent
    void DestroyBodyHeavy();  // ballast, FixtureBall and rocker, each only when present
    // The rocker outline in trunk coordinates with n segments per side, worked out on the first
    // call and cached (n is ignored afterwards).
    std::vector<b2Vec2> GetGroundBallVertexs(int n);
    void ResetData(int haveHead, int doubleLeg);  // the flags for the next ReSetBody
    void ReSetBody();                             // back to the spawn pose, standing
    void ReloadBodySkin(b2Body* body, const std::string& frame);
    // Removes the body's sprite (and its shadow), destroys the body and nulls the handle.
    void DestroyBody(b2Body*& body);

    uint16_t GetHeadCategory() const;
    uint16_t GetBodyCategory() const;  // the head's
    uint16_t GetMoveFootCategory() const;
    void SetLegMoveLimit(bool locked);
    void SetLegNoMoveLimit(bool locked);
    bool IsFindBody(b2Body* body) const;                // trunk, a leg, an arm or the head of this figure
    bool CanFindFixtureBall(b2Fixture* fixture) const;  // one of the current rocker triangles
    // The same velocity on trunk, arms, legs and (when present) the head.
    void SetBodyLinearVelocity(const b2Vec2& v);
    void SetBodyAngularVelocity(float w);

    // --- motion --------------------------------------------------------------------------------
    void BeginControl();  // the button went down
    void EndControl();    // the button went up
    void Update(float dt);
    void CheckRangle(float dt);
    void CheckLegMove(float dt);
    void CheckOnAir(float dt);
    void CheckOnground(float dt);
    void BeginRangle();  // a lean toward the ball
    void EndRangle();
    bool IsBallAtRight() const;

    // --- read-only views of the motion state (tests, computer opponent) -----------------------------
    bool isOnGround() const { return m_bOnGround; }
    bool isControl() const { return m_bControl; }
    bool isRangle() const { return m_bRangle; }
    float getRangleAngularVelocity() const { return m_fRangleAngularVelocity; }
    float getOnAirTime() const { return m_fOnAirTime; }
    int getFaceDirection() const { return m_nFaceDirection; }
    float getSpawnY() const { return m_fSpawnY; }
    float getFirstJumpHeight() const { return m_fFirstJumpHeight; }
    float getSecondJumpHeight() const { return m_fSecondJumpHeight; }
    const std::vector<b2Fixture*>& getGroundBallFixtures() const { return m_vecGroundBallFixtures; }

    // The pose of picture `part` (a RolePart; for a red figure also the order of a skin_add_role's
    // first six names: head, arm, arm1, body, leg_no_move, leg_move) of a red figure of `type`.
    static RolePartPose StandingPartPose(Role_Type type, int part);

    // The launch velocity toward height h along the trunk's own axis (world coordinates).
    b2Vec2 JumpVelocity(float h) const;

  protected:
    Role() = default;
    // The values both kinds share, with the kind's own: its place `inset` points in from its
    // side's edge and its two jump heights.
    void InitKind(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg, Role_Type type, float inset,
                  float firstJump, float secondJump);
    float HeadForwardOffset() const;  // 7 points for the back player, 9 for the front player
    int ArmDirection() const;         // -1: arms raised (back player), +1: hanging (front player)
    b2World* World() const;           // the scene's world, or null
    // Binds the body to the picture `part` at the part's anchor and draw order, mirrored for blue.
    void BindSprite(b2Body* body, const std::string& frame, const std::string& overlay, RolePart part);
    void CreateArm(bool plusSide, const std::string& frame, const std::string& overlay);
    void CreateLeg(bool front, const std::string& frame, const std::string& overlay);
    b2Vec2 RockerCentre() const;

    Role_Type RoleType = ROLE_TYPE_NONE;
    TEAM_TYPE TeamType = TEAM_NONE;
    int HaveHead = 0;
    int DoubleLeg = 0;
    float PositionX = 0;
    GameScene* Scene = nullptr;  // not owned
    float BodyHalfWidth = 0, BodyHalfHeight = 0;
    float ArmHalfWidt = 0, ArmHalfHeight = 0;
    float FootHalfWidth = 0, FootHalfHeight = 0;
    float HeadHalfWidth = 0, HeadHalfHeight = 0;
    bool isControlIng = false;
    bool isBeginTouch = false;
    float m_fOnAirTime = 0;
    b2Body* BodyRole = nullptr;
    b2Fixture* FixtureBall = nullptr;  // never made here; a caller may set it
    b2Fixture* FixtureHeavy = nullptr;
    b2Fixture* FixtureBody = nullptr;
    b2Fixture* FixtureLeg = nullptr;
    b2RevoluteJoint* JointLeg = nullptr;
    b2RevoluteJoint* JointLeg1 = nullptr;
    b2Body* BodyLeg = nullptr;
    b2Body* BodyLeg1 = nullptr;
    b2Fixture* FixtureLegHeavy = nullptr;  // never made here; a caller may set it
    std::vector<b2Fixture*> m_vecGroundBallFixtures;
    std::vector<b2Vec2> m_vecGroundBallVertexs;
    b2Body* BodyArm = nullptr;
    b2Body* BodyArm1 = nullptr;
    b2Body* BodyHead = nullptr;
    bool m_bOnGround = true;
    float m_fFirstJumpHeight = 0, m_fSecondJumpHeight = 0;
    float m_fRangleAngularVelocity = 0;
    float m_fOnGroundCheckInterval = 0.05f, m_fOnGroundCheckTime = 0;
    float m_fRangleDuration = 0, m_fRangleTime = 0;
    bool m_bRangle = false;
    bool m_bControl = false;
    int m_nFaceDirection = 1;
    float m_fSpawnY = 0;
    b2Vec2 m_vecHeadStart{0, 0}, m_vecArmStart{0, 0}, m_vecArm1Start{0, 0}, m_vecLegStart{0, 0},
        m_vecLeg1Start{0, 0};
};
