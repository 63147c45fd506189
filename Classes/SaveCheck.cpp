/*
 * Tests that what the stores hold in memory survives a reload. For each store, check takes a
 * snapshot, drops the instance, takes the snapshot again through the getters and compares the two,
 * while also watching the count of failed assertions. ReloadAllStores runs this over five stores
 * and joins the findings into one text, which is empty when nothing differed and no assertion
 * failed.
 */
#include "SaveCheck.h"

#include <functional>

#include "ChallengeSaveData.h"
#include "ShopData.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"
#include "engine/base/Log.h"
#include "engine/platform/Settings.h"

namespace {

// Holds values, not references, since the store it was read from is destroyed before the
// comparison.
struct ShopState {
    std::vector<int> foot, goal;
    MyTeam p1, p2;
    std::string ip, name;
    bool operator==(const ShopState& o) const {
        return foot == o.foot && goal == o.goal && p1 == o.p1 && p2 == o.p2 && ip == o.ip && name == o.name;
    }
};

ShopState shopState() {
    ShopData* d = ShopData::getShopData();
    return {d->getUnlockFootRole(),
            d->getUnlockGoalRole(),
            d->getP1Data(),
            d->getP2Data(),
            d->getIP(),
            d->getName()};
}

struct ChallengeState {
    std::vector<int> entry, award, gotAward, notOpen;
    bool operator==(const ChallengeState& o) const {
        return entry == o.entry && award == o.award && gotAward == o.gotAward && notOpen == o.notOpen;
    }
};

ChallengeState challengeState() {
    ChallengeSaveData* c = ChallengeSaveData::getChallengeSaveData();
    return {c->getEntryIndex(), c->getAwardIndex(), c->getGotAwardIndex(), c->getNotOpenCountry()};
}

// The user store's text without the per-launch flags: those are set without saving on purpose
// (every launch resets them), so the file may well hold an older value of them.
std::string userDataState() {
    const std::string text = UserFileData::GetInstance()->Seriasize();
    const std::string& split = UserFileData::m_strDataSplit;
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find(split, at);
        // The separator stays with its record: a two-character one found at 10 gives end 12, where
        // the next record starts. A last record without a separator runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + split.size();
        const std::string record = text.substr(at, end - at);
        const std::string key = record.substr(0, record.find(UserFileData::m_strKeyValueSplit));
        bool perLaunch = false;
        for (const char* flag : PER_LAUNCH_FLAGS) perLaunch |= key == flag;
        if (!perLaunch) kept += record;
        at = end;
    }
    return kept;
}

std::string settingsState() {
    eng::Settings* s = eng::Settings::getInstance();
    std::string out;
    // One digit per key, in this order; an absent key and a stored false give the same digit.
    for (const char* key : {"Endless", "TwoButton", "MusicOn", "SoundOn", "is_init_unlock_country"})
        out += s->getBoolForKey(key, false) ? '1' : '0';
    return out;
}

// Reads `state` before and after `reload`; a difference or a failed assertion is a problem.
template <class State>
void check(const char* what, State (*state)(), const std::function<void()>& reload, std::string& problems) {
    const State before = state();
    // Read after the first snapshot and compared after the second, so assertions raised while the
    // store loads again are counted and earlier ones are not.
    const unsigned long asserts = eng::getFailedAssertionCount();
    reload();
    const State after = state();
    if (!(before == after)) problems += std::string(what) + " does not load back to what it held; ";
    if (eng::getFailedAssertionCount() != asserts)
        problems += std::string(what) + " reports a damaged record; ";
}

}  // namespace

namespace SaveCheck {

std::string ReloadAllStores() {
    std::string problems;
    check<std::string>(
        "Game.dat", userDataState, [] { UserFileData::DestroyInstance(); }, problems);
    check<ShopState>(
        "the shop files", shopState, [] { ShopData::destroyShopData(); }, problems);
    check<ChallengeState>(
        "challenge.dat", challengeState, [] { ChallengeSaveData::destroyChallengeSaveData(); }, problems);
    // The state type must be spelled out here: State cannot be deduced from a lambda, but once it
    // is known the captureless lambda converts to the function pointer.
    check<TournamentTeamsData>(
        "tournament.dat",
        [] { return TournamentSaveData::getTournamentSaveData()->getTournamentTeamsData(); },
        [] { TournamentSaveData::destroyTournamentSaveData(); }, problems);
    check<std::string>(
        "the settings", settingsState, [] { eng::Settings::destroyInstance(); }, problems);
    return problems;
}

}  // namespace SaveCheck
