// The pitch of the match: ground and ceiling, the two goals (open boxes with a sloping roof and a
// thin crossbar), the ball with its blink before it drops, and the binding of bodies to the
// sprites that show them, with a shadow mirrored in the ground line for every moving body.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShopSys.h"
#include "SkinManager.h"
#include "SoundManager.h"
#include "TournamentManager.h"
#include "View/GameScene.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "myResDecry.h"

namespace {

// Highest kind InitBall accepts from a challenge. The oval is built from its own ellipse, so this
// value is not used to look up a radius in BALL_RADII.
constexpr int OVAL_BALL_KIND = 5;

// Box2D lets two fixtures touch only if each one's mask accepts the other's category. 0xFFFB
// clears bit 0x0004; 0xFFDB clears 0x0004 and 0x0020.
constexpr uint16_t kMaskNoVirtual = 0xFFFB;          // everything but the figures' invisible parts
constexpr uint16_t kMaskNoVirtualNoRocker = 0xFFDB;  // ... nor their rockers
// In metres, so the blinking placeholder multiplies it by PTM_RATIO again while the body uses it
// directly.
constexpr float kBallDropY = 550 / PTM_RATIO;        // where the ball is served
constexpr float kBallSideInset = 440;                // points in from a side
constexpr int kGoalSkinZ = 101, kGoalFrameZ = 4;     // the skin in front of the players, the frame behind
constexpr int kBallZ = 8;
constexpr int kShadowZ = 2;
constexpr const char* kBallPlaceholderName = "BallPlaceholder";

// Out-of-range sizes become 0, not the nearest valid one: both -1 and GOAL_SIZE_COUNT give 0.
// InitGoal relies on this before it indexes the goal tables.
int clampGoalSize(int size) {
    if (size >= 0 && size < GOAL_SIZE_COUNT) return size;
    eng::log("GameScene: goal size %d is out of range, the large goal stands in", size);
    return 0;
}

// One entry of `sizes`: 0 when empty, the entry when single, else a uniform draw.
int drawEntry(const std::vector<int>& sizes) {
    if (sizes.empty()) return 0;
    if (sizes.size() == 1) return sizes[0];
    return sizes[static_cast<size_t>(ShopSys::getRand(static_cast<int>(sizes.size())))];
}

// The size index grows as the goal shrinks, so "smaller" means exactly one step up: with left 0,
// right 1 fits and right 2 does not. A limit without a case here accepts every pair.
bool holds(GoalLimit limit, int left, int right) {
    switch (limit) {
        case GOAL_LIMIT_RIGHT_SMALLER:
            return right == left + 1;
        case GOAL_LIMIT_RIGHT_LARGER:
            return right == left - 1;
        case GOAL_LIMIT_SAME_SIZE:
            return right == left;
        default:
            return true;
    }
}

// A default object means no restriction: both lists are empty, so both draws yield size 0. That is
// what a challenge match gets when GetChallengeData returns null.
struct GoalRules {
    std::vector<int> left, right;
    GoalLimit limit = GOAL_LIMIT_FREE;
};

GoalRules tournamentGoalRules() {
    const TournamentGameDataOne game = TournamentManager::getTournamentMananger()->getTournamentGameDataOne();
    return {game.leftGoalSizes, game.rightGoalSizes, game.goalLimit};
}

// The shape and definition may live on the stack because CreateFixture clones the shape. The edge
// is two-sided, so it stops bodies arriving from either side, as a goal roof must.
b2Fixture* addEdge(b2Body* body, const b2Vec2& a, const b2Vec2& b, float friction, float density,
                   uint16_t category, uint16_t mask) {
    b2EdgeShape edge;
    edge.SetTwoSided(a, b);
    b2FixtureDef def;
    def.shape = &edge;
    def.friction = friction;
    def.restitution = 0;
    def.density = density;
    def.filter.categoryBits = category;
    def.filter.maskBits = mask;
    return body->CreateFixture(&def);
}

// Relies on the body's user data being either 0 or a sprite stored by BindPhysicsSprite; any other
// pointer put there would be misread as a sprite.
eng::Sprite* spriteOf(b2Body* body) {
    return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

// With fromTexture the name is loaded as a picture of its own, otherwise it is looked up as a
// sprite frame. Callers must expect null, which an empty name always gives.
eng::Sprite* makeSprite(const std::string& image, bool fromTexture) {
    if (image.empty()) return nullptr;
    if (fromTexture) {
        eng::Texture* texture = myResDecry::sharedResDescry()->addImage(image.c_str());
        return texture ? eng::Sprite::createWithTexture(texture) : nullptr;
    }
    return eng::Sprite::createWithSpriteFrameName(image);
}

}  // namespace

// --- ground, ceiling and goals --------------------------------------------------------------------

void GameScene::InitEdge() {
    if (!World) return;
    const eng::Vec2 lb = VisibleRect::leftBottom(), rb = VisibleRect::rightBottom();
    const eng::Vec2 lt = VisibleRect::leftTop(), rt = VisibleRect::rightTop();

    // One definition serves both static bodies. They sit at the origin, so the edge points below
    // are world coordinates in metres.
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(0, 0);
    BodyGround = World->CreateBody(&def);
    // The fixture is kept because RandSetWeather changes its friction, and returns before adding
    // snow or rain while it is null. The 0.5 here equals the value for clear weather.
    FixtureEdgeGround = addEdge(BodyGround, b2Vec2(lb.x / PTM_RATIO, lb.y / PTM_RATIO + g_fGroundOffset),
                                b2Vec2(rb.x / PTM_RATIO, rb.y / PTM_RATIO + g_fGroundOffset), 0.5f, 1.0f,
                                g_uEdgeCategoryBits, kMaskNoVirtual);

    // The ceiling also ignores rockers, so they can fly out through the top, while the ground
    // stops them. Its friction is simply Box2D's default.
    b2Body* ceiling = World->CreateBody(&def);
    addEdge(ceiling, b2Vec2(lt.x / PTM_RATIO, lt.y / PTM_RATIO + CEILING_RAISE),
            b2Vec2(rt.x / PTM_RATIO, rt.y / PTM_RATIO + CEILING_RAISE), b2FixtureDef().friction, 0,
            g_uEdgeCategoryBits, kMaskNoVirtualNoRocker);
}

// The left size is drawn first and the right one is fitted to it. A right list with fewer than two
// entries overrides the limit. Example: left {1}, right {0, 1, 2} and GOAL_LIMIT_RIGHT_SMALLER
// leave only 2 in fitting, so the right goal gets 2.
void GameScene::DrawGoalSizes(const std::vector<int>& left, const std::vector<int>& right, GoalLimit limit,
                              int& sizeLeft, int& sizeRight) {
    sizeLeft = drawEntry(left);
    if (right.size() < 2) {
        sizeRight = drawEntry(right);
        return;
    }
    // The left size is copied without looking at the right list, so the result need not be one of
    // its entries.
    if (limit == GOAL_LIMIT_SAME_SIZE) {
        sizeRight = sizeLeft;
        return;
    }
    // Drawing until the relation holds is a uniform draw among the entries that satisfy it; when
    // the data offer none, one plain draw stands (redrawing would never end).
    std::vector<int> fitting;
    // Repeated entries are kept, so they weigh the draw: under a free limit, {1, 1, 2} yields 1
    // twice as often as 2.
    for (int size : right)
        if (holds(limit, sizeLeft, size)) fitting.push_back(size);
    if (fitting.empty()) {
        eng::log("GameScene: no right goal size fits the left size %d, the draw stands", sizeLeft);
        sizeRight = drawEntry(right);
        return;
    }
    sizeRight = fitting.size() == 1 ? fitting[0] : drawEntry(fitting);
}

void GameScene::InitGoal() {
    if (!World) return;
    // Pointers to the members are used so that DestroyPhysicsBody sets the members themselves to
    // null. It also removes each skin, which is bound to its body; the frames are loose children
    // and have to be found by tag.
    for (b2Body** goal : {&BodyGoalLeft, &BodyGoalRight}) {
        DestroyPhysicsBody(*goal);
    }
    removeChildByTag(TAG_GOAL_FRAME_LEFT);
    removeChildByTag(TAG_GOAL_FRAME_RIGHT);

    if (GameMode == GAME_MODE_TOURNAMENT || GameMode == GAME_MODE_CHALLENGE) {
        GoalRules rules;
        if (GameMode == GAME_MODE_TOURNAMENT) {
            rules = tournamentGoalRules();
        } else if (const ChallengeDataOnce* challenge = GetChallengeData()) {
            rules.left = challenge->limit.leftGoalSizes;
            rules.right = challenge->limit.rightGoalSizes;
            rules.limit = challenge->limit.goalLimit;
        }
        DrawGoalSizes(rules.left, rules.right, rules.limit, m_nGoalSizeLeft, m_nGoalSizeRight);
    } else {
        // Outside tournaments and challenges both goals share one draw: 29 gives size 0, 45 gives
        // size 1 and 60 gives size 2.
        int r = RandomInt(0, 100);
        m_nGoalSizeLeft = m_nGoalSizeRight = r < 30 ? 0 : r < 60 ? 1 : 2;
    }
    m_nGoalSizeLeft = clampGoalSize(m_nGoalSizeLeft);
    m_nGoalSizeRight = clampGoalSize(m_nGoalSizeRight);

    struct Side {
        // A reference to the scene's member, so the assignment from CreateBody in the loop lands
        // in BodyGoalLeft or BodyGoalRight even though side itself is const.
        b2Body*& body;
        int size;
        float x;     // of the body, metres
        float sign;  // +1: the box opens toward +x (left goal)
        int skinTag, frameTag;
    };
    const float rightX = VisibleRect::right().x / PTM_RATIO - GOAL_SIDE_INSET;
    for (const Side& side :
         {Side{BodyGoalLeft, m_nGoalSizeLeft, GOAL_SIDE_INSET, 1, TAG_GOAL_SKIN_LEFT, TAG_GOAL_FRAME_LEFT},
          Side{BodyGoalRight, m_nGoalSizeRight, rightX, -1, TAG_GOAL_SKIN_RIGHT, TAG_GOAL_FRAME_RIGHT}}) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(side.x, GOAL_BASE_Y);
        side.body = World->CreateBody(&def);
        const int s = side.size;
        // The sign mirrors the box. With a depth of 3 and a bar length of 1, the left goal's bar
        // runs from x = 2 to 3 and the right goal's from -2 to -3, measured from the body.
        const float d = GOAL_DEPTH[s] * side.sign, b = GOAL_BAR_LENGTH[s] * side.sign;
        const float p = GOAL_BACK_HEIGHT[s], t = GOAL_BAR_TOP[s], u = GOAL_BAR_BOTTOM[s];
        // Points are relative to the body. No edge joins the bar's underside to the base at x = d,
        // and that gap is the mouth the ball enters through.
        const b2Vec2 edges[5][2] = {
            {{0, 0}, {0, p}},      // back post
            {{0, p}, {d - b, t}},  // roof
            {{d - b, t}, {d, t}},  // top of the bar
            {{d, t}, {d, u}},      // front of the bar
            {{d, u}, {d - b, u}},  // underside of the bar
        };
        for (const auto& e : edges) addEdge(side.body, e[0], e[1], 0, 0, 1, kMaskNoVirtualNoRocker);

        const bool left = side.sign > 0;
        // Each picture is anchored at its outer edge, so it extends from the back post towards the
        // pitch; flipping the right one makes its drawing match.
        const eng::Vec2 anchor(left ? 0.0f : 1.0f, 0.5f);
        if (eng::Sprite* skin = BindPhysicsSprite(side.body, SkinManager::getInstance()->GetGoalSkinImg(s),
                                                  "", anchor, false, false, false, nullptr)) {
            skin->setLocalZOrder(kGoalSkinZ);
            skin->setTag(side.skinTag);
            skin->setFlippedX(!left);
            // In place before the next frame's sync reaches it.
            skin->setPosition(side.x * PTM_RATIO, GOAL_BASE_Y * PTM_RATIO);
        }
        if (eng::Sprite* frame = eng::Sprite::createWithSpriteFrameName(GOAL_FRAME_IMAGES[s])) {
            frame->setAnchorPoint(anchor);
            frame->setPosition(side.x * PTM_RATIO, GOAL_BASE_Y * PTM_RATIO);
            frame->setFlippedX(!left);
            addChild(frame, kGoalFrameZ, side.frameTag);
        }
    }
}

