/*
 * Queues the pictures of a coming screen with the picture loader, so that the screen being left
 * can have the next one's art read early. Each entry point serves one destination and walks the
 * header's lists. Sheet base names get ".png" added on the way, while pictures that stand alone go
 * through as they are.
 */
#include "View/ScreenPictures.h"

#include <string>

#include "UserFileData.h"
#include "myResDecry.h"

namespace screen_pictures {

namespace {

// A cached picture costs a look-up; any other is read now and decoded off the main thread.
void preload(const char* picture) { myResDecry::sharedResDescry()->addImage(picture); }

void preloadSheet(const char* sheet) { preload((std::string(sheet) + ".png").c_str()); }

template <size_t N>
void preloadSheets(const char* const (&sheets)[N]) {
    for (const char* sheet : sheets) preloadSheet(sheet);
}

}  // namespace

void PreloadMenu() {
    preload(MENU_BACKGROUND_IMAGE);
    preloadSheets(MENU_SHEETS);
    preload(MENU_REWARD_PICTURE);
}

void PreloadGiftAndResult() {
    preload(MENU_BACKGROUND_IMAGE);
    preloadSheets(GIFT_SHEETS);
    preloadSheets(RESULT_SHEETS);
    preload(RESULT_VIDEO_PICTURE);
}

void PreloadMatch(GameMode mode) {
    const Pitch pitch = FirstPitch(mode);
    preload(pitch.back);
    preload(pitch.front);
    for (const char* sheet : {SHEET_BALL, SHEET_GOAL, SHEET_TEXTTIP}) preloadSheet(sheet);
    preloadSheets(MATCH_LAYOUT_SHEETS);
    for (const char* picture : {MARKER_ARROW, MARKER_CHECK, SNOW_FLAKE_IMAGE, SCORE_FONT_PAGE})
        preload(picture);
    // The help sheet is wanted only while the first-help flag is unset, and a missing key counts
    // as unset.
    if (!UserFileData::GetInstance()->GetBoolForKey(KEY_FIRST_HELP, false)) preloadSheet(HELP_SHEET);
}

void PreloadChallengeList() {
    preload(MENU_BACKGROUND_IMAGE);
    preloadSheets(CHALLENGE_LIST_SHEETS);
}

void PreloadTournaments() {
    preload(MENU_BACKGROUND_IMAGE);
    preloadSheets(TIER_LIST_SHEETS);
    preloadSheets(BRACKET_SHEETS);
    preloadSheet(SHOP_SHEET);
    preloadSheet(FLAG_SHEET);
}

}  // namespace screen_pictures
