#pragma once
// The colour a side's interface wears in a match (score digits, label, thumb buttons, goal
// banner): a colour of the kit that side plays in, light enough that the art's dark outlines and
// ink text read on it, and parted from the other side's so that two similar kits never share one.
#include <cstdint>

#include "Constants.h"

namespace TeamColours {

// 0xRRGGBB of each side, for the countries of the right side (team 1) and the left side (team 2).
// The right side wears its shirt; the left side takes the first colour of the kit it wears (home
// or away) that stands apart from the right side's. Countries out of range play in the default country's kit.
struct Pair {
    uint32_t left, right;
};
Pair ForCountries(int leftCountry, int rightCountry);
// The colour `side` wears in the match of the chosen teams (team 2 on the left, team 1 on the
// right, as the shop keeps them): the colour of its thumb buttons, score digits and result.
uint32_t OfSide(TEAM_TYPE side);

// A kit colour as the interface wears it: itself when light enough, else brightened (keeping its
// hue) to kMinLuminance.
uint32_t Readable(uint32_t rgb);
// Distance between two colours, 0 (same) to 441 (black and white), in plain RGB.
float Distance(uint32_t a, uint32_t b);
// Relative luminance of a colour, 0 (black) to 1 (white).
float Luminance(uint32_t rgb);
// Distance between two colours as the eye sees it: the straight distance in the OKLab space,
// 0 (same) to about 1 (black and white).
float PerceptualDistance(uint32_t a, uint32_t b);

// Two home shirts closer than this (OKLab) look like one team on the pitch: Brazil's and
// Colombia's yellows, two reds, two navies; an orange and a red just under it.
inline constexpr float kKitClashDistance = 0.15f;
// Whether the left side (the opponent) plays in its away kit: when its home shirt is too close to
// the right side's. Countries out of range play in the default country's kit.
bool WearsAwayKit(int leftCountry, int rightCountry);

// Below this luminance a kit colour is lightened for the interface.
inline constexpr float kMinLuminance = 0.22f;
// Two sides' colours at least this far apart read as different teams.
inline constexpr float kMinDistance = 110;

}  // namespace TeamColours

// Frames of the match sheet that carry a side's colour. The art is white or grey; the match tints it.
inline constexpr const char* MATCH_THUMB_PLATE = "images_res/btn_plate.png";         // behind a thumb button
inline constexpr const char* MATCH_SCORE_SIDE_LEFT = "images_res/score_side_l.png";  // over the score plate
inline constexpr const char* MATCH_SCORE_SIDE_RIGHT = "images_res/score_side_r.png";
