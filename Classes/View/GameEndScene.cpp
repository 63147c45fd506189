/*
 * Shows how a match ended and offers coins, replays and the way onward. CreateScene() opens a
 * scene with the Coins layer alone, and addEndLayer() later lays this screen over it, handing over
 * mode and winner before onEnter() reads them. onEnter() then writes the banner and, outside
 * challenges, starts the buttons, while a challenge gets its banner from showChallengeVerdict().
 * The handlers in CustomEndNode reach the screen through Acting(), which ignores touches once a
 * handler has set the busy flag to leave. The award functions are static and work on the live
 * screen, doing nothing when there is none.
 */
#include "View/GameEndScene.h"

#include "AdsManager.h"
#include "Autoplay.h"
#include "ChallengeManager.h"
#include "MatchResult.h"
#include "MySdkTool.h"
#include "Replay.h"
#include "ShopSys.h"
#include "TeamColours.h"
#include "UserFileData.h"
#include "View/ChooseChallenge.h"
#include "View/Coins.h"
#include "View/GameStartLayer.h"
#include "View/GoldMove.h"
#include "View/ReplayPanel.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "View/TournamentTeam.h"
#include "VisibleRect.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kLayoutFile = "csb/gameover.csb";
constexpr const char* kAdBreakFile = "csb/AdBreak.csb";
// Two separate scales: kCoinsZ, kResultZ and kAdBreakZ order the children of a scene, while
// kLayoutZ (with kReplaysZ below) orders the children of this layer.
constexpr int kCoinsZ = 0, kResultZ = 5, kLayoutZ = 1, kAdBreakZ = 500;
constexpr int kButtonsStart = 30, kButtonsEnd = 75, kBadgeEnd = 150, kWallIntroEnd = 40, kWallLoopEnd = 90;
constexpr int kFlightFirstFrame = 0, kFlightLastFrame = 61;
constexpr float kFlightDelay = 0.41666666f, kFlightTime = 0.5833333f;
// The headline and the score over the banner, placed on its burst.
constexpr float kReplaysFromRight = 150, kReplaysFromTop = 290;
constexpr int kReplaysZ = 3;
constexpr float kHeadlineSize = 72, kScoreSize = 40, kHeadlineY = 18, kScoreY = -48, kBannerTilt = -4;
constexpr float kHeadlineRoom = 0.78f;  // of the burst's width: its body, between the spikes
const eng::Color4B kBannerInk(20, 28, 60, 255);
constexpr float kRewardCheckInterval = 0.1f, kGdprInterval = 0.5f, kBigAdDelay = 1.0f, kAutoplayDelay = 1.0f;

// The amounts are the same constants that addButtonAnimation() writes on the buttons, so the
// number shown and the number flown stay equal.
const GameEndScene::CoinFlight kFollowFlight{{18.61f, 23.78f}, {87, 72}, GameEndScene::FOLLOW_COINS};
const GameEndScene::CoinFlight kShareFlight{{59.22f, 8.43f}, {87, 71}, GameEndScene::SHARE_COINS};
const GameEndScene::CoinFlight kVideoFlight{{85, 25}, {87, 72}, GameEndScene::VIDEO_COINS};

// Accepts null because callers pass search results straight in, and a node may be absent or the
// layout may not have loaded.
void setShown(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void loadButton(eng::Node* node, const char* normal, const char* pressed, eng::ui::TextureResType type) {
    if (auto* button = dynamic_cast<eng::ui::Button*>(node)) button->loadTextures(normal, pressed, "", type);
}

// The share button's shake: a quick wiggle every ~1.9 s.
eng::Action* shake() {
    // One round lasts 2.0 s: 1.267 of rest, 0.333 of turning to 5, -5 and back to 0 degrees, then
    // 0.4 of rest. Ending at 0 lets the loop start over without a jump.
    return eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(1.2666667f), eng::RotateTo::create(0.083333336f, 5),
                              eng::RotateTo::create(0.16666667f, -5), eng::RotateTo::create(0.083333336f, 0),
                              eng::DelayTime::create(0.4f)));
}
}  // namespace

// Shared by successive result screens, since the share award is spread over several of them. It is
// not stored and starts from 0 with the program.
int GameEndScene::m_nShareCounter = 0;

