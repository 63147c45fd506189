/*
 * Builds one figure as a set of Box2D bodies and moves it through a match. InitKind stores the
 * measures and Init then creates the trunk, to which arms, legs and head are joined. A press goes
 * through BeginControl and a release through EndControl; Update runs the timers, leg motors and
 * ground test, and adds or removes the ballast that keeps a standing figure upright. ReSetBody
 * puts the bodies back at their stored starting points. Bodies, joints and fixtures belong to the
 * match's world, so DestroyBody clears the handles kept here when they go.
 */
#include "Role.h"

#include <cmath>
#include <cstdlib>

#include "Match.h"
#include "Pitch.h"
#include "RoleSkin.h"
#include "SkinManager.h"
#include "SoundManager.h"
#include "VisibleRect.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 6.2831855f;
constexpr float kDegree = 0.017453292f;

// Bits a figure's fixtures never collide with: the invisible parts (ballast, stick) and the
// rocker triangles, which meet the ground only.
constexpr uint16_t kV = g_uVirtualCategoryBits;
constexpr uint16_t kT = g_uTrigleCategoryBits;
constexpr uint16_t allBut(uint16_t bits) { return static_cast<uint16_t>(0xFFFF & ~bits); }

// Parts hung under the trunk.
constexpr float kStickHalfWidth = 1 / PTM_RATIO, kStickHalfHeight = 50 / PTM_RATIO;
constexpr float kBallastRadius = 30 / PTM_RATIO, kBallastDrop = 100 / PTM_RATIO;
constexpr float kArmGap = 3 / PTM_RATIO;  // between trunk and arm, filled by the gap box
constexpr float kGapHalfWidth = 1.5f / PTM_RATIO, kGapHalfHeight = 7.5f / PTM_RATIO;
constexpr float kBackArmDrop = 15 / PTM_RATIO;  // the back player's shoulders sit below the trunk's top
constexpr float kToeHalfWidth = 5 / PTM_RATIO, kToeHalfHeight = 2 / PTM_RATIO;
constexpr float kFrontArmAngle = 0.08726646f;  // 5 degrees, held
constexpr float kBackArmAngle = 0.05235988f;   // +-3 degrees
constexpr float kNeckAngle = 0.034906585f;     // +-2 degrees
constexpr float kLegSpeed = 12.566371f;        // 4 pi rad/s
constexpr float kLegTorque = 10;
constexpr float kBallastDamping = 1.5707964f;

// The rocker is the bottom of a circle of 200 points' radius through points 10 points beside the
// trunk. The radius is kept as the decimal 2.0833333 in double precision, which one arc point
// rounds apart from the float 200 / PTM_RATIO; its square is that of the float.
constexpr double kRockerRadius = 2.0833333;
constexpr double kRockerRadiusSquared = double(200 / PTM_RATIO) * double(200 / PTM_RATIO);
constexpr float kRockerReach = 10 / PTM_RATIO;
// Arc points beyond the trunk's side by more than this are cut off on the figure's back: 5
// points, divided by PTM_RATIO twice (a sliver of a millimetre).
constexpr float kRockerCut = 5 / PTM_RATIO / PTM_RATIO;

// Motion.
constexpr double kJumpDrift = 0.4564354754699078;
constexpr float kJumpSpin = 60 * kDegree;
constexpr float kSecondJumpDelay = 0.1f;
constexpr float kStillSpin = 0.5235988f;   // 30 degrees per second
constexpr float kLegRaised = 0.34906584f;  // 20 degrees
constexpr float kLegFallFast = 20, kLegFallSlow = 3.000001f;
constexpr float kGroundTolerance = 5 / PTM_RATIO;
constexpr float kUpright = 0.0872664f;  // 5 degrees
constexpr float kThreeQuarterTurn = 4.712389f;

// Both ends can come out: 45 to 60 takes the draw modulo 16 and adds 0 to 15. Each call uses one
// draw of the match's seeded generator, so a call added or dropped changes the draws that follow.
int randomInt(int lo, int hi) { return lo + eng::nextRandom() % (hi - lo + 1); }

// Two fixtures touch only when each one's mask holds a bit of the other's category, so a change on
// one side is enough to part them.
void setFilter(b2FixtureDef& def, uint16_t category, uint16_t mask) {
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
}

b2Fixture* addShape(b2Body* body, const b2PolygonShape& shape, float density, float friction,
                    uint16_t category, uint16_t mask) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = density;
    def.friction = friction;
    def.restitution = 0;
    setFilter(def, category, mask);
    return body->CreateFixture(&def);
}

b2Fixture* addBox(b2Body* body, float hw, float hh, const b2Vec2& centre, float density, float friction,
                  uint16_t category, uint16_t mask) {
    b2PolygonShape shape;
    shape.SetAsBox(hw, hh, centre, 0);
    return addShape(body, shape, density, friction, category, mask);
}

b2Fixture* addPolygon(b2Body* body, const b2Vec2* points, int count, float density, float friction,
                      uint16_t category, uint16_t mask) {
    b2PolygonShape shape;
    shape.Set(points, count);
    return addShape(body, shape, density, friction, category, mask);
}

eng::Sprite* spriteOf(b2Body* body) {
    return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

// Returns a reference into skins, so the caller has to hold its copy in a local for as long as it
// uses the names. Any type but the front one gets the goal record.
const skin_add_role& recordOf(const Skin_Add_Role& skins, Role_Type type) {
    return type == ROLE_TYPE_FRONT ? skins.foot : skins.goal;
}

}  // namespace

Role::~Role() {
    if (!Scene || !World()) return;
    DestroyBody(BodyRole);  // ballast and rocker go with it
    DestroyBody(BodyArm);
    DestroyBody(BodyArm1);
    DestroyBody(BodyLeg);
    DestroyBody(BodyLeg1);
    DestroyBody(BodyHead);
}