// --- the ball -----------------------------------------------------------------------------------

float GameScene::GetBallInitPositionX() {
    // All results are in metres. InitBall asks once for the placeholder and again when the ball
    // drops, so the reason and team fields must stay unchanged during the blink or the ball falls
    // somewhere else.
    const float centre = VisibleRect::center().x / PTM_RATIO;
    const float nearRight = (VisibleRect::right().x - kBallSideInset) / PTM_RATIO;
    const float nearLeft = kBallSideInset / PTM_RATIO;
    auto bySide = [&](TEAM_TYPE team) {
        // The ball falls on the side of the team that conceded, or that did not touch it last.
        return team == TEAM_RED ? nearRight : team == TEAM_BLUE ? nearLeft : centre;
    };
    switch (m_nNextBallReason) {
        case 1:
            return bySide(WinTeamType);
        case 2:
            return bySide(LastContactTeamType);
        default:
            return centre;
    }
}

// Kind 2 can come from both branches, 3 and 4 only from the second. The oval kind is never
// returned, so the index stays within the round balls.
float GameScene::GetBallRandRadius(int& kind) {
    if (RandomInt(0, 100) <= 80)
        kind = RandomInt(0, 2);
    else
        kind = 5 - RandomInt(1, 3);  // 4, 3 or 2
    return BALL_RADII[kind];
}

