#pragma once
// The constants every module shares: skins and prices, countries and flags, the art and sound
// files, the keys of the stores, the analytics event names and the shared enumerations. Every
// screen names a file, key or event through this header so that all of them use the same text.
// Nothing here computes anything.
#include <cstddef>
#include <cstdint>

// --- shared enumerations ----------------------------------------------------------------------
// Their numeric values are fixed: they stand in the static challenge and tournament tables and
// pass between scenes.

enum GameMode : int32_t {
    GAME_MODE_NONE = 0,  // not set; also the free-gift scene
    GAME_MODE_ONE_PLAYER = 1,
    GAME_MODE_TWO_PLAYER = 2,
    GAME_MODE_TOURNAMENT = 3,
    GAME_MODE_CHALLENGE = 4,
};

enum GameState : int32_t {
    GAME_STATE_NONE = 0,
    GAME_STATE_READY = 1,
    GAME_STATE_START = 2,  // transient: builds the ball
    GAME_STATE_PLAYING = 3,
    GAME_STATE_OVER = 4,  // transient: opens the result screen
};

enum TEAM_TYPE : int32_t {
    TEAM_NONE = 0,
    TEAM_RED = 1,   // left side, left buttons; its art is yellow
    TEAM_BLUE = 2,  // right side, right buttons
};

enum Weather : int32_t {
    WEATHER_NONE = 0,
    WEATHER_CLEAR = 1,
    WEATHER_SNOW = 2,
    WEATHER_RAIN = 3,
};

enum Role_Type : int32_t {
    ROLE_TYPE_NONE = 0,
    ROLE_TYPE_BACK = 1,   // RoleB, the back player
    ROLE_TYPE_FRONT = 2,  // RoleF, the front player
};

enum AINum : int32_t {
    AI_NUM_1 = 0,
    AI_NUM_2 = 1,
    AI_NUM_3 = 2,
};

// Which figure a computer opponent's timer drives.
enum JumpRole : int32_t {
    JUMP_ROLE_FRONT = 0,
    JUMP_ROLE_BACK = 1,
};

enum TournamentMode : int32_t {
    TOURNAMENT_JUNIOR = 0,  // four teams
    TOURNAMENT_SENIOR = 1,  // eight teams
    TOURNAMENT_SUPER = 2,   // eight teams
    TOURNAMENT_NONE = 3,
};

// How the right goal's size relates to the left one's.
enum GoalLimit : int32_t {
    GOAL_LIMIT_RIGHT_SMALLER = 0,
    GOAL_LIMIT_RIGHT_LARGER = 1,
    GOAL_LIMIT_SAME_SIZE = 2,
    GOAL_LIMIT_FREE = 3,
};

enum ChallengeAwardKind : int32_t {
    CHALLENGE_AWARD_ROLE = 0,
    CHALLENGE_AWARD_COUNTRY = 1,
};

// "foot" is the front player, "goal" the back player.
enum ChangeRole : int32_t {
    CHANGE_ROLE_FOOT = 0,
    CHANGE_ROLE_GOAL = 1,
};

enum ChangeDirection : int32_t {
    CHANGE_DIRECTION_LEFT = 0,
    CHANGE_DIRECTION_RIGHT = 1,
};

// --- skins -------------------------------------------------------------------------------------
// One index for id and price: the skin index stored in team records. The first 30 are six groups
// of five bodies (ids 10x..15x), the last seven single costumes.

inline constexpr int SKIN_COUNT = 37;

inline constexpr const char* SKIN_NAMES[SKIN_COUNT] = {
    "101white",   "103yellow", "104black", "100zombies", "102snowman",  //
    "111white",   "113yellow", "114black", "110zombies", "112snowman",  //
    "121white",   "123yellow", "124black", "120zombies", "122snowman",  //
    "131white",   "133yellow", "134black", "130zombies", "132snowman",  //
    "141white",   "143yellow", "144black", "140zombies", "142snowman",  //
    "151white",   "153yellow", "154black", "150zombies", "152snowman",  //
    "dog",        "robot",     "cat",      "mummy",      "pumpkin",     //
    "watermelon", "vampire",
};