// --- properties --------------------------------------------------------------------------------

#define ROLE_SETTER(Type, Name)     \
    Role* Role::set##Name(Type v) { \
        Name = v;                   \
        return this;                \
    }
ROLE_SETTER(Role_Type, RoleType)
ROLE_SETTER(TEAM_TYPE, TeamType)
ROLE_SETTER(int, HaveHead)
ROLE_SETTER(int, DoubleLeg)
ROLE_SETTER(float, PositionX)
ROLE_SETTER(GameScene*, Scene)
ROLE_SETTER(float, BodyHalfWidth)
ROLE_SETTER(float, BodyHalfHeight)
ROLE_SETTER(float, ArmHalfWidt)
ROLE_SETTER(float, ArmHalfHeight)
ROLE_SETTER(float, FootHalfWidth)
ROLE_SETTER(float, FootHalfHeight)
ROLE_SETTER(float, HeadHalfWidth)
ROLE_SETTER(float, HeadHalfHeight)
ROLE_SETTER(bool, isControlIng)
ROLE_SETTER(bool, isBeginTouch)
ROLE_SETTER(b2Body*, BodyRole)
ROLE_SETTER(b2Fixture*, FixtureBall)
ROLE_SETTER(b2Fixture*, FixtureHeavy)
ROLE_SETTER(b2Fixture*, FixtureBody)
ROLE_SETTER(b2Fixture*, FixtureLeg)
ROLE_SETTER(b2RevoluteJoint*, JointLeg)
ROLE_SETTER(b2RevoluteJoint*, JointLeg1)
ROLE_SETTER(b2Body*, BodyLeg)
ROLE_SETTER(b2Body*, BodyLeg1)
ROLE_SETTER(b2Fixture*, FixtureLegHeavy)
ROLE_SETTER(b2Body*, BodyArm)
ROLE_SETTER(b2Body*, BodyArm1)
ROLE_SETTER(b2Body*, BodyHead)
#undef ROLE_SETTER

// --- values by kind --------------------------------------------------------------------------------

void Role::InitFaceDirectionByTeamType(TEAM_TYPE team) {
    // Forward in x is the opposite of m_nFaceDirection: red has -1 and looks toward +x, blue has 1
    // and looks toward -x. The signs of hips, toes, limits and spins below rest on this. Another
    // team leaves the direction as it was.
    TeamType = team;
    if (team == TEAM_RED) m_nFaceDirection = -1;
    if (team == TEAM_BLUE) m_nFaceDirection = 1;
}

// Only stores values; Init creates the bodies from them. inset is in points and is turned into
// metres like the other measures.
void Role::InitKind(GameScene* scene, TEAM_TYPE team, int haveHead, int doubleLeg, Role_Type type,
                    float inset, float firstJump, float secondJump) {
    RoleType = type;
    Scene = scene;
    HaveHead = haveHead;
    DoubleLeg = doubleLeg;
    BodyHalfWidth = ROLE_BODY_HALF_WIDTH / PTM_RATIO;
    BodyHalfHeight = ROLE_BODY_HALF_HEIGHT / PTM_RATIO;
    ArmHalfWidt = ROLE_ARM_HALF_WIDTH / PTM_RATIO;
    ArmHalfHeight = ROLE_ARM_HALF_HEIGHT / PTM_RATIO;
    FootHalfWidth = ROLE_FOOT_HALF_WIDTH / PTM_RATIO;
    FootHalfHeight = ROLE_FOOT_HALF_HEIGHT / PTM_RATIO;
    HeadHalfWidth = ROLE_HEAD_HALF_WIDTH / PTM_RATIO;
    HeadHalfHeight = ROLE_HEAD_HALF_HEIGHT / PTM_RATIO;
    m_fFirstJumpHeight = firstJump;
    m_fSecondJumpHeight = secondJump;
    m_fRangleDuration = 0.5f;
    InitFaceDirectionByTeamType(team);
    // The red side stands at the left edge; blue and any other team at the right one.
    PositionX = team == TEAM_RED ? inset / PTM_RATIO : (VisibleRect::right().x - inset) / PTM_RATIO;
}

// StandingPartPose repeats these 7 and 9 points, so a change has to be made in both places.
float Role::HeadForwardOffset() const { return (RoleType == ROLE_TYPE_BACK ? 7 : 9) / PTM_RATIO; }
// 1 for arms that hang from the shoulder, -1 for the back player's raised ones.
int Role::ArmDirection() const { return RoleType == ROLE_TYPE_BACK ? -1 : 1; }
b2World* Role::World() const { return Scene ? MatchOf(Scene)->getWorld() : nullptr; }

// One bit for each pairing of team and role. Anything else gets 0, and a fixture with category 0
// matches no mask and touches nothing.
uint16_t Role::GetHeadCategory() const {
    if (TeamType == TEAM_RED)
        return RoleType == ROLE_TYPE_BACK ? 0x1000 : RoleType == ROLE_TYPE_FRONT ? 0x2000 : 0;
    if (TeamType == TEAM_BLUE)
        return RoleType == ROLE_TYPE_FRONT ? 0x4000 : RoleType == ROLE_TYPE_BACK ? 0x8000 : 0;
    return 0;
}
// Sharing the head's bit means that an arm, whose mask leaves out the body, also passes through
// its own figure's head.
uint16_t Role::GetBodyCategory() const { return GetHeadCategory(); }
uint16_t Role::GetMoveFootCategory() const {
    if (TeamType == TEAM_RED)
        return RoleType == ROLE_TYPE_BACK ? 0x0100 : RoleType == ROLE_TYPE_FRONT ? 0x0200 : 0;
    if (TeamType == TEAM_BLUE)
        return RoleType == ROLE_TYPE_FRONT ? 0x0400 : RoleType == ROLE_TYPE_BACK ? 0x0800 : 0;
    return 0;
}