void GameEndScene::preloadLayouts() {
    Coins::preloadLayout();
    eng::LayoutLoader::preload(kLayoutFile);
    eng::LayoutLoader::preload(kAdBreakFile);
}

// The result layer is not part of this scene yet; addEndLayer() adds it to whatever scene is
// running then.
eng::Scene* GameEndScene::CreateScene(GameMode mode, TEAM_TYPE winner) {
    eng::log("++++++++++++++AAAAAAAAAA+++++++++++++++");
    return screen::SceneWith(Coins::create(mode, winner), kCoinsZ, TAG_COINS_LAYER);
}

void GameEndScene::addEndLayer(GameMode mode, TEAM_TYPE winner) {
    auto* user = UserFileData::GetInstance();
    auto* sdk = MySdkTool::getMySdkTool();
    // The stored flag makes this event go out once per set of user data, not once per match.
    if (!user->GetBoolForKey(KEY_GGA_PRO_N_GAME_END, false)) {
        sdk->myTGAEvent(KEY_GGA_PRO_N_GAME_END, "");
        user->SetBoolForKey(KEY_GGA_PRO_N_GAME_END, true, false);
    }
    // Counted before the layer is created, so the statistics include the match even if the result
    // cannot be shown. A win by blue counts as a passed level whatever the mode.
    MySdkTool::getMySdkTool()->myAddDayCompleteLevel();
    if (winner == TEAM_BLUE) MySdkTool::getMySdkTool()->mySucPassLevel();
    eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    GameEndScene* layer = create();
    if (!running || !layer) return;
    // Both values must be set before addChild(): on a running scene that call leads straight into
    // onEnter(), which chooses banner and buttons by them. init() has already run inside create()
    // and cannot use them.
    layer->setGameMode(mode);
    layer->setWinTeamType(winner);
    running->addChild(layer, kResultZ, TAG_RESULT_LAYER);
    // The match's coins are in the balance now: a demo that has played its matches can stop.
    Autoplay::RewardCollected();
}

bool GameEndScene::init() {
    if (!eng::Layer::init()) return false;
    // The share award comes at the latest on every fourth screen; after a lucky draw not again for
    // at least four.
    m_bIsShareAward = false;
    // Without luck the counter goes 1, 2, 3 with a draw each time, and 4 gives the award and
    // resets to 0. A lucky draw at 1 leaves -3, so the next three screens (-2, -1, 0) have no draw
    // and the fourth may win again. A draw won later leaves a shorter pause: at 3 the counter
    // becomes -1, and the second screen after it draws again.
    ++m_nShareCounter;
    if (m_nShareCounter >= 4) {
        m_bIsShareAward = true;
        m_nShareCounter = 0;
    } else if (m_nShareCounter >= 1 && ShopSys::getRand(100) <= 33) {
        m_bIsShareAward = true;
        m_nShareCounter -= 4;
    }

    // Sheets and reader come before LoadLayout(): the layout's pictures are taken from the sheets,
    // and the reader has to be registered by the time the layout's root is built.
    for (const char* sheet : screen_pictures::RESULT_SHEETS) screen::loadSheet(sheet);
    CustomEndNodeReader::registerReader("CustomEndNodeReader");
    m_pLayout = screen::LoadLayout(kLayoutFile);
    // A layout that fails to load does not fail the screen. m_pLayout stays null, and later code
    // goes through screen::find() and null checks.
    if (m_pLayout) {
        addChild(m_pLayout, kLayoutZ, 1);
        m_pTimeline = eng::LayoutLoader::createTimeline(kLayoutFile);
        if (m_pTimeline) {
            m_pLayout->runAction(m_pTimeline);
            // Held at frame 0 until addButtonAnimation() plays the buttons in; onEnter() does not
            // call that for a challenge.
            m_pTimeline->gotoFrameAndPause(0);
        }
    }
    AdsManager::GetInstance()->ShowBanner();
    // From here on getLive() finds this screen, which the button handlers and the static award
    // functions depend on.
    setLive(true);
    m_pAdBreak.reset();
    return true;
}

