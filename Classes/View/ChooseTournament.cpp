/*
 * Drives the tier list from its layout file: init finds the widgets by tag, wires the touches and
 * fills the cards, and onEnter plays the opening frames and starts polling for bought coins. A tap
 * reaches callBackTier, which ends in the locked popup, a free resume, or a payment question whose
 * answer leads to enterTier. Only enterTier charges, and only after that does it mark the screen
 * busy, play the closing frames and let frameEventLeave pick the next screen. The busy flag and
 * m_nChosenTier tie these steps together, while the balance and the cup in progress are read
 * afresh from the user store.
 */
#include "View/ChooseTournament.h"

#include <string>

#include "Autoplay.h"
#include "MySdkTool.h"
#include "ShopSys.h"
#include "SoundManager.h"
#include "TournamentManager.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"
#include "View/ConfirmDialog.h"
#include "View/GameStartLayer.h"
#include "View/Mall.h"
#include "View/NotOpen.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "View/TournamentLayout.h"
#include "View/TournamentTeam.h"
#include "engine/Engine.h"

namespace {
constexpr const char* kLayoutFile = tournament_layout::LIST_FILE;
// Tags are unique only among siblings, so 3001 can serve as glow, button and coin text under
// different parents. Cards and buttons add the tier to their base: tier 2 has card 1004 and button
// 1007. A fourth tier would make card 1002 + 3 collide with the first button, 1005.
constexpr int kBack = 1001, kCards = 1002, kTierButtons = 1005, kTitle = 1008, kCoins = 1009;
constexpr int kCardNode = 2001, kCardGlow = 3001, kName = 3003, kKind = 3103, kPrize = 3004, kFee = 3005;
constexpr int kMarker = 3010, kMarkerText = 3011, kButton = 3001, kCoinText = 3001, kCoinShop = 3002;
constexpr int kEnterFrom = 1, kEnterTo = 40, kLeaveFrom = 75, kLeaveTo = 100;
constexpr float kLockedFontSize = 40;

constexpr const char* kInMatch = "in match";
constexpr const char* kTitleText = "TOURNAMENT";

UserFileData* user() { return UserFileData::GetInstance(); }

// Whether tier t may be entered, and why not.
bool isOpen(int tier) {
    // The key names run one step off the tiers: the MEDIUM flag opens the senior cup and the
    // SENIOR flag opens the super cup. A flag not yet stored reads as false, so the tier starts
    // locked.
    if (tier == TOURNAMENT_SENIOR) return user()->GetBoolForKey(KEY_TOURNAMENT_MEDIUM_OPEN, false);
    if (tier == TOURNAMENT_SUPER) return user()->GetBoolForKey(KEY_TOURNAMENT_SENIOR_OPEN, false);
    return true;
}
}  // namespace

bool ChooseTournament::init() {
    if (!eng::Layer::init()) return false;
    for (const char* sheet : screen_pictures::TIER_LIST_SHEETS) screen::loadSheet(sheet);
    screen::addBackground(this);
    addScreenLayout(kLayoutFile);
    if (!m_pLayout) return false;  // logged by the loader
    // This must precede fillCards, which ends in refreshGoldNum and needs the m_pGoldText found
    // here.
    initCallBack();
    fillCards();
    return true;
}

void ChooseTournament::initCallBack() {
    if (eng::ui::Widget* back = screen::widget(m_pLayout, {kBack, 2001}))
        back->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::BEGAN)
                SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
            // Leaving waits for the finger to lift, whereas the tier and shop buttons below
            // already act on the press.
            if (type == eng::ui::TouchEventType::ENDED) callBackBack();
        });
    for (int tier = 0; tier < TOURNAMENT_TIER_COUNT; ++tier) {
        auto* button =
            dynamic_cast<eng::ui::Button*>(screen::find(m_pLayout, {kTierButtons + tier, kButton}));
        if (!button) continue;
        // Only the picture changes for a locked tier. The button keeps its listener, because the
        // tap must still reach callBackTier to show the popup. The picture is chosen once, in
        // init, but callBackTier asks isOpen again on each tap.
        if (!isOpen(tier))
            button->loadTextures(tournament_layout::TIER_LOCKED_PICTURE,
                                 tournament_layout::TIER_LOCKED_PICTURE, "", eng::ui::TextureResType::PLIST);
        // The tier is captured by value, since the loop variable is gone by the time a touch
        // arrives.
        button->addTouchEventListener([this, tier](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::BEGAN) return;
            SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
            callBackTier(tier);
        });
    }
    m_pGoldText = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {kCoins, 2001, kCoinText}));
    if (eng::ui::Widget* shop = screen::widget(m_pLayout, {kCoins, kCoinShop}))
        shop->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::BEGAN) return;
            SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
            MallManager::getMallManager()->createMallToScene(m_pGoldText);
        });
}

