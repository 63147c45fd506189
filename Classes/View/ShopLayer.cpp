/*
 * Lets the player choose the front and back skins and the country of one or two teams, buy skins
 * with coins, and go on to a match, a tournament or back to the menu. The teams live in ShopSys
 * and m_nChangeTeam says which one is being edited; a change copies that team, alters the copy,
 * writes it back and redraws from the store. init builds the widgets and flags, then onEnter
 * starts the timelines and the scheduled checks. Leaving goes through startLeaving, which plays
 * the closing frames and then calls the handler that saves or reloads the teams and changes the
 * scene.
 */
#include "View/ShopLayer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "AdsManager.h"
#include "Autoplay.h"
#include "ChallengeData.h"
#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "MySdkTool.h"
#include "Role.h"
#include "ShopData.h"
#include "ShopSys.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/AddGold.h"
#include "View/ConfirmDialog.h"
#include "View/GameHelp.h"
#include "View/GameScene.h"
#include "View/GameStartLayer.h"
#include "View/GoldMove.h"
#include "View/Mall.h"
#include "View/NotOpen.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "View/TournamentTeam.h"
#include "VisibleRect.h"
#include "engine/Engine.h"
#include "engine/ui/Focus.h"
#include "myResDecry.h"

namespace {

constexpr const char* kLayout = "csb/shop.csb";
constexpr const char* kTelevision = "csb/tv6-1-1.png";
constexpr const char* KEY_SAVE_DAY_SHARE = "save_day_Share";

// Timeline frames.
constexpr int kEntryStart = 1, kEntryEnd = 60;
constexpr int kLeaveStart = 80, kLeaveToMatchEnd = 119, kLeaveToMenuEnd = 120;
constexpr float kHelpAfterPlay = 0.1f;  // s: past the frame of the press, which asks for the match's pictures
// These pairs are first and last frames for playOn. An intro pair is played once and its loop pair
// then repeats; a pair without an intro simply repeats.
constexpr int kShareBadgeLoop[2] = {60, 110}, kPlayDecorationLoop[2] = {60, 85};
constexpr int kDecorationLoop[2] = {0, 65}, kFirstDecorationLoop[2] = {5, 70};
constexpr int kVideoIntro[2] = {0, 85}, kVideoLoop[2] = {90, 120};
constexpr int kMoreGamesIntro[2] = {0, 80}, kMoreGamesLoop[2] = {131, 180};

// Places and looks.
const eng::Vec2 kFlagInItem(50, 35), kBadgeInItem(49, 36);
// The chosen-country marker lies over the flag picture inside the same list item, so its z-order
// must stay the higher.
constexpr int kFlagZ = 1, kMarkerZ = 2;
constexpr float kGlowScale = 1.2f, kGlowHalfPulse = 0.5f, kMarkerHalfBlink = 0.25f;
constexpr float kFlagScrollTime = 0.5f;
constexpr float kRewardCheckInterval = 1.0f;
constexpr float kAutoplayPressDelay = 1.0f;
constexpr int kNotOpenFontSize = 32;

// The popup in getVidioAward spells out 100 in its own text, so a new kVideoAward needs that text
// changed with it.
constexpr int kShareAward = 100, kVideoAward = 100;
// The share reward's coin flies from near the share button to the coin panel (percent of the
// visible area) while its frames play.
const eng::Vec2 kShareFlyFrom(93, 25), kShareFlyTo(93, 91);
constexpr float kShareFlyDelay = 0.41666666f, kShareFlyTime = 0.59166664f;
constexpr int kShareCoinFrames[2] = {0, 61};

// If both saved teams are refused, the two fallbacks still differ in country, 0 against 1, as the
// two-team modes want.
const MyTeam kDefaultTeam1(0, 0, 0), kDefaultTeam2(1, 1, 1);  // as the shop store falls back to

// Accepts 0 to count - 1; both -1 and count itself are refused.
bool inTable(int index, int count) { return index >= 0 && index < count; }

// A team whose numbers all index the tables, else `fallback`: numbers from files and other screens
// never index a table here.
MyTeam checkedTeam(const MyTeam& team, const MyTeam& fallback) {
    // One bad number rejects the whole team: the good numbers beside it are not kept.
    if (inTable(team.footRole, SKIN_COUNT) && inTable(team.goalRole, SKIN_COUNT) &&
        inTable(team.countryId, COUNTRY_COUNT))
        return team;
    eng::logWarning("ShopLayer: team (%d, %d, %d) is outside the tables, (%d, %d, %d) used", team.footRole,
                    team.goalRole, team.countryId, fallback.footRole, fallback.goalRole, fallback.countryId);
    // The fallback is returned without a check of its own, so its numbers must be valid indexes.
    return fallback;
}

// In these modes the other team's country is marked in the strip and cannot be taken by the team
// being edited.
bool isTwoTeamMode(GameMode mode) { return mode == GAME_MODE_TWO_PLAYER || mode == GAME_MODE_CHALLENGE; }

// Puts the separator between the three parts, in the order prefix, key, value. Callers pass
// c_str() of the returned temporary straight into a call, which is valid because the temporary
// lives until that whole expression ends.
std::string gaEvent(const char* prefix, const char* key, const char* value) {
    return std::string(prefix) + GA_EVENT_SEPARATOR + key + GA_EVENT_SEPARATOR + value;
}

// The local day of the month, 1 to 31, so the -1 that isShareReward reads for a missing key can
// never equal it.
int todaysDay() { return eng::getLocalTime().tm_mday; }

// A fresh timeline of the layout playing [a, b] once and then [c, d] for ever on `node`'s subtree
// (c < 0: [a, b] for ever).
void playOn(eng::Node* node, int a, int b, int c = -1, int d = -1) {
    // Callers pass getChildByTag results unchecked, so a tag the layout does not have must simply
    // play nothing.
    if (!node) return;
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline(kLayout);
    if (!timeline) return;
    node->runAction(timeline);
    // The default c of -1 picks the plain loop: a call with 60 and 85 repeats frames 60 to 85,
    // while the video's call plays 0 to 85 once and then repeats 90 to 120.
    if (c < 0)
        timeline->gotoFrameAndPlay(a, b, true);
    else
        timeline->playThenLoop(a, b, c, d);
}

}  // namespace

