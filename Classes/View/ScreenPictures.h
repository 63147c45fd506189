#pragma once
// The pictures a screen draws from its first frame, and their loading ahead of it. A screen asks
// for the next one's pictures when it starts leaving (its closing frames, the logo's second, a
// match's deciding goal): they are decoded off the main thread meanwhile and made into textures
// one a frame while it still plays, so the new scene's first frame finds them in the texture
// cache instead of waiting for them. Screens load their sheets from these same lists. Nothing
// here holds a picture: the cache keeps them as it keeps every picture, and its drops of unused
// textures apply to them as to the rest.
#include "Constants.h"

namespace screen_pictures {

// Sprite sheets by base name: "csb/shouye" is "csb/shouye.plist" with "csb/shouye.png".
inline constexpr const char* FLAG_SHEET = "res/flags";
inline constexpr const char* SHOP_SHEET = "csb/shop";  // team selection's
inline constexpr const char* MENU_SHEETS[] = {"csb/shouye", "csb/shouye_1"};
inline constexpr const char* GIFT_SHEETS[] = {"csb/coin"};
inline constexpr const char* RESULT_SHEETS[] = {"csb/gameover", "csb/confirm"};  // the replay panel's pill
inline constexpr const char* MATCH_LAYOUT_SHEETS[] = {"csb/gameplay", "csb/yun"};
inline constexpr const char* HELP_SHEET = "csb/help";  // the help card, over a player's first match too
inline constexpr const char* CHALLENGE_LIST_SHEETS[] = {SHOP_SHEET, "csb/challenge_1", "csb/challenge_2",
                                                        FLAG_SHEET};
inline constexpr const char* TIER_LIST_SHEETS[] = {"csb/tournament_1"};
inline constexpr const char* BRACKET_SHEETS[] = {"csb/tournament_1", "csb/tournament_2"};  // then the flags

// The pitch a match starts on (each new ball draws its own): the back and the front layer.
struct Pitch {
    const char* back;
    const char* front;
};
inline Pitch FirstPitch(GameMode mode) {
    if (mode == GAME_MODE_TOURNAMENT) return {TOURNAMENT_BACK_IMAGE, TOURNAMENT_FRONT_IMAGE};
    return {BACKGROUND_BACK_IMAGES[0], BACKGROUND_FRONT_IMAGES[0]};
}

// Pictures of their own.
inline constexpr const char* MENU_REWARD_PICTURE = "csb/tv6-1-1.png";
inline constexpr const char* RESULT_VIDEO_PICTURE = "csb/video_3_1.png";
inline constexpr const char* SCORE_FONT_PAGE = "fonts/score.png";  // the page "fonts/score.fnt" names

void PreloadMenu();
void PreloadGiftAndResult();  // the coin gift and the result screen that follows it
void PreloadMatch(GameMode mode);
void PreloadChallengeList();
void PreloadTournaments();  // the tier list or the bracket: the menu shows whichever is due

}  // namespace screen_pictures
