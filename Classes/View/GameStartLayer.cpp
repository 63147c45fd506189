/*
 * Runs the main menu: builds it from one layout file, plays its entry frames and leaves it for
 * another screen when a button asks for one. A touch reaches a CustomStartNode handler, is
 * filtered by Acts and, where the menu itself is needed, goes on to the live GameStartLayer. Scene
 * changes go through playExit, which sets the busy flag, plays the closing frames and then calls
 * the frameEvent method that shows the next screen. The coin balance lives in UserFileData; the
 * label is only a copy that refreshGoldNum rewrites. init has to load the layout before onEnter
 * can start its animations and timers.
 */
#include "View/GameStartLayer.h"

#include "AdsManager.h"
#include "Autoplay.h"
#include "ChallengeManager.h"
#include "Constants.h"
#include "MySdkTool.h"
#include "ShopSys.h"
#include "TournamentManager.h"
#include "UserFileData.h"
#include "View/AddGold.h"
#include "View/ChallengeOver.h"
#include "View/ChooseChallenge.h"
#include "View/ConfirmDialog.h"
#include "View/GameEndScene.h"
#include "View/GameHelp.h"
#include "View/GameSetLayer.h"
#include "View/Mall.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "View/TournamentTeam.h"
#include "engine/Engine.h"

namespace {
// Supplies the layout, its main timeline and the frames of every PlayOn loop below, so renumbering
// frames in it affects all of them.
constexpr const char* kLayoutFile = "csb/shouye.csb";
constexpr int kRewardImageTags[] = {198, 200, 201, 202, 203};
// The help card and the coin popup are both children of the running scene, so the larger z keeps
// the popup above an open card.
constexpr int kHelpTag = 1000, kHelpZ = 1000, kAddGoldZ = 99999;
constexpr int kDecoLoopEnd = 40, kLogoLoopStart = 5, kLogoLoopEnd = 65, kSideLoopEnd = 60;
// These frames lie past FRAME_EXIT_END (85), clear of the entry range 0 to 58 and the exit range
// 58 to 85.
constexpr int kRewardLoopStart = 90, kRewardLoopEnd = 120;
constexpr float kRewardCheckInterval = 1.0f, kGdprInterval = 0.5f, kAutoplayDelay = 1.0f;

const char* const kLocationJson = "main_menu";
}  // namespace

eng::Scene* GameStartLayer::CreateScene() { return screen::SceneWith(GameStartLayer::create(), 1, 1); }

// A missing layout or timeline does not make init fail. The menu still goes live, and both
// pointers are tested again where the entry and the exit depend on them.
bool GameStartLayer::init() {
    if (!eng::Layer::init()) return false;
    MySdkTool::getMySdkTool()->myInitPushAdIfNeeded();
    if (!AdsManager::GetInstance()->IsFetchNormalVideoed()) AdsManager::GetInstance()->FetchNormalVideo();

    screen::addBackground(this);
    for (const char* sheet : screen_pictures::MENU_SHEETS) screen::loadSheet(sheet);

    // The reader has to be known before the layout is loaded, because the layout's root is created
    // through it and the buttons get their handlers from that root.
    CustomStartNodeReader::registerReader("CustomStartNodeReader");
    m_pLayout = screen::LoadLayout(kLayoutFile);
    if (m_pLayout) {
        addChild(m_pLayout, 0, TAG_LAYOUT);
        m_pTimeline = eng::LayoutLoader::createTimeline(kLayoutFile);
        if (m_pTimeline) m_pLayout->runAction(m_pTimeline);
    }
    AdsManager::GetInstance()->HideBanner();
    // Set last, so that whoever gets the menu through getLive finds the layout and timeline
    // already in place.
    setLive(true);
    return true;
}