bool ShopLayer::init() {
    if (!eng::Layer::init()) return false;
    screen::loadSheet("csb/shop");
    screen::addBackground(this);

    ShopSys* shop = ShopSys::getShopSys();
    shop->loadDataFromSave();
    // The saved numbers are checked before anything is drawn, since the previews, the price and
    // the flag strip all start from these teams and some of them index tables without another
    // check.
    shop->setTeamData(1, checkedTeam(shop->getTeamData(1), kDefaultTeam1));
    shop->setTeamData(2, checkedTeam(shop->getTeamData(2), kDefaultTeam2));
    for (int country : ChallengeSaveData::getChallengeSaveData()->getNotOpenCountry())
        m_setNotOpenCountry.insert(country);

    // The rest of the class uses m_pLayout without a null check, so a failed load has to end init
    // here; create then returns null.
    if (!addScreenLayout(kLayout)) return false;  // logged by the loader

    m_pRoleSkin.reset(RoleSkin::Create());
    m_pFootImage = std::make_unique<RoleImage>();
    m_pGoalImage = std::make_unique<RoleImage>();
    // Both nodes are taken out of the layout and kept by the member pointers, which hold them
    // alive while they have no parent. The marker moves from flag to flag; the badge is cloned for
    // locked countries and is itself moved to the other team's flag.
    m_pChooseFlag = m_pLayout->getChildByTag(TAG_FLAG_MARKER);
    m_pBadge = m_pLayout->getChildByTag(TAG_BADGE);
    for (eng::Node* kept : {m_pChooseFlag.get(), m_pBadge.get()})
        if (kept) kept->removeFromParentAndCleanup(false);
    m_pGoldText = dynamic_cast<eng::ui::Text*>(findByTags({TAG_COIN_PANEL, TAG_INNER, TAG_COIN_TEXT}));

    setisBusy(false);
    m_nChangeTeam = 1;
    bindButtons();
    const GameMode mode = shop->getGameMode();
    // These modes have no switch between teams, so team 1 stays the edited one. The outer groups
    // are hidden, not the buttons inside them: checkLock later sets the inner buttons visible, and
    // a hidden parent keeps them off the screen.
    if (mode == GAME_MODE_ONE_PLAYER || mode == GAME_MODE_TOURNAMENT || mode == GAME_MODE_CHALLENGE) {
        for (int tag : {TAG_SWITCH_P1, TAG_SWITCH_P2})
            if (eng::Node* group = m_pLayout->getChildByTag(tag)) group->setVisible(false);
    }
    // Makes the four arrow glows breathe: half a second up to 1.2 times their size and half a
    // second back, so one pulse lasts a second.
    for (int panel : {TAG_FOOT_PANEL, TAG_GOAL_PANEL})
        for (int glow : {TAG_ARROW_LEFT_GLOW, TAG_ARROW_RIGHT_GLOW})
            if (eng::Node* node = findByTags({panel, TAG_INNER, glow}))
                node->runAction(eng::RepeatForever::create(
                    eng::Sequence::create(eng::ScaleTo::create(kGlowHalfPulse, kGlowScale),
                                          eng::ScaleTo::create(kGlowHalfPulse, 1.0f))));

    setButtonState();
    // The list items must exist before the marker and the other team's badge are placed, because
    // both become children of an item.
    initNationalFlag();
    setChooseNationalFlag();
    // A jump, not a scroll, so the strip already stands at the chosen flag when the screen opens.
    if (eng::ui::ListView* list = flagList()) list->jumpToPercentHorizontal(flagStripPercent());
    if (isTwoTeamMode(mode)) setAnotherTeamUsingNationalFlag();
    refreshGoalNum(0);
    // Both calls are needed: each one updates the unlock button and price of its own panel only.
    checkLock(CHANGE_ROLE_FOOT);
    checkLock(CHANGE_ROLE_GOAL);

    AdsManager::GetInstance()->HideBanner();
    // Done last, so a screen whose init fails is never found by getVidioAward through getLive.
    setLive(true);
    return true;
}

ShopLayer::ShopLayer() = default;

// onExit stops the purchase and flag name checks but leaves this one running, so it is ended here.
ShopLayer::~ShopLayer() { unschedule("updateRewardButton"); }

// Sends the touches of the widget at a tag path to a member handler. A path that leads to no
// widget is logged and skipped, and the screen goes on without that button. The list must not be
// empty, because the warning reads its last tag.
void ShopLayer::bind(std::initializer_list<int> tags,
                     void (ShopLayer::*handler)(eng::Ref*, eng::ui::TouchEventType)) {
    auto* widget = dynamic_cast<eng::ui::Widget*>(findByTags(tags));
    if (!widget) {
        eng::logWarning("ShopLayer: csb/shop.csb has no button at the tag path ending in %d",
                        *(tags.end() - 1));
        return;
    }
    widget->addTouchEventListener(
        [this, handler](eng::Ref* s, eng::ui::TouchEventType t) { (this->*handler)(s, t); });
}

// The handlers get every touch phase and pick theirs themselves; those bound here all act on BEGAN
// and ignore the rest.
void ShopLayer::bindButtons() {
    bind({TAG_PLAY, TAG_INNER}, &ShopLayer::callBackPlay);
    bind({TAG_BACK, TAG_INNER}, &ShopLayer::callBackToMainMenu);
    bind({TAG_SWITCH_P1, TAG_INNER}, &ShopLayer::callBackP1);
    bind({TAG_SWITCH_P2, TAG_INNER}, &ShopLayer::callBackP2);
    bind({TAG_FOOT_PANEL, TAG_INNER, TAG_ARROW_LEFT}, &ShopLayer::callBackFootLeft);
    bind({TAG_FOOT_PANEL, TAG_INNER, TAG_ARROW_RIGHT}, &ShopLayer::callBackFootRight);
    bind({TAG_FOOT_PANEL, TAG_INNER, TAG_UNLOCK}, &ShopLayer::callBackUnlockFoot);
    bind({TAG_GOAL_PANEL, TAG_INNER, TAG_ARROW_LEFT}, &ShopLayer::callBackGoalLeft);
    bind({TAG_GOAL_PANEL, TAG_INNER, TAG_ARROW_RIGHT}, &ShopLayer::callBackGoalRight);
    bind({TAG_GOAL_PANEL, TAG_INNER, TAG_UNLOCK}, &ShopLayer::callBackUnlockGoal);
    bind({TAG_COUNTRY_PANEL, TAG_INNER, TAG_FLAG_LEFT}, &ShopLayer::callBackChangeNationalFlagLeft);
    bind({TAG_COUNTRY_PANEL, TAG_INNER, TAG_FLAG_RIGHT}, &ShopLayer::callBackChangeNationalFlagRight);
    bind({TAG_COIN_PANEL, TAG_INNER, TAG_COIN_SHOP}, &ShopLayer::callBackToShop);
    bind({TAG_SHARE, TAG_INNER}, &ShopLayer::callBackShare);
    bind({TAG_VIDEO, TAG_INNER, TAG_VIDEO_BUTTON}, &ShopLayer::callBackRewordVedio);
    bind({TAG_MORE_GAMES, TAG_MORE_GAMES_BUTTON}, &ShopLayer::callBackFreeGame);
    eng::Node* panel = findByTags({TAG_VIDEO, TAG_INNER, TAG_VIDEO_PANEL});
    if (auto* image = screen::findAs<eng::ui::ImageView>(panel, {TAG_VIDEO_TELEVISION}))
        image->loadTexture(kTelevision);
}