// --- building ---------------------------------------------------------------------------------------

void Role::BindSprite(b2Body* body, const std::string& frame, const std::string& overlay, RolePart part) {
    const RoleAnchor a = RoleAnchorOf(part, RoleType == ROLE_TYPE_BACK, TeamType == TEAM_BLUE);
    const eng::Vec2 anchor(static_cast<float>(a.x), static_cast<float>(a.y));
    eng::Sprite* sprite =
        MatchOf(Scene)->BindPhysicsSprite(body, frame, overlay, anchor, false, false, false, nullptr);
    if (!sprite) return;  // a missing frame leaves the body without a sprite (logged by the engine)
    sprite->setLocalZOrder(ROLE_PART_SHAPES[part].z);
    if (TeamType == TEAM_BLUE) {
        sprite->setFlippedX(true);
        if (auto* cloth = dynamic_cast<eng::Sprite*>(sprite->getChildByTag(MatchTags::TAG_SPRITE_OVERLAY)))
            cloth->setFlippedX(true);
    }
}

// Creation order counts: the joints need the trunk, and Box2D solves in an order that depends on
// when things were made, so rearranging these calls can make a recorded match end differently.
void Role::Init() {
    b2World* world = World();
    if (!world) return;
    const Skin_Add_Role skins = SkinManager::getInstance()->getSkinAddRole(TeamType);
    const skin_add_role& names = recordOf(skins, RoleType);

    // The soles hang FootHalfWidth above the ground line.
    m_fSpawnY = 2 * FootHalfHeight + BodyHalfHeight + FootHalfWidth + g_fGroundOffset;

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(PositionX, m_fSpawnY);
    def.gravityScale = 1;
    BodyRole = world->CreateBody(&def);
    BindSprite(BodyRole, names.body, names.body_cloth, ROLE_PART_BODY);

    addBox(BodyRole, kStickHalfWidth, kStickHalfHeight,
           b2Vec2(0, -(2 * FootHalfHeight + kStickHalfHeight + BodyHalfHeight)), 0, 0.2f, kV,
           allBut(kV | kT));
    CreateBodyHeavy();
    CreateHead();
    FixtureBody = addBox(BodyRole, BodyHalfWidth, BodyHalfHeight, b2Vec2(0, 0), 2.5f, 0.01f,
                         GetBodyCategory(), allBut(kV | kT));

    CreateArm(false, names.arm, names.arm_cloth);
    CreateArm(true, names.arm1, names.arm1_cloth);
    CreateLeg(true, names.leg_move, names.leg_move_cloth);
    CreateLeg(false, names.leg_no_move, names.leg_no_move_cloth);

    SetLegMoveLimit(false);
    SetLegNoMoveLimit(false);
}

// Places the arm beside the trunk, cuts its outline, joins it at the shoulder and fills the gap.
// side mirrors everything in x and dir puts the shoulder at the arm's top or bottom, so the same
// steps serve both sides and both kinds of player.
void Role::CreateArm(bool plusSide, const std::string& frame, const std::string& overlay) {
    const float a = ArmHalfWidt, h = ArmHalfHeight;
    const int dir = ArmDirection();
    const bool back = RoleType == ROLE_TYPE_BACK;
    const float side = plusSide ? 1.0f : -1.0f;  // which side of the trunk, in x
    const b2Vec2 trunk = BodyRole->GetPosition();

    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(trunk.x + side * (BodyHalfWidth + a + kArmGap),
                     trunk.y + BodyHalfHeight - dir * h - (back ? kBackArmDrop : 0));
    def.gravityScale = 0;
    b2Body* arm = MatchOf(Scene)->getWorld()->CreateBody(&def);
    (plusSide ? m_vecArm1Start : m_vecArmStart) = def.position;
    (plusSide ? BodyArm1 : BodyArm) = arm;

    // One outer corner is cut by the arm's half width.
    b2Vec2 outline[4];
    // The cut corner is the outer one at the shoulder, which is the top of a hanging arm and the
    // bottom of a raised one.
    if (!plusSide) {
        if (back)
            outline[0] = {-a, h}, outline[1] = {-a, -(h - a)}, outline[2] = {a, -h}, outline[3] = {a, h};
        else
            outline[0] = {-a, h - a}, outline[1] = {-a, -h}, outline[2] = {a, -h}, outline[3] = {a, h};
    } else {
        if (back)
            outline[0] = {-a, h}, outline[1] = {-a, -h}, outline[2] = {a, -(h - a)}, outline[3] = {a, h};
        else
            outline[0] = {-a, h}, outline[1] = {-a, -h}, outline[2] = {a, -h}, outline[3] = {a, h - a};
    }
    // Hanging arms also leave out the foot bit, so the figure's swinging legs go through them;
    // raised arms keep it.
    const uint16_t mask = back ? allBut(kV | kT | GetBodyCategory())
                               : allBut(kV | kT | GetBodyCategory() | GetMoveFootCategory());
    addPolygon(arm, outline, 4, 1.0f, 0.01f, 1, mask);

    b2RevoluteJointDef joint;
    // Going back from the arm's centre by a + kArmGap lands on the trunk's side, where the
    // shoulder sits.
    joint.Initialize(BodyRole, arm, arm->GetWorldPoint(b2Vec2(-side * (a + kArmGap), dir * h)));
    joint.referenceAngle = 0;
    joint.enableLimit = true;
    // A back player's arms may rock 3 degrees each way. A front player's are held at one angle,
    // which draws the lower end in toward the trunk by 5 degrees.
    if (back) {
        joint.lowerAngle = -kBackArmAngle;
        joint.upperAngle = kBackArmAngle;
    } else {
        joint.lowerAngle = joint.upperAngle = plusSide ? -kFrontArmAngle : kFrontArmAngle;
    }
    MatchOf(Scene)->getWorld()->CreateJoint(&joint);

    // The red team's -x arm shows the left hand, the blue team's the (mirrored) right hand; the arm
    // on the figure's back side is drawn in front of the trunk, the one on its front side behind it.
    const bool red = TeamType == TEAM_RED;
    BindSprite(arm, frame, overlay, plusSide == red ? ROLE_PART_RIGHT_HAND : ROLE_PART_LEFT_HAND);

    addBox(arm, kGapHalfWidth, kGapHalfHeight,
           b2Vec2(-side * (a + kGapHalfWidth), dir * (h - kGapHalfHeight)), 1.0f, 0.01f, 1, mask);
}