inline constexpr int SKIN_PRICES[SKIN_COUNT] = {
    0,   0,   50,  275,  350,  //
    125, 125, 125, 275,  350,  //
    125, 125, 125, 275,  350,  //
    125, 125, 125, 275,  350,  //
    125, 125, 125, 275,  350,  //
    250, 250, 250, 350,  450,  //
    800, 800, 800, 1000, 800, 800, 1500,
};

// A head's shadow picture is the first entry found in the head's image name, plus ".png".
inline constexpr int HEAD_SHADOW_COUNT = 13;
inline constexpr const char* HEAD_SHADOW_NAMES[HEAD_SHADOW_COUNT] = {
    "10", "11", "12", "13", "14", "15", "dog", "robot", "cat", "mummy", "pumpkin", "watermelon", "vampire",
};
inline constexpr const char* BALL_SHADOW_SUFFIX = "_shadow.png";

// --- countries -----------------------------------------------------------------------------------
// One index for name and flag; some entries are costumes, and some flag files are named apart.

inline constexpr int COUNTRY_COUNT = 16;

inline constexpr const char* COUNTRY_NAMES[COUNTRY_COUNT] = {
    "usa",         "Argentina", "Brazil", "Belgium", "Germany", "France",  "Colombia", "Costa_rica",
    "Netherlands", "England",   "suit",   "Indian",  "Nick",    "plumber", "police",   "Scottish",
};

// The teams' names as the player reads them (the names above are the analytics').
inline constexpr const char* COUNTRY_TITLES[COUNTRY_COUNT] = {
    "USA",         "ARGENTINA", "BRAZIL", "BELGIUM", "GERMANY", "FRANCE",   "COLOMBIA", "COSTA RICA",
    "NETHERLANDS", "ENGLAND",   "SUITS",  "INDIA",   "WINTER",  "PLUMBERS", "POLICE",   "SCOTLAND",
};

inline constexpr const char* COUNTRY_FLAG_IMAGES[COUNTRY_COUNT] = {
    "images_res/usa.png",      "images_res/Argentina.png",  "images_res/Brazil.png",
    "images_res/Belgium.png",  "images_res/Germany.png",    "images_res/French.png",
    "images_res/Columbia.png", "images_res/Costa-Rica.png", "images_res/Holland.png",
    "images_res/England.png",  "images_res/xizhuang.png",   "images_res/Indian.png",
    "images_res/Nick.png",     "images_res/plumber.png",    "images_res/police.png",
    "images_res/Scottish.png",
};

// --- pitch art -----------------------------------------------------------------------------------

// Six backgrounds; index 5 repeats pictures of indices 3 (back) and 2 (front).
inline constexpr int BACKGROUND_COUNT = 6;
inline constexpr const char* BACKGROUND_BACK_IMAGES[BACKGROUND_COUNT] = {
    "1_2.png", "1_1.png", "1_3.png", "1_4.png", "1_5.png", "1_4.png",
};
inline constexpr const char* BACKGROUND_FRONT_IMAGES[BACKGROUND_COUNT] = {
    "2_2.png", "2_1.png", "2_3.png", "2_4.png", "2_5.png", "2_3.png",
};
inline constexpr int BACKGROUND_BACK_TAG = 13, BACKGROUND_BACK_Z = 1;
inline constexpr int BACKGROUND_FRONT_TAG = 15, BACKGROUND_FRONT_Z = 3;
// The tournament's own pictures.
inline constexpr const char* TOURNAMENT_BACK_IMAGE = "tournament.png";
inline constexpr const char* TOURNAMENT_FRONT_IMAGE = "background/tournament_1.png";

// By goal size: 0 large, 1 medium, 2 small.
inline constexpr int GOAL_SIZE_COUNT = 3;
inline constexpr const char* GOAL_FRAME_IMAGES[GOAL_SIZE_COUNT] = {"da_2.png", "zhong_2.png", "xiao_2.png"};
inline constexpr const char* GOAL_SKIN_IMAGES[GOAL_SIZE_COUNT] = {"da_1.png", "zhong_1.png", "xiao_1.png"};

