#pragma once
// The pitch's measures and the tags of the match's nodes, for whatever needs them without the
// match scene itself.
#include "Constants.h"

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

// The tags of the match layout's widgets and of the match's own nodes (GameScene::TAG_... too).
struct MatchTags {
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
};
