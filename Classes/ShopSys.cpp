/*
 * Holds the two teams and the mode of the coming match in one object made on first use. Teams come
 * in from ShopData or ChallengeManager, are changed in memory, and go back to ShopData only in
 * saveData. The computer's random country and skins come from getRand, which reads a clock and
 * keeps no state of its own.
 */
#include "ShopSys.h"

#include <vector>

#include "ChallengeManager.h"
#include "Replay.h"
#include "ShopData.h"
#include "Singletons.h"
#include "SkinManager.h"
#include "View/ShopLayer.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"

namespace {

std::unique_ptr<ShopSys> s_shopSys;  // until destroyShopSys

// Draws on a clock that has not moved repeat themselves; past this many the country draw stops
// waiting for it (a stopped test clock, or a very fast machine).
const int kMaxCountryDraws = 1000;

int pick(const std::vector<int>& owned) {
    // With nothing owned the answer is skin 0, and the empty list is not indexed.
    return owned.empty() ? 0 : owned[size_t(ShopSys::getRand(int(owned.size())))];
}

}  // namespace

ShopSys* ShopSys::getShopSys() {
    if (!s_shopSys) {
        s_shopSys.reset(new ShopSys());
        // Registered after the constructor has run: a SkinManager first made in there is
        // registered earlier and so destroyed later than this object.
        Singletons::Made(destroyShopSys);
    }
    return s_shopSys.get();
}

void ShopSys::destroyShopSys() { s_shopSys.reset(); }

ShopSys::ShopSys() : m_Team1(1, 1, 3), m_Team2(0, 0, 5), m_eGameMode(GAME_MODE_ONE_PLAYER) {
    ShopData::getShopData();
    SkinManager::getInstance();
}

MyTeam ShopSys::getTeamData(int player) const {
    if (player == 1) return m_Team1;
    if (player == 2) return m_Team2;
    return MyTeam();
}

void ShopSys::setTeamData(int player, MyTeam team) {
    if (player == 1) m_Team1 = team;
    if (player == 2) m_Team2 = team;
}

void ShopSys::loadDataFromSave() {
    ShopData* data = ShopData::getShopData();
    m_Team1 = data->getP1Data();
    m_Team2 = m_eGameMode == GAME_MODE_CHALLENGE
                  ? ChallengeManager::getChallengeManager()->getAnotherTeamData()
                  : data->getP2Data();
    // Only team 2 gives way: with both on country 5 it moves to 0, with both on 0 it moves to 1.
    if (m_Team1.countryId == m_Team2.countryId) m_Team2.countryId = m_Team2.countryId == 0 ? 1 : 0;
}

void ShopSys::saveData() {
    switch (m_eGameMode) {
        case GAME_MODE_ONE_PLAYER:
        case GAME_MODE_TOURNAMENT:
        case GAME_MODE_CHALLENGE:
            // Team 2 is not the player's own choice in these modes, so only team 1 is handed to
            // the store.
            ShopData::getShopData()->saveP1Data(m_Team1);
            break;
        case GAME_MODE_TWO_PLAYER:
            ShopData::getShopData()->saveP1P2Data(m_Team1, m_Team2);
            break;
        default:
            break;
    }
}

void ShopSys::setTournamentPlayer(int country) {
    ShopData* data = ShopData::getShopData();
    // A copy: the replaced skins and the country reach m_Team1 without changing the saved team.
    MyTeam team = data->getP1Data();
    if (!data->checkUnlockFootRole(team.footRole) || !data->checkUnlockGoalRole(team.goalRole))
        eng::log("ShopSys: the saved team wears skins %d and %d, not all owned; free skins instead",
                 team.footRole, team.goalRole);
    if (!data->checkUnlockFootRole(team.footRole)) team.footRole = 0;
    if (!data->checkUnlockGoalRole(team.goalRole)) team.goalRole = 0;
    team.countryId = country;
    m_Team1 = team;
}

void ShopSys::randYellowRole() {
    int country = getRand(COUNTRY_COUNT);
    for (int draws = 1; country == m_Team1.countryId && draws < kMaxCountryDraws; ++draws)
        country = getRand(COUNTRY_COUNT);
    // Still equal only when all 1000 draws, the first included, gave team 1's country: the next
    // one is taken, the last wrapping to 0.
    if (country == m_Team1.countryId) country = (country + 1) % COUNTRY_COUNT;
    randYellowRoleByCountry(country);
}

void ShopSys::randYellowRoleByCountry(int country) {
    ShopData* data = ShopData::getShopData();
    const int foot = pick(data->getUnlockFootRole());
    const int goal = pick(data->getUnlockGoalRole());
    m_Team2.set(foot, goal, country);
}

eng::Layer* ShopSys::getShopLayer() {
    if (ShopLayer* layer = ShopLayer::create()) return layer;
    eng::log("ShopSys: the team selection screen could not be built; an empty layer stands in");
    return eng::Layer::create();
}

int ShopSys::getRand(int n) {
    if (n < 1) return 0;
    // In a match, the match's own clock: a replay gives the same draws.
    int64_t us = 0;
    if (Replay::ReadMatchClock(us))
        us %= 1000000;
    else
        us = eng::getTimeOfDay().microseconds;
    // The remainder takes the sign of us, so n is added and the remainder taken again: -5 with n =
    // 3 gives -2, then 1. A match clock of 1234567 is first cut to 234567, and n = 32 then gives
    // 7.
    return int(((us % n) + n) % n);
}