inline constexpr int BALL_IMAGE_COUNT = 5;
inline constexpr const char* BALL_IMAGES[BALL_IMAGE_COUNT] = {
    "basketball.png", "football.png", "volleball.png", "colorball.png", "watermelonball.png",
};
inline constexpr const char* OVAL_BALL_IMAGE = "rugbyball.png";

// Sprite sheets loaded when the match scene is created, each "<name>.plist" with its texture
// "<name>.png": the balls, the goals and the text tips.
inline constexpr const char* SHEET_BALL = "allball";
inline constexpr const char* SHEET_GOAL = "allGoal";
inline constexpr const char* SHEET_TEXTTIP = "allTexttip";

// Text-tip frames: the labels over the players.
inline constexpr const char* TEXTTIP_NPC = "npc.png";
inline constexpr const char* TEXTTIP_1P = "1p.png";
inline constexpr const char* TEXTTIP_2P = "2p.png";

// Goal banners and winner banners, red team then blue team.
inline constexpr const char* GOAL_BANNER_RED = "images_res/y_goal.png";
inline constexpr const char* GOAL_BANNER_BLUE = "images_res/b_goal.png";
inline constexpr const char* WIN_BANNER_RED = "images_res/yellowwins.png";
inline constexpr const char* WIN_BANNER_BLUE = "images_res/bluewins.png";

// Match markers: ball above the screen, the bobbing arrow over a ready button, the check mark.
inline constexpr const char* MARKER_BALL_UP = "uptip.png";
inline constexpr const char* MARKER_ARROW = "jiantou.png";
inline constexpr const char* MARKER_CHECK = "gou.png";
inline constexpr const char* SNOW_FLAKE_IMAGE = "snow.png";  // a snowflake of the snow weather

inline constexpr const char* MENU_BACKGROUND_IMAGE = "bg.png";
inline constexpr const char* SHARE_SNAP_FILE = "ShareSnap.png";
inline constexpr const char* SHARE_CLIP_FILE = "ShareClip.webp";  // the last goal, moving (GoalClip.h)

// --- collision categories (Box2D category bits) --------------------------------------------------
// Bodies without a category of their own keep Box2D's default 1.
inline constexpr uint16_t g_uEdgeCategoryBits = 2;  // ground and ceiling
inline constexpr uint16_t g_uVirtualCategoryBits = 4;
inline constexpr uint16_t g_uTrigleCategoryBits = 32;

// --- sounds --------------------------------------------------------------------------------------

inline constexpr int MENU_MUSIC_COUNT = 3;
inline constexpr const char* MENU_MUSIC_FILES[MENU_MUSIC_COUNT] = {"music1.mp3", "music2.wav", "music3.mp3"};
inline constexpr const char* MATCH_MUSIC_FILE = "match.mp3";  // the tournament's music

inline constexpr int GOAL_SOUND_COUNT = 4;
inline constexpr const char* GOAL_SOUND_FILES[GOAL_SOUND_COUNT] = {"goal1.wav", "goal2.wav", "goal3.wav",
                                                                   "goal4.wav"};
inline constexpr const char* SOUND_BALL_OUT = "bg.mp3";  // also the in-match back button
inline constexpr const char* SOUND_NEW_BALL = "newball.mp3";
inline constexpr const char* SOUND_JUMP = "jump.wav";
inline constexpr const char* SOUND_CLICK = "click.wav";  // every button of every screen
inline constexpr const char* SOUND_KICK = "kick.wav";    // the coins panel's shop button
inline constexpr const char* SOUND_OPEN_GIFT = "opengift.wav";
inline constexpr const char* SOUND_COIN = "coin.wav";
inline constexpr const char* SOUND_NO_GOLD = "nogoal.wav";  // a purchase refused for lack of coins
inline constexpr const char* SOUND_UNLOCK = "unlock.wav";
inline constexpr const char* SOUND_CLAIM_AWARD = "boom.wav";  // a challenge award claimed

// --- keys of the user data store -----------------------------------------------------------------

