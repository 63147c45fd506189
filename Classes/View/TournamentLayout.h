#pragma once
// The tournament screens' layout contract: tags, timeline frames, picture names and the bracket's
// geometry. The screens find their nodes by these, the resource generator writes the bracket
// layouts and draws the bracket lines from the same numbers, and the tests look nodes up by them.

namespace tournament_layout {

// --- the bracket ("csb/TournamentTeam_4.csb" for four teams, "csb/TournamentTeam_8.csb") ---------
inline constexpr const char* BRACKET_FILE_4 = "csb/TournamentTeam_4.csb";
inline constexpr const char* BRACKET_FILE_8 = "csb/TournamentTeam_8.csb";
inline constexpr int BACK = 1001, BACK_BUTTON = 2001;
inline constexpr int PANEL = 1002, PANEL_NODE = 2001;
inline constexpr int BUTTONS = 1003, PLAY_BUTTON = 2001, PRIZE_BUTTON = 2002;
inline constexpr int COINS = 1004, COINS_BAR = 2001, COINS_TEXT = 3001, COINS_SHOP = 3002;
inline constexpr int COIN_FLIGHT = 1005, COIN_FLIGHT_IMAGE = 2001;
inline constexpr int CUP = 3301, CUP_GLOW = 3302, PRIZE_LABEL = 3701;
inline constexpr int MAX_TIERS = 4;  // eight teams: three rounds and the champion

// Slot of position i of tier t, and the flag standing on it.
inline constexpr int slotTag(int tier, int position) { return 3000 + 10 * tier + position + 1; }
inline constexpr int iconTag(int tier, int position) { return slotTag(tier, position) + 1000; }
// The VS between the two flags of game g (positions 2g and 2g + 1) of tier t while it is to be played.
inline constexpr int versusTag(int tier, int game) { return 5000 + 10 * tier + game + 1; }

// Timeline: the entry, the glow's loop and the exit; the coin of the prize flight spins over
// frames 0..61 of the same file.
inline constexpr int ENTER_FROM = 1, ENTER_TO = 75, LEAVE_FROM = 75, LEAVE_TO = 100;
inline constexpr int COIN_FRAME_FROM = 0, COIN_FRAME_TO = 61;

// Geometry in design points (the panel is the whole 1136 x 640 design area): tier 0 is the
// bottom row, each later tier one row up, the champion under the cup.
inline constexpr float BRACKET_CENTRE_X = 568;
inline constexpr float rowY(int teams, int tier) { return teams == 4 ? 150 + 130 * tier : 112 + 100 * tier; }
inline constexpr float slotSpacing(int teams) { return teams == 4 ? 200 : 100; }
// x of position i of tier t: tier 0 evenly spaced about the centre, every later position half-way
// between the two it is the winner of.
inline constexpr float slotX(int teams, int tier, int position) {
    const float span = slotSpacing(teams) * float(1 << tier);
    const int count = teams >> tier;
    return BRACKET_CENTRE_X + (float(position) - float(count - 1) / 2) * span;
}
inline constexpr float CUP_Y_OFFSET = 120;  // the cup's centre above the champion's row

// Pictures (sheet "csb/tournament_1" unless said otherwise).
inline constexpr const char* SLOT_PICTURE = "images_res/T_slot.png";
inline constexpr const char* FINAL_SLOT_PICTURE = "images_res/T_slot_final.png";
inline constexpr const char* PERSON_MARKER = "images_res/xuanzhe1.png";
inline constexpr const char* COIN_PICTURE = "images_res/T_coin.png";
inline constexpr const char* CUP_PICTURES[3] = {"images_res/T_Bronze.png", "images_res/T_Silver.png",
                                                "images_res/T_Gold.png"};
inline constexpr const char* CUP_GLOW_PICTURES[3] = {
    "images_res/T_BronzeLight.png", "images_res/T_SilverLight.png", "images_res/T_GoldLight.png"};
inline constexpr float PERSON_MARKER_X = 45, PERSON_MARKER_Y = 35;

// --- the tier list ("csb/tournament.csb") ----------------------------------------------------------
inline constexpr const char* LIST_FILE = "csb/tournament.csb";
inline constexpr const char* TIER_OPEN_PICTURE = "images_res/T_Battle_1.png";
inline constexpr const char* TIER_LOCKED_PICTURE = "images_res/T_Battle_2.png";

}  // namespace tournament_layout