void GameStartLayer::onEnter() {
    eng::Layer::onEnter();
    MallManager::getMallManager()->getGoodsDataFormServer();
    auto* sdk = MySdkTool::getMySdkTool();
    const std::string location = MySdkTool::getJsonString("location", kLocationJson);
    sdk->myTGAEvent("gga_video_should", location);
    // The first event counts every entry to the menu, this one only entries with a reward video
    // ready, so the two together give the fill rate.
    if (AdsManager::GetInstance()->IsFetchAwardVideoed()) sdk->myTGAEvent("gga_video_fill", location);

    eng::Node* images = screen::find(m_pLayout, {TAG_REWARD_BUTTON, TAG_REWARD_IMAGES});
    for (int tag : kRewardImageTags)
        if (auto* image = dynamic_cast<eng::ui::ImageView*>(screen::find(images, {tag})))
            image->loadTexture(screen_pictures::MENU_REWARD_PICTURE);
    refreshGoldNum();

    // Without a timeline the entry ends here: no loops, no timers and no autoplay press are
    // started.
    if (!m_pTimeline) return;
    m_pTimeline->gotoFrameAndPlay(0, FRAME_ENTRY_END, false);
    // Puts the tip nodes back to hidden and still, in case the menu is entered again after they
    // were shown.
    removeTips();
    // The numbers 3001 to 3003 are also tags of tip nodes directly under the root. The path
    // through the side and its inner node is what tells them apart.
    const struct {
        int side, tag;
    } sideLoops[] = {{TAG_SIDE_LEFT, 3001},
                     {TAG_SIDE_RIGHT, 3001},
                     {TAG_SIDE_LEFT, 3002},
                     {TAG_SIDE_RIGHT, 3002},
                     {TAG_SIDE_RIGHT, 3003}};
    for (const auto& loop : sideLoops)
        screen::PlayOn(screen::find(m_pLayout, {loop.side, TAG_SIDE_INNER, loop.tag}), kLayoutFile, 0,
                       kDecoLoopEnd, true);
    screen::PlayOn(screen::find(m_pLayout, {TAG_LOGO}), kLayoutFile, kLogoLoopStart, kLogoLoopEnd, true);
    screen::PlayOn(screen::find(m_pLayout, {TAG_DECO_BALL}), kLayoutFile, 0, kSideLoopEnd, true);
    screen::PlayOn(screen::find(m_pLayout, {TAG_DECO_STAR}), kLayoutFile, 0, kSideLoopEnd, true);
    schedule([this](float dt) { updateRewardButton(dt); }, kRewardCheckInterval, "updateRewardButton");
    schedule([this](float dt) { addGDPR(dt); }, kGdprInterval, "addGDPR");
    eng::Node* reward = screen::find(m_pLayout, {TAG_REWARD_BUTTON});
    screen::PlayOn(reward, kLayoutFile, kRewardLoopStart, kRewardLoopEnd, true);
    // The button starts hidden although its loop is already running. The first updateRewardButton,
    // one second later, shows it if a video is ready.
    if (reward) reward->setVisible(false);
    if (eng::Node* hint = screen::find(m_pLayout, {TAG_REWARD_HINT})) hint->setVisible(false);

    // The demo goes on with a one-player match after a second on the menu.
    screen::autoPress(this, screen::widget(m_pLayout, {TAG_ONE_PLAYER}), kAutoplayDelay, "autoplayOnePlayer");
}

// The login events are sent on the first exit from the menu and not again, since the stored flag
// outlives this layer.
void GameStartLayer::onExit() {
    auto* user = UserFileData::GetInstance();
    if (!user->GetBoolForKey(KEY_GGA_GAME_LOGIN, false)) {
        auto* sdk = MySdkTool::getMySdkTool();
        sdk->myTGAEvent(EVENT_GAME_LOGIN, "");
        sdk->myTGAEvent(EVENT_PRO_N_GAME_LOGIN, "");
        user->SetBoolForKey(KEY_GGA_GAME_LOGIN, true, false);
    }
    unschedule("updateRewardButton");
    unschedule("addGDPR");
    eng::Layer::onExit();
}

// --- the free gift -----------------------------------------------------------------------------------

