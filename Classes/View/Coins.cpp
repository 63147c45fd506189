/*
 * Runs the gift layer as a chain of timeline ranges, each ending in a callback that starts the
 * next step. For a match or the free gift, onEnter plays the box in, frameEventIn unlocks it, and
 * a tap goes through openGift to frameEventGetCoin, which adds the result layer or returns to the
 * menu. Tournament and challenge games skip the tap. The reward is drawn once in init, and a
 * match's coins are kept under a pending key until the gift is opened or creditPendingReward pays
 * them out. The lock, busy and earned flags keep a step from happening twice.
 */
#include "View/Coins.h"

#include <ctime>

#include "AdsManager.h"
#include "Autoplay.h"
#include "ShopSys.h"
#include "SoundManager.h"
#include "UserFileData.h"
#include "View/GameEndScene.h"
#include "View/GameStartLayer.h"
#include "View/GoldMove.h"
#include "View/Mall.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kLayoutFile = "csb/coins.csb";
constexpr int kLayoutTag = 1, kLayoutZ = 1;
// The coin's flight from the gift to the counter, in percent of the visible area.
const eng::Vec2 kFlightStart(51.42f, 41.38f), kFlightEnd(87, 72);
// Delay and flight add up to one second.
constexpr float kFlightDelay = 0.41666666f, kFlightTime = 0.5833333f, kBackToMenuDelay = 1.0f,
                kAutoplayDelay = 1.0f;

// Gives null both for a missing node and for one that is not a widget, so callers test a single
// result.
eng::ui::Widget* widgetAt(eng::Node* root, std::initializer_list<int> tags) {
    return dynamic_cast<eng::ui::Widget*>(screen::find(root, tags));
}
}  // namespace

void Coins::preloadLayout() { eng::LayoutLoader::preload(kLayoutFile); }

// The ranges come from a base plus getRand(21), which adds 0 to 20: a won one-player match with a
// draw of 20 gives 40 + 20 = 60. In that mode any winner other than TEAM_BLUE, TEAM_NONE included,
// gets the lower range.
int Coins::RewardFor(GameMode mode, TEAM_TYPE winner) {
    int reward = 0;
    if (mode == GAME_MODE_ONE_PLAYER)
        reward = winner == TEAM_BLUE ? 40 + ShopSys::getRand(21) : 10 + ShopSys::getRand(21);
    else
        reward = 30 + ShopSys::getRand(21);
    // This overrides the amount drawn just above. The free gift therefore still uses up one random
    // number, which matters to anything relying on the sequence of draws.
    if (mode == GAME_MODE_NONE) reward = FREE_GIFT_COINS;
    return reward;
}

// Needs no live layer, as it works on the store alone. With a balance of 500 and 45 pending it
// stores 545 and 0, so a second call finds nothing pending and returns.
void Coins::creditPendingReward() {
    auto* user = UserFileData::GetInstance();
    const int pending = user->GetIntForKey(KEY_PENDING_MATCH_COINS, 0);
    if (pending <= 0) return;
    const int balance = user->GetIntForKey(KEY_GOLD_NUM, 0) + pending;
    // Groups the two writes below until the end of the function. If they were saved apart, a quit
    // between them could leave the balance raised with the coins still pending, and they would be
    // paid twice.
    UserFileData::SaveTogether together;
    user->SetIntForKey(KEY_GOLD_NUM, balance);
    user->SetIntForKey(KEY_PENDING_MATCH_COINS, 0);
    eng::logWarning("coins: the last match's gift of %d, left unopened, is credited (balance %d)", pending,
                    balance);
}