void ShopLayer::onEnter() {
    eng::Layer::onEnter();
    auto* sdk = MySdkTool::getMySdkTool();
    const std::string where = MySdkTool::getJsonString("location", "shop");
    // The first event goes out at every entry, the second only when a reward video is ready at
    // that moment.
    sdk->myTGAEvent("gga_video_should", where);
    if (AdsManager::GetInstance()->IsFetchAwardVideoed()) sdk->myTGAEvent("gga_video_fill", where);

    eng::Node* shareBadge = m_pLayout->getChildByTag(TAG_SHARE_BADGE);
    if (shareBadge && !isShareReward()) shareBadge->setVisible(false);

    if (m_pTimeline) {
        // These two loops wait for the entry to end: both begin at frame 60, which is the entry's
        // last frame, so they carry on from where it stops. The other decorations start their
        // loops at once.
        playRange(kEntryStart, kEntryEnd, [this] {
            playOn(m_pLayout->getChildByTag(TAG_SHARE_BADGE), kShareBadgeLoop[0], kShareBadgeLoop[1]);
            playOn(m_pLayout->getChildByTag(TAG_DECORATION_PLAY), kPlayDecorationLoop[0],
                   kPlayDecorationLoop[1]);
        });
    }
    playOn(m_pLayout->getChildByTag(TAG_DECORATION_1), kFirstDecorationLoop[0], kFirstDecorationLoop[1]);
    for (int tag : {TAG_DECORATION_2, TAG_DECORATION_3})
        playOn(m_pLayout->getChildByTag(tag), kDecorationLoop[0], kDecorationLoop[1]);

    schedule([this](float dt) { updateRewardButton(dt); }, kRewardCheckInterval, "updateRewardButton");
    if (eng::Node* video = m_pLayout->getChildByTag(TAG_VIDEO)) {
        // The layout holds an empty place for the video button; moving that node in the layout
        // moves the button.
        if (eng::Node* place = m_pLayout->getChildByTag(TAG_VIDEO_PLACE))
            video->setPosition(place->getPosition());
        playOn(video, kVideoIntro[0], kVideoIntro[1], kVideoLoop[0], kVideoLoop[1]);
        video->setVisible(false);  // the schedule shows it when a video is ready
    }
    eng::Node* moreGames = m_pLayout->getChildByTag(TAG_MORE_GAMES);
    // Without an app wall only the button inside the group is hidden, and the group's timeline is
    // not started.
    if (MySdkTool::getMySdkTool()->myIsSucFetchAppWall()) {
        playOn(moreGames, kMoreGamesIntro[0], kMoreGamesIntro[1], kMoreGamesLoop[0], kMoreGamesLoop[1]);
    } else if (eng::Node* button = screen::find(moreGames, {TAG_MORE_GAMES_BUTTON})) {
        button->setVisible(false);
    }
    if (MySdkTool::getMySdkTool()->myIsIphoneX()) {
        if (eng::Node* p1 = m_pLayout->getChildByTag(TAG_SWITCH_P1)) p1->setPositionY(430);
        if (eng::Node* p2 = m_pLayout->getChildByTag(TAG_SWITCH_P2)) p2->setPositionY(370);
    }
    // An interval of 0 runs these two every frame, so bought coins show at once and the country's
    // name keeps up with the strip while it scrolls.
    schedule([this](float dt) { checkBuy(dt); }, 0, "checkBuy");
    schedule([this](float dt) { showFlagName(dt); }, 0, "showFlagName");
    if (Autoplay::IsOn())
        scheduleOnce([this](float) { pressPlayForTheDemo(); }, kAutoplayPressDelay, "autoplay");
}

void ShopLayer::onExit() {
    unschedule("checkBuy");
    unschedule("showFlagName");
    eng::Layer::onExit();
}

// --- skins ----------------------------------------------------------------------------------------

MyTeam ShopLayer::getChangeTeamData() const {
    // Returns a copy. Changing it has no effect on the stored team until it is handed to
    // setTeamBeingEdited.
    return ShopSys::getShopSys()->getTeamData(m_nChangeTeam == 1 ? 1 : 2);
}
MyTeam ShopLayer::getAnotherTeamData() const {
    return ShopSys::getShopSys()->getTeamData(m_nChangeTeam == 1 ? 2 : 1);
}
void ShopLayer::setTeamBeingEdited(const MyTeam& team) {
    ShopSys::getShopSys()->setTeamData(m_nChangeTeam == 1 ? 1 : 2, team);
}

void ShopLayer::changeRole(ChangeRole role, ChangeDirection direction) {
    if (role != CHANGE_ROLE_FOOT && role != CHANGE_ROLE_GOAL) return;
    MyTeam team = getChangeTeamData();
    // A reference into the local copy, so the same wrapping serves both skins: left from 0 gives
    // SKIN_COUNT - 1, and right from there gives 0 again.
    int& skin = role == CHANGE_ROLE_FOOT ? team.footRole : team.goalRole;
    // Locked skins are shown too: the player can look at every skin before buying it.
    if (direction == CHANGE_DIRECTION_LEFT)
        skin = skin > 0 ? skin - 1 : SKIN_COUNT - 1;
    else if (direction == CHANGE_DIRECTION_RIGHT)
        skin = skin < SKIN_COUNT - 1 ? skin + 1 : 0;
    // The store comes first, because setButtonState reads the team back from it to draw the
    // previews.
    setTeamBeingEdited(team);
    setButtonState();
}

// Matches the screen to whether the shown skin is owned. The unlock button and price follow the
// skin of the given role, but PLAY follows both: with the front skin owned and the back one not, a
// call for the front hides its price and still keeps PLAY hidden.
void ShopLayer::checkLock(ChangeRole role) {
    const MyTeam team = getChangeTeamData();
    ShopData* data = ShopData::getShopData();
    const bool foot = role == CHANGE_ROLE_FOOT;
    const int skin = foot ? team.footRole : team.goalRole;
    const bool owned = foot ? data->checkUnlockFootRole(skin) : data->checkUnlockGoalRole(skin);
    const int panel = foot ? TAG_FOOT_PANEL : TAG_GOAL_PANEL;
    for (int tag : {TAG_UNLOCK, TAG_PRICE})
        if (eng::Node* node = findByTags({panel, TAG_INNER, tag})) node->setVisible(!owned);
    // A match starts only with two owned skins.
    const bool bothOwned =
        data->checkUnlockFootRole(team.footRole) && data->checkUnlockGoalRole(team.goalRole);
    const bool playable = owned && bothOwned;
    // The team switches vanish together with PLAY, so a player cannot leave a team on a skin that
    // is not owned by switching to the other team.
    for (int group : {TAG_PLAY, TAG_SWITCH_P1, TAG_SWITCH_P2})
        if (eng::Node* button = findByTags({group, TAG_INNER})) button->setVisible(playable);
    // PLAY's sparkle goes with it, and its place says why it is gone.
    if (eng::Node* sparkle = m_pLayout->getChildByTag(TAG_DECORATION_PLAY)) sparkle->setVisible(playable);
    if (eng::Node* locked = m_pLayout->getChildByTag(TAG_PLAY_LOCKED)) locked->setVisible(!playable);
    // The price is hidden for an owned skin, so it is written only when it will be seen.
    if (!owned) refreshPrice(role, skin);
}