bool GameStartLayer::isGiftAt(int H, int D, int S, const std::tm& now, long long nowSeconds) {
    if (H == -1) return true;
    // S has to come from the same clock as nowSeconds, because only their difference is used.
    const long long e = nowSeconds - S;
    // Also due once a whole day has gone by: the day-of-month comparison alone would miss a visit
    // on the same date of a later month.
    if (e >= 24 * 3600) return true;
    const int h = now.tm_hour, d = now.tm_mday;
    // Splits the day into an afternoon from 12:00 to 17:59 and the rest. Having moved from one
    // part to the other since the last gift makes the next one due.
    auto dayPeriod = [](int hour) { return hour >= 12 && hour <= 17; };
    if (dayPeriod(H) && !dayPeriod(h)) return true;
    if (!dayPeriod(H) && dayPeriod(h)) return true;
    // Both times fall in an afternoon, so the gift is due only on another date: taken at 13:00 on
    // the 5th, it is refused at 17:00 that day and given at 12:00 on the 6th.
    if (dayPeriod(H) && dayPeriod(h)) return D != d;
    // Morning gift, and now outside the afternoon: the wait runs to 18:00, counted from the full
    // hour. For H = 9 it is 3 * 3600 + 21600 = 32400 seconds, or 9 hours, so a gift taken at 9:30
    // is due again at 18:30 if the afternoon was missed.
    if (H < 12) return e >= (12 - H) * 3600LL + 21600;
    // Evening gift: the hours to midnight plus 18 more. For H = 20 that is 4 * 3600 + 64800 =
    // 79200 seconds, or 22 hours, which ends at 18:00 the next day. A visit at 9:00 the next
    // morning is still too early, while one at 12:00 was already accepted above.
    if (H > 17) return e >= (24 - H) * 3600LL + 64800;
    return false;
}

bool GameStartLayer::isGift() {
    auto* user = UserFileData::GetInstance();
    std::tm now = eng::getLocalTime();
    // mktime may normalise the structure it is given, so it works on a copy and the hour and day
    // compared in isGiftAt stay as they were read.
    std::tm copy = now;
    long long nowSeconds = static_cast<long long>(std::mktime(&copy));
    return isGiftAt(user->GetIntForKey(KEY_SAVE_HOUR_GIFT, -1), user->GetIntForKey(KEY_SAVE_DAY_GIFT, -1),
                    user->GetIntForKey(KEY_SAVE_S_GIFT, -1), now, nowSeconds);
}

// --- rewards -----------------------------------------------------------------------------------------

void GameStartLayer::getVidioAward() {
    // Without a live menu the method ends here and no coins are added.
    GameStartLayer* menu = getLive();
    if (!menu) return;
    // The popup is created by an action on the menu, so it appears when the menu's actions next
    // run and not inside the caller's call. The coins below do not wait for it: they are stored
    // even if the popup cannot be made.
    menu->runAction(eng::Sequence::create(eng::CallFunc::create([] {
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        AddGold* popup = AddGold::create();
        if (!running || !popup) return;
        running->addChild(popup, kAddGoldZ);
        popup->setMessageString("Get " + std::to_string(REWARD_VIDEO_COINS) + " coins");
    })));
    auto* user = UserFileData::GetInstance();
    // A missing balance counts as 0. With 250 coins stored the new value is 350, and the label is
    // refreshed only after it has been written.
    user->SetIntForKey(KEY_GOLD_NUM, user->GetIntForKey(KEY_GOLD_NUM, 0) + REWARD_VIDEO_COINS);
    menu->refreshGoldNum();
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent("gga_video", MySdkTool::getJsonString("location", "maine_main"));
    sdk->myAddTGAUserProperties(MySdkTool::getJsonString("video_maine_main", "1"));
}

void GameStartLayer::hideRewardButton() {
    if (eng::Node* reward = screen::find(m_pLayout, {TAG_REWARD_BUTTON})) reward->setVisible(false);
}

// Runs once a second, so the button follows the availability of a video in both directions. The
// label is rewritten as well, which picks up coins added or spent elsewhere while the menu is
// open.
void GameStartLayer::updateRewardButton(float) {
    if (eng::Node* reward = screen::find(m_pLayout, {TAG_REWARD_BUTTON}))
        reward->setVisible(AdsManager::GetInstance()->IsFetchAwardVideoed());
    refreshGoldNum();
}

void GameStartLayer::addGDPR(float) { MySdkTool::getMySdkTool()->addGDPR(); }

void GameStartLayer::refreshGoldNum() {
    // The label is searched for at any depth below the root, unlike the nodes reached by a tag
    // path, so its tag has to be unique in the layout.
    if (auto* text =
            dynamic_cast<eng::ui::Text*>(m_pLayout ? m_pLayout->findDescendantByTag(TAG_COIN_TEXT) : nullptr))
        text->setString(std::to_string(UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0)));
}

// --- tips --------------------------------------------------------------------------------------------