// Writes the texts of each card from its tournament data. A card or text missing from the layout
// is skipped, so the rest still fill.
void ChooseTournament::fillCards() {
    const TournamentMode inProgress = TournamentManager::getSavedTier();
    for (int tier = 0; tier < TOURNAMENT_TIER_COUNT; ++tier) {
        eng::Node* card = screen::find(m_pLayout, {kCards + tier, kCardNode});
        if (!card) continue;
        const TournamentEntryFreeDataOnce& data = tournamentCard(TournamentMode(tier));
        auto text = [card](int tag, const std::string& s) {
            if (auto* t = dynamic_cast<eng::ui::Text*>(card->getChildByTag(tag))) t->setString(s);
        };
        text(kName, screen::titleText(data.name));
        text(kKind, screen::titleText(data.kindText));
        // The last entry of the prize list is shown. The empty check is needed because back() on
        // an empty vector is undefined; such a card shows 0.
        text(kPrize, std::to_string(data.prizes.empty() ? 0 : data.prizes.back()));
        text(kFee, std::to_string(data.entryFee));
        // The marker and its text show on the card whose tier equals the saved one and are hidden
        // on the others.
        for (int tag : {kMarker, kMarkerText})
            if (eng::Node* marker = card->getChildByTag(tag)) marker->setVisible(tier == inProgress);
        text(kMarkerText, kInMatch);
    }
    if (auto* title = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {kTitle, 2001, 3001})))
        title->setString(kTitleText);
    refreshGoldNum();
}

void ChooseTournament::onEnter() {
    eng::Layer::onEnter();
    playRange(kEnterFrom, kEnterTo);
    for (int tier = 0; tier < TOURNAMENT_TIER_COUNT; ++tier) {
        eng::Node* glow = screen::find(m_pLayout, {kCards + tier, kCardNode, kCardGlow});
        // A glow that is still animating from an earlier onEnter is left alone, so loops do not
        // pile up on the same node.
        if (!glow || glow->getNumberOfRunningActions() > 0) continue;
        if (eng::Timeline* loop = eng::LayoutLoader::createTimeline(kLayoutFile)) {
            glow->runAction(loop);
            loop->gotoFrameAndPlay(kEnterFrom, kEnterTo, true);
        }
    }
    // The mall reports a purchase only through a flag, so it has to be polled. The key must match
    // the one that onExit unschedules.
    schedule([this](float dt) { checkBuy(dt); }, 0, "checkBuy");

    // The demo enters the junior cup whenever it can pay for it, and goes back to earn coins
    // when it cannot.
    if (Autoplay::IsOn()) {
        // A junior cup already in progress counts as payable whatever the balance, because
        // resuming it costs nothing. Otherwise the balance must reach the fee: with a fee of 100,
        // a balance of 100 enters and 99 presses the back button.
        const bool canPay =
            TournamentManager::getSavedTier() == TOURNAMENT_JUNIOR ||
            user()->GetIntForKey(KEY_GOLD_NUM, 0) >= tournamentCard(TOURNAMENT_JUNIOR).entryFee;
        screen::autoPress(this,
                          canPay ? screen::widget(m_pLayout, {kTierButtons, kButton})
                                 : screen::widget(m_pLayout, {kBack, 2001}),
                          1.0f, "autoplay");
    }
}

void ChooseTournament::onExit() {
    unschedule("checkBuy");
    eng::Layer::onExit();
}

void ChooseTournament::callBackBack() {
    if (getisBusy()) return;
    leave(kLeaveFrom, kLeaveTo, [] { screen::ChangeScene(GameStartLayer::CreateScene()); });
}