bool Coins::init(GameMode mode, TEAM_TYPE winner) {
    if (!eng::Layer::init()) return false;
    m_eGameMode = mode;
    m_eWinner = winner;
    for (const char* sheet : screen_pictures::GIFT_SHEETS) screen::loadSheet(sheet);
    screen::addBackground(this);
    m_nBalanceShown = UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0);
    // Drawn once and kept, so that the flying text, the pending amount and the amount given on
    // opening are the same number.
    m_nReward = RewardFor(mode, winner);
    m_pLayout = screen::LoadLayout(kLayoutFile);
    if (!m_pLayout) return true;  // logged by the loader; the pass-through below still goes on
    m_pTimeline = eng::LayoutLoader::createTimeline(kLayoutFile);

    // A match gift hides the back button and the free gift's own node, so the player goes on
    // through the gift. The free gift hides the match ribbon instead and makes the back button
    // work.
    if (!isFreeGift()) {
        for (int tag : {TAG_BACK, TAG_FREE_GIFT})
            if (eng::Node* node = screen::find(m_pLayout, {tag})) node->setVisible(false);
    } else {
        if (eng::Node* ribbon = screen::find(m_pLayout, {TAG_MATCH_RIBBON})) ribbon->setVisible(false);
        if (eng::ui::Widget* back = widgetAt(m_pLayout, {TAG_BACK, TAG_BACK_BUTTON})) {
            back->setTouchEnabled(true);
            back->addTouchEventListener([this](eng::Ref* s, eng::ui::TouchEventType t) { toMainMenu(s, t); });
        }
    }
    // The box stays shut while it plays in; frameEventIn unlocks it, or onEnter does when there is
    // no timeline.
    m_bGiftLocked = true;
    if (eng::ui::Widget* gift = widgetAt(m_pLayout, {TAG_GIFT, TAG_GIFT_BUTTON}))
        gift->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::TouchEventType t) { callBack_OpenGift(s, t); });
    if (eng::ui::Widget* shop = widgetAt(m_pLayout, {TAG_BALANCE, TAG_SHOP_BUTTON}))
        shop->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::TouchEventType t) { callBack_ToShop(s, t); });
    if (auto* text = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {TAG_BALANCE, TAG_BALANCE_TEXT})))
        text->setString(std::to_string(m_nBalanceShown));
    if (auto* text = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {TAG_FLY, TAG_FLY_TEXT})))
        text->setString("+" + std::to_string(m_nReward));
    addChild(m_pLayout, kLayoutZ, kLayoutTag);
    if (m_pTimeline) m_pLayout->runAction(m_pTimeline);
    // Done once the layout is in place, because getCoinText searches the live layer's layout.
    setLive(true);
    return true;
}

void Coins::onEnter() {
    eng::Layer::onEnter();
    // The match's coins are earned when its gift appears; they are only credited when the gift
    // is opened, so until then they wait in the store, and a quit before the tap loses nothing.
    if (!m_bShowOpened && !m_bRewardEarned &&
        (m_eGameMode == GAME_MODE_ONE_PLAYER || m_eGameMode == GAME_MODE_TWO_PLAYER)) {
        // Guards against a second onEnter. Once the gift has been opened the pending amount is
        // zero, and storing it again would pay the same match twice.
        m_bRewardEarned = true;
        UserFileData::GetInstance()->SetIntForKey(KEY_PENDING_MATCH_COINS, m_nReward);
        UserFileData::LogCoinMovement(m_nReward, "match gift");
    }
    const bool passThrough = m_eGameMode == GAME_MODE_TOURNAMENT || m_eGameMode == GAME_MODE_CHALLENGE;
    if (m_bShowOpened) {
        if (m_pTimeline) m_pTimeline->gotoFrameAndPause(FRAME_OPEN_END);
        // Scheduled rather than called directly, so that onEnter finishes before the layer moves
        // on.
        scheduleOnce([this](float) { frameEventGetCoin(); }, 0, "frameEventGetCoin");
    } else if (!m_pTimeline) {
        // Without its animation the layer can only pass on (or wait for a tap on the gift).
        if (passThrough)
            scheduleOnce([this](float) { frameEventGetCoin(); }, 0, "frameEventGetCoin");
        else
            m_bGiftLocked = false;
    } else if (passThrough) {
        // Plays just the last frames, 132 to 135, and never unlocks the gift.
        playRange(FRAME_OPEN_END, FRAME_PASS_END, [this] { frameEventGetCoin(); });
    } else {
        // Frames 0 to 30 bring the gift in; frameEventIn then loops 30 to 60 until the tap.
        playRange(0, FRAME_IN_END, [this] { frameEventIn(); });
    }
    schedule([this](float dt) { checkBuy(dt); }, 0, "checkBuy");
}

void Coins::onExit() {
    unschedule("checkBuy");
    eng::Layer::onExit();
}

void Coins::frameEventIn() {
    if (m_pTimeline) m_pTimeline->gotoFrameAndPlay(FRAME_IN_END, FRAME_WAIT_END, true);
    m_bGiftLocked = false;
    // The demo opens the gift as a person would, after a second of looking at it.
    screen::autoPress(this, screen::widget(m_pLayout, {TAG_GIFT, TAG_GIFT_BUTTON}), kAutoplayDelay,
                      "autoplayGift");
}

void Coins::callBack_OpenGift(eng::Ref*, eng::ui::TouchEventType type) {
    // Acts on the press, and the lock set by openGift makes further taps do nothing.
    if (type != eng::ui::TouchEventType::BEGAN || m_bGiftLocked) return;
    SoundManager::getSoundManager()->playEffect(SOUND_OPEN_GIFT);
    // The coins and what they were given for (the day of the free gift, the match's pending
    // coins) reach the file in one write: a quit between must neither lose nor repeat them.
    {
        // The inner braces end the grouped write as soon as openGift returns, before the log line
        // below.
        UserFileData::SaveTogether together;
        openGift();
    }
    // A match gift was already logged in onEnter when it was earned, so logging it here would
    // count it twice.
    if (isFreeGift()) UserFileData::LogCoinMovement(m_nReward, "free gift");
}

