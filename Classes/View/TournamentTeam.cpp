/*
 * Shows a knockout bracket from the stored tournament data and plays it forward. init puts the
 * flags on the layout, and the end of the entry animation starts teamMove, which queues the games
 * whose two teams are known. decideGame stores each result and sends the winner's flag up, and the
 * queue ends by calling teamMove again until no game is open and the prize can be claimed. The
 * person's own game breaks the queue and shows PLAY instead. Flags are found by tags that encode
 * tier and position, so the tags and the stored bracket must change together.
 */
#include "View/TournamentTeam.h"

#include <algorithm>
#include <vector>

#include "Autoplay.h"
#include "MySdkTool.h"
#include "ShopSys.h"
#include "SoundManager.h"
#include "TournamentManager.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"
#include "View/ChooseTournament.h"
#include "View/GameHelp.h"
#include "View/GameScene.h"
#include "View/GoldMove.h"
#include "View/Mall.h"
#include "View/ScreenKit.h"
#include "View/ScreenPictures.h"
#include "View/TournamentLayout.h"
#include "engine/Engine.h"

using namespace tournament_layout;

namespace {
// A computer game: its VS for a while, then the winner's way up to the next slot, done as the
// next game starts.
constexpr float kPairingShown = 1.8f, kMoveUp = 0.3f, kMoveAcross = 0.2f;
// 1.8 + 0.3 + 0.2 = 2.3 s. With a shorter gap the next game would begin while the last winner is
// still on its way.
constexpr float kGameGap = kPairingShown + kMoveUp + kMoveAcross;  // from one game's start to the next
constexpr float kMarkerFade = 0.25f;
// The coin flight: from the coin picture to the balance, in percent of the visible area.
const eng::Vec2 kFlightStart(51.64f, 11.58f), kFlightEnd(95.19f, 90.88f);
constexpr float kFlightDelay = 0.41666666f, kFlightMove = 0.5833333f;
constexpr int kFlightSteps = 50;
constexpr float kVersusSize = 30, kVersusBeat = 0.5f, kVersusScale = 1.12f;
constexpr int kVersusZ = 5;  // over the flags
constexpr int kChampionTag = 78, kChampionZ = 50;
constexpr float kHelpAfterPairing = 0.1f;  // s: a frame of its own, after the one that shows PLAY
constexpr float kChampionSize = 56, kChampionHeight = 0.07f;  // on the grass under the bracket
const eng::Color3B kLoserTint(150, 150, 150);

UserFileData* user() { return UserFileData::GetInstance(); }
TournamentSaveData* store() { return TournamentSaveData::getTournamentSaveData(); }
TournamentManager* manager() { return TournamentManager::getTournamentMananger(); }

// Acts on touch down, not on release. A null widget is skipped, so a layout without that node
// loses the button and nothing else.
void onBegan(eng::ui::Widget* w, std::function<void()> f) {
    if (!w) return;
    w->addTouchEventListener([f](eng::Ref*, eng::ui::TouchEventType type) {
        if (type != eng::ui::TouchEventType::BEGAN) return;
        SoundManager::getSoundManager()->playEffect(SOUND_CLICK);
        f();
    });
}
}  // namespace

eng::Scene* TournamentTeam::CreateScene() { return screen::SceneWith(create(), 1000, 1000); }

eng::Layer* TournamentTeam::createResumed() {
    const TournamentMode tier = TournamentManager::getSavedTier();
    const int country = TournamentManager::getPlayerCountry();
    if (tier == TOURNAMENT_NONE || country < 0) {
        eng::log("TournamentTeam: no tournament to resume (tier %d, country %d), the tier list instead",
                 int(tier), country);
        return ChooseTournament::create();
    }
    // The tier has to be set before create(), because init takes no argument and reads it from the
    // manager.
    manager()->settournamentMode(tier);
    manager()->resetTournamentGameData(false);
    ShopSys::getShopSys()->setTournamentPlayer(country);
    return TournamentTeam::create();
}