void GameEndScene::onEnter() {
    eng::Layer::onEnter();
    schedule([this](float dt) { addGDPR(dt); }, kGdprInterval, "addGDPR");
    if (AdsManager::GetInstance()->ifGetBigAd()) {
        if (!m_pAdBreak) m_pAdBreak.reset(screen::LoadLayout(kAdBreakFile));
        eng::Scene* running = eng::Director::getInstance()->getRunningScene();
        // The cover hangs on the scene rather than on this layer, so that it also hides the coins.
        // The parent check prevents adding it twice if the layer is entered again.
        if (m_pAdBreak && running && !m_pAdBreak->getParent()) running->addChild(m_pAdBreak.get(), kAdBreakZ);
        // The cover is up for a second before the advertisement is requested.
        scheduleOnce([this](float dt) { addBigAds(dt); }, kBigAdDelay, "addBigAds");
    }
    auto* sdk = MySdkTool::getMySdkTool();
    const std::string location = MySdkTool::getJsonString("location", "end");
    // The first event marks each result screen that could offer a video, the second just those
    // where one was ready.
    sdk->myTGAEvent("gga_video_should", location);
    if (AdsManager::GetInstance()->IsFetchAwardVideoed()) sdk->myTGAEvent("gga_video_fill", location);

    // Has to come before the challenge branch, which hides the banner picture again until
    // showChallengeVerdict() brings it back.
    RunWinAction(m_eWinTeamType);
    for (int tag : {TAG_FOLLOW_FLIGHT, TAG_SHARE_FLIGHT, TAG_VIDEO_FLIGHT})
        setShown(screen::find(m_pLayout, {tag}), false);
    if (m_eGameMode == GAME_MODE_CHALLENGE)
        setShown(screen::find(m_pLayout, {TAG_BANNER, TAG_BANNER_IMAGE}), false);
    else
        addButtonAnimation();
    // Under the coin counter: keep this match's replay, and the kept ones.
    if (m_eGameMode != GAME_MODE_CHALLENGE && !getChildByTag(TAG_REPLAYS))
        if (ReplayPanel* replays = ReplayPanel::create(Replay::LastSaved())) {
            replays->setPosition(
                {VisibleRect::right().x - kReplaysFromRight, VisibleRect::top().y - kReplaysFromTop});
            addChild(replays, kReplaysZ, TAG_REPLAYS);
        }

    eng::Node* wall = screen::find(m_pLayout, {TAG_APP_WALL});
    if (MySdkTool::getMySdkTool()->myIsSucFetchAppWall()) {
        // Frames 0 to 40 play once as an entrance, then 40 to 90 repeat. Without a fetched app
        // wall the button is hidden instead.
        if (eng::Timeline* t = screen::PlayOn(wall, kLayoutFile, 0, kWallIntroEnd, false))
            t->playThenLoop(0, kWallIntroEnd, kWallIntroEnd, kWallLoopEnd);
    } else {
        setShown(wall, false);
    }
    loadButton(screen::find(m_pLayout, {TAG_VIDEO, TAG_VIDEO_BUTTON}), screen_pictures::RESULT_VIDEO_PICTURE,
               screen_pictures::RESULT_VIDEO_PICTURE, eng::ui::TextureResType::LOCAL);

    // The demo plays on: restart after one- and two-player matches, the bracket after a
    // tournament game.
    if (m_eGameMode != GAME_MODE_CHALLENGE) {
        // The button chosen here must be one that addButtonAnimation() shows for the mode: the
        // bracket for a tournament, restart for one- and two-player matches.
        const int next = m_eGameMode == GAME_MODE_TOURNAMENT ? TAG_TOURNAMENT : TAG_RESTART;
        screen::autoPress(this, screen::widget(m_pLayout, {TAG_BUTTONS, next}), kAutoplayDelay,
                          "autoplayGoOn");
    }
}

