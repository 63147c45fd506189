#include "ChallengeManager.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace {
ChallengeManager* s_manager = nullptr;  // owned; deleted by destroyChallengeManager
}

ChallengeManager* ChallengeManager::getChallengeManager() {
    if (!s_manager) s_manager = new ChallengeManager();
    return s_manager;
}

void ChallengeManager::destroyChallengeManager() {
    delete s_manager;
    s_manager = nullptr;
}

bool ChallengeManager::checkData(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

ChallengeDataOnce ChallengeManager::getChallengeDataOnce() const {
    if (!hasChallenge()) {
        eng::log("ChallengeManager: no challenge %d, no rules given", m_nChallengeIndex);
        return ChallengeDataOnce();
    }
    return GetChallengeTable().at(m_nChallengeIndex);
}

ChallengeEntryFreeDataOnce ChallengeManager::getChallengeEntryFreeDataOnce() const {
    if (!GetChallengeEntryFreeTable().has(m_nChallengeIndex)) return ChallengeEntryFreeDataOnce();
    return GetChallengeEntryFreeTable().at(m_nChallengeIndex);
}

MyTeam ChallengeManager::getAnotherTeamData() const {
    const ChallengeAwardData award = getChallengeDataOnce().award;
    return MyTeam(award.skinIndex, award.skinIndex, award.countryId);
}

std::unique_ptr<MyTeam> ChallengeManager::getAnotherTeamDataPtr() const {
    return std::make_unique<MyTeam>(getAnotherTeamData());
}