bool TournamentTeam::init() {
    if (!eng::Layer::init()) return false;
    m_nAward = 0;
    m_eTier = manager()->gettournamentMode();
    // The tier later indexes the cup pictures and picks the prize card, so a value that is no tier
    // is replaced before its first use.
    if (!isTournamentTier(m_eTier)) {
        eng::log("TournamentTeam: tier %d is no tier, the junior bracket is shown", int(m_eTier));
        m_eTier = TOURNAMENT_JUNIOR;
    }
    m_strLayoutFile = tournamentTeamCount(m_eTier) == 4 ? BRACKET_FILE_4 : BRACKET_FILE_8;
    for (const char* sheet : screen_pictures::BRACKET_SHEETS) screen::loadSheet(sheet);
    // This sheet is optional: it is looked for first, and without it the bracket opens all the
    // same.
    if (eng::FileUtils::getInstance()->isFileExist(std::string(screen_pictures::SHOP_SHEET) + ".plist"))
        screen::loadSheet(screen_pictures::SHOP_SHEET);
    screen::loadSheet(screen_pictures::FLAG_SHEET);  // the flags, wherever team selection keeps its own
    screen::addBackground(this);
    addScreenLayout(m_strLayoutFile);
    if (!m_pLayout) return false;  // logged by the loader
    m_pPanel = screen::find(m_pLayout, {PANEL, PANEL_NODE});
    m_pCup = m_pPanel ? m_pPanel->getChildByTag(CUP) : nullptr;
    initCallBack();
    fillBracket();
    m_nPlayerId = m_nOpponentId = -1;
    m_bEntered = false;
    return m_pPanel != nullptr;
}

void TournamentTeam::initCallBack() {
    onBegan(screen::widget(m_pLayout, {BACK, BACK_BUTTON}), [this] { callBackBack(); });
    m_pPlay = dynamic_cast<eng::ui::Button*>(screen::find(m_pLayout, {BUTTONS, PLAY_BUTTON}));
    m_pPrize = dynamic_cast<eng::ui::Button*>(screen::find(m_pLayout, {BUTTONS, PRIZE_BUTTON}));
    // Both buttons wait for their moment: decideGame shows PLAY at the person's game, teamMove
    // shows the claim button once the bracket is decided.
    for (eng::Node* b : {static_cast<eng::Node*>(m_pPlay), static_cast<eng::Node*>(m_pPrize)})
        if (b) b->setVisible(false);
    onBegan(m_pPlay, [this] { callBackPlay(); });
    onBegan(m_pPrize, [this] { callBackPrize(); });
    m_pGoldText = dynamic_cast<eng::ui::Text*>(screen::find(m_pLayout, {COINS, COINS_BAR, COINS_TEXT}));
    onBegan(screen::widget(m_pLayout, {COINS, COINS_BAR, COINS_SHOP}),
            [this] { MallManager::getMallManager()->createMallToScene(m_pGoldText); });
}

eng::Node* TournamentTeam::slot(int tier, int position) const {
    return m_pPanel ? m_pPanel->getChildByTag(slotTag(tier, position)) : nullptr;
}

// Finds the flag that carries this position's tag now. decideGame retags a winner's flag, so the
// place it left gives null from then on.
eng::Node* TournamentTeam::icon(int tier, int position) const {
    return m_pPanel ? m_pPanel->getChildByTag(iconTag(tier, position)) : nullptr;
}

// Tier 0 holds the entrants and each round adds a tier: four teams need two rounds, so the
// champion stands in tier 2; eight need three.
int TournamentTeam::finalTier() const { return tournamentTeamCount(m_eTier) == 4 ? 2 : 3; }