// The caller must provide room for 4 * (n + 1) points. The a parameter is the vertical half-axis
// and b the horizontal one. The step is a whole number of degrees: n = 3 gives 90 / 4 = 22, so 16
// points run from 22 to 352 degrees.
void GameScene::GenEllipseVertex(b2Vec2* out, float a, float b, int n) {
    if (!out || n < 0) return;
    const int step = 90 / (n + 1);
    for (int i = 0; i < 4 * (n + 1); ++i) {
        const double theta = (i + 1) * step * 3.14159265358979323846 / 180.0;
        out[i].Set(static_cast<float>(b * bb_cos(theta)), static_cast<float>(a * bb_sin(theta)));
    }
}

// Works in two stages: the old ball goes and the new one is chosen at once, but the body is
// created only after the blink. BodyBall is null in between, so code that runs every frame must
// allow for that.
void GameScene::InitBall() {
    if (!World) return;
    DestroyPhysicsBody(BodyBall);
    // A ball still blinking from an earlier serve would drop a second ball.
    while (eng::Node* old = getChildByName(kBallPlaceholderName)) old->removeFromParent();

    scheduleOnce([](float) { SoundManager::getSoundManager()->playEffect(SOUND_NEW_BALL); }, 1.0f / 3,
                 "NextBallSoundSchedule");

    int kind = -1;
    // Decides the shape when the ball drops: above 90 is the oval, anything else a circle.
    // Challenge balls use the fixed values 99 and 80 to land on the right side of that threshold.
    int selector = 0;
    float radius = 0;
    float density = 0.3f;
    std::string image;
    const ChallengeDataOnce* challenge = GameMode == GAME_MODE_CHALLENGE ? GetChallengeData() : nullptr;
    std::vector<int> kinds = challenge ? challenge->limit.ballKinds : std::vector<int>();
    // Filtering before the draw keeps BALL_RADII[kind] in range. If nothing valid remains, the
    // ball is drawn at random, as in a match without a list.
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [](int k) { return k < 0 || k > OVAL_BALL_KIND; }),
                kinds.end());
    if (!kinds.empty()) {
        kind = kinds[static_cast<size_t>(ShopSys::getRand(static_cast<int>(kinds.size())))];
        m_nBallKind = kind;
        if (kind == OVAL_BALL_KIND) {
            selector = 99;
            image = SkinManager::getInstance()->GetBallSkinImg(-1);
        } else {
            selector = 80;
            radius = BALL_RADII[kind];
            if (kind == 3 || kind == 4) density = 0.07f;
            image = SkinManager::getInstance()->GetBallSkinImg(kind);
        }
    } else {
        // A radius is drawn even if the selector then picks the oval, which ignores it.
        radius = GetBallRandRadius(kind);
        selector = RandomInt(0, 100);
        if (selector > 90) {
            image = SkinManager::getInstance()->GetBallSkinImg(-1);  // the oval ball; the kind stays
        } else {
            m_nBallKind = kind;
            if (kind == 3 || kind == 4) density = 0.07f;
            image = SkinManager::getInstance()->GetBallSkinImg(kind);
        }
    }

    // Without its picture the placeholder still blinks, invisibly, so that the ball still comes.
    eng::Sprite* placeholder = eng::Sprite::createWithSpriteFrameName(image);
    if (!placeholder) placeholder = eng::Sprite::create();
    placeholder->setName(kBallPlaceholderName);
    placeholder->setPosition(GetBallInitPositionX() * PTM_RATIO, kBallDropY * PTM_RATIO);
    addChild(placeholder, kBallZ);

    // The players move again while the ball blinks.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                    eng::CallFunc::create([this] { m_nPhysicsOn = 255; })));

    // Captures the choices by value because it runs after InitBall has returned. It belongs to the
    // placeholder's action, so removing the placeholder early also cancels the drop.
    auto dropBall = [this, selector, radius, density, image] {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(GetBallInitPositionX(), kBallDropY);
        def.gravityScale = 2.0f;
        BodyBall = World->CreateBody(&def);
        eng::Sprite* sprite = nullptr;
        if (selector > 90) {
            b2Vec2 points[16];
            // Half-height 20 and half-width 34 points, converted to metres. The 16 matches 4 * (3
            // + 1) from GenEllipseVertex, so a different n needs a different array and loop bound.
            GenEllipseVertex(points, 20 / PTM_RATIO, 34 / PTM_RATIO, 3);
            for (int i = 0; i < 16; ++i) {
                // Box2D limits the vertices of one polygon, by default to 8, so the oval is a fan
                // of triangles around the centre. The modulo closes the ring: i = 15 pairs the
                // last point with the first.
                b2Vec2 tri[3] = {b2Vec2(0, 0), points[i], points[(i + 1) % 16]};
                b2PolygonShape shape;
                shape.Set(tri, 3);
                b2FixtureDef fix;
                fix.shape = &shape;
                fix.friction = 0.01f;
                fix.restitution = 0.75f;
                fix.density = 0.3f;
                fix.filter.maskBits = kMaskNoVirtualNoRocker;
                BodyBall->CreateFixture(&fix);
            }
            sprite =
                BindPhysicsSprite(BodyBall, image, "", eng::Vec2(0.5f, 0.5f), false, false, false, nullptr);
            // Replaces the 2.0 set in the definition, so the oval falls more slowly than the round
            // balls.
            BodyBall->SetGravityScale(0.8f);
        } else {
            b2CircleShape circle;
            circle.m_radius = radius;
            b2FixtureDef fix;
            fix.shape = &circle;
            fix.restitution = 0.75f;
            fix.density = density;
            fix.filter.maskBits = kMaskNoVirtualNoRocker;
            BodyBall->CreateFixture(&fix);
            sprite =
                BindPhysicsSprite(BodyBall, image, "", eng::Vec2(0.5f, 0.5f), false, false, false, nullptr);
        }
        // BindPhysicsSprite adds sprites at the default order, so the ball is moved to the layer
        // its placeholder had.
        if (sprite) sprite->setLocalZOrder(kBallZ);
    };
    // The drop must come before RemoveSelf, since removing the placeholder ends the sequence.
    placeholder->runAction(eng::Sequence::create(eng::Blink::create(1.0f, 3), eng::CallFunc::create(dropBall),
                                                 eng::RemoveSelf::create()));
}