// front means BodyLeg, the leg that kicks in each figure; the other, BodyLeg1, swings only with
// DoubleLeg. The body's origin is the hip, so the leg turns about its own origin.
void Role::CreateLeg(bool front, const std::string& frame, const std::string& overlay) {
    const float face = static_cast<float>(m_nFaceDirection);
    const b2Vec2 trunk = BodyRole->GetPosition();
    const uint16_t foot = GetMoveFootCategory();
    // The back leg never meets the front leg.
    const uint16_t mask = front ? allBut(kV | kT) : allBut(kV | kT | foot);

    b2BodyDef def;
    def.type = b2_dynamicBody;
    // Hips at the trunk's lower corners: the front leg at the front, the back leg at the back.
    def.position.Set(trunk.x + (front ? -face : face) * BodyHalfWidth, trunk.y - BodyHalfHeight);
    def.gravityScale = 2;
    b2Body* leg = MatchOf(Scene)->getWorld()->CreateBody(&def);
    (front ? m_vecLegStart : m_vecLeg1Start) = def.position;
    (front ? BodyLeg : BodyLeg1) = leg;

    // From its hip the leg lies inward, under the trunk: for red's front leg, whose hip is the +x
    // corner, the box is centred FootHalfWidth toward -x.
    b2Fixture* box =
        addBox(leg, FootHalfWidth, FootHalfHeight,
               b2Vec2((front ? face : -face) * FootHalfWidth, -FootHalfHeight), 1.2f, 0.01f, foot, mask);
    if (front) FixtureLeg = box;

    b2RevoluteJointDef joint;
    joint.Initialize(BodyRole, leg, leg->GetWorldPoint(b2Vec2(0, 0)));
    joint.referenceAngle = 0;
    joint.enableLimit = true;
    joint.maxMotorTorque = kLegTorque;
    // The front leg swings forward only, from hanging to level. Forward is -x for blue, which
    // takes -90 to 0 degrees, and +x for red, which takes 0 to 90.
    if (front) {
        joint.lowerAngle = m_nFaceDirection > 0 ? -kHalfPi : 0;
        joint.upperAngle = m_nFaceDirection > 0 ? 0 : kHalfPi;
        joint.enableMotor = true;
        joint.motorSpeed = kLegSpeed;
    } else {
        // Equal limits hold a single-leg figure's back leg still. With DoubleLeg it swings
        // backward, the mirror of the front leg.
        joint.lowerAngle = joint.upperAngle = 0;
        if (DoubleLeg) {
            joint.lowerAngle = m_nFaceDirection > 0 ? 0 : -kHalfPi;
            joint.upperAngle = m_nFaceDirection > 0 ? kHalfPi : 0;
        }
        joint.enableMotor = DoubleLeg != 0;
        joint.motorSpeed = 0;
    }
    auto* created = static_cast<b2RevoluteJoint*>(MatchOf(Scene)->getWorld()->CreateJoint(&joint));
    (front ? JointLeg : JointLeg1) = created;

    BindSprite(leg, frame, overlay, front ? ROLE_PART_LEG_MOVE : ROLE_PART_LEG_NO_MOVE);

    // The toe points forward from the sole.
    const float toeX = front ? -face * kToeHalfWidth : -face * (2 * FootHalfWidth + kToeHalfWidth);
    // The toe's underside is level with the sole. The front toe starts at the hip's side and the
    // back one at the far side of its leg, because the two boxes hang to opposite sides of their
    // hips.
    addBox(leg, kToeHalfWidth, kToeHalfHeight, b2Vec2(toeX, -(2 * FootHalfHeight - kToeHalfHeight)), 1.0f,
           0.01f, foot, mask);
}

void Role::CreateHead() {
    if (!HaveHead || !BodyRole || !World()) return;
    // At its spawn point: a head grown back at a reset joins a trunk that was just put back there.
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(PositionX - m_nFaceDirection * HeadForwardOffset(),
                     m_fSpawnY + BodyHalfHeight + HeadHalfHeight);
    def.gravityScale = 1;
    BodyHead = World()->CreateBody(&def);
    m_vecHeadStart = def.position;
    addBox(BodyHead, HeadHalfWidth, HeadHalfHeight, b2Vec2(0, 0), 1.0f, 0.01f, GetHeadCategory(),
           allBut(kV | kT));

    b2RevoluteJointDef joint;
    // The neck is the middle of the head's underside, level with the trunk's top. Initialize
    // measures from the bodies where they stand now, so the trunk has to be at its spawn point.
    joint.Initialize(BodyRole, BodyHead, BodyHead->GetWorldPoint(b2Vec2(0, -HeadHalfHeight)));
    joint.referenceAngle = 0;
    joint.enableLimit = true;
    joint.lowerAngle = -kNeckAngle;
    joint.upperAngle = kNeckAngle;
    World()->CreateJoint(&joint);

    const Skin_Add_Role skins = SkinManager::getInstance()->getSkinAddRole(TeamType);
    BindSprite(BodyHead, recordOf(skins, RoleType).head, "", ROLE_PART_HEAD);
}

