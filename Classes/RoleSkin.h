#pragma once
// The looks of figures, balls and goals. A figure part is drawn from two sheet frames: the skin
// layer (body type or costume, from SKIN_NAMES) and over it the cloth layer in the country's
// colours (from COUNTRY_NAMES); the head has only the skin layer. Front players use the F art,
// back players the B art.
#include <array>
#include <string>

#include "Constants.h"
#include "MyTeam.h"
#include "RoleParts.h"
#include "engine/base/Ref.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

// Frame name suffixes of the six parts of a front player, in part order.
struct foot_str {
    std::string head = ROLE_FOOT_SUFFIXES[ROLE_PART_HEAD];
    std::string lefthand = ROLE_FOOT_SUFFIXES[ROLE_PART_LEFT_HAND];
    std::string righthand = ROLE_FOOT_SUFFIXES[ROLE_PART_RIGHT_HAND];
    std::string body = ROLE_FOOT_SUFFIXES[ROLE_PART_BODY];
    std::string legNoMove = ROLE_FOOT_SUFFIXES[ROLE_PART_LEG_NO_MOVE];
    std::string legMove = ROLE_FOOT_SUFFIXES[ROLE_PART_LEG_MOVE];
};

// The same for a back player.
struct goal_str {
    std::string head = ROLE_GOAL_SUFFIXES[ROLE_PART_HEAD];
    std::string lefthand = ROLE_GOAL_SUFFIXES[ROLE_PART_LEFT_HAND];
    std::string righthand = ROLE_GOAL_SUFFIXES[ROLE_PART_RIGHT_HAND];
    std::string body = ROLE_GOAL_SUFFIXES[ROLE_PART_BODY];
    std::string legNoMove = ROLE_GOAL_SUFFIXES[ROLE_PART_LEG_NO_MOVE];
    std::string legMove = ROLE_GOAL_SUFFIXES[ROLE_PART_LEG_MOVE];
};

struct foot_gaok_str {
    foot_str foot;
    goal_str goal;
};

// The eleven frame names of one figure. `arm` is the arm on the trunk's -x side, `arm1` the one
// on its +x side; the _cloth names are the overlays of the same parts.
struct skin_add_role {
    std::string head;
    std::string arm;
    std::string arm1;
    std::string body;
    std::string leg_no_move;
    std::string leg_move;
    std::string arm_cloth;
    std::string arm1_cloth;
    std::string body_cloth;
    std::string leg_no_move_cloth;
    std::string leg_move_cloth;

    static constexpr int COUNT = 11;
    // The names in field order.
    std::array<const std::string*, COUNT> all() const {
        return {&head,          &arm,       &arm1,       &body,       &leg_no_move,
                &leg_move,      &arm_cloth, &arm1_cloth, &body_cloth, &leg_no_move_cloth,
                &leg_move_cloth};
    }
};

// Both figures of a team: the front player's names, then the back player's.
struct Skin_Add_Role {
    skin_add_role foot;
    skin_add_role goal;

    void set(foot_gaok_str suffixes, std::string frontSkin, std::string backSkin, std::string country,
             TEAM_TYPE team);
    // A red figure (facing +x) shows its left hand on its -x side; a blue one is drawn mirrored,
    // so it takes the right-hand picture there, which the mirroring turns into its front hand.
    // For any other team the arm names are left as they were.
    static void setData(skin_add_role* record, const foot_str& names, std::string skin, std::string country,
                        TEAM_TYPE team);
    static void setData(skin_add_role* record, const goal_str& names, std::string skin, std::string country,
                        TEAM_TYPE team);
};

class BaseSkin {
  public:
    virtual ~BaseSkin() = default;
    virtual void Init() = 0;
};

class RoleSkin : public BaseSkin {
  public:
    static RoleSkin* Create();  // empty; the caller owns it
    void Init() override {}
    // From `choice`, or without one from the current teams of the shop system: TEAM_RED takes
    // team 2, TEAM_BLUE team 1, other teams skins 0, 0 and country 0.
    void InitWithIndex(TEAM_TYPE team, MyTeam* choice);
    Skin_Add_Role getSkinAddRole() const { return m_skinAddRole; }

  private:
    Skin_Add_Role m_skinAddRole;
};

class BallSkin : public BaseSkin {
  public:
    static BallSkin* Create();  // initialised; the caller owns it
    void Init() override;
    virtual std::string getstrImgBall() const { return m_strImgBall; }
    virtual void setstrImgBall(std::string img) { m_strImgBall = std::move(img); }
    // -1: the oval ball; 0..4: BALL_IMAGES; "" otherwise.
    std::string GetImgByIndex(int i) const;

  private:
    std::string m_strImgBall;
};

class GoalSkin : public BaseSkin {
  public:
    static GoalSkin* Create();  // initialised; the caller owns it
    void Init() override {}
    // 0..2: GOAL_SKIN_IMAGES (large, medium, small); "" otherwise.
    std::string GetImgByIndex(int i) const;
};

// Eleven sprites, one per skin_add_role name in field order, created empty, for the previews
// of team selection and the challenges.
class RoleImage {
  public:
    RoleImage();
    RoleImage(const RoleImage&) = delete;
    RoleImage& operator=(const RoleImage&) = delete;

    // Each sprite shows the sheet frame of the same-position name; an unknown name leaves it
    // empty.
    void loadTexture(const skin_add_role& names);
    std::array<eng::Sprite*, skin_add_role::COUNT> getSprites() const;
    // The figure standing as at kick-off, for a preview: the sprites not yet on screen are added
    // to `area` in the preview's draw order, and each is placed on its part's place at rest (the
    // cloth layers on their parts).
    void placeStanding(eng::Node* area, Role_Type type);

  private:
    std::array<eng::RefPtr<eng::Sprite>, skin_add_role::COUNT> m_sprites;
};