// Must run inside the caller's SaveTogether scope. It does not write the balance itself but hands
// m_nReward to goldMove by way of playGetCoinAnimation.
void Coins::openGift() {
    auto* user = UserFileData::GetInstance();
    playGetCoinAnimation();
    m_bGiftLocked = true;
    // The match's coins are now given, so the pending amount is cleared; otherwise
    // creditPendingReward would pay them again.
    if (m_eGameMode == GAME_MODE_ONE_PLAYER || m_eGameMode == GAME_MODE_TWO_PLAYER)
        user->SetIntForKey(KEY_PENDING_MATCH_COINS, 0);
    if (isFreeGift()) {
        std::tm now = eng::getLocalTime();
        // mktime may normalise the structure it is given, so it works on a copy and leaves the
        // local time in now as it was read.
        std::tm copy = now;
        user->SetIntForKey(KEY_SAVE_DAY_GIFT, now.tm_mday);
        user->SetIntForKey(KEY_SAVE_HOUR_GIFT, now.tm_hour);
        user->SetIntForKey(KEY_SAVE_S_GIFT, static_cast<int>(std::mktime(&copy)));
    }
}

// Starts two things side by side: the box opening, frames 60 to 132, whose end calls
// frameEventGetCoin, and the coin's flight to the balance text. Without a timeline the next step
// is scheduled at once, so the layer cannot get stuck.
void Coins::playGetCoinAnimation() {
    if (m_pTimeline)
        playRange(FRAME_WAIT_END, FRAME_OPEN_END, [this] { frameEventGetCoin(); });
    else
        scheduleOnce([this](float) { frameEventGetCoin(); }, 0, "frameEventGetCoin");
    eng::Node* group = screen::find(m_pLayout, {TAG_FLY});
    GoldMove::getGoldMove()->goldMove(group, screen::find(group, {TAG_FLY_COIN}), getCoinText(), kFlightStart,
                                      kFlightEnd, kFlightDelay, kFlightTime, m_nReward, kLayoutFile,
                                      GoldMove::MAX_STEPS, FRAME_WAIT_END, FRAME_COIN_END);
}

void Coins::frameEventGetCoin() {
    // Drops any return to the menu already waiting on this layer, so a repeated call leaves a
    // single delayed one.
    stopAllActions();
    if (!isFreeGift()) {
        GameEndScene::addEndLayer(m_eGameMode, m_eWinner);
        return;
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(kBackToMenuDelay),
                                    eng::CallFunc::create([this] { toMainMenuF(); })));
}

void Coins::toMainMenu(eng::Ref*, eng::ui::TouchEventType type) {
    if (type == eng::ui::TouchEventType::BEGAN) screen::ClickSound();
    if (type == eng::ui::TouchEventType::ENDED) toMainMenuF();
}

void Coins::toMainMenuF() {
    if (getisBusy()) return;  // the back button and the end of the gift may both ask
    setisBusy(true);
    screen::ChangeScene(GameStartLayer::CreateScene());
}

void Coins::callBack_ToShop(eng::Ref*, eng::ui::TouchEventType type) {
    if (type != eng::ui::TouchEventType::BEGAN) return;
    SoundManager::getSoundManager()->playEffect(SOUND_KICK);
    // The mall pointer can be null, in which case only the banner is hidden.
    if (Mall* mall = MallManager::getMallManager()->createMallToScene(getCoinText()))
        mall->setisShowBanner(true);
    AdsManager::GetInstance()->HideBanner();
}

// Reads the balance from the store, since m_nBalanceShown keeps the value from init. Clearing the
// flag limits each purchase to one refresh.
void Coins::checkBuy(float) {
    MallManager* mall = MallManager::getMallManager();
    if (!mall->getIsBuyGold()) return;
    mall->setIsBuyGold(false);
    if (eng::ui::Text* text = getCoinText())
        text->setString(std::to_string(UserFileData::GetInstance()->GetIntForKey(KEY_GOLD_NUM, 0)));
}

// Static, so it goes through the live layer. Callers must expect null when there is no such layer
// or its layout lacks the text.
eng::ui::Text* Coins::getCoinText() {
    Coins* live = getLive();
    if (!live) return nullptr;
    return dynamic_cast<eng::ui::Text*>(screen::find(live->m_pLayout, {TAG_BALANCE, TAG_BALANCE_TEXT}));
}