// A skin number outside the table shows a price of 0 and reads nothing past the table's end.
void ShopLayer::refreshPrice(ChangeRole role, int skin) {
    const int panel = role == CHANGE_ROLE_FOOT ? TAG_FOOT_PANEL : TAG_GOAL_PANEL;
    if (auto* price = dynamic_cast<eng::ui::Text*>(findByTags({panel, TAG_INNER, TAG_PRICE})))
        price->setString(std::to_string(inTable(skin, SKIN_COUNT) ? SKIN_PRICES[skin] : 0));
}

// Buys the shown skin of the edited team. It is called back from the dialog that askToUnlock
// opens, so it reads the skin, its ownership and the balance afresh; a skin that is already owned
// returns before any coins are taken.
void ShopLayer::unLockRole(ChangeRole role) {
    const MyTeam team = getChangeTeamData();
    ShopData* data = ShopData::getShopData();
    const bool foot = role == CHANGE_ROLE_FOOT;
    const int skin = foot ? team.footRole : team.goalRole;
    if (!inTable(skin, SKIN_COUNT) ||
        (foot ? data->checkUnlockFootRole(skin) : data->checkUnlockGoalRole(skin)))
        return;
    UserFileData* user = UserFileData::GetInstance();
    const int balance = user->GetIntForKey(KEY_GOLD_NUM, 0);
    // A balance equal to the price is enough and leaves 0. With less, nothing is written and the
    // coin mall opens.
    if (balance < SKIN_PRICES[skin]) {
        SoundManager::getSoundManager()->playEffect(SOUND_NO_GOLD);
        MallManager::getMallManager()->createMallToScene(nullptr);
        return;
    }
    SoundManager::getSoundManager()->playEffect(SOUND_UNLOCK);
    // Two files: the skin is saved before the lower balance, so a quit between the two writes can
    // give the skin for free but never take the coins without it.
    if (foot)
        data->unlockFootRole(skin);
    else
        data->unlockGoalRole(skin);
    user->SetIntForKey(KEY_GOLD_NUM, balance - SKIN_PRICES[skin]);
    UserFileData::LogCoinMovement(-SKIN_PRICES[skin], foot ? "front player's skin" : "back player's skin");
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(
        gaEvent(GA_PREFIX_SHOP_UNLOCK_ROLE, foot ? GA_KEY_ROLE_F : GA_KEY_ROLE_B, SKIN_NAMES[skin]).c_str());
    refreshGoalNum(0);
    // The unlock button and price now go away, and PLAY comes back if the team's other skin is
    // owned as well.
    checkLock(role);
}

// Skins count from 0 in the data and from 1 on the screen, so skin 0 is shown as the first of
// SKIN_COUNT.
void ShopLayer::setRoleId(ChangeRole role) {
    const bool foot = role == CHANGE_ROLE_FOOT;
    const MyTeam team = getChangeTeamData();
    auto* text = dynamic_cast<eng::ui::Text*>(
        findByTags({foot ? TAG_FOOT_PANEL : TAG_GOAL_PANEL, TAG_INNER, TAG_POSITION}));
    if (text)
        text->setString(std::to_string((foot ? team.footRole : team.goalRole) + 1) + "/" +
                        std::to_string(SKIN_COUNT));
}

// Redraws what depends on the edited team. The switch of the team being edited is disabled,
// leaving only the other one to press, and both previews are loaded again from the stored team.
void ShopLayer::setButtonState() {
    auto* p1 = dynamic_cast<eng::ui::Widget*>(findByTags({TAG_SWITCH_P1, TAG_INNER}));
    auto* p2 = dynamic_cast<eng::ui::Widget*>(findByTags({TAG_SWITCH_P2, TAG_INNER}));
    if (p1) p1->setEnabled(m_nChangeTeam != 1);
    if (p2) p2->setEnabled(m_nChangeTeam == 1);
    MyTeam team = getChangeTeamData();
    // Both teams are previewed as TEAM_RED, whichever of them is being edited.
    m_pRoleSkin->InitWithIndex(TEAM_RED, &team);
    setRole_Foot();
    setRole_Goal();
}

void ShopLayer::setRole_Foot() {
    loadRole(m_pRoleSkin->getSkinAddRole().foot, m_pFootImage.get(), findByTags({TAG_FOOT_PANEL, TAG_INNER}),
             ROLE_TYPE_FRONT);
    setRoleId(CHANGE_ROLE_FOOT);
}

void ShopLayer::setRole_Goal() {
    loadRole(m_pRoleSkin->getSkinAddRole().goal, m_pGoalImage.get(), findByTags({TAG_GOAL_PANEL, TAG_INNER}),
             ROLE_TYPE_BACK);
    setRoleId(CHANGE_ROLE_GOAL);
}

// The preview stands as the figure stands at kick-off: every part on its body's place, the cloth
// over its part.
void ShopLayer::loadRole(const skin_add_role& names, RoleImage* image, eng::Node* panel, Role_Type type) {
    eng::Node* area = screen::find(panel, {TAG_PREVIEW});
    if (!image || !area) return;
    image->loadTexture(names);
    image->placeStanding(area, type);
}

// --- countries ----------------------------------------------------------------------------------

eng::ui::ListView* ShopLayer::flagList() const {
    return dynamic_cast<eng::ui::ListView*>(findByTags({TAG_COUNTRY_PANEL, TAG_INNER, TAG_FLAG_LIST}));
}

// Searches by tag: the flag of country 3 carries TAG_FLAG_ITEM_BASE + 3. Null when the list is
// missing, when it is not filled yet or when no item has that number.
eng::Node* ShopLayer::flagItem(int country) const {
    eng::ui::ListView* list = flagList();
    if (!list) return nullptr;
    for (eng::ui::Widget* item : list->getItems())
        if (item->getTag() == TAG_FLAG_ITEM_BASE + country) return item;
    return nullptr;
}

