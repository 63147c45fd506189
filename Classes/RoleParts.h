#pragma once
// The figure's parts as the match simulates them and as the resource generator draws them: the
// box of every body and the anchor point its sprite is bound with, and the rule that names the
// shadow picture of a bound picture. The figure (Role), the generator (assets/gen/figures.cpp)
// and the tests read them from here, so that a drawn part keeps lying on its body.
//
// Lengths are in points (PTM_RATIO to the metre), in a body's own coordinates, y up, for the red
// team, whose figures look toward +x; blue figures are the mirror image.
#include <string>

#include "Constants.h"

// Half sizes of the boxes.
inline constexpr float ROLE_BODY_HALF_WIDTH = 13.5f, ROLE_BODY_HALF_HEIGHT = 20;  // trunk
inline constexpr float ROLE_ARM_HALF_WIDTH = 5, ROLE_ARM_HALF_HEIGHT = 25;
inline constexpr float ROLE_FOOT_HALF_WIDTH = 6, ROLE_FOOT_HALF_HEIGHT = 31;  // a leg
inline constexpr float ROLE_HEAD_HALF_WIDTH = 13.5f, ROLE_HEAD_HALF_HEIGHT = 21;

// The pictures of a figure, in the order of the frame-name suffixes (foot_str, goal_str). The
// red team binds the left hand to the arm on the trunk's -x side, the blue team the right hand.
enum RolePart : int {
    ROLE_PART_HEAD = 0,
    ROLE_PART_LEFT_HAND = 1,
    ROLE_PART_RIGHT_HAND = 2,
    ROLE_PART_BODY = 3,
    ROLE_PART_LEG_NO_MOVE = 4,  // the back leg
    ROLE_PART_LEG_MOVE = 5,     // the front (kicking) leg
    ROLE_PART_COUNT = 6,
};

struct RoleAnchor {
    double x, y;
};

struct RolePartShape {
    // Anchor points of the picture: the front player's for the red team and mirrored for the
    // blue team, then the back player's (whose arms are raised, so its hands hang from their
    // lower ends).
    RoleAnchor front, frontBlue, back, backBlue;
    float left, right, bottom, top;  // the body's box in body coordinates, red team
    int z;                           // draw order among the figure's sprites
};

// clang-format off
inline constexpr RolePartShape ROLE_PART_SHAPES[ROLE_PART_COUNT] = {
    {{0.6, 0.716}, {0.4, 0.716}, {0.6, 0.716}, {0.4, 0.716},
     -ROLE_HEAD_HALF_WIDTH, ROLE_HEAD_HALF_WIDTH, -ROLE_HEAD_HALF_HEIGHT, ROLE_HEAD_HALF_HEIGHT, 9},
    {{0.295, 0.538}, {0.705, 0.538}, {0.29, 0.672}, {0.71, 0.672},
     -ROLE_ARM_HALF_WIDTH, ROLE_ARM_HALF_WIDTH, -ROLE_ARM_HALF_HEIGHT, ROLE_ARM_HALF_HEIGHT, 10},
    {{0.695, 0.528}, {0.305, 0.528}, {0.71, 0.676}, {0.29, 0.676},
     -ROLE_ARM_HALF_WIDTH, ROLE_ARM_HALF_WIDTH, -ROLE_ARM_HALF_HEIGHT, ROLE_ARM_HALF_HEIGHT, 5},
    {{0.5, 0.552}, {0.5, 0.552}, {0.5, 0.552}, {0.5, 0.552},
     -ROLE_BODY_HALF_WIDTH, ROLE_BODY_HALF_WIDTH, -ROLE_BODY_HALF_HEIGHT, ROLE_BODY_HALF_HEIGHT, 8},
    {{0.3665, 0.472}, {0.6335, 0.472}, {0.3665, 0.472}, {0.6335, 0.472},
     0, 2 * ROLE_FOOT_HALF_WIDTH, -2 * ROLE_FOOT_HALF_HEIGHT, 0, 7},
    {{0.635, 0.472}, {0.365, 0.472}, {0.635, 0.472}, {0.365, 0.472},
     -2 * ROLE_FOOT_HALF_WIDTH, 0, -2 * ROLE_FOOT_HALF_HEIGHT, 0, 6},
};
// clang-format on

inline constexpr RoleAnchor RoleAnchorOf(RolePart part, bool back, bool blue) {
    const RolePartShape& s = ROLE_PART_SHAPES[part];
    return back ? (blue ? s.backBlue : s.back) : (blue ? s.frontBlue : s.front);
}

// Frame-name suffixes of the parts of a front player and of a back player.
inline constexpr const char* ROLE_FOOT_SUFFIXES[ROLE_PART_COUNT] = {
    "_headF.png", "_lefthandF.png", "_righthandF.png", "_bodyF.png", "_legNoMoveF.png", "_legMoveF.png",
};
inline constexpr const char* ROLE_GOAL_SUFFIXES[ROLE_PART_COUNT] = {
    "_headB.png", "_lefthandB.png", "_righthandB.png", "_bodyB.png", "_legNoMoveB.png", "_legMoveB.png",
};

// The shadow picture the match draws under a bound picture, or "" for none: a ball's own shadow;
// for a head, the first entry of HEAD_SHADOW_NAMES found in its name; for any other part the
// name after its first "_" without the extension ("101white_legMoveF.png" -> "legMoveF.png").
inline std::string ShadowNameOf(const std::string& image) {
    if (image.find("ball") != std::string::npos) return image.substr(0, image.find('.')) + BALL_SHADOW_SUFFIX;
    if (image.find("head") != std::string::npos) {
        for (const char* entry : HEAD_SHADOW_NAMES)
            if (image.find(entry) != std::string::npos) return std::string(entry) + ".png";
        return "";
    }
    const size_t underscore = image.find('_');
    if (underscore == std::string::npos || image.size() < underscore + 1 + 4) return "";
    return image.substr(underscore + 1, image.size() - 4 - (underscore + 1)) + ".png";
}