// Draws the bracket as stored, whether new or half played. A winner's old place holds -1 while a
// loser keeps its entry, so a flag is greyed when its partner's place i ^ 1 (2 pairs with 3) is
// empty and place i / 2 one tier up is filled.
void TournamentTeam::fillBracket() {
    manager()->keepSoundBracket();
    const TournamentTeamsData bracket = store()->getTournamentTeamsData();
    const int person = TournamentManager::getPlayerCountry();
    eng::log("TournamentTeam: bracket \"%s\", the person plays %d", bracket.toText().c_str(), person);
    for (int t = 0; t < MAX_TIERS && t < bracket.getTierCount(); ++t) {
        const TournamentTeamsData::Tier& tier = bracket.getTier(t);
        for (int i = 0; i < int(tier.size()); ++i) {
            eng::Node* place = slot(t, i);
            if (!place) continue;  // more entries than the bracket has places
            place->setVisible(true);
            const int country = tier[size_t(i)];
            // A negative entry is a place not reached yet or one its winner has left; the slot is
            // shown without a flag.
            if (country < 0 || country >= COUNTRY_COUNT) continue;
            eng::Sprite* flag = eng::Sprite::createWithSpriteFrameName(COUNTRY_FLAG_IMAGES[country]);
            if (!flag) {
                eng::log("TournamentTeam: no flag picture %s", COUNTRY_FLAG_IMAGES[country]);
                // An empty sprite stands in, so icon() still finds a node under this tag and the
                // game can be animated.
                flag = eng::Sprite::create();
            }
            flag->setPosition(place->getPosition());
            // The tag is the link between flag and position: tier 1, position 0 has slot 3011 and
            // flag 4011.
            m_pPanel->addChild(flag, place->getLocalZOrder() + 1, iconTag(t, i));
            // A country whose partner went through lost its game.
            if (bracket.at(t, i ^ 1) < 0 && bracket.at(t + 1, i / 2) >= 0) flag->setColor(kLoserTint);
            if (country == person) {
                if (eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName(PERSON_MARKER)) {
                    marker->setPosition(PERSON_MARKER_X, PERSON_MARKER_Y);
                    // As a child of the flag, the marker moves with it and its position is
                    // relative to the flag.
                    flag->addChild(marker, 1);
                    marker->runAction(eng::RepeatForever::create(eng::Sequence::create(
                        eng::FadeOut::create(kMarkerFade), eng::FadeIn::create(kMarkerFade))));
                }
            }
        }
    }
    refreshGoldNum();
    const std::vector<int>& prizes = tournamentCard(m_eTier).prizes;
    const int n = int(prizes.size());
    // The names are taken from the end of the label list: with two prizes the last two names are
    // used, so the highest prize has the last name however many there are.
    for (int i = 0; i < n && i < TOURNAMENT_PRIZE_LABEL_COUNT; ++i) {
        auto* label = dynamic_cast<eng::ui::Text*>(m_pPanel->getChildByTag(PRIZE_LABEL + i));
        if (label)
            label->setString(std::string(TOURNAMENT_PRIZE_LABELS[TOURNAMENT_PRIZE_LABEL_COUNT - n + i]) +
                             " " + std::to_string(prizes[size_t(i)]));
    }
}

void TournamentTeam::onEnter() {
    eng::Layer::onEnter();
    playRange(ENTER_FROM, ENTER_TO, [this] {
        // A layer can enter a scene more than once; without this flag a second entry would put
        // another game queue beside the first.
        if (m_bEntered) return;
        m_bEntered = true;
        teamMove();
    });
    eng::Node* glow = m_pPanel->getChildByTag(CUP_GLOW);
    if (glow) {
        // The glow gets a timeline of its own, so it can loop over frames 1 to 75 while the
        // layout's entry plays once.
        if (eng::Timeline* loop = eng::LayoutLoader::createTimeline(m_strLayoutFile)) {
            glow->runAction(loop);
            loop->gotoFrameAndPlay(ENTER_FROM, ENTER_TO, true);
        }
    }
    if (auto* cup = dynamic_cast<eng::Sprite*>(m_pCup.get())) cup->setSpriteFrame(CUP_PICTURES[m_eTier]);
    if (auto* light = dynamic_cast<eng::Sprite*>(glow)) light->setSpriteFrame(CUP_GLOW_PICTURES[m_eTier]);
    schedule([this](float dt) { checkBuy(dt); }, 0, "checkBuy");
    MySdkTool::RandPlayBackGoundSound(true);
}

void TournamentTeam::onExit() {
    unschedule("checkBuy");
    eng::Layer::onExit();
}

// Reads the store and builds one sequence: for each pair with both teams present, a call that
// starts the game and a 2.3 s wait. Tiers below the final one are searched, as the last holds the
// champion and no game. Eight teams with just tier 0 filled give four games, so 9.2 s pass before
// the next call finds the second round.
void TournamentTeam::teamMove() {
    const TournamentTeamsData bracket = store()->getTournamentTeamsData();
    std::vector<eng::FiniteTimeAction*> actions;
    for (int t = 0; t < finalTier() && t < bracket.getTierCount(); ++t) {
        const TournamentTeamsData::Tier& tier = bracket.getTier(t);
        for (int k = 0; k + 1 < int(tier.size()); k += 2) {
            if (tier[size_t(k)] < 0 || tier[size_t(k) + 1] < 0) continue;  // played
            actions.push_back(eng::CallFunc::create([this, t, k] { moveTeamsToFight(t, k, k + 1); }));
            actions.push_back(eng::DelayTime::create(kGameGap));
        }
    }
    if (!actions.empty()) {
        actions.push_back(eng::CallFunc::create([this] { teamMove(); }));
        // The queue runs on the cup, apart from the flags' own actions, so decideGame can stop all
        // waiting games at once by stopping the cup.
        m_pCup->runAction(eng::Sequence::create(actions));
        return;
    }
    // Decided: the prize, and for the cup's winner the champion's moment.
    checkGameAward();
    // The last tier has a single place, so this holds when the person's country is the one
    // standing there.
    if (store()->getTournamentTeamsData().getTier(finalTier()) ==
        std::vector<int>{TournamentManager::getPlayerCountry()})
        showChampion();
    if (m_pPrize) {
        m_pPrize->setVisible(true);
        m_pPrize->setTitleText("CLAIM " + std::to_string(m_nAward) + "       ");
        screen::autoPress(this, m_pPrize, 1.0f, "autoplay");
    }
}