// Fills the strip with one clone of the layout's sample item for each country, in table order. A
// flag whose picture cannot be made still gets its item, so the country numbers keep their places.
void ShopLayer::initNationalFlag() {
    eng::ui::ListView* list = flagList();
    auto* item = dynamic_cast<eng::ui::Widget*>(m_pLayout->getChildByTag(TAG_FLAG_ITEM));
    if (!list || !item) return;
    // Items already in the list have to go: flagStripPercent takes a country's number as its
    // position in the strip.
    list->removeAllItems();
    auto* badge = dynamic_cast<eng::ui::Widget*>(m_pBadge.get());
    for (int country = 0; country < COUNTRY_COUNT; ++country) {
        eng::ui::Widget* flag = item->clone();
        flag->setVisible(true);
        if (eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName(COUNTRY_FLAG_IMAGES[country])) {
            picture->setPosition(kFlagInItem);
            flag->addChild(picture, kFlagZ);
        }
        // The touch handler and flagItem work the country out from this tag, so the two must keep
        // using the same base.
        flag->setTag(TAG_FLAG_ITEM_BASE + country);
        flag->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::TouchEventType t) { callBackChangeNationalFlag(s, t); });
        list->pushBackCustomItem(flag);
        if (!isCountryOpen(country) && badge) {
            eng::ui::Widget* locked = badge->clone();
            // The badge must not catch the touch meant for the flag under it. A locked flag can be
            // chosen; it is PLAY that refuses it and tells how to win the country.
            locked->setTouchEnabled(false);
            locked->setPosition(kBadgeInItem);
            if (auto* text = dynamic_cast<eng::ui::Text*>(locked->getChildByTag(TAG_INNER)))
                text->setString("locked");
            // The tag serves as the z-order too, and removeFlagMarks later finds the badge by it.
            flag->addChild(locked, TAG_LOCKED_BADGE, TAG_LOCKED_BADGE);
        }
    }
}

// Moves the one marker to the edited team's flag and starts its blink again. When that flag is not
// found the marker stays where it was.
void ShopLayer::setChooseNationalFlag() {
    eng::Node* marker = m_pChooseFlag.get();
    eng::Node* item = flagItem(getChangeTeamData().countryId);
    if (!marker || !item) return;
    marker->stopAllActions();
    marker->removeFromParentAndCleanup(false);
    // The blink may have been stopped half faded, so the marker is made fully opaque before it
    // starts anew.
    marker->setOpacity(255);
    marker->setPosition(kFlagInItem);
    item->addChild(marker, kMarkerZ);
    marker->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeOut::create(kMarkerHalfBlink), eng::FadeIn::create(kMarkerHalfBlink))));
}

void ShopLayer::setAnotherTeamUsingNationalFlag() {
    eng::Node* badge = m_pBadge.get();
    if (!badge) return;
    // Taken off before the checks below, so that when one of them ends the method no badge is left
    // on the earlier flag.
    badge->removeFromParentAndCleanup(false);
    const int other = getAnotherTeamData().countryId;
    eng::Node* item = flagItem(other);
    // A locked country has the "locked" badge at this same spot, so the other team's badge is not
    // laid over it.
    if (!isCountryOpen(other) || !item) return;
    badge->setPosition(kBadgeInItem);
    // Names the team that is not being edited: while team 1 chooses, the badge reads 2P.
    if (auto* text = dynamic_cast<eng::ui::Text*>(badge->getChildByTag(TAG_INNER)))
        text->setString(m_nChangeTeam == 1 ? "2P" : "1P");
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(badge)) widget->setTouchEnabled(false);
    item->addChild(badge, TAG_OTHER_TEAM_BADGE, TAG_OTHER_TEAM_BADGE);
}

// One step through the countries, wrapping at both ends: left from 0 gives COUNTRY_COUNT - 1, and
// right from there gives 0. Any other direction returns the number unchanged.
int ShopLayer::changeNationalFlagID(ChangeDirection direction, int id) {
    if (direction == CHANGE_DIRECTION_LEFT) return id <= 0 ? COUNTRY_COUNT - 1 : id - 1;
    if (direction == CHANGE_DIRECTION_RIGHT) return id < COUNTRY_COUNT - 1 ? id + 1 : 0;
    return id;
}

void ShopLayer::changeNationalFlag(ChangeDirection direction) {
    const GameMode mode = ShopSys::getShopSys()->getGameMode();
    if (mode < GAME_MODE_ONE_PLAYER || mode > GAME_MODE_CHALLENGE) return;
    MyTeam team = getChangeTeamData();
    const int current = team.countryId, other = getAnotherTeamData().countryId;
    // The first step is taken in every mode. In a longer table, with this team on 4 and the other
    // on 5, right gives 5, which is taken, and the loop goes on to 6. The step counter ends the
    // walk after one round even if no country is free.
    int id = changeNationalFlagID(direction, current);
    // With two people choosing, the other team's country is stepped over.
    if (isTwoTeamMode(mode))
        for (int steps = 1; (id == current || id == other) && steps < COUNTRY_COUNT; ++steps)
            id = changeNationalFlagID(direction, id);
    // The skins stay as they were, so the locks and prices need no checkLock here.
    team.countryId = id;
    setTeamBeingEdited(team);
    setButtonState();
    setChooseNationalFlag();
    scrollNationalFlagList();
}

void ShopLayer::scrollNationalFlagList() {
    if (eng::ui::ListView* list = flagList())
        list->scrollToPercentHorizontal(flagStripPercent(), kFlagScrollTime, true);
}

// By whole flags, so that no flag shows cut at the strip's ends: the chosen one third from the
// left where the list allows.
float ShopLayer::flagStripPercent() const {
    eng::ui::ListView* list = flagList();
    // The distance between flags is measured from the first two items, so a shorter list stays at
    // its start.
    if (!list || list->getItems().size() < 2) return 0;
    const std::vector<eng::ui::Widget*>& items = list->getItems();
    const float stride = items[1]->getPositionX() - items[0]->getPositionX();
    const float view = list->getContentSize().width;
    const float scrollable = list->getInnerContainer()->getContentSize().width - view;
    // When all the flags fit into the view there is nothing to scroll, and the division below
    // would have no valid divisor.
    if (stride <= 0 || scrollable <= 0) return 0;
    // The last flag shown needs no gap after it, so one gap is added to the view before dividing.
    // With flags 90 wide, 100 apart, and a view of 490, (490 + 100 - 90) / 100 gives 5 whole
    // flags, where 490 / 100 would give 4.
    const int shown = int((view + stride - items[0]->getContentSize().width) / stride);
    const int last = int(items.size()) - shown;
    // Continuing with 20 such flags, last is 15. Country 10 makes flag 8 the leftmost, country 1
    // is held at 0 and country 18 at 15, so the strip never runs past its ends.
    const int first = std::clamp(getChangeTeamData().countryId - (shown - 1) / 2, 0, std::max(last, 0));
    // There the inner width is 1990 and the scrollable part 1500, so a leftmost flag of 8 gives
    // 800 / 1500, about 53.3 percent, and 15 gives exactly 100.
    return std::min(100.0f, first * stride / scrollable * 100);
}