void GameStartLayer::notOpenTips() {
    // Showing the tips does not make the menu busy, so touches are still handled and
    // OnRemoveLeagueTouch can close them again.
    for (int tag : {TAG_TIP_COVER, TAG_TIP_SPIN, TAG_TIP_PULSE, TAG_TIP_CARD})
        if (eng::Node* node = screen::find(m_pLayout, {tag})) node->setVisible(true);
    screen::PlayOn(screen::find(m_pLayout, {TAG_TIP_SPIN}), kLayoutFile, 0, FRAME_ENTRY_END, true);
    screen::PlayOn(screen::find(m_pLayout, {TAG_TIP_PULSE}), kLayoutFile, 0, FRAME_ENTRY_END, true);
    // The card plays its frames once and stays on the last one, while the two nodes above keep
    // looping.
    screen::PlayOn(screen::find(m_pLayout, {TAG_TIP_CARD}), kLayoutFile, 0, FRAME_ENTRY_END, false);
}

void GameStartLayer::removeTips() {
    for (int tag : {TAG_TIP_COVER, TAG_TIP_SPIN, TAG_TIP_PULSE, TAG_TIP_CARD}) {
        if (eng::Node* node = screen::find(m_pLayout, {tag})) {
            // Hiding alone would leave the looping actions on the node, and the next notOpenTips
            // would add a second set to them.
            node->stopAllActions();
            node->setVisible(false);
        }
    }
}

// --- scene changes -----------------------------------------------------------------------------------

// The menu is busy from the first press on, also when it has no timeline to leave by.
void GameStartLayer::playExit(void (GameStartLayer::*step)()) {
    // Set before the animation starts, so a second press during the closing frames is rejected by
    // Acts and cannot start another exit.
    setisBusy(true);
    if (m_pTimeline) playRange(FRAME_ENTRY_END, FRAME_EXIT_END, [this, step] { (this->*step)(); });
}

void GameStartLayer::removeStartLayerAndAddSetting() { playExit(&GameStartLayer::frameEvent); }
void GameStartLayer::removeStartLayerAndAddShopShop() { playExit(&GameStartLayer::frameEventShop); }
void GameStartLayer::removeStartLayerAndAddTournament() {
    // Loads the pictures while the closing frames are still to come, ahead of the step that builds
    // the next screen.
    screen_pictures::PreloadTournaments();
    playExit(&GameStartLayer::frameEventTournament);
}
void GameStartLayer::removeStartLayerAndAddChallenge() {
    screen_pictures::PreloadChallengeList();
    playExit(&GameStartLayer::frameEventChallenge);
}

void GameStartLayer::frameEvent() { screen::ChangeScene(screen::withEffects(GameSetLayer::CreateScene())); }
void GameStartLayer::frameEventShop() { screen::showInNewScene(ShopSys::getShopSys()->getShopLayer()); }
void GameStartLayer::frameEventTournament() {
    // A game left unfinished counts as lost before the bracket is shown again.
    if (UserFileData::GetInstance()->GetBoolForKey(KEY_TOURNAMENT_IS_START_GAME, false))
        TournamentManager::getTournamentMananger()->endOneGame(false);
    screen::showInNewScene(TournamentTeam::createResumed());
}
void GameStartLayer::frameEventChallenge() {
    // A challenge left unfinished is judged as lost before the list is shown again.
    auto* user = UserFileData::GetInstance();
    if (user->GetBoolForKey(KEY_CHALLENGE_IS_START_GAME, false)) {
        // The stored index is restored first, so that the loss is booked on the challenge that was
        // being played and not on whichever index is set now.
        ChallengeManager::getChallengeManager()->setChallengeIndex(
            user->GetIntForKey(KEY_CHALLENGE_NOW_GAME, 0));
        ChallengeOver::setChallengeEnd(false);
    }
    screen::showInNewScene(ChallengeManager::getChallengeManager()->createChooseChallenge());
}

// --- buttons -----------------------------------------------------------------------------------------