inline constexpr const char* KEY_GOLD_NUM = "GoalNum";  // the coin balance
inline constexpr const char* KEY_FIRST_HELP = "first_help";
// The time of the last free gift (ints, -1 when there never was one).
inline constexpr const char* KEY_SAVE_DAY_GIFT = "save_day_gift";    // day of the month
inline constexpr const char* KEY_SAVE_HOUR_GIFT = "save_hour_gift";  // 0..23
inline constexpr const char* KEY_SAVE_S_GIFT = "save_s_gift";        // local seconds since the epoch
// The coins of a finished match's gift, from the moment the gift appears until it is opened (0:
// none); a start that finds some credits them.
inline constexpr const char* KEY_PENDING_MATCH_COINS = "PendingMatchCoins";
inline constexpr const char* KEY_FOCUS_ON_FACEBOOK = "FocusOnFaceBook";
inline constexpr const char* KEY_TOURNAMENT_IS_START_GAME = "TournamentIsStartGame";
inline constexpr const char* KEY_TOURNAMENT_NOW_GAME = "TournamentNowGame";
inline constexpr const char* KEY_TOURNAMENT_PLAYER_COUNTRY_ID = "TournamentPlayerCountryId";
inline constexpr const char* KEY_TOURNAMENT_PLAYER_TIER = "TournamentPlayerTier";
inline constexpr const char* KEY_TOURNAMENT_MEDIUM_OPEN = "tournamentMediunOpen";
inline constexpr const char* KEY_TOURNAMENT_SENIOR_OPEN = "tournamentSeniorOpen";
inline constexpr const char* KEY_CHALLENGE_IS_START_GAME = "ChallengeIsStartGame";
inline constexpr const char* KEY_CHALLENGE_NOW_GAME = "ChallengeNowGame";

// First login: sent once per install.
inline constexpr const char* KEY_SEND_FIRST_LOGIN = "send_first_login";
inline constexpr const char* KEY_SET_FIRST_LOGIN = "set_first_login";  // "%Y-%m-%d %H:%M:%S"
inline constexpr const char* LOGIN_TIME_FORMAT = "%Y-%m-%d %H:%M:%S";

// Per-launch flags: reset at every launch; whoever reports the matching event sets its flag, so
// each is reported at most once per launch.
inline constexpr const char* KEY_GGA_PRO_N_GAME_LOGIN = "gga_pro_n_game_login";
inline constexpr const char* KEY_GGA_PRO_N_GAME_PLAY = "gga_pro_n_game_play";
inline constexpr const char* KEY_GGA_PRO_N_GAME_END = "gga_pro_n_game_end";
inline constexpr const char* KEY_GGA_GAME_LOGIN = "gga_game_login";
inline constexpr const char* KEY_GGA_COV_BANNER = "gga_cov_banner";
inline constexpr const char* KEY_GGA_COV_INTER = "gga_cov_inter";
inline constexpr const char* KEY_GGA_COV_VIDEO = "gga_cov_video";
inline constexpr const char* KEY_GGA_COV_BANNER_SHOW = "gga_cov_banner_show";
inline constexpr const char* KEY_GGA_COV_INTER_SHOW = "gga_cov_inter_show";
inline constexpr const char* KEY_GGA_COV_VIDEO_SHOW = "gga_cov_video_show";
inline constexpr const char* KEY_GDPR_SHOW = "gdpr_show";
inline constexpr int PER_LAUNCH_FLAG_COUNT = 11;
inline constexpr const char* PER_LAUNCH_FLAGS[PER_LAUNCH_FLAG_COUNT] = {
    KEY_GGA_PRO_N_GAME_LOGIN, KEY_GGA_PRO_N_GAME_PLAY, KEY_GGA_PRO_N_GAME_END, KEY_GGA_GAME_LOGIN,
    KEY_GGA_COV_BANNER,       KEY_GGA_COV_INTER,       KEY_GGA_COV_VIDEO,      KEY_GGA_COV_BANNER_SHOW,
    KEY_GGA_COV_INTER_SHOW,   KEY_GGA_COV_VIDEO_SHOW,  KEY_GDPR_SHOW,
};

// --- keys of the engine's settings store (booleans) ----------------------------------------------
inline constexpr const char* SETTING_ENDLESS = "Endless";                             // default false
inline constexpr const char* SETTING_TWO_BUTTON = "TwoButton";                        // default false
inline constexpr const char* SETTING_MUSIC_ON = "MusicOn";                            // default true
inline constexpr const char* SETTING_SOUND_ON = "SoundOn";                            // default true
inline constexpr const char* SETTING_INIT_UNLOCK_COUNTRY = "is_init_unlock_country";  // default false