void GameEndScene::RunWinAction(TEAM_TYPE winner) {
    const char* picture = nullptr;
    if (winner == TEAM_RED) {
        picture = WIN_BANNER_RED;
        eng::log("Red Win");
    } else if (winner == TEAM_BLUE) {
        picture = WIN_BANNER_BLUE;
        eng::log("Blue Win");
    }
    // With neither side as winner the banner keeps the layout's picture and gets no text.
    if (!picture) return;
    if (auto* banner =
            dynamic_cast<eng::ui::ImageView*>(screen::find(m_pLayout, {TAG_BANNER, TAG_BANNER_IMAGE})))
        banner->loadTexture(picture, eng::ui::TextureResType::PLIST);
    writeBanner(MatchResult::Headline(m_eGameMode, winner), winner);
}

// The colour follows the verdict, not the match's winner: blue for passed, red for failed.
void GameEndScene::showChallengeVerdict(bool passed) {
    setShown(screen::find(m_pLayout, {TAG_BANNER, TAG_BANNER_IMAGE}), true);
    writeBanner(MatchResult::ChallengeHeadline(passed), passed ? TEAM_BLUE : TEAM_RED);
}

void GameEndScene::writeBanner(const std::string& headline, TEAM_TYPE colourOf) {
    eng::Node* banner = screen::find(m_pLayout, {TAG_BANNER});
    if (!banner) return;
    // Finds the text by its tag, or makes it the first time. A second call, such as a challenge
    // verdict after RunWinAction(), thus changes the words instead of laying new text over the
    // old.
    auto line = [banner](int tag, float size, float y) {
        auto* text = dynamic_cast<eng::ui::Text*>(banner->getChildByTag(tag));
        if (!text) {
            text = eng::ui::Text::create("", eng::ui::Text::kDefaultFont, size);
            text->setAnchorPoint({0.5f, 0.5f});
            text->setPosition({0, y});
            text->setRotation(kBannerTilt);
            text->enableOutline(kBannerInk, 5);
            banner->addChild(text, 1, tag);
        }
        return text;
    };
    // The colour is packed as 0xRRGGBB and taken apart below by shifts, the casts to uint8_t
    // dropping the higher bits: 0x2040FF gives 32, 64 and 255.
    const uint32_t rgb = TeamColours::OfSide(colourOf);
    eng::ui::Text* title = line(TAG_HEADLINE, kHeadlineSize, kHeadlineY);
    title->setString(headline);
    // A long headline (a challenge's verdict) is set smaller, so that it stays on the burst.
    if (eng::Node* burst = banner->getChildByTag(TAG_BANNER_IMAGE)) {
        // A burst 600 wide at scale 1 leaves room for 468, so a headline 585 wide is scaled to 0.8
        // and one 400 wide stays at 1. The content size does not include the title's own scale, so
        // a later call starts from the true width.
        const float room = burst->getContentSize().width * burst->getScaleX() * kHeadlineRoom;
        const float width = title->getContentSize().width;
        title->setScale(width > room ? room / width : 1.0f);
    }
    title->setTextColor(eng::Color4B(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255));
    // Reads the stored last result rather than a value handed in, so the match must have been
    // recorded before the banner is written.
    line(TAG_SCORE, kScoreSize, kScoreY)->setString(MatchResult::ScoreLine(m_eGameMode, MatchResult::Last()));
}