// Names the edited team's country, or the flag that has the focus while one has it, so that a
// player moving the focus along the strip can read each name before choosing.
void ShopLayer::showFlagName(float) {
    auto* name = dynamic_cast<eng::ui::Text*>(findByTags({TAG_COUNTRY_PANEL, TAG_INNER, TAG_FLAG_NAME}));
    if (!name) return;
    int country = getChangeTeamData().countryId;
    if (eng::ui::Widget* framed = eng::ui::getFocusedWidget()) {
        const int tag = framed->getTag() - TAG_FLAG_ITEM_BASE;
        // A tag in the right range is not proof enough, since a widget elsewhere could carry the
        // same number; the focused widget must be the very item of this list.
        if (inTable(tag, COUNTRY_COUNT) && framed == flagItem(tag)) country = tag;
    }
    if (!inTable(country, COUNTRY_COUNT)) return;
    // This runs every frame, so the text is set only when it differs.
    if (name->getString() != COUNTRY_TITLES[country]) name->setString(COUNTRY_TITLES[country]);
    // Over the flag it names, as the strip scrolls; at the strip's end while that flag is out of view.
    eng::Node* flag = flagItem(country);
    eng::ui::ListView* list = flagList();
    if (!flag || !list || !name->getParent()) return;
    // The name, the flag and the list have different parents, so their places are compared in
    // world coordinates and the result is turned back into the name's own space.
    const float flagX = flag->convertToWorldSpace({flag->getContentSize().width / 2, 0}).x;
    const float left = list->convertToWorldSpace({0, 0}).x,
                right = list->convertToWorldSpace({list->getContentSize().width, 0}).x;
    // The height is the name's own and only completes the point for the conversion; just the x of
    // the result is used.
    const eng::Vec2 at(std::clamp(flagX, left, right),
                       name->getParent()->convertToWorldSpace(name->getPosition()).y);
    name->setPositionX(name->getParent()->convertToNodeSpace(at).x);
}

// --- handlers -------------------------------------------------------------------------------------

void ShopLayer::callBackP1(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    editTeam(1);
}

void ShopLayer::callBackP2(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    // Team 2 is stored as 0: the code tests m_nChangeTeam only against 1 and takes any other value
    // as team 2.
    editTeam(0);
}

void ShopLayer::editTeam(int team) {
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // Must be set before the calls below, since all of them find their team through it.
    m_nChangeTeam = team;
    setButtonState();
    setChooseNationalFlag();
    setAnotherTeamUsingNationalFlag();
    scrollNationalFlagList();
    checkLock(CHANGE_ROLE_FOOT);
    checkLock(CHANGE_ROLE_GOAL);
}

// Four handlers that differ only in role and direction. changeRole has to run before checkLock,
// which looks at the skin now shown; the other panel's skin has not changed, so one checkLock is
// enough.
#define SHOP_ARROW_HANDLER(Name, Role, Direction)                          \
    void ShopLayer::Name(eng::Ref*, eng::ui::TouchEventType type) {        \
        if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return; \
        SoundManager::getSoundManager()->playEffect(SOUND_CLICK);          \
        changeRole(Role, Direction);                                       \
        checkLock(Role);                                                   \
    }
SHOP_ARROW_HANDLER(callBackFootLeft, CHANGE_ROLE_FOOT, CHANGE_DIRECTION_LEFT)
SHOP_ARROW_HANDLER(callBackFootRight, CHANGE_ROLE_FOOT, CHANGE_DIRECTION_RIGHT)
SHOP_ARROW_HANDLER(callBackGoalLeft, CHANGE_ROLE_GOAL, CHANGE_DIRECTION_LEFT)
SHOP_ARROW_HANDLER(callBackGoalRight, CHANGE_ROLE_GOAL, CHANGE_DIRECTION_RIGHT)
#undef SHOP_ARROW_HANDLER

void ShopLayer::callBackUnlockFoot(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    askToUnlock(CHANGE_ROLE_FOOT);
}

void ShopLayer::callBackUnlockGoal(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    askToUnlock(CHANGE_ROLE_GOAL);
}

// Opens the pay dialog for the shown skin, or does nothing when that skin is owned already or
// outside the table.
void ShopLayer::askToUnlock(ChangeRole role) {
    const bool foot = role == CHANGE_ROLE_FOOT;
    const MyTeam team = getChangeTeamData();
    const int skin = foot ? team.footRole : team.goalRole;
    ShopData* data = ShopData::getShopData();
    if (!inTable(skin, SKIN_COUNT) ||
        (foot ? data->checkUnlockFootRole(skin) : data->checkUnlockGoalRole(skin)))
        return;
    // No coins move here. The first callback buys through unLockRole, which makes its own checks,
    // and the second opens the coin mall.
    ConfirmDialog::askToPay(
        foot ? "this striker" : "this keeper", SKIN_PRICES[skin], [this, role] { unLockRole(role); },
        [] { MallManager::getMallManager()->createMallToScene(nullptr); });
}

void ShopLayer::callBackChangeNationalFlagLeft(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    changeNationalFlag(CHANGE_DIRECTION_LEFT);
}

void ShopLayer::callBackChangeNationalFlagRight(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    changeNationalFlag(CHANGE_DIRECTION_RIGHT);
}

void ShopLayer::callBackChangeNationalFlag(eng::Ref* sender, eng::ui::TouchEventType type) {
    // Acts on ENDED where the arrows act on BEGAN, because the flags lie in a strip that is
    // dragged with the same finger.
    if (getisBusy() || type != eng::ui::TouchEventType::ENDED) return;
    auto* item = dynamic_cast<eng::Node*>(sender);
    if (!item) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    const int country = item->getTag() - TAG_FLAG_ITEM_BASE;
    if (!inTable(country, COUNTRY_COUNT)) return;
    // The other team's flag cannot be taken in the two-team modes; the click has sounded by then,
    // but the team stays as it is.
    if (isTwoTeamMode(ShopSys::getShopSys()->getGameMode()) && country == getAnotherTeamData().countryId)
        return;
    MyTeam team = getChangeTeamData();
    if (country == team.countryId) return;
    team.countryId = country;
    setTeamBeingEdited(team);
    setButtonState();
    // The strip is not scrolled as it is after an arrow: the flag that was pressed is already in
    // view.
    setChooseNationalFlag();
}

// Strips the strip of its marker and badges and leaves the flags themselves. The inner loop
// repeats until no child with the tag is left, so several badges under one tag would all go.
void ShopLayer::removeFlagMarks() {
    if (m_pChooseFlag) {
        m_pChooseFlag->stopAllActions();
        m_pChooseFlag->removeFromParentAndCleanup(false);
    }
    if (eng::ui::ListView* list = flagList())
        for (eng::ui::Widget* item : list->getItems())
            for (int tag : {TAG_LOCKED_BADGE, TAG_OTHER_TEAM_BADGE})
                while (eng::Node* badge = item->getChildByTag(tag)) badge->removeFromParentAndCleanup(false);
}