// --- analytics -----------------------------------------------------------------------------------
// Events sent to the analytics service.
inline constexpr const char* EVENT_FIRST_LOGIN = "gga_first_login";
inline constexpr const char* EVENT_GAME_LOGIN = "gga_game_login";
inline constexpr const char* EVENT_PRO_N_GAME_LOGIN = "gga_pro_n_game_login";
inline constexpr const char* EVENT_GAME_PLAY = "gga_game_play";
inline constexpr const char* EVENT_PRO_N_GAME_PLAY = "gga_pro_n_game_play";
inline constexpr const char* PROPERTY_FIRST_LOGIN = "first_login";
inline constexpr const char* PROPERTY_LAST_LOGIN = "last_login";

// Ads: how often an ad of each kind was due and shown ("gga_ads_cov" once per launch and kind,
// with the location as its one property), interstitial chances and reward-video taps.
inline constexpr const char* EVENT_ADS_COV = "gga_ads_cov";
inline constexpr const char* EVENT_INITER = "gga_initer";
inline constexpr const char* EVENT_VIDEO_TAP = "gga_video_tap";
inline constexpr const char* PROPERTY_LOCATION = "location";
inline constexpr const char* LOCATION_INTER_SHOULD = "inter_should";
inline constexpr const char* LOCATION_VIDEO_SHOULD = "video_should";
inline constexpr const char* LOCATION_END_SHOULD = "end_should";
inline constexpr const char* LOCATION_INTER_SHOW = "inter_show";
inline constexpr const char* LOCATION_VIDEO_SHOW = "video_show";
inline constexpr const char* LOCATION_BANNER_SHOW = "banner_show";
inline constexpr const char* LOCATION_END = "end";

// Plain game events (the facade's game-event hook).
inline constexpr const char* GA_ONCE_GAME_START = "OnceGameStart";
inline constexpr const char* GA_MAINMENU_ONE_PLAYER = "MainMenu_OnePlayer";
inline constexpr const char* GA_MAINMENU_TWO_PLAYER = "MainMenu_TwoPlayer";
inline constexpr const char* GA_MAINMENU_ENDLESS_ON_START = "MainMenu_EndlessOnStart";
inline constexpr const char* GA_MAINMENU_ENDLESS_OFF_START = "MainMenu_EndlessOffStart";
inline constexpr const char* GA_MAINMENU_SETTING = "MainMenu_Setting";
inline constexpr const char* GA_MAINMENU_HELP = "MainMenu_Help";
inline constexpr const char* GA_MAINMENU_LEAGUE = "MainMenu_League";
inline constexpr const char* GA_SETTING_MUSIC = "Setting_Music";
inline constexpr const char* GA_SETTING_SOUND = "Setting_Sound";
inline constexpr const char* GA_SETTING_TWO_BUTTON = "Setting_TwoButton";
inline constexpr const char* GA_SETTING_BACK = "Setting_SettingBack";
inline constexpr const char* GA_PLAY_GAMEING_BACK = "Play_GameingBack";
inline constexpr const char* GA_ONCE_GAME_EXIT = "OnceGameExit";
inline constexpr const char* GA_ENDING_VIDIO = "Ending_Vidio";
// The mission name the match passes to the mission hooks.
inline constexpr const char* GA_MISSION_GAME = "game";

// Composite events: prefix ":" key ":" value.
inline constexpr const char* GA_EVENT_SEPARATOR = ":";
inline constexpr const char* GA_PREFIX_USING_ROLE = "UsingRole";
inline constexpr const char* GA_PREFIX_USING_COUNTRIES = "UsingCountries";
inline constexpr const char* GA_PREFIX_SHOP_UNLOCK_ROLE = "Shop_UnlockRole";
inline constexpr const char* GA_KEY_ROLE_F = "RoleKeyF";
inline constexpr const char* GA_KEY_ROLE_B = "RoleKeyB";
inline constexpr const char* GA_KEY_COUNTRIES = "CountriesKey";