void GameEndScene::addButtonAnimation() {
    // Plays the entrance of the buttons once, from the frame 0 where init() left the timeline
    // waiting.
    if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(kButtonsStart, kButtonsEnd, false);

    eng::Node* follow = screen::find(m_pLayout, {TAG_FOLLOW, TAG_FOLLOW_BADGE});
    if (UserFileData::GetInstance()->GetBoolForKey(KEY_FOCUS_ON_FACEBOOK, false)) {
        setShown(follow, false);
    } else if (follow) {
        // The badge runs through frames 0 to 150 once and then repeats 75 to 150, so its entrance
        // is not seen again. The video badge below does the same.
        if (eng::Timeline* t = screen::PlayOn(follow, kLayoutFile, 0, kBadgeEnd, false))
            t->playThenLoop(0, kBadgeEnd, kButtonsEnd, kBadgeEnd);
        if (auto* text = dynamic_cast<eng::ui::Text*>(follow->findDescendantByTag(TAG_FOLLOW_TEXT)))
            text->setString(std::to_string(FOLLOW_COINS));
    }

    eng::Node* share = screen::find(m_pLayout, {TAG_SHARE, TAG_SHARE_BUTTON});
    setShown(screen::find(share, {TAG_SHARE_COIN}), m_bIsShareAward);
    setShown(screen::find(share, {TAG_SHARE_TEXT}), m_bIsShareAward);
    // With an award the button shows coin pictures and the amount, and it shakes. getShareAward()
    // later stops the shake and hides coin and amount.
    if (m_bIsShareAward) {
        if (auto* text = dynamic_cast<eng::ui::Text*>(screen::find(share, {TAG_SHARE_TEXT})))
            text->setString(std::to_string(SHARE_COINS));
        loadButton(share, "images_res/share_coin1.png", "images_res/share_coin2.png",
                   eng::ui::TextureResType::PLIST);
        if (share) share->runAction(shake());
    } else {
        loadButton(share, "images_res/share_1.png", "images_res/share_2.png", eng::ui::TextureResType::PLIST);
    }

    schedule([this](float dt) { updateRewardButton(dt); }, kRewardCheckInterval, "updateRewardButton");
    // Hidden until the first updateRewardButton(), 0.1 s later, knows whether a video is ready.
    // Otherwise the button would flash up with nothing to play.
    for (int tag : {TAG_VIDEO_FLIGHT, TAG_VIDEO_BADGE, TAG_VIDEO})
        setShown(screen::find(m_pLayout, {tag}), false);
    eng::Node* badge = screen::find(m_pLayout, {TAG_VIDEO_BADGE, TAG_VIDEO_BADGE_INNER});
    if (eng::Timeline* t = screen::PlayOn(badge, kLayoutFile, 0, kBadgeEnd, false))
        t->playThenLoop(0, kBadgeEnd, kButtonsEnd, kBadgeEnd);
    if (auto* text = dynamic_cast<eng::ui::Text*>(screen::find(badge, {TAG_VIDEO_BADGE_TEXT})))
        text->setString(std::to_string(VIDEO_COINS));
    if (eng::Node* coin = screen::find(m_pLayout, {TAG_VIDEO_FLIGHT, TAG_FLIGHT_COIN})) {
        // Starts from a coin at rest: no earlier movement may still be running when an award sends
        // it off.
        coin->setVisible(false);
        coin->stopAllActions();
    }

    eng::Node* buttons = screen::find(m_pLayout, {TAG_BUTTONS});
    const bool matchMode = m_eGameMode == GAME_MODE_ONE_PLAYER || m_eGameMode == GAME_MODE_TWO_PLAYER;
    // One way onward per mode: restart for matches against the computer or a friend, the bracket
    // for a tournament, the list for a challenge.
    setShown(screen::find(buttons, {TAG_RESTART}), matchMode);
    setShown(screen::find(buttons, {TAG_TOURNAMENT}), m_eGameMode == GAME_MODE_TOURNAMENT);
    setShown(screen::find(buttons, {TAG_CHALLENGE}), m_eGameMode == GAME_MODE_CHALLENGE);
}

// Runs ten times a second. It shows or hides button, badge and flight group together, and while no
// video is ready it asks for one on each run.
void GameEndScene::updateRewardButton(float) {
    const bool ready = AdsManager::GetInstance()->IsFetchAwardVideoed();
    for (int tag : {TAG_VIDEO, TAG_VIDEO_FLIGHT, TAG_VIDEO_BADGE})
        setShown(screen::find(m_pLayout, {tag}), ready);
    if (!ready) AdsManager::GetInstance()->FetchAwardVideo();
}

void GameEndScene::addBigAds(float) {
    // The cover stays over the interstitial and goes when it closes.
    AdsManager::GetInstance()->ShowBigAd(m_pAdBreak.get());
}

void GameEndScene::addGDPR(float) { MySdkTool::getMySdkTool()->addGDPR(); }

// Sends the coin of the group `tag` to the coin counter. The counter belongs to the Coins layer
// under this one, which is why it is fetched through Coins.
void GameEndScene::move(int tag, const CoinFlight& flight) {
    eng::Node* group = screen::find(m_pLayout, {tag});
    GoldMove::getGoldMove()->goldMove(group, screen::find(group, {TAG_FLIGHT_COIN}), Coins::getCoinText(),
                                      flight.start, flight.end, kFlightDelay, kFlightTime, flight.amount,
                                      kLayoutFile, GoldMove::MAX_STEPS, kFlightFirstFrame, kFlightLastFrame);
}