void ChooseTournament::callBackTier(int tier) {
    if (getisBusy()) return;
    // Only the senior and super tiers can be locked, so the two-way choice of message covers each
    // locked case.
    if (!isOpen(tier)) {
        NotOpen::showOn(eng::Director::getInstance()->getRunningScene(),
                        tier == TOURNAMENT_SENIOR ? TOURNAMENT_LOCKED_SENIOR : TOURNAMENT_LOCKED_SUPER,
                        kLockedFontSize);
        return;
    }
    m_nChosenTier = tier;
    const int fee = tournamentCard(TournamentMode(tier)).entryFee;
    // The default of -1 equals no tier, so without a cup in progress the code goes on to ask for
    // the fee.
    if (user()->GetIntForKey(KEY_TOURNAMENT_NOW_GAME, -1) == tier) {
        enterTier(tier, fee);  // the cup in progress goes on for free
        return;
    }
    // Indexed by tier, so the order must follow the TournamentMode values.
    static const char* const kCupNames[] = {"the junior cup", "the senior cup", "the super cup"};
    ConfirmDialog::askToPay(
        kCupNames[tier], fee,
        [this, tier, fee] {
            // The choice is set again because another card may have been tapped since the question
            // was asked, and enterTier compares m_nChosenTier with the cup in progress. The busy
            // check is repeated for the same reason: the screen may already be closing.
            m_nChosenTier = tier;
            if (!getisBusy()) enterTier(tier, fee);
        },
        [this] { MallManager::getMallManager()->createMallToScene(m_pGoldText); });
}

void ChooseTournament::enterTier(int tier, int fee) {
    // Read once before payEntry, which saves the new tournament. Both comparisons below must see
    // the cup that was in progress before the payment; reading it again afterwards could make a
    // new cup look like a resumed one.
    const int inProgress = user()->GetIntForKey(KEY_TOURNAMENT_NOW_GAME, -1);
    TournamentManager* manager = TournamentManager::getTournamentMananger();
    if (inProgress != m_nChosenTier) {
        // The fee and the tournament it pays for are saved together, now: the closing frames
        // below take a while, and a quit meanwhile must neither lose the fee nor charge it again.
        if (!manager->payEntry(TournamentMode(tier), fee)) {
            // A refused payment offers the coin shop and returns before the busy flag is set, so
            // the list stays usable and no game mode has changed.
            SoundManager::getSoundManager()->playEffect(SOUND_NO_GOLD);
            MallManager::getMallManager()->createMallToScene(m_pGoldText);
            return;
        }
        const std::string event = std::string(GA_TOURNAMENT_ENTRY) + GA_EVENT_SEPARATOR +
                                  GA_TOURNAMENT_ENTRY_LEVEL + GA_EVENT_SEPARATOR + GA_LEVELS[tier];
        MySdkTool::getMySdkTool()->myGameAnalyticsEvent(event.c_str());
    }
    manager->settournamentMode(TournamentMode(tier));
    // True for a newly paid cup, false for a resumed one, so the manager can tell a fresh start
    // from a continuation.
    manager->resetTournamentGameData(inProgress != m_nChosenTier);
    // From here further taps are ignored while the closing frames run, so a second tap cannot
    // start another entry.
    setisBusy(true);
    refreshGoldNum();
    ShopSys::getShopSys()->setGameMode(GAME_MODE_TOURNAMENT);
    playRange(kLeaveFrom, kLeaveTo, [this] { frameEventLeave(); });
}

// A tournament without a country has not been through team selection yet.
void ChooseTournament::frameEventLeave() {
    // Zero is a valid country; only a negative value means that none has been chosen. That case
    // goes to the shop layer for team selection, the other straight to the team screen.
    const int country = TournamentManager::getPlayerCountry();
    if (country < 0) {
        screen::showInNewScene(ShopSys::getShopSys()->getShopLayer());
        return;
    }
    ShopSys::getShopSys()->setTournamentPlayer(country);
    screen::showInNewScene(TournamentTeam::create());
}

void ChooseTournament::refreshGoldNum() {
    if (m_pGoldText) m_pGoldText->setString(std::to_string(user()->GetIntForKey(KEY_GOLD_NUM, 0)));
}

// Clears the flag as it reads it, so one purchase causes one refresh. The new balance comes from
// the store, not from the mall.
void ChooseTournament::checkBuy(float) {
    MallManager* mall = MallManager::getMallManager();
    if (!mall->getIsBuyGold()) return;
    mall->setIsBuyGold(false);
    refreshGoldNum();
}