// Gives, in the trunk's own coordinates, the centre of the circle that crosses the sole level at w
// on both sides. With w = 0.5 m it would lie about 2.0225 m above the soles, the root of 4.3403 -
// 0.25.
b2Vec2 Role::RockerCentre() const {
    const double w = BodyHalfWidth + kRockerReach;
    const double s = std::sqrt(kRockerRadiusSquared - w * w);
    return b2Vec2(0, static_cast<float>(-(BodyHalfHeight + 2 * FootHalfHeight) + s));
}

// Computes the outline once, from -x to +x, and then returns the stored one whatever n is, so face
// direction and measures must be set before the first call. For n = 4 the full arc has nine
// points: four on each side and the lowest.
std::vector<b2Vec2> Role::GetGroundBallVertexs(int n) {
    if (!m_vecGroundBallVertexs.empty()) return m_vecGroundBallVertexs;
    const double w = BodyHalfWidth + kRockerReach;
    const double thetaMax = bb_atan2(w, std::sqrt(kRockerRadiusSquared - w * w));  // asin(w / r)
    std::vector<b2Vec2> arc;  // A1..An relative to the circle's centre
    double theta = 0;
    for (int i = 1; i <= n; ++i) {
        // Adding the steps up can round differently from i * thetaMax / n, and a changed rounding
        // would alter the vertices the physics works with.
        theta += thetaMax / n;
        arc.emplace_back(static_cast<float>(kRockerRadius * bb_sin(theta)),
                         static_cast<float>(-kRockerRadius * bb_cos(theta)));
    }
    // The outermost point stands 10 points beyond the trunk, so it is cut on the back side
    // whatever the trunk's width; inner ones go only if they pass the trunk's side too.
    const float cut = BodyHalfWidth + kRockerCut;
    std::vector<b2Vec2> points;
    // From -x to +x, without the points beyond the trunk on the figure's back side.
    for (int i = n - 1; i >= 0; --i)
        if (!(m_nFaceDirection == -1 && -arc[i].x < -cut)) points.emplace_back(-arc[i].x, arc[i].y);
    points.emplace_back(0.0f, static_cast<float>(-kRockerRadius));
    for (int i = 0; i < n; ++i)
        if (!(m_nFaceDirection == 1 && arc[i].x > cut)) points.push_back(arc[i]);
    const b2Vec2 centre = RockerCentre();
    for (b2Vec2& p : points) p += centre;
    m_vecGroundBallVertexs = points;
    return m_vecGroundBallVertexs;
}

// Each half is made only when it is missing, so Update may call this each frame. The heavy disc
// sits 100 points below the soles and pulls the centre of mass down, which rights a tilted trunk;
// the rocker gives it a curved foot to roll on.
void Role::CreateBodyHeavy() {
    if (!BodyRole) return;
    if (!FixtureHeavy) {
        b2CircleShape disc;
        disc.m_radius = kBallastRadius;
        disc.m_p.Set(0, -(2 * FootHalfHeight + kBallastDrop + BodyHalfHeight));
        b2FixtureDef def;
        def.shape = &disc;
        def.density = 10;
        def.friction = 0.2f;
        def.restitution = 0;
        setFilter(def, kV, allBut(kV | kT));
        FixtureHeavy = BodyRole->CreateFixture(&def);
    }
    BodyRole->SetAngularDamping(kBallastDamping);
    if (!m_vecGroundBallFixtures.empty()) return;
    const std::vector<b2Vec2> outline = GetGroundBallVertexs(4);
    if (outline.size() < 2) return;
    // Tall slivers up to the circle's centre; only their lower edges ever meet the ground.
    const b2Vec2 centre = RockerCentre();
    for (size_t i = 0; i + 1 < outline.size(); ++i) {
        const b2Vec2 tri[3] = {centre, outline[i], outline[i + 1]};
        m_vecGroundBallFixtures.push_back(addPolygon(BodyRole, tri, 3, 0.01f, 1.0f, kT, allBut(kV | kT)));
    }
}

// Taking the ballast away raises the centre of mass and lets the figure topple and turn. Like
// CreateBodyHeavy it must run outside a physics step, as Box2D does not allow fixture changes
// while the world is locked. The damping stays as it was.
void Role::DestroyBodyHeavy() {
    // A handle on another body (set by a caller) is dropped rather than destroyed here.
    auto destroy = [this](b2Fixture*& f) {
        if (f && BodyRole && f->GetBody() == BodyRole) BodyRole->DestroyFixture(f);
        f = nullptr;
    };
    destroy(FixtureHeavy);
    destroy(FixtureBall);
    for (b2Fixture*& f : m_vecGroundBallFixtures) destroy(f);
    m_vecGroundBallFixtures.clear();
}

// --- reset and teardown ---------------------------------------------------------------------------

void Role::ResetData(int haveHead, int doubleLeg) {
    HaveHead = haveHead;
    DoubleLeg = doubleLeg;
}

void Role::ReloadBodySkin(b2Body* body, const std::string& frame) {
    if (eng::Sprite* sprite = spriteOf(body)) sprite->setSpriteFrame(frame);
}