// CHAMPIONS! in gold under the bracket, clear of the champion's flag, the prizes and the claim
// button, with a cheer; the cup glows on as it did.
void TournamentTeam::showChampion() {
    // A title already on the layer is left alone, so a repeated call neither stacks a second one
    // nor cheers again.
    if (getChildByTag(kChampionTag)) return;
    auto* title = eng::ui::Text::create("CHAMPIONS!", eng::ui::Text::kDefaultFont, kChampionSize);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setTextColor(eng::Color4B(255, 214, 64, 255));
    title->enableOutline(eng::Color4B(20, 28, 60, 255), 8);
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    title->setPosition(eng::Director::getInstance()->getVisibleOrigin() +
                       eng::Vec2(size.width / 2, size.height * kChampionHeight));
    title->setScale(0.2f);
    // The title pops from 0.2 to 1.15 and settles at 1. An endless action cannot be a step of a
    // sequence, so the last step starts the pulse as an action of its own.
    title->runAction(eng::Sequence::create(
        eng::ScaleTo::create(0.3f, 1.15f), eng::ScaleTo::create(0.15f, 1.0f), eng::CallFunc::create([title] {
            title->runAction(eng::RepeatForever::create(
                eng::Sequence::create(eng::ScaleTo::create(0.6f, 1.06f), eng::ScaleTo::create(0.6f, 1.0f))));
        })));
    addChild(title, kChampionZ, kChampionTag);
    SoundManager::getSoundManager()->playEffect(GOAL_SOUND_FILES[0]);
}

// Shows the pairing, then has it decided. k1 serves the flag lookup and the log, while showVersus
// and decideGame work with k + 1 themselves, so k1 has to be k + 1 and k has to be even.
void TournamentTeam::moveTeamsToFight(int tier, int k, int k1) {
    eng::Node* a = icon(tier, k);
    eng::Node* b = icon(tier, k1);
    eng::Node* spot = m_pPanel->getChildByTag(slotTag(tier + 1, k / 2));
    if (!a || !b || !spot) {
        // Without its pictures the game is still decided, or the bracket would wait for ever.
        eng::log(
            "TournamentTeam: tier %d game %d/%d has no flag or slot on the bracket, decided unseen %d %d %d",
            tier, k, k1, a != nullptr, b != nullptr, spot != nullptr);
        decideGame(tier, k);
        return;
    }
    spot->setVisible(true);
    showVersus(tier, k);
    // The result falls 1.8 s into the 2.3 s gap, which leaves the winner the 0.5 s its two moves
    // take.
    b->runAction(eng::Sequence::create(eng::DelayTime::create(kPairingShown),
                                       eng::CallFunc::create([this, tier, k] { decideGame(tier, k); })));
}

// The pairing: both flags stay on their own slots with a beating VS between them.
void TournamentTeam::showVersus(int tier, int k) {
    // Adds nothing when a flag or slot is absent or this game's VS is already up. Its tag lets
    // decideGame remove it: tier 0, k = 2 is game 1, tag 5002.
    eng::Node* a = icon(tier, k);
    eng::Node* b = icon(tier, k + 1);
    if (!a || !b || !slot(tier, k) || !slot(tier, k + 1) || m_pPanel->getChildByTag(versusTag(tier, k / 2)))
        return;
    auto* vs = eng::ui::Text::create("VS", eng::ui::Text::kDefaultFont, kVersusSize);
    vs->setAnchorPoint({0.5f, 0.5f});
    vs->setTextColor(eng::Color4B(255, 214, 64, 255));
    vs->enableOutline(eng::Color4B(20, 28, 60, 255), 5);
    vs->setPosition((slot(tier, k)->getPosition() + slot(tier, k + 1)->getPosition()) * 0.5f);
    vs->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::ScaleTo::create(kVersusBeat, kVersusScale), eng::ScaleTo::create(kVersusBeat, 1.0f))));
    m_pPanel->addChild(vs, std::max(a->getLocalZOrder(), b->getLocalZOrder()) + kVersusZ,
                       versusTag(tier, k / 2));
}