// The common way out. It does not test the busy flag itself, so callers must do that first; from
// here the flag makes the touch handlers ignore presses until the scene changes. atEnd is the step
// that really changes the scene.
void ShopLayer::startLeaving(int endFrame, void (ShopLayer::*atEnd)()) {
    removeFlagMarks();
    setisBusy(true);
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // The looping decorations stop so the leaving frames alone move the screen.
    for (int tag : {TAG_MORE_GAMES, TAG_SHARE_BADGE, TAG_DECORATION_PLAY, TAG_DECORATION_1, TAG_DECORATION_2,
                    TAG_DECORATION_3, TAG_VIDEO})
        if (eng::Node* node = m_pLayout->getChildByTag(tag)) node->stopAllActions();
    // With no timeline there is no last frame to wait for, so the final step is taken at once.
    if (!m_pTimeline) {
        (this->*atEnd)();
        return;
    }
    playRange(kLeaveStart, endFrame, [this, atEnd] { (this->*atEnd)(); });
}

// Which challenge wins a locked country, by its card's title: "Win the challenge "ONE TO ONE" to
// play with it".
std::string ShopLayer::lockedCountryText(int country) {
    // The first challenge in table order that awards the country is named. A country that no
    // challenge awards gets the general text after the loop.
    for (int p = 0; p < CHALLENGE_COUNT; ++p) {
        const ChallengeAwardData& award = GetChallengeTable().at(p).award;
        if (award.kind == CHALLENGE_AWARD_COUNTRY && award.countryId == country)
            return "Win " + ChallengeName(p) + " to play with it";
    }
    return "win in challenge mode";
}

void ShopLayer::callBackPlay(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    ShopSys* shop = ShopSys::getShopSys();
    const GameMode mode = shop->getGameMode();
    int locked = -1;  // the first chosen country still to be won
    // In two-player mode both chosen countries must be open, and team 1's is reported first when
    // both are locked. The other modes check only the edited team's country.
    for (int country : mode == GAME_MODE_TWO_PLAYER
                           ? std::vector<int>{shop->getTeamData(1).countryId, shop->getTeamData(2).countryId}
                           : std::vector<int>{getChangeTeamData().countryId})
        if (locked < 0 && !isCountryOpen(country)) locked = country;
    // Returns before the busy flag is set, so the player can go on and choose another country.
    if (locked >= 0) {
        NotOpen::showOn(eng::Director::getInstance()->getRunningScene(), lockedCountryText(locked),
                        kNotOpenFontSize);
        return;
    }
    // One-player and two-player matches share callBackPlayFrame, which tells them apart by the
    // mode again.
    void (ShopLayer::*atEnd)() = mode == GAME_MODE_TOURNAMENT  ? &ShopLayer::callBackTournamentPlayFrame
                                 : mode == GAME_MODE_CHALLENGE ? &ShopLayer::callBackChallengePlayFrame
                                                               : &ShopLayer::callBackPlayFrame;
    // The leaving frames decode what comes next, and a frame of theirs builds the first match's
    // help card.
    if (mode == GAME_MODE_TOURNAMENT) {
        screen_pictures::PreloadTournaments();
    } else {
        screen_pictures::PreloadMatch(mode);
        scheduleOnce([](float) { GameHelp::prepareForFirstMatch(); }, kHelpAfterPlay, "prepareHelp");
    }
    startLeaving(kLeaveToMatchEnd, atEnd);
}

void ShopLayer::callBackToMainMenu(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    startLeaving(kLeaveToMenuEnd, &ShopLayer::callBackExitFrame);
}

namespace {
// The short way to a match, used by the challenge. callBackPlayFrame does the same steps one by
// one, because it may schedule an ad on the new scene before showing it.
void showMatch(GameMode mode) { screen::ChangeScene(screen::withEffects(GameScene::CreateScene(mode))); }
}  // namespace

void ShopLayer::callBackPlayFrame() {
    setVisible(false);
    ShopSys* shop = ShopSys::getShopSys();
    const GameMode mode = shop->getGameMode();
    // Comes before the save and before the match's scene is made, so that both find what it sets.
    if (mode == GAME_MODE_ONE_PLAYER) shop->randYellowRole();
    shop->saveData();
    eng::Scene* match = screen::withEffects(GameScene::CreateScene(mode));
    auto* sdk = MySdkTool::getMySdkTool();
    if (eng::Settings::getInstance()->getBoolForKey(SETTING_ENDLESS, false)) {
        sdk->myGameAnalyticsEvent(GA_MAINMENU_ENDLESS_ON_START);
        // The interstitial goes over the match once the match runs (a stand-in ad's notice goes on
        // the running scene, which is this screen's until then), and only when one may be shown
        // now: never in the demo.
        if (match)
            match->scheduleOnce(
                [](float) {
                    AdsManager* ads = AdsManager::GetInstance();
                    if (ads->ifGetBigAd()) ads->ShowBigAd();
                },
                0, "endlessBigAd");
    } else {
        sdk->myGameAnalyticsEvent(GA_MAINMENU_ENDLESS_OFF_START);
    }
    // These numbers index the name tables directly. That holds because init replaces teams outside
    // the tables, changeRole wraps within them and the flag handler checks its number. In
    // two-player mode only the team being edited is reported.
    const MyTeam team = getChangeTeamData();
    sdk->myGameAnalyticsEvent(
        gaEvent(GA_PREFIX_USING_ROLE, GA_KEY_ROLE_F, SKIN_NAMES[team.footRole]).c_str());
    sdk->myGameAnalyticsEvent(
        gaEvent(GA_PREFIX_USING_ROLE, GA_KEY_ROLE_B, SKIN_NAMES[team.goalRole]).c_str());
    sdk->myGameAnalyticsEvent(
        gaEvent(GA_PREFIX_USING_COUNTRIES, GA_KEY_COUNTRIES, COUNTRY_NAMES[team.countryId]).c_str());
    sdk->myGameAnalyticsEvent(mode == GAME_MODE_TWO_PLAYER ? GA_MAINMENU_TWO_PLAYER : GA_MAINMENU_ONE_PLAYER);
    screen::ChangeScene(match);
}

void ShopLayer::callBackTournamentPlayFrame() {
    setVisible(false);
    ShopSys* shop = ShopSys::getShopSys();
    shop->saveData();
    // Tournament mode hides the team switches, so team 1 is the one the player has been editing.
    UserFileData::GetInstance()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID,
                                              shop->getTeamData(1).countryId);
    screen::ChangeScene(TournamentTeam::CreateScene());
}