// --- awards ------------------------------------------------------------------------------------------

void GameEndScene::getDianZanAward() {
    GameEndScene* layer = getLive();
    if (!layer) return;
    layer->move(TAG_FOLLOW_FLIGHT, kFollowFlight);
    // With the button hidden, the follow award cannot be asked for again from this screen.
    setShown(screen::find(layer->m_pLayout, {TAG_FOLLOW}), false);
}

void GameEndScene::getShareAward() {
    GameEndScene* layer = getLive();
    // The flag makes the award a single one per screen: it is cleared at the end, so sharing again
    // pays nothing.
    if (!layer || !layer->m_bIsShareAward) return;
    layer->move(TAG_SHARE_FLIGHT, kShareFlight);
    if (eng::Node* share = screen::find(layer->m_pLayout, {TAG_SHARE, TAG_SHARE_BUTTON})) {
        share->stopAllActions();
        setShown(screen::find(share, {TAG_SHARE_COIN}), false);
        setShown(screen::find(share, {TAG_SHARE_TEXT}), false);
        // The shake may have been stopped in mid-turn, at up to 5 degrees either way, so the
        // button is set upright.
        share->setRotation(0);
    }
    layer->m_bIsShareAward = false;
}

void GameEndScene::getVidioAward() {
    GameEndScene* layer = getLive();
    if (!layer) return;
    // The flight is fixed now: an award made before this one's flight starts cannot change it.
    const CoinFlight flight = kVideoFlight;
    // Run as an action, so the flight starts when the layer next steps its actions and not inside
    // the caller. The action belongs to the layer, so it does not outlive the pointer it captures.
    layer->runAction(eng::CallFunc::create([layer, flight] { layer->move(TAG_VIDEO_FLIGHT, flight); }));
    // Hidden just for now: the next updateRewardButton() shows them again if another video is
    // ready.
    setShown(screen::find(layer->m_pLayout, {TAG_VIDEO_BADGE}), false);
    setShown(screen::find(layer->m_pLayout, {TAG_VIDEO}), false);
    auto* sdk = MySdkTool::getMySdkTool();
    sdk->myTGAEvent("gga_video", MySdkTool::getJsonString("location", "game_end"));
    sdk->myAddTGAUserProperties(MySdkTool::getJsonString("video_game_end", "1"));
}

// --- buttons -----------------------------------------------------------------------------------------

const std::vector<CustomEndNode::Entry>& CustomEndNode::handlerTable() {
    // The names must match the callback names in the layout file.
    static const std::vector<Entry> table = {
        {"OnBackHomeTouch", &CustomEndNode::OnBackHomeTouch},
        {"OnRestartTouch", &CustomEndNode::OnRestartTouch},
        {"OnDianzanTouch", &CustomEndNode::OnDianzanTouch},
        {"OnPingfenTouch", &CustomEndNode::OnPingfenTouch},
        {"OnShareTouch", &CustomEndNode::OnShareTouch},
        {"OnVidioTouch", &CustomEndNode::OnVidioTouch},
        {"OnTournamentTouch", &CustomEndNode::OnTournamentTouch},
        {"OnChallengeTouch", &CustomEndNode::OnChallengeTouch},
        {"OnFreeAppTouch", &CustomEndNode::OnFreeAppTouch},
    };
    return table;
}

// The common gate of the handlers: it returns the screen on a finished press and null for any
// other event. BEGAN just makes the click sound. On a busy screen even that is left out.
GameEndScene* CustomEndNode::Acting(eng::ui::TouchEventType type) {
    GameEndScene* layer = GameEndScene::getLive();
    if (!layer || layer->getisBusy()) return nullptr;
    if (type == eng::ui::TouchEventType::BEGAN) screen::ClickSound();
    return type == eng::ui::TouchEventType::ENDED ? layer : nullptr;
}