// --- sprites of bodies -----------------------------------------------------------------------------

eng::Sprite* GameScene::BindPhysicsSprite(b2Body* body, const std::string& image, const std::string& overlay,
                                          const eng::Vec2& anchor, bool fromTexture, bool /*ignored*/,
                                          bool useGiven, eng::Sprite* given) {
    // Has two modes. Normally it creates the sprite, adds it to the scene and stores it in the
    // body's user data. With useGiven it leaves both the sprite's parent and the user data alone
    // and only adds a shadow, so the caller must have attached the sprite already.
    if (!body) return nullptr;
    eng::Sprite* sprite = given;
    if (!useGiven) {
        sprite = makeSprite(image, fromTexture);
        if (!sprite) return nullptr;  // the body goes without a picture; the engine logged why
        if (!overlay.empty()) {
            if (eng::Sprite* cloth = eng::Sprite::createWithSpriteFrameName(overlay)) {
                // Lines up the overlay's lower left corner with the sprite's. As a child it moves
                // with the sprite and is removed with it.
                cloth->setAnchorPoint({0, 0});
                sprite->addChild(cloth, 1, TAG_SPRITE_OVERLAY);
            }
        }
        sprite->setAnchorPoint(anchor);
        // This link is what spriteOf reads, and through it DestroyPhysicsBody finds the picture to
        // remove.
        body->GetUserData().pointer = reinterpret_cast<uintptr_t>(sprite);
        addChild(sprite);
    }
    if (!sprite) return nullptr;

    const std::string shadowName = ShadowNameOf(image);
    // Static bodies get no shadow, which leaves out the goal skins.
    if (!shadowName.empty() && body->GetType() == b2_dynamicBody) {
        if (eng::Sprite* shadow = makeSprite(shadowName, fromTexture)) {
            addChild(shadow, kShadowZ);
            shadow->setFlippedY(true);
            // The map holds one shadow per sprite. Binding the same sprite again without this
            // would overwrite the entry and leave the old shadow on screen with nothing pointing
            // to it.
            RemoveShadow(sprite);
            m_mapShadow[sprite] = shadow;
        }
    }
    return sprite;
}

// Does nothing for a null body, so the Init methods can call it on their first run too. Box2D
// forbids destroying bodies during a world step, so don't call it from a contact callback.
void GameScene::DestroyPhysicsBody(b2Body*& body) {
    if (!World || !body) return;
    if (eng::Sprite* sprite = spriteOf(body)) {
        // Must precede the sprite's removal: the map is keyed by the sprite's address, which may
        // no longer be valid afterwards.
        RemoveShadow(sprite);
        sprite->removeFromParent();
    }
    // DestroyBody ends the body's contacts and may notify a contact listener, which must not find
    // a pointer to the removed sprite.
    body->GetUserData().pointer = 0;
    World->DestroyBody(body);
    body = nullptr;
}

// A sprite without an entry is normal, as for goal skins or a first binding, and nothing happens
// then.
void GameScene::RemoveShadow(eng::Sprite* sprite) {
    auto it = m_mapShadow.find(sprite);
    if (it == m_mapShadow.end()) return;
    if (it->second) it->second->removeFromParent();
    m_mapShadow.erase(it);
}