// Tournament event and mission names.
inline constexpr const char* GA_TOURNAMENT_ENTRY = "Tournament_Entry";
inline constexpr const char* GA_TOURNAMENT_ENTRY_LEVEL = "Tournament_Entry_Level";
inline constexpr const char* GA_LEVELS[3] = {"Level_1", "Level_2", "Level_3"};
inline constexpr const char* GA_TOURNAMENT_LEVELS[3] = {"Tournament_Level_1", "Tournament_Level_2",
                                                        "Tournament_Level_3"};

// --- sharing -------------------------------------------------------------------------------------
inline constexpr const char* SHARE_TAG_MAIN_MENU = "MaimMenu_Share";
inline constexpr const char* SHARE_TAG_ENDING = "Ending_Share";
inline constexpr const char* SHARE_TAG_SHOP = "Shop_Share";
inline constexpr const char* SHARE_TEXT =
    "OMG! This #BootBrawl game makes me crazy! Try this addictive game NOW! ";

// --- the app's fixed values for the Java part ---------------------------------------------------
inline constexpr const char* APP_PACKAGE_NAME = "com.bootbrawl.game";
inline constexpr const char* APP_STORE_ID = "1486203571";
inline constexpr const char* APP_PRODUCT_NAME = "Boot Brawl";  // in texts and e-mail subjects
inline constexpr const char* APP_PRODUCT_KEY = "Boot_Brawl";   // where the Java part asks for a key
inline constexpr const char* APP_VERSION = "4.40";             // in e-mail subjects
inline constexpr const char* AD_UNIT_BANNER = "b7f3c2a19d4e6051";
inline constexpr const char* AD_UNIT_INTERSTITIAL = "5e1d9a07c3b2f864";
inline constexpr const char* AD_UNIT_REWARD_VIDEO = "c40a8e6f2d19b573";
inline constexpr const char* AMAZON_APP_ID = "8d2f61c4-7a3e-4b95-a0c1-5e9b27d4f316";
inline constexpr const char* AMAZON_BANNER_ID = "3b7e9a52-1c6d-4f08-9e2a-d47c0b5f8e61";
inline constexpr const char* AMAZON_INTERSTITIAL_ID = "f05c2d8e-6b91-4a37-8d4e-2a19c7e3b650";
inline constexpr const char* SOCIAL_PAGE_NAME = "BootBrawlGame";
inline constexpr const char* SOCIAL_PAGE_ID = "104872316659041";
inline constexpr const char* TWITTER_ACCOUNT = "BootBrawlGame";
inline constexpr const char* SUPPORT_EMAIL = "support@bootbrawl.example";
inline constexpr const char* PRIVACY_EMAIL = "privacy@bootbrawl.example";
inline constexpr const char* TERMS_OF_SERVICE_URL = "https://bootbrawl.example/terms.html";
inline constexpr const char* PRIVACY_POLICY_URL = "https://bootbrawl.example/privacy.html";
inline constexpr const char* EMAIL_SUBJECT_FEEDBACK = "%s_ANDROID_%s_FeedBack";
inline constexpr const char* EMAIL_SUBJECT_PRIVACY = "%s_ANDROID_%s_PrivacyFeedBack";
inline constexpr const char* SHARE_PICTURE_FILE = "boot_brawl.png";  // in the writable folder
inline constexpr const char* KEY_GDPR = "gdpr";                      // consent given
inline constexpr const char* GAME_DATA_DELETED_FILE = "Game_delete.dat";

// --- match geometry ------------------------------------------------------------------------------
inline constexpr float PTM_RATIO = 96.0f;       // points per metre, everywhere in the match
inline constexpr float GROUND_LINE_Y = 190.0f;  // points above the bottom of the visible area
inline constexpr float g_fGroundOffset = GROUND_LINE_Y / PTM_RATIO;  // the ground line in metres

// The default skin pair: the numbers the user data store seeds "unlock_skin" from (front + 200,
// back + 100).
inline constexpr int DEFAULT_SKIN_PAIR[2] = {11, 22};
inline constexpr const char* KEY_UNLOCK_SKIN = "unlock_skin";