void CustomEndNode::OnBackHomeTouch(eng::Ref*, eng::ui::TouchEventType type) {
    GameEndScene* layer = Acting(type);
    if (!layer) return;
    eng::log("onTouch");
    // Set before the scene changes, so that a second tap during the transition cannot open another
    // scene.
    layer->setisBusy(true);
    eng::Scene* menu = GameStartLayer::CreateScene();
    screen::ChangeScene(menu);
    if (AdsManager::GetInstance()->ifGetBigAd()) {
        // The sequence runs on the menu, since this layer leaves with its scene. First the cover
        // is added, and a second later the advertisement is shown with that cover, found again by
        // its tag. If the cover did not load, the lookup gives null.
        menu->runAction(eng::Sequence::create(
            eng::CallFunc::create([menu] {
                if (eng::Node* cover = screen::LoadLayout(kAdBreakFile))
                    menu->addChild(cover, kAdBreakZ, GameEndScene::TAG_AD_BREAK);
            }),
            eng::DelayTime::create(kBigAdDelay), eng::CallFunc::create([menu] {
                AdsManager::GetInstance()->ShowBigAd(menu->getChildByTag(GameEndScene::TAG_AD_BREAK));
            })));
    }
    // init() put the banner up, so each handler that leaves this screen takes it down.
    AdsManager::GetInstance()->HideBanner();
}

void CustomEndNode::OnRestartTouch(eng::Ref*, eng::ui::TouchEventType type) {
    GameEndScene* layer = Acting(type);
    if (!layer) return;
    eng::log("onTouch");
    layer->setisBusy(true);
    // The mode goes to the shop before its layer is requested, so that the next match is of the
    // same kind. Restart leads through the shop, not straight into play.
    ShopSys::getShopSys()->setGameMode(layer->getGameMode());
    screen::showInNewScene(ShopSys::getShopSys()->getShopLayer());
    AdsManager::GetInstance()->HideBanner();
}

void CustomEndNode::OnDianzanTouch(eng::Ref*, eng::ui::TouchEventType type) {
    // No busy flag here: the screen stays, and the coins come separately through
    // getDianZanAward().
    if (Acting(type)) MySdkTool::getMySdkTool()->myDianZan();
}

void CustomEndNode::OnPingfenTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (Acting(type)) MySdkTool::getMySdkTool()->myShowRateApp();
}

void CustomEndNode::OnShareTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acting(type)) return;
    MySdkTool::getMySdkTool()->myShareApp(SHARE_TAG_ENDING);
    // The award is paid as soon as the share call returns; no result of the sharing is consulted.
    GameEndScene::getShareAward();
}

void CustomEndNode::OnVidioTouch(eng::Ref*, eng::ui::TouchEventType type) {
    // Readiness is asked again because the button's visibility can be up to 0.1 s old.
    if (!Acting(type) || !AdsManager::GetInstance()->IsFetchAwardVideoed()) return;
    // The game's sound is paused before the video starts. The coins are not given here but in
    // getVidioAward().
    eng::AudioEngine::getInstance()->pauseAllEffects();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
    AdsManager::GetInstance()->ShowAwardVideo();
    AdsManager::GetInstance()->FetchAwardVideo();
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent(GA_ENDING_VIDIO);
}

void CustomEndNode::OnTournamentTouch(eng::Ref*, eng::ui::TouchEventType type) {
    GameEndScene* layer = Acting(type);
    if (!layer) return;
    layer->setisBusy(true);
    // Takes up the tournament in progress instead of starting a new one.
    screen::showInNewScene(TournamentTeam::createResumed());
    AdsManager::GetInstance()->HideBanner();
}

void CustomEndNode::OnChallengeTouch(eng::Ref*, eng::ui::TouchEventType type) {
    GameEndScene* layer = Acting(type);
    if (!layer) return;
    layer->setisBusy(true);
    screen::showInNewScene(ChallengeManager::getChallengeManager()->createChooseChallenge());
    AdsManager::GetInstance()->HideBanner();
}

void CustomEndNode::OnFreeAppTouch(eng::Ref*, eng::ui::TouchEventType type) {
    if (!Acting(type)) return;
    MySdkTool::getMySdkTool()->myShowAppWall();
    MySdkTool::getMySdkTool()->myGameAnalyticsEvent("AppWall_GameEnd");
}
