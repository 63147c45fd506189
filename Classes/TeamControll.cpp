/*
 * Builds the figures of one side and passes button presses, frame updates and resets on to them.
 * Create stores the scene, flags and side through InitData, then InitRole fills m_vecRoles with a
 * front and a back slot. An absent figure keeps its slot as null, so the loops that call into the
 * figures test each entry first.
 */
#include "TeamControll.h"

#include "ChallengeData.h"
#include "Match.h"
#include "RoleB.h"
#include "RoleF.h"

// The loop fixes the order of deletion, which a vector does not promise by itself.
TeamControll::~TeamControll() {
    // Front first, then back, each while the other is still listed.
    for (std::unique_ptr<Role>& role : m_vecRoles) role.reset();
}

// Null slots are copied too, so index 0 stays the front figure. The pointers last only as long as
// this controller's figures.
std::vector<Role*> TeamControll::getRole() const {
    std::vector<Role*> roles;
    for (const std::unique_ptr<Role>& role : m_vecRoles) roles.push_back(role.get());
    return roles;
}

void TeamControll::InitRole() {
    // A challenge may leave out the striker or the defender, on both sides alike.
    bool front = true, back = true;
    // Without a scene or challenge data both figures are built.
    if (Scene && MatchOf(Scene)->getGameMode() == GAME_MODE_CHALLENGE) {
        if (const ChallengeDataOnce* challenge = MatchOf(Scene)->GetChallengeData()) {
            front = challenge->limit.hasStriker;
            back = challenge->limit.hasDefender;
        }
    }
    std::unique_ptr<Role> striker{front ? RoleF::Create(Scene, TeamType, m_nHaveHead, m_nDoubleLeg)
                                        : nullptr};
    if (striker) striker->Init();
    // Pushed even when null: skipping it would put the defender at index 0. Each call of InitRole
    // adds two entries, so it must run on an empty list.
    m_vecRoles.push_back(std::move(striker));
    std::unique_ptr<Role> defender{back ? RoleB::Create(Scene, TeamType, m_nHaveHead, m_nDoubleLeg)
                                        : nullptr};
    if (defender) defender->Init();
    m_vecRoles.push_back(std::move(defender));
}

// Only stores the flags; existing figures receive them at the next ResetRole.
void TeamControll::ResetData(int haveHead, int doubleLeg) {
    m_nHaveHead = haveHead;
    m_nDoubleLeg = doubleLeg;
}

void TeamControll::ResetRole() {
    // A list of null slots is not empty, so a figure left out by a challenge stays out after a
    // reset.
    if (m_vecRoles.empty()) {
        InitRole();
        return;
    }
    for (const std::unique_ptr<Role>& role : m_vecRoles) {
        if (!role) continue;
        role->ResetData(m_nHaveHead, m_nDoubleLeg);
        role->ReSetBody();
    }
}

// ROLE_TYPE_NONE selects both figures. Otherwise the figure's own type decides, not its index, and
// a press for an absent figure does nothing.
void TeamControll::ForEachRole(Role_Type only, void (Role::*op)()) {
    for (const std::unique_ptr<Role>& role : m_vecRoles)
        if (role && (only == ROLE_TYPE_NONE || role->getRoleType() == only)) (role.get()->*op)();
}

void TeamControll::TouchBegin() { ForEachRole(ROLE_TYPE_NONE, &Role::BeginControl); }
void TeamControll::TouchEnd() { ForEachRole(ROLE_TYPE_NONE, &Role::EndControl); }
void TeamControll::TouchBeginB() { ForEachRole(ROLE_TYPE_BACK, &Role::BeginControl); }
void TeamControll::TouchEndB() { ForEachRole(ROLE_TYPE_BACK, &Role::EndControl); }
void TeamControll::TouchBeginF() { ForEachRole(ROLE_TYPE_FRONT, &Role::BeginControl); }
void TeamControll::TouchEndF() { ForEachRole(ROLE_TYPE_FRONT, &Role::EndControl); }

// Has its own loop because ForEachRole takes only methods without arguments.
void TeamControll::Update(float dt) {
    for (const std::unique_ptr<Role>& role : m_vecRoles)
        if (role) role->Update(dt);
}

bool TeamControll::IsFindBody(b2Body* body) const {
    if (!body) return false;
    for (const std::unique_ptr<Role>& role : m_vecRoles)
        if (role && role->IsFindBody(body)) return true;
    return false;
}

void TeamControll::ContactGroundBegin(b2Fixture*) {}
void TeamControll::ContactGroundEnd(b2Fixture*) {}

// --- the two sides ---------------------------------------------------------------------------------

void TeamControll::InitSide(GameScene* scene, int haveHead, int doubleLeg, TEAM_TYPE team) {
    Scene = scene;
    m_nHaveHead = haveHead;
    m_nDoubleLeg = doubleLeg;
    TeamType = team;
}

namespace {
template <class Side>
Side* createSide(GameScene* scene, int haveHead, int doubleLeg) {
    auto team = std::make_unique<Side>();
    // InitData must come before InitRole, which reads the scene, side and flags it stores. The
    // unique_ptr frees the controller if either throws; release then hands ownership to the
    // caller.
    team->InitData(scene, haveHead, doubleLeg);
    team->InitRole();
    return team.release();
}
}  // namespace

TeamControllRed* TeamControllRed::Create(GameScene* scene, int haveHead, int doubleLeg) {
    return createSide<TeamControllRed>(scene, haveHead, doubleLeg);
}

void TeamControllRed::InitData(GameScene* scene, int haveHead, int doubleLeg) {
    InitSide(scene, haveHead, doubleLeg, TEAM_RED);
}

TeamControllBlue* TeamControllBlue::Create(GameScene* scene, int haveHead, int doubleLeg) {
    return createSide<TeamControllBlue>(scene, haveHead, doubleLeg);
}

void TeamControllBlue::InitData(GameScene* scene, int haveHead, int doubleLeg) {
    InitSide(scene, haveHead, doubleLeg, TEAM_BLUE);
}