// Moves the existing bodies rather than rebuilding them, so their handles stay valid across a
// reset. Only the head may come or go.
void Role::ReSetBody() {
    if (!World()) return;
    const Skin_Add_Role skins = SkinManager::getInstance()->getSkinAddRole(TeamType);
    const skin_add_role& names = recordOf(skins, RoleType);

    // Bodies that fell asleep would otherwise hover at their spawn points until touched.
    auto place = [](b2Body* body, const b2Vec2& at) {
        if (!body) return;
        body->SetTransform(at, 0);
        // Velocity has to be cleared as well, or the figure would carry its last motion on from
        // the starting point.
        body->SetLinearVelocity(b2Vec2(0, 0));
        body->SetAngularVelocity(0);
        body->SetAwake(true);
    };
    if (BodyRole) {
        place(BodyRole, b2Vec2(PositionX, m_fSpawnY));
        ReloadBodySkin(BodyRole, names.body);
        CreateBodyHeavy();
    }

    if (!HaveHead) {
        DestroyBody(BodyHead);
    } else if (!BodyHead) {
        CreateHead();
    } else {
        place(BodyHead, m_vecHeadStart);
        ReloadBodySkin(BodyHead, names.head);
        // Binding the same sprite again renews its shadow for the (possibly new) head.
        if (eng::Sprite* sprite = spriteOf(BodyHead))
            MatchOf(Scene)->BindPhysicsSprite(BodyHead, names.head, "",
                                              eng::Vec2(TeamType == TEAM_BLUE ? 0.4f : 0.6f, 0.716f), false,
                                              false, true, sprite);
    }

    place(BodyArm, m_vecArmStart);
    place(BodyArm1, m_vecArm1Start);
    place(BodyLeg, m_vecLegStart);
    place(BodyLeg1, m_vecLeg1Start);

    // The figure counts as standing although its soles still hang above the ground, so a press
    // before the next ground test jumps at once.
    m_bControl = false;
    m_bOnGround = true;
    EndControl();
    EndRangle();

    // ResetData may have changed DoubleLeg, so the limits are set again: 0 to 1 degree for a back
    // leg that does not kick, a quarter turn backward for one that does.
    if (JointLeg1) {
        JointLeg1->SetLimits(0, kDegree);
        if (DoubleLeg) {
            if (m_nFaceDirection > 0)
                JointLeg1->SetLimits(0, kHalfPi);
            else
                JointLeg1->SetLimits(-kHalfPi, 0);
        }
    }
}

void Role::DestroyBody(b2Body*& body) {
    if (!World() || !body) return;
    // Joints and fixtures go with the body: forget the handles that pointed at them.
    for (b2RevoluteJoint** joint : {&JointLeg, &JointLeg1})
        if (*joint && ((*joint)->GetBodyA() == body || (*joint)->GetBodyB() == body)) *joint = nullptr;
    // The comparisons come before the body is destroyed, while the handle still tells which part
    // it is.
    if (body == BodyRole) {
        FixtureHeavy = FixtureBall = FixtureBody = nullptr;
        m_vecGroundBallFixtures.clear();
    }
    if (body == BodyLeg) FixtureLeg = FixtureLegHeavy = nullptr;
    MatchOf(Scene)->DestroyPhysicsBody(body);
}

// --- limits, lookups and velocities ----------------------------------------------------------------

void Role::SetLegMoveLimit(bool locked) {
    if (!JointLeg) return;
    if (locked)
        JointLeg->SetLimits(0, 0);
    else if (m_nFaceDirection > 0)
        JointLeg->SetLimits(-kHalfPi, 0);
    else
        JointLeg->SetLimits(0, kHalfPi);
}

void Role::SetLegNoMoveLimit(bool locked) {
    if (!JointLeg1) return;
    if (locked || !DoubleLeg)
        JointLeg1->SetLimits(0, 0);
    else if (m_nFaceDirection > 0)
        JointLeg1->SetLimits(0, kHalfPi);
    else
        JointLeg1->SetLimits(-kHalfPi, 0);
}

bool Role::IsFindBody(b2Body* body) const {
    // Without this test null would match a part that is missing, such as the head of a headless
    // figure.
    if (!body) return false;
    return body == BodyRole || body == BodyLeg || body == BodyLeg1 || body == BodyArm || body == BodyArm1 ||
           body == BodyHead;
}

bool Role::CanFindFixtureBall(b2Fixture* fixture) const {
    if (!fixture) return false;
    for (b2Fixture* f : m_vecGroundBallFixtures)
        if (f == fixture) return true;
    return false;
}

void Role::SetBodyLinearVelocity(const b2Vec2& v) {
    // The parts get one common velocity, so the limbs are not dragged along behind the trunk by
    // their joints.
    for (b2Body* body : {BodyRole, BodyArm, BodyArm1, BodyLeg, BodyLeg1, BodyHead})
        if (body) body->SetLinearVelocity(v);
}

void Role::SetBodyAngularVelocity(float w) {
    for (b2Body* body : {BodyRole, BodyArm, BodyArm1, BodyLeg, BodyLeg1, BodyHead})
        if (body) body->SetAngularVelocity(w);
}

// --- motion -----------------------------------------------------------------------------------------

b2Vec2 Role::JumpVelocity(float h) const {
    // The upward part is v = sqrt(2 g h) with g as 10: a height of 1.25 gives sqrt(25) = 5 m/s. A
    // small drift toward the figure's back is added, and the trunk's angle turns the whole vector,
    // so a leaning figure jumps the way it leans.
    const b2Vec2 local(static_cast<float>(m_nFaceDirection * kJumpDrift), std::sqrt(20 * h));
    return BodyRole ? BodyRole->GetWorldVector(local) : local;
}

