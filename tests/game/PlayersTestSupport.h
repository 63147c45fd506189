#pragma once
// Fixtures for the pitch, figure and team tests: a match layer with its real Box2D world that is
// not on screen (so nothing but the test moves it), the figure skins loaded, and ways to reach the
// layer's protected fields and to step the world the way the match does.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "Role.h"
#include "RoleB.h"
#include "RoleF.h"
#include "StartupTestSupport.h"
#include "TeamControll.h"

namespace players {

// Pointers to the match layer's protected fields (a pointer to member formed through a derived
// class applies to any GameScene).
struct ScenePeek : GameScene {
    static int GameScene::*goalSizeLeft() { return &ScenePeek::m_nGoalSizeLeft; }
    static int GameScene::*goalSizeRight() { return &ScenePeek::m_nGoalSizeRight; }
    static int GameScene::*nextBallReason() { return &ScenePeek::m_nNextBallReason; }
    static int GameScene::*ballKind() { return &ScenePeek::m_nBallKind; }
    static int GameScene::*physicsOn() { return &ScenePeek::m_nPhysicsOn; }
    static std::unordered_map<eng::Sprite*, eng::RefPtr<eng::Sprite>> GameScene::*shadows() {
        return &ScenePeek::m_mapShadow;
    }
    static ChallengeDataOnce GameScene::*challengeData() { return &ScenePeek::m_challengeData; }
    static bool GameScene::*challengeRead() { return &ScenePeek::m_bChallengeRead; }
    static bool GameScene::*hasChallenge() { return &ScenePeek::m_bHasChallenge; }

    // Makes `challenge` the scene's current challenge (the challenge manager's copy).
    static void setChallenge(GameScene* s, const ChallengeDataOnce& challenge) {
        s->*challengeData() = challenge;
        s->*challengeRead() = true;
        s->*hasChallenge() = true;
    }
};

inline eng::Sprite* spriteOf(b2Body* body) {
    return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

inline int bodyCount(b2World* world) {
    int n = 0;
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) ++n;
    return n;
}

inline int fixtureCount(b2Body* body) {
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

// Whether Box2D's default filter lets two fixtures meet (no groups are used in the game).
inline bool collide(const b2Fixture* a, const b2Fixture* b) {
    const b2Filter& fa = a->GetFilterData();
    const b2Filter& fb = b->GetFilterData();
    return (fa.categoryBits & fb.maskBits) != 0 && (fb.categoryBits & fa.maskBits) != 0;
}

// The fixtures of `body` whose category is `category`.
inline std::vector<b2Fixture*> fixturesOf(b2Body* body, uint16_t category) {
    std::vector<b2Fixture*> out;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        if (f->GetFilterData().categoryBits == category) out.push_back(f);
    return out;
}

// A match layer that is not on screen, with ground and ceiling, and the skins of the current
// teams loaded.
class PitchHeadless : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        useGameResources();
        SkinManager::getInstance()->InitSkins();
        m_scene = GameScene::create();
        ASSERT_NE(nullptr, m_scene);
        m_scene->retain();
        m_scene->InitEdge();
    }
    void TearDown() override {
        m_roles.clear();  // figures go before the world they live in
        if (m_scene) m_scene->release();
        m_scene = nullptr;
        GameHeadless::TearDown();
    }

    GameScene* scene() const { return m_scene; }
    b2World* world() const { return m_scene->getWorld(); }

    // A built figure, owned by the fixture.
    Role* makeRole(Role_Type kind, TEAM_TYPE team, int haveHead = 1, int doubleLeg = 0) {
        Role* role = kind == ROLE_TYPE_FRONT
                         ? static_cast<Role*>(RoleF::Create(m_scene, team, haveHead, doubleLeg))
                         : static_cast<Role*>(RoleB::Create(m_scene, team, haveHead, doubleLeg));
        role->Init();
        m_roles.emplace_back(role);
        return role;
    }

    // Deletes the figures made so far, so that the next case has the pitch to itself.
    void clearRoles() { m_roles.clear(); }

    // Frames of the match's own order: the figures' updates, then the fixed world step.
    void simulate(float seconds, const std::vector<Role*>& roles, float dt = 1.0f / 60) {
        for (float t = 0; t < seconds; t += dt) {
            for (Role* r : roles) r->Update(dt);
            world()->Step(1.0f / 60, 8, 1);
        }
    }

    // A ball the figures can look at: only its position matters to them.
    b2Body* placeBall(const b2Vec2& at) {
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = at;
        b2Body* ball = world()->CreateBody(&def);
        m_scene->setBodyBall(ball);
        return ball;
    }

  private:
    GameScene* m_scene = nullptr;  // retained
    std::vector<std::unique_ptr<Role>> m_roles;
};

}  // namespace players
