/*
 * Looks up rules, card and opponent afresh on each call from one shared challenge index, so that
 * index has to be set before the getters are used. Starting a paid match sets it, records the
 * entry in the saved progress and user data, then builds the scene. An index outside a table gives
 * null, a default record or a stock phrase.
 */
#include "ChallengeManager.h"

#include <algorithm>

#include "ChallengeSaveData.h"
#include "ShopSys.h"
#include "Singletons.h"
#include "UserFileData.h"
#include "View/ChallengeEnd.h"
#include "View/ChooseChallenge.h"
#include "View/GameScene.h"
#include "View/ScreenKit.h"
#include "engine/base/Log.h"

namespace {
std::unique_ptr<ChallengeManager> s_manager;  // until destroyChallengeManager
}

ChallengeManager* ChallengeManager::getChallengeManager() {
    if (!s_manager) {
        s_manager.reset(new ChallengeManager());
        Singletons::Made(destroyChallengeManager);
    }
    return s_manager.get();
}

void ChallengeManager::destroyChallengeManager() { s_manager.reset(); }

ChooseChallenge* ChallengeManager::createChooseChallenge() { return ChooseChallenge::create(); }

ChallengeEnd* ChallengeManager::createChallengeEnd() { return ChallengeEnd::create(); }

eng::Scene* ChallengeManager::CreatePaidChallengeMatch(int index) {
    const ChallengeData& table = GetChallengeTable();
    // Tested before anything is written, so a bad index leaves the current challenge and the saves
    // untouched.
    if (!table.has(index)) return nullptr;
    getChallengeManager()->setChallengeIndex(index);
    // The progress lists hold the record's id, while the manager and KEY_CHALLENGE_NOW_GAME hold
    // the table position; the two must not be swapped.
    ChallengeSaveData::getChallengeSaveData()->addEntryIndex(table.at(index).id);
    ShopSys* shop = ShopSys::getShopSys();
    shop->setGameMode(GAME_MODE_CHALLENGE);
    shop->loadDataFromSave();
    UserFileData* user = UserFileData::GetInstance();
    user->SetBoolForKey(KEY_CHALLENGE_IS_START_GAME, true, false);
    user->SetIntForKey(KEY_CHALLENGE_NOW_GAME, index);
    return screen::withEffects(GameScene::CreateScene(GAME_MODE_CHALLENGE));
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
    // The cards are a separate table, so hasChallenge, which tests the rules table, does not cover
    // this read.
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

std::string ChallengeName(int index) {
    const ChallengeEntryFreeData& cards = GetChallengeEntryFreeTable();
    if (!cards.has(index)) return "a challenge";
    const std::string& title = cards.at(index).title;
    const size_t first = title.find_first_not_of(' '), last = title.find_last_not_of(' ');
    // An empty or all-blank title stops here, as substr would throw on npos.
    if (first == std::string::npos) return "a challenge";
    // With "  ONE TO ONE ", first is 2 and last 11, so 10 characters are kept.
    return "the challenge \"" + screen::titleText(title.substr(first, last - first + 1)) + "\"";
}