// Ballast goes first, even in the air, so that the figure can turn freely. On the ground the press
// also starts a jump: sway ends, spin and velocity are set, and isBeginTouch arms the second push
// of CheckOnAir.
void Role::BeginControl() {
    m_bControl = true;
    DestroyBodyHeavy();
    // In the air a press only frees the figure and swings its legs.
    if (!m_bOnGround) return;
    // Cleared at once, so a second press before the next ground test does not jump again.
    m_bOnGround = false;
    isControlIng = true;
    isBeginTouch = true;
    m_fOnAirTime = 0;
    SoundManager::getSoundManager()->playEffect(SOUND_JUMP);
    EndRangle();
    if (!BodyRole) return;
    // A single-leg kick tilts the figure backward; a double-leg one keeps its spin.
    if (!DoubleLeg) SetBodyAngularVelocity(m_nFaceDirection * -kJumpSpin);
    SetBodyLinearVelocity(JumpVelocity(m_fFirstJumpHeight));
}

// Letting go clears isBeginTouch, so a press that ends before the delay in CheckOnAir has passed
// gets only the first push.
void Role::EndControl() {
    isControlIng = false;
    isBeginTouch = false;
    m_bControl = false;
    if (FixtureLegHeavy) {
        if (BodyLeg && FixtureLegHeavy->GetBody() == BodyLeg) BodyLeg->DestroyFixture(FixtureLegHeavy);
        FixtureLegHeavy = nullptr;
    }
}

// CheckOnground runs just before its answer is used. In the air or while a button is held the
// ballast stays off; on the ground it returns once the trunk turns slower than 30 degrees per
// second.
void Role::Update(float dt) {
    CheckRangle(dt);
    CheckLegMove(dt);
    CheckOnAir(dt);
    CheckOnground(dt);
    if (!m_bOnGround || m_bControl) {
        DestroyBodyHeavy();
    } else if (BodyRole && std::fabs(BodyRole->GetAngularVelocity()) < kStillSpin) {
        // Sway starts only on the frame the ballast comes back, not on each frame the figure
        // stands.
        bool hadNone = FixtureHeavy == nullptr;
        CreateBodyHeavy();
        if (hadNone && FixtureHeavy) BeginRangle();
    }
}

void Role::CheckRangle(float dt) {
    if (!m_bRangle) return;
    m_fRangleTime += dt;
    if (m_fRangleTime >= m_fRangleDuration) EndRangle();
}

// Drives the legs by motor speed and leaves it to the joint limits to stop them. While the button
// is held the front leg is sent forward and the back leg backward at 4 pi rad/s. After release the
// back motor is enabled again for DoubleLeg, which ResetData can turn on after CreateLeg left the
// motor off.
void Role::CheckLegMove(float) {
    if (!JointLeg || !JointLeg1 || !BodyRole) return;
    const float face = static_cast<float>(m_nFaceDirection);
    if (m_bControl) {
        JointLeg->SetMotorSpeed(face * -kLegSpeed);
        JointLeg1->SetMotorSpeed(face * kLegSpeed);
        return;
    }
    // A raised leg falls back fast and settles slowly against its rest limit.
    if (DoubleLeg) JointLeg1->EnableMotor(true);
    const float trunk = BodyRole->GetAngle();
    const float front = std::fabs(BodyLeg->GetAngle() - trunk);
    // Measured against the trunk, not the world, so a tilted figure's legs fall alike. A leg at 30
    // degrees returns at 20 rad/s, and once below 20 degrees at about 3.
    JointLeg->SetMotorSpeed(face * (front >= kLegRaised ? kLegFallFast : kLegFallSlow));
    const float back = std::fabs(BodyLeg1->GetAngle() - trunk);
    JointLeg1->SetMotorSpeed(face * -(back >= kLegRaised ? kLegFallFast : kLegFallSlow));
}

void Role::CheckOnAir(float dt) {
    if (!isBeginTouch) return;
    m_fOnAirTime += dt;
    // At 60 frames a second the delay is passed after six or seven frames of holding; the second
    // jump height then sets the velocity anew, once for each jump.
    if (m_fOnAirTime <= kSecondJumpDelay) return;
    isBeginTouch = false;
    m_fOnAirTime = 0;
    if (BodyRole) SetBodyLinearVelocity(JumpVelocity(m_fSecondJumpHeight));
}

// Works from positions, not contacts, and keeps the last answer until the interval has passed
// again.
void Role::CheckOnground(float dt) {
    if (!BodyRole) return;
    m_fOnGroundCheckTime += dt;
    if (m_fOnGroundCheckTime <= m_fOnGroundCheckInterval) return;
    m_fOnGroundCheckTime = 0;
    // The rocker's lowest point, the front toe's tip and two points of the back sole.
    const double reach = BodyHalfWidth + kRockerReach;
    // How far the rocker bulges below the soles: with a reach of 0.5 m, 2.0833 - 2.0225 is about
    // 0.061 m.
    const float depth = static_cast<float>(kRockerRadius - std::sqrt(kRockerRadiusSquared - reach * reach));
    const float face = static_cast<float>(m_nFaceDirection);
    std::vector<b2Vec2> points;
    points.push_back(BodyRole->GetWorldPoint(b2Vec2(0, -(BodyHalfHeight + 2 * FootHalfHeight + depth))));
    if (BodyLeg)
        points.push_back(BodyLeg->GetWorldPoint(b2Vec2(-2 * face * kToeHalfWidth, -2 * FootHalfHeight)));
    if (BodyLeg1) {
        points.push_back(BodyLeg1->GetWorldPoint(b2Vec2(0, -2 * FootHalfHeight)));
        points.push_back(BodyLeg1->GetWorldPoint(b2Vec2(2 * face * kToeHalfWidth, -2 * FootHalfHeight)));
    }
    // One point within 5 points of the ground line, above or below, is enough.
    m_bOnGround = false;
    for (const b2Vec2& p : points)
        if (std::fabs(p.y - g_fGroundOffset) <= kGroundTolerance) m_bOnGround = true;
}