// Both legs are relative moves, so the node is first put exactly at `from`. In the four-team
// geometry, position 0 at (268, 150) rises 130 in 0.3 s, then goes 100 to the right in 0.2 s and
// lands at (368, 280).
void TournamentTeam::setMoveAction(const eng::Vec2& from, const eng::Vec2& to, eng::Node* node,
                                   eng::Node* spot) {
    node->setPosition(from);
    node->runAction(eng::Sequence::create(
        eng::MoveBy::create(kMoveUp, eng::Vec2(0, to.y - from.y)),
        eng::MoveBy::create(kMoveAcross, eng::Vec2(to.x - from.x, 0)), eng::CallFunc::create([spot] {
            spot->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.08f, 1.12f), eng::ScaleTo::create(0.12f, 1.0f)));
        })));
}

// Settles one game from a fresh copy of the store, and returns if either place is empty, so no
// game is decided twice. A computer game is drawn and saved here. For the person's game nothing is
// saved: the queue is dropped and PLAY appears. Games dropped with it are still open in the store,
// where a later teamMove finds them.
void TournamentTeam::decideGame(int tier, int k) {
    TournamentTeamsData bracket = store()->getTournamentTeamsData();
    const int first = bracket.at(tier, k), second = bracket.at(tier, k + 1);
    if (first < 0 || second < 0) return;  // decided meanwhile
    const int person = TournamentManager::getPlayerCountry();
    eng::Node* a = icon(tier, k);
    eng::Node* b = icon(tier, k + 1);
    if (person >= 0 && (first == person || second == person)) {
        // The person's game: everything else waits for it, the pairing stays on show.
        m_pCup->stopAllActions();
        // callBackPlay refuses to start while either id is negative, as both are after init.
        m_nPlayerId = person;
        m_nOpponentId = first == person ? second : first;
        if (m_pPlay) {
            m_pPlay->setVisible(true);
            screen::autoPress(this, m_pPlay, 1.0f, "autoplay");
        }
        // PLAY goes straight into the match: its pictures are decoded and a new player's help card
        // is built while the pairing waits, not in the match's first frame.
        screen_pictures::PreloadMatch(GAME_MODE_TOURNAMENT);
        scheduleOnce([](float) { GameHelp::prepareForFirstMatch(); }, kHelpAfterPairing, "prepareHelp");
        return;
    }
    m_pPanel->removeChildByTag(versusTag(tier, k / 2));
    // A draw of 0 sends position k through, any other k + 1; the countries themselves carry no
    // weight.
    const int winner = ShopSys::getRand(2) != 0 ? k + 1 : k;
    const int loser = winner == k ? k + 1 : k;
    // Read before the winner's place is overwritten with -1 below, since this number goes into the
    // next tier.
    const int country = bracket.at(tier, winner);
    eng::Node* winnerIcon = winner == k ? a : b;
    eng::Node* loserIcon = winner == k ? b : a;
    // The winner goes up to the next round's slot; the loser stays on its own, greyed.
    if (winnerIcon) {
        // The same node serves the next round under its new tag. Without the new tag, icon() would
        // find no flag there and the next game would be decided unseen.
        winnerIcon->setTag(iconTag(tier + 1, k / 2));
        if (eng::Node* spot = slot(tier + 1, k / 2))
            setMoveAction(winnerIcon->getPosition(), spot->getPosition(), winnerIcon, spot);
    }
    if (loserIcon) loserIcon->setColor(kLoserTint);
    // If position 3 of tier 0 wins, place 3 becomes -1 and place 1 of tier 1 gets the country. The
    // loser's entry stays, which is how fillBracket and checkGameAward later tell where a team
    // went out.
    bracket.setTeamsDataTierIndex(-1, tier, winner);
    bracket.setTeamsDataTierIndex(country, tier + 1, winner / 2);
    // One save takes both changes, so the store never holds the winner in two tiers or in none.
    store()->saveTournamentTeamsData(bracket);
    eng::log("TournamentTeam: %d beat %d, bracket \"%s\"", country, bracket.at(tier, loser),
             bracket.toText().c_str());
}