void ShopLayer::callBackChallengePlayFrame() {
    setVisible(false);
    ShopSys::getShopSys()->saveData();
    UserFileData* user = UserFileData::GetInstance();
    // Both keys are written before showMatch builds the scene, so the match can already read which
    // challenge is being played.
    user->SetBoolForKey(KEY_CHALLENGE_IS_START_GAME, true, true);
    user->SetIntForKey(KEY_CHALLENGE_NOW_GAME, ChallengeManager::getChallengeManager()->getChallengeIndex());
    showMatch(GAME_MODE_CHALLENGE);
}

// Skins bought during the visit outlast the reload that follows: unLockRole recorded them in
// ShopData, apart from the teams.
void ShopLayer::callBackExitFrame() {
    setVisible(false);
    // Skins and countries only browsed here are not the player's choice: the saved teams are.
    ShopSys::getShopSys()->loadDataFromSave();
    screen::ChangeScene(GameStartLayer::CreateScene());
}

// The demo presses Play; a country still to be won is swapped for the first open one.
void ShopLayer::pressPlayForTheDemo() {
    MyTeam team = getChangeTeamData();
    if (!isCountryOpen(team.countryId) || !isCountryOpen(getAnotherTeamData().countryId)) {
        // Gives the edited team the lowest open country that the other team does not hold. If
        // there is none, the team keeps the country it had.
        for (int c = 0; c < COUNTRY_COUNT; ++c)
            if (isCountryOpen(c) && c != getAnotherTeamData().countryId) {
                team.countryId = c;
                break;
            }
        setTeamBeingEdited(team);
        MyTeam other = getAnotherTeamData();
        if (!isCountryOpen(other.countryId)) {
            // Takes 0, or 1 when the edited team already has 0, so the two countries differ.
            other.countryId = team.countryId == 0 ? 1 : 0;
            ShopSys::getShopSys()->setTeamData(m_nChangeTeam == 1 ? 2 : 1, other);
        }
    }
    // Owned skins only, as a person could start with.
    ShopData* data = ShopData::getShopData();
    if (!data->checkUnlockFootRole(team.footRole) || !data->checkUnlockGoalRole(team.goalRole)) {
        team = getChangeTeamData();
        if (!data->checkUnlockFootRole(team.footRole)) team.footRole = 0;
        if (!data->checkUnlockGoalRole(team.goalRole)) team.goalRole = 0;
        setTeamBeingEdited(team);
    }
    // Calls the handler as a touch would, so the demo passes the same busy and country checks. The
    // handler does not use its sender, which is why null will do.
    callBackPlay(nullptr, eng::ui::TouchEventType::BEGAN);
}

// --- coins ----------------------------------------------------------------------------------------

void ShopLayer::refreshGoalNum(float) {
    if (m_pGoldText)
        m_pGoldText->setString(std::to_string(UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0)));
}

void ShopLayer::checkBuy(float) {
    // The flag stays raised until this poll sees it and clears it, so one purchase leads to one
    // refresh.
    MallManager* mall = MallManager::getMallManager();
    if (!mall->getIsBuyGold()) return;
    refreshGoalNum(0);
    mall->setIsBuyGold(false);
}

// Works both ways: the button also disappears again once no video is ready.
void ShopLayer::updateRewardButton(float) {
    if (eng::Node* video = m_pLayout->getChildByTag(TAG_VIDEO))
        video->setVisible(AdsManager::GetInstance()->IsFetchAwardVideoed());
}

bool ShopLayer::isShareReward() {
    // -1 means that no share was ever recorded, so the first one earns the reward.
    const int day = UserFileData::GetInstance()->GetIntForKey(KEY_SAVE_DAY_SHARE, -1);
    return day == -1 || day != todaysDay();
}

void ShopLayer::getShareReward() {
    eng::Node* group = m_pLayout->getChildByTag(TAG_SHARE_COINS);
    // GoldMove is handed nodes of this screen for the flight; ScreenLayer's destructor tells it
    // when the screen goes, so that call must stay in place.
    GoldMove::getGoldMove()->goldMove(group, screen::find(group, {TAG_COIN_IMAGE}), m_pGoldText,
                                      kShareFlyFrom, kShareFlyTo, kShareFlyDelay, kShareFlyTime, kShareAward,
                                      kLayout, GoldMove::MAX_STEPS, kShareCoinFrames[0], kShareCoinFrames[1]);
}

void ShopLayer::callBackShare(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    MySdkTool::getMySdkTool()->myShareApp(SHARE_TAG_SHOP);
    if (eng::Node* badge = m_pLayout->getChildByTag(TAG_SHARE_BADGE)) badge->setVisible(false);
    // The day is stored with the reward, so another press on the same day shares again but adds no
    // coins.
    if (isShareReward()) {
        getShareReward();
        UserFileData::GetInstance()->SetIntForKey(KEY_SAVE_DAY_SHARE, todaysDay());
    }
}

void ShopLayer::callBackRewordVedio(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    // Only starts the video. The coins are added by getVidioAward, not by this press.
    AdsManager::GetInstance()->ShowAwardVideo();
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent("Shop_Vedio");
}

void ShopLayer::getVidioAward() {
    // The award comes from outside the screen's own touches, so the screen is looked up; when none
    // is live, the method ends before any coins are added.
    ShopLayer* shop = getLive();
    if (!shop) return;
    // Although written first, this block runs only when the layer's actions are next stepped,
    // after the balance below has been raised, so refreshGoalNum shows the new sum. The action
    // belongs to the layer, so the captured pointer is good whenever it runs.
    shop->runAction(eng::CallFunc::create([shop] {
        if (AddGold* popup = AddGold::create()) {
            shop->addChild(popup, 99999);
            popup->setMessageString("Get 100 coins");
        }
        shop->refreshGoalNum(0);
    }));
    UserFileData* user = UserFileData::GetInstance();
    user->SetIntForKey(KEY_GOLD_NUM, user->GetIntForKey(KEY_GOLD_NUM, 0) + kVideoAward);
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent("gga_video", MySdkTool::getJsonString("location", "shop_layer"));
    sdk->myAddTGAUserProperties(MySdkTool::getJsonString("video_shop_layer", "1"));
}

void ShopLayer::callBackToShop(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // Here the mall is given the coin text, while the calls made for lack of coins pass null.
    MallManager::getMallManager()->createMallToScene(m_pGoldText);
}

void ShopLayer::callBackFreeGame(eng::Ref*, eng::ui::TouchEventType type) {
    if (getisBusy() || type != eng::ui::TouchEventType::BEGAN) return;
    SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
    // Reached only when onEnter found an app wall, because the button is hidden otherwise.
    MySdkTool::getMySdkTool()->myShowAppWall();
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent("AppWall_Shop");
}