void Role::BeginRangle() {
    m_bRangle = true;
    if (!BodyRole) return;
    // Angles of a full turn or more are brought back below one turn first.
    float a = BodyRole->GetAngle();
    // An angle of 12.6 rad holds two turns and leaves 0.034, which is upright. One of 12 rad holds
    // one turn and leaves 5.72, past three quarters, so it becomes 0.57 and counts as leaning.
    const int k = static_cast<int>(std::fabs(a) / kTwoPi);
    if (k > 0) {
        if (a > 0) {
            a -= k * kTwoPi;
            if (a > kThreeQuarterTurn) a = kTwoPi - a;
        } else {
            a += k * kTwoPi;
            if (a < -kThreeQuarterTurn) a += kTwoPi;
        }
    }
    if (std::fabs(a) >= kUpright) {
        // Lying or leaning: keep the spin it has.
        m_fRangleAngularVelocity = BodyRole->GetAngularVelocity();
    } else {
        // This number is only logged, but it takes a draw, so removing it would change the later
        // draws of a replay.
        const int r = randomInt(0, 100);
        eng::log("rand is :%d", r);
        const bool right = IsBallAtRight();
        // Of the 101 values, 76 to 100 give 45 to 60 degrees, 51 to 75 give 60 to 90, and the rest
        // 30 to 45.
        const int r2 = randomInt(0, 100);
        int degrees;
        if (r2 > 75)
            degrees = randomInt(45, 60);
        else if (r2 > 50)
            degrees = randomInt(60, 90);
        else
            degrees = randomInt(30, 45);
        // Clockwise (negative) turns toward a ball at larger x.
        m_fRangleAngularVelocity = 7 * degrees * kDegree;
        // A draw of 45 degrees gives 7 * 45 = 315 degrees or 5.5 rad per second, made negative
        // here for a ball on the right.
        if (right) m_fRangleAngularVelocity = -m_fRangleAngularVelocity;
    }
    eng::log("m_fRangleAngularVelocity is :%f", m_fRangleAngularVelocity);
    SetBodyAngularVelocity(m_fRangleAngularVelocity);
}

// The spin itself is not stopped here; the damping wears it down.
void Role::EndRangle() {
    m_fRangleTime = 0;
    m_bRangle = false;
    if (BodyRole) BodyRole->SetAngularDamping(kBallastDamping);
}

bool Role::IsBallAtRight() const {
    if (!Scene || !BodyRole) return false;
    b2Body* ball = MatchOf(Scene)->getBodyBall();
    return ball && ball->GetPosition().x > BodyRole->GetPosition().x;
}

// Works out where a part stands from the constants alone, with no body or world needed. It repeats
// the geometry of CreateArm, CreateLeg and CreateHead for the red side and has to follow any
// change there.
RolePartPose Role::StandingPartPose(Role_Type type, int part) {
    const bool back = type == ROLE_TYPE_BACK;
    const float dir = back ? -1.0f : 1.0f;  // arms raised or hanging
    b2Vec2 origin(0, 0);                    // metres from the trunk's origin
    float angle = 0;                        // counter-clockwise, as the physics counts it
    switch (part) {
        case ROLE_PART_HEAD:  // a red figure looks toward +x: the head sits forward
            origin.Set((back ? 7 : 9) / PTM_RATIO,
                       (ROLE_BODY_HALF_HEIGHT + ROLE_HEAD_HALF_HEIGHT) / PTM_RATIO);
            break;
        case ROLE_PART_LEFT_HAND:  // the red figure's arm on the trunk's -x side
        case ROLE_PART_RIGHT_HAND: {
            const float side = part == ROLE_PART_RIGHT_HAND ? 1.0f : -1.0f;
            const float a = ROLE_ARM_HALF_WIDTH / PTM_RATIO, h = ROLE_ARM_HALF_HEIGHT / PTM_RATIO;
            origin.Set(side * (ROLE_BODY_HALF_WIDTH / PTM_RATIO + a + kArmGap),
                       ROLE_BODY_HALF_HEIGHT / PTM_RATIO - dir * h - (back ? kBackArmDrop : 0));
            // A front player's arms settle on their joint limit, turned about the shoulder.
            if (!back) {
                // Turning about the shoulder moves the arm's centre by the shoulder less the
                // turned shoulder; with the angle alone the shoulder would leave the trunk's side.
                angle = side > 0 ? -kFrontArmAngle : kFrontArmAngle;
                const b2Vec2 shoulder(-side * (a + kArmGap), dir * h);
                origin += shoulder - b2Mul(b2Rot(angle), shoulder);
            }
            break;
        }
        case ROLE_PART_LEG_NO_MOVE:
            origin.Set(-ROLE_BODY_HALF_WIDTH / PTM_RATIO, -ROLE_BODY_HALF_HEIGHT / PTM_RATIO);
            break;
        case ROLE_PART_LEG_MOVE:
            origin.Set(ROLE_BODY_HALF_WIDTH / PTM_RATIO, -ROLE_BODY_HALF_HEIGHT / PTM_RATIO);
            break;
        default:
            break;
    }
    // A part outside the enum's range is given the trunk's anchor instead of being cast to a value
    // that names no part.
    const RolePart picture = part >= 0 && part < ROLE_PART_COUNT ? RolePart(part) : ROLE_PART_BODY;
    const RoleAnchor anchor = RoleAnchorOf(picture, back, false);
    // Back to points, and to degrees counted clockwise: the -0.087 rad of a front player's +x arm
    // becomes 5.
    return {origin.x * PTM_RATIO, origin.y * PTM_RATIO, float(anchor.x), float(anchor.y), -angle / kDegree};
}
