/*
 * Builds the sheet-frame names of a team's two figures and shows them on preview sprites.
 * RoleSkin::InitWithIndex picks a team record, turns its numbers into skin and country prefixes
 * and hands them through Skin_Add_Role::set and setData to fill, which joins them to the part
 * suffixes. RoleImage takes one finished record in loadTexture and lays its sprites out in
 * placeStanding, both going by the record's field order. BallSkin and GoalSkin look up image names
 * by index.
 */
#include "RoleSkin.h"

#include "CountryKits.h"
#include "Role.h"
#include "ShopSys.h"
#include "TeamColours.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"

namespace {

// Serves foot_str and goal_str alike, since their fields have the same names. A part and its cloth
// share one suffix: skin "101white" with "_legMoveF.png" gives "101white_legMoveF.png", and the
// country prefix takes the same ending.
template <class Names>
void fill(skin_add_role* record, const Names& names, const std::string& skin, const std::string& country,
          TEAM_TYPE team) {
    if (!record) return;
    record->head = skin + names.head;
    record->body = skin + names.body;
    record->leg_no_move = skin + names.legNoMove;
    record->leg_move = skin + names.legMove;
    record->body_cloth = country + names.body;
    record->leg_no_move_cloth = country + names.legNoMove;
    record->leg_move_cloth = country + names.legMove;
    // One choice of hands serves both layers, so an arm and its cloth cannot differ. For a blue
    // front player first is "_righthandF.png" and second "_lefthandF.png".
    const std::string* first;
    const std::string* second;
    if (team == TEAM_RED) {
        first = &names.lefthand;
        second = &names.righthand;
    } else if (team == TEAM_BLUE) {
        first = &names.righthand;
        second = &names.lefthand;
    } else {
        return;
    }
    record->arm = skin + *first;
    record->arm1 = skin + *second;
    record->arm_cloth = country + *first;
    record->arm1_cloth = country + *second;
}

// Team records are kept in range by the shop store and the screens; a stray index still must not
// read past a table.
int checked(int index, int count, const char* what) {
    if (index >= 0 && index < count) return index;
    eng::log("RoleSkin: %s index %d is out of range, 0 used", what, index);
    return 0;
}

}  // namespace

void Skin_Add_Role::setData(skin_add_role* record, const foot_str& names, std::string skin,
                            std::string country, TEAM_TYPE team) {
    fill(record, names, skin, country, team);
}

void Skin_Add_Role::setData(skin_add_role* record, const goal_str& names, std::string skin,
                            std::string country, TEAM_TYPE team) {
    fill(record, names, skin, country, team);
}

void Skin_Add_Role::set(foot_gaok_str suffixes, std::string frontSkin, std::string backSkin,
                        std::string country, TEAM_TYPE team) {
    setData(&foot, suffixes.foot, frontSkin, country, team);
    setData(&goal, suffixes.goal, backSkin, country, team);
}

RoleSkin* RoleSkin::Create() { return new RoleSkin(); }

void RoleSkin::InitWithIndex(TEAM_TYPE team, MyTeam* choice) {
    // The zeros remain for a team that is neither red nor blue when there is no choice. The record
    // is a copy, so the caller's choice stays unchanged.
    MyTeam t(0, 0, 0);
    if (choice) {
        t = *choice;
    } else if (team == TEAM_RED) {
        t = ShopSys::getShopSys()->getTeamData(2);
    } else if (team == TEAM_BLUE) {
        t = ShopSys::getShopSys()->getTeamData(1);
    }
    // The three indices are checked separately, so a bad one falls back to entry 0 and leaves the
    // other two as chosen.
    const std::string frontSkin = SKIN_NAMES[checked(t.footRole, SKIN_COUNT, "front skin")];
    const std::string backSkin = SKIN_NAMES[checked(t.goalRole, SKIN_COUNT, "back skin")];
    std::string country = COUNTRY_NAMES[checked(t.countryId, COUNTRY_COUNT, "country")];
    // In a match the left side plays in its away kit when the two home kits look alike.
    if (!choice && team == TEAM_RED &&
        TeamColours::WearsAwayKit(t.countryId, ShopSys::getShopSys()->getTeamData(1).countryId))
        country += AWAY_KIT_SUFFIX;
    // An away suffix sits at the end of the country prefix, so it reaches the cloth names of both
    // figures but not their skin names.
    m_skinAddRole.set(foot_gaok_str(), frontSkin, backSkin, country, team);
}

BallSkin* BallSkin::Create() {
    BallSkin* skin = new BallSkin();
    skin->Init();
    return skin;
}

void BallSkin::Init() { m_strImgBall = OVAL_BALL_IMAGE; }

std::string BallSkin::GetImgByIndex(int i) const {
    if (i == -1) return OVAL_BALL_IMAGE;
    if (i >= 0 && i < BALL_IMAGE_COUNT) return BALL_IMAGES[i];
    return "";
}

GoalSkin* GoalSkin::Create() {
    GoalSkin* skin = new GoalSkin();
    skin->Init();
    return skin;
}

std::string GoalSkin::GetImgByIndex(int i) const {
    if (i >= 0 && i < GOAL_SIZE_COUNT) return GOAL_SKIN_IMAGES[i];
    return "";
}

RoleImage::RoleImage() {
    for (auto& sprite : m_sprites) sprite = eng::Sprite::create();
}

std::array<eng::Sprite*, skin_add_role::COUNT> RoleImage::getSprites() const {
    std::array<eng::Sprite*, skin_add_role::COUNT> sprites{};
    for (size_t i = 0; i < m_sprites.size(); ++i) sprites[i] = m_sprites[i].get();
    return sprites;
}

void RoleImage::loadTexture(const skin_add_role& names) {
    auto* cache = eng::SpriteFrameCache::getInstance();
    const auto all = names.all();
    for (size_t i = 0; i < m_sprites.size(); ++i) {
        if (!m_sprites[i]) continue;
        if (cache->hasSpriteFrame(*all[i])) {
            m_sprites[i]->setSpriteFrame(cache->getSpriteFrameByName(*all[i]));
        } else {
            // Without this a reused sprite would keep showing the part of the figure loaded
            // before.
            m_sprites[i]->setTexture(static_cast<eng::Texture*>(nullptr));  // empty, as a missing frame draws
        }
    }
}

namespace {
// Draw orders of the eleven preview sprites, in their order; the cloth layers (from the arms on)
// lie on the part five places before them.
constexpr int kPreviewZ[skin_add_role::COUNT] = {10, 8, 2, 6, 5, 4, 8, 2, 6, 5, 4};
constexpr int kClothOfPart = 5;
}  // namespace

void RoleImage::placeStanding(eng::Node* area, Role_Type type) {
    if (!area) return;
    const auto sprites = getSprites();
    for (int i = 0; i < skin_add_role::COUNT; ++i) {
        eng::Sprite* sprite = sprites[size_t(i)];
        if (!sprite) continue;
        // A sprite that already has a parent stays there, so a later call only poses it again.
        if (!sprite->getParent()) area->addChild(sprite, kPreviewZ[i]);
        // Sprites 0 to 5 are the parts themselves. The head has no cloth, so the cloths start at 6
        // with the first arm: the body cloth at 8 takes the pose of part 3.
        const RolePartPose pose = Role::StandingPartPose(type, i < 6 ? i : i - kClothOfPart);
        sprite->setAnchorPoint({pose.anchorX, pose.anchorY});
        sprite->setPosition(pose.x, pose.y);
        sprite->setRotation(pose.rotation);
    }
}