// Looks for the person's country from the bottom tier up. In tier 0 it earns the consolation
// prize, and in tier t it earns prizes[t - 1], so tier 1 pays prizes[0]. A country found nowhere
// leaves the award as it was, 0 after init.
void TournamentTeam::checkGameAward() {
    const TournamentTeamsData bracket = store()->getTournamentTeamsData();
    const std::vector<int>& prizes = tournamentCard(m_eTier).prizes;
    const int person = TournamentManager::getPlayerCountry();
    for (int t = 0; t < bracket.getTierCount(); ++t) {
        for (int entry : bracket.getTier(t)) {
            if (entry != person) continue;
            if (t == 0) {
                m_nAward = TOURNAMENT_CONSOLATION_PRIZE;
                continue;
            }
            m_nAward = t - 1 < int(prizes.size()) ? prizes[size_t(t) - 1] : TOURNAMENT_CONSOLATION_PRIZE;
            // With three prizes this is tier 3: the place that pays the last prize is the one that
            // can open another tier.
            if (t == int(prizes.size())) {
                if (m_eTier == TOURNAMENT_JUNIOR)
                    user()->SetBoolForKey(KEY_TOURNAMENT_MEDIUM_OPEN, true, true);
                if (m_eTier == TOURNAMENT_SENIOR)
                    user()->SetBoolForKey(KEY_TOURNAMENT_SENIOR_OPEN, true, true);
            }
            return;
        }
    }
}

void TournamentTeam::callBackBack() {
    // Touches are ignored while the screen is busy, as it is once PLAY has begun the match.
    if (getisBusy()) return;
    leave(LEAVE_FROM, LEAVE_TO, [] {
        MySdkTool::RandPlayBackGoundSound(false);
        screen::showInNewScene(ChooseTournament::create());
    });
}

void TournamentTeam::callBackPlay() {
    if (getisBusy() || m_nPlayerId < 0 || m_nOpponentId < 0) return;
    ShopSys* shop = ShopSys::getShopSys();
    // The team is read, changed and written back, so its other fields keep their values.
    MyTeam team = shop->getTeamData(1);
    team.countryId = m_nPlayerId;
    shop->setTeamData(1, team);
    shop->randYellowRoleByCountry(m_nOpponentId);
    // Set before the match scene is built, so another touch on PLAY or back is turned away.
    setisBusy(true);
    shop->setGameMode(GAME_MODE_TOURNAMENT);
    screen::ChangeScene(GameScene::CreateScene(GAME_MODE_TOURNAMENT));
    manager()->startOneGame();
}

void TournamentTeam::callBackPrize() {
    // The button's visibility is the guard against paying twice: it is hidden before anything is
    // credited, and a further press ends here.
    if (!m_pPrize || !m_pPrize->isVisible()) return;
    m_pPrize->setVisible(false);
    // The flight credits the prize at once, in one write with the end of the tournament: a quit
    // at any moment neither loses the prize nor shows it again. The rest is cleared after.
    {
        // The braces mark the extent of the joint write, so the credit and the -1 below both have
        // to stay inside them.
        UserFileData::SaveTogether together;
        GoldMove::getGoldMove()->goldMove(
            screen::find(m_pLayout, {COIN_FLIGHT}), screen::find(m_pLayout, {COIN_FLIGHT, COIN_FLIGHT_IMAGE}),
            m_pGoldText, kFlightStart, kFlightEnd, kFlightDelay, kFlightMove, m_nAward, m_strLayoutFile,
            kFlightSteps, COIN_FRAME_FROM, COIN_FRAME_TO);
        user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, -1);
    }
    UserFileData::LogCoinMovement(m_nAward, "tournament prize");
    manager()->clearTournamentSaveData();
    screen::autoPress(this, screen::widget(m_pLayout, {BACK, BACK_BUTTON}), 2.5f, "autoplayBack");
}

void TournamentTeam::refreshGoldNum() {
    if (m_pGoldText) m_pGoldText->setString(std::to_string(user()->GetIntForKey(KEY_GOLD_NUM, 0)));
}

// Asked on each frame while the layer is in the scene. The flag is cleared as it is read, so one
// purchase refreshes the balance once.
void TournamentTeam::checkBuy(float) {
    MallManager* mall = MallManager::getMallManager();
    if (!mall->getIsBuyGold()) return;
    mall->setIsBuyGold(false);
    refreshGoldNum();
}