const std::vector<CustomStartNode::Entry>& CustomStartNode::handlerTable() {
    // Built on the first call and shared afterwards. The strings have to match the callback names
    // in the layout letter for letter, odd spellings included.
    static const std::vector<Entry> table = {
        {"OnOneTouch", &CustomStartNode::OnOneTouch},
        {"OnTwoTouch", &CustomStartNode::OnTwoTouch},
        {"OnSettingTouch", &CustomStartNode::OnSettingTouch},
        {"OnHelpTouch", &CustomStartNode::OnHelpTouch},
        {"OnLeagueTouch", &CustomStartNode::OnLeagueTouch},
        {"OnChallenge", &CustomStartNode::OnChallenge},
        {"ToShop", &CustomStartNode::ToShop},
        {"callBackVedio", &CustomStartNode::callBackVedio},
        {"callBackPVP", &CustomStartNode::callBackPVP},
        {"OnRemoveLeagueTouch", &CustomStartNode::OnRemoveLeagueTouch},
        {"OnShareTouch", &CustomStartNode::OnShareTouch},
        {"OnFacebookTouch", &CustomStartNode::OnFacebookTouch},
        {"OnTwitterTouch", &CustomStartNode::OnTwitterTouch},
        {"OnFreeAppTouch", &CustomStartNode::OnFreeAppTouch},
        {"OnReplayTouch", &CustomStartNode::OnReplayTouch},
        {"OnQuitTouch", &CustomStartNode::OnQuitTouch},
    };
    return table;
}

bool CustomStartNode::Acts(eng::ui::TouchEventType type) {
    // Tested before the click sound, so a busy menu is silent too. With no live menu the lock is
    // off, which is why handlers that need the menu also test Menu().
    if (is_lock_button()) return false;
    if (type == eng::ui::TouchEventType::BEGAN) screen::ClickSound();
    return type == eng::ui::TouchEventType::ENDED;
}

GameStartLayer* CustomStartNode::Menu() { return GameStartLayer::getLive(); }

void CustomStartNode::OnOneTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type) || !Menu()) return;
    // The mode is set before the exit begins, so it is already in place when frameEventShop asks
    // ShopSys for its layer.
    ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
    Menu()->removeStartLayerAndAddShopShop();
}

void CustomStartNode::OnTwoTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type) || !Menu()) return;
    ShopSys::getShopSys()->setGameMode(GAME_MODE_TWO_PLAYER);
    Menu()->removeStartLayerAndAddShopShop();
}

void CustomStartNode::OnSettingTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type) || !Menu()) return;
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_MAINMENU_SETTING);
    Menu()->removeStartLayerAndAddSetting();
}

void CustomStartNode::OnHelpTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type)) return;
    // Stored before the card is created, so help counts as opened even if the card cannot be
    // shown.
    UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, true, true);
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    if (GameHelp* help = GameHelp::create(); help && running) running->addChild(help, kHelpZ, kHelpTag);
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_MAINMENU_HELP);
}

void CustomStartNode::OnLeagueTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type) || !Menu()) return;
    Menu()->removeStartLayerAndAddTournament();
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_MAINMENU_LEAGUE);
}

void CustomStartNode::OnChallenge(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type) || !Menu()) return;
    Menu()->removeStartLayerAndAddChallenge();
}

void CustomStartNode::ToShop(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type)) return;
    MallManager::getMallManager()->createMallToScene(nullptr);
}

void CustomStartNode::callBackVedio(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type) || !Menu()) return;
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent("MainMenu_Vedio");
    AdsManager::GetInstance()->ShowAwardVideo();
    // Hides the button at once instead of waiting for the next check. updateRewardButton brings it
    // back as soon as a video is ready. The coins come from getVidioAward, not from this press.
    Menu()->hideRewardButton();
}

void CustomStartNode::callBackPVP(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acts(type) && Menu()) Menu()->notOpenTips();
}

void CustomStartNode::OnRemoveLeagueTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acts(type) && Menu()) Menu()->removeTips();
}

void CustomStartNode::OnShareTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acts(type)) MySdkTool::getMySdkTool()->myShareApp(SHARE_TAG_MAIN_MENU);
}

void CustomStartNode::OnFacebookTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acts(type)) MySdkTool::getMySdkTool()->myFacebook();
}

void CustomStartNode::OnTwitterTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acts(type)) MySdkTool::getMySdkTool()->myTwitter();
}

void CustomStartNode::OnFreeAppTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acts(type)) MySdkTool::getMySdkTool()->myGameAnalyticsEvent("MainMenu_FreeApp");
}

void CustomStartNode::OnReplayTouch(eng::Ref*, eng::ui::TouchEventType type) { Acts(type); }

// The menu's way out, also what Escape presses there.
void CustomStartNode::OnQuitTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acts(type)) return;
    // The press only opens the question; the quit is requested by the callback handed to the
    // dialog.
    ConfirmDialog::ask({"QUIT BOOTBRAWL?", "Your coins and teams are saved.", "QUIT", "STAY"},
                       [] { eng::requestQuitByPlayer(); });
}
