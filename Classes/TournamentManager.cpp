/*
 * Runs a tournament from entry to close, with its progress in two places: the user data store for
 * coins, tier, country, game index and started flag, and TournamentSaveData for the bracket.
 * payEntry changes saved data only; settournamentMode must then name the tier before
 * resetTournamentGameData and keepSoundBracket, which depend on it. Around each game startOneGame
 * raises the started flag, and endOneGame lowers it, advances the index and moves the winner up
 * the bracket. clearTournamentSaveData closes the tournament.
 */
#include "TournamentManager.h"

#include <algorithm>
#include <cstdlib>

#include "MySdkTool.h"
#include "ShopData.h"
#include "Singletons.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"
#include "View/ChooseTournament.h"
#include "engine/base/Log.h"

namespace {
std::unique_ptr<TournamentManager> s_manager;  // until destroyTournamentMananger

UserFileData* user() { return UserFileData::GetInstance(); }
}  // namespace

TournamentManager* TournamentManager::getTournamentMananger() {
    // The constructor reads the user data store, so that store is created first if it does not
    // exist yet.
    if (!s_manager) {
        s_manager.reset(new TournamentManager());
        Singletons::Made(destroyTournamentMananger);
    }
    return s_manager.get();
}

void TournamentManager::destroyTournamentMananger() { s_manager.reset(); }

// A missing key means game 0. After clearTournamentSaveData the key holds -1, which lies outside
// the list and yields the default record until the index is set again.
TournamentManager::TournamentManager() : m_nGameIndex(user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, 0)) {}

eng::Layer* TournamentManager::createChooseTournament() { return ChooseTournament::create(); }

int TournamentManager::getPlayerCountry() {
    const int country = user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, -1);
    if (country >= COUNTRY_COUNT || country < -1) {
        eng::log("TournamentManager: saved country %d is no country, none taken", country);
        return -1;
    }
    return country;
}

TournamentMode TournamentManager::getSavedTier() {
    const int tier = user()->GetIntForKey(KEY_TOURNAMENT_NOW_GAME, -1);
    // -1 is the ordinary mark for no tournament, so only other bad values are logged.
    if (tier != -1 && !isTournamentTier(tier)) eng::log("TournamentManager: saved tier %d is no tier", tier);
    return isTournamentTier(tier) ? TournamentMode(tier) : TOURNAMENT_NONE;
}

TournamentGameDataOne TournamentManager::getTournamentGameDataOne() const {
    const auto& games = m_Games.getTournamentGameData();
    if (m_nGameIndex >= 0 && m_nGameIndex < int(games.size())) return games[size_t(m_nGameIndex)];
    return TournamentGameDataOne();
}

void TournamentManager::resetTournamentGameData(bool resetIndex) {
    // The index is reset even when the mode is no tier and the list below stays as it was.
    if (resetIndex) m_nGameIndex = 0;
    if (isTournamentTier(m_eTournamentMode)) m_Games = tournamentGames(m_eTournamentMode);
}

bool TournamentManager::canUseTeamIndex(int country, const std::vector<int>& list) {
    return std::find(list.begin(), list.end(), country) == list.end();
}

std::vector<int> TournamentManager::initTeams() {
    const int n = tournamentTeamCount(m_eTournamentMode);
    int person = getPlayerCountry();
    if (person < 0) {
        // One source for the person's country during a tournament: from here on, the key.
        person = ShopData::getShopData()->getP1Data().countryId;
        eng::log("TournamentManager: no tournament country chosen, the saved team's %d taken", person);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, person);
    }
    // Each entrant is drawn from the countries still free, with the game's own random source
    // (which --seed sets): draws from the clock in a loop this tight gave neighbouring countries.
    std::vector<int> list{person};
    std::vector<int> free;
    for (int c = 0; c < COUNTRY_COUNT; ++c)
        if (c != person) free.push_back(c);
    // Starts at 1 because the person already has a place. A drawn country leaves the free list, so
    // none comes up twice; junior makes three draws.
    for (int i = 1; i < n && !free.empty(); ++i) {
        const size_t k = size_t(std::rand()) % free.size();
        list.push_back(free[k]);
        free.erase(free.begin() + long(k));
    }
    // Without the swap the person would always stand at position 0 and open against position 1. r
    // may be 0, which changes nothing.
    const int r = std::rand() % n;
    std::swap(list[0], list[size_t(r)]);
    return list;
}

void TournamentManager::keepSoundBracket() {
    TournamentSaveData* store = TournamentSaveData::getTournamentSaveData();
    const TournamentTeamsData saved = store->getTournamentTeamsData();
    std::string why;
    // m_eTournamentMode must be set by now: it decides whether 4 or 8 entrants are expected.
    if (saved.isSound(tournamentTeamCount(m_eTournamentMode), getPlayerCountry(), &why)) return;
    // An empty bracket is the normal state after payEntry, so it is replaced without a warning.
    if (!saved.empty())
        eng::logWarning(
            "TournamentManager: the saved bracket \"%s\" is damaged (%s); the tier starts a new one",
            saved.toText().c_str(), why.c_str());
    TournamentTeamsData bracket;
    bracket.setTeamsDataTier1(initTeams());
    m_nGameIndex = 0;
    {
        // Game 0 next before the new bracket: a quit between the two files finds the damaged
        // bracket again, never a new bracket half way through.
        UserFileData::SaveTogether together;
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, 0);
        user()->SetBoolForKey(KEY_TOURNAMENT_IS_START_GAME, false);
    }
    store->saveTournamentTeamsData(bracket);
}

std::string TournamentManager::missionName() const {
    std::string place;
    const int person = getPlayerCountry();
    const TournamentTeamsData bracket = TournamentSaveData::getTournamentSaveData()->getTournamentTeamsData();
    // In a sound bracket the person stands in one tier, so this adds one digit: in tier 1 the name
    // ends in "_2". If the person is not found, nothing follows the "_".
    for (int t = 0; t < bracket.getTierCount(); ++t)
        for (int entry : bracket.getTier(t))
            if (entry == person) place += std::to_string(t + 1);
    // The mode indexes the name table directly, so callers check isTournamentTier first.
    return std::string(GA_TOURNAMENT_LEVELS[m_eTournamentMode]) + "_" + place;
}

void TournamentManager::startOneGame() {
    // Saved at once, so the flag is still set at the next start if the game was never finished.
    user()->SetBoolForKey(KEY_TOURNAMENT_IS_START_GAME, true, true);
    if (isTournamentTier(m_eTournamentMode))
        MySdkTool::getMySdkTool()->myGameAnalyticsMissionBegin(missionName().c_str());
}

void TournamentManager::endOneGame(bool won) {
    auto* sdk = MySdkTool::getMySdkTool();
    if (isTournamentTier(m_eTournamentMode)) {
        // Built before the bracket changes: after a win the person stands one tier higher, and the
        // name would no longer match the one startOneGame reported.
        const std::string name = missionName();
        if (won)
            sdk->myGameAnalyticsMissionComplete(name.c_str());
        else
            sdk->myGameAnalyticsMissionFailed(name.c_str());
    }
    user()->SetBoolForKey(KEY_TOURNAMENT_IS_START_GAME, false, true);
    // A lost game advances the index just as a won one does.
    ++m_nGameIndex;
    user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, m_nGameIndex);
    if (isTournamentTier(m_eTournamentMode)) {
        const std::string event =
            std::string(GA_TOURNAMENT_LEVELS[m_eTournamentMode]) + GA_EVENT_SEPARATOR + GA_LEVELS[0];
        sdk->myGameAnalyticsEvent(event.c_str());
    }

    const int person = getPlayerCountry();
    if (person < 0) return;
    TournamentTeamsData bracket = TournamentSaveData::getTournamentSaveData()->getTournamentTeamsData();
    for (int t = 0; t < bracket.getTierCount(); ++t) {
        const TournamentTeamsData::Tier tier = bracket.getTier(t);
        // A tier that holds only the champion has no pair and is passed over.
        for (int k = 0; k + 1 < int(tier.size()); k += 2) {
            if (tier[size_t(k)] != person && tier[size_t(k) + 1] != person) continue;
            // A pair already played (the person lost it: the winner left -1) records nothing;
            // its winner must not be overwritten.
            if (tier[size_t(k)] < 0 || tier[size_t(k) + 1] < 0) continue;
            const int opponent = tier[size_t(k)] == person ? tier[size_t(k) + 1] : tier[size_t(k)];
            const int winner = won ? person : opponent;
            // With tier 0 {5, 9, 2, 7} and person 2, k is 2. A win leaves {5, 9, -1, 7} and puts 2
            // at position 1 of tier 1; a loss leaves {5, 9, 2, -1} and puts 7 there.
            const int winnerPosition = tier[size_t(k)] == winner ? k : k + 1;
            bracket.setTeamsDataTierIndex(-1, t, winnerPosition);
            bracket.setTeamsDataTierIndex(winner, t + 1, k / 2);
            TournamentSaveData::getTournamentSaveData()->saveTournamentTeamsData(bracket);
            return;
        }
    }
    eng::log("TournamentManager: the person's country %d has no game in the bracket, nothing recorded",
             person);
}

// m_eTournamentMode and m_nGameIndex are not touched here; the caller brings them in line with the
// new tournament.
bool TournamentManager::payEntry(TournamentMode tier, int fee) {
    const int balance = user()->GetIntForKey(KEY_GOLD_NUM, 0);
    // Tested before the first write, so a refusal leaves the old tournament whole.
    if (!isTournamentTier(tier) || balance < fee) return false;
    // The old bracket goes first: a quit right after leaves the old tournament without one, which
    // gets a new bracket when resumed, never the new tournament with the old one's bracket.
    TournamentSaveData::getTournamentSaveData()->saveTournamentTeamsData(TournamentTeamsData());
    {
        // While this object lives, Save only notes that a write is due; its destructor at the end
        // of the block does the write.
        UserFileData::SaveTogether together;
        user()->SetIntForKey(KEY_GOLD_NUM, balance - fee);
        user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, tier);
        // If no country is chosen before the bracket is drawn, initTeams takes the saved team's.
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, -1);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, 0);  // game 0 next, also after a restart
        user()->SetBoolForKey(KEY_TOURNAMENT_IS_START_GAME, false);
    }
    UserFileData::LogCoinMovement(-fee, "tournament entry");
    return true;
}

void TournamentManager::clearTournamentSaveData() {
    // The tier goes first: these calls save one by one, and a quit after this one already leaves
    // no tournament in progress.
    user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, -1);
    user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, -1);
    user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, -1);
    TournamentSaveData::getTournamentSaveData()->saveTournamentTeamsData(TournamentTeamsData());
}
