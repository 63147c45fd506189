#pragma once
// The headless fixture with the tournament's singletons (and the stores they read) made fresh for
// every test; "tournament.dat" read and written as plain text through an independent AES view.
#include "ShopTestSupport.h"
#include "TournamentManager.h"
#include "TournamentSaveData.h"
#include "UserFileData.h"

namespace tourtest {

using Tiers = std::vector<std::vector<int>>;

class Fixture : public shoptest::Fixture {
  protected:
    void SetUp() override {
        shoptest::Fixture::SetUp();
        restart();
    }
    void TearDown() override {
        restart();
        shoptest::Fixture::TearDown();
    }
    // A new launch: every store reads its file again.
    static void restart() {
        TournamentManager::destroyTournamentMananger();
        TournamentSaveData::destroyTournamentSaveData();
        UserFileData::DestroyInstance();
        reset();
    }
    static TournamentManager* manager() { return TournamentManager::getTournamentMananger(); }
    static TournamentSaveData* store() { return TournamentSaveData::getTournamentSaveData(); }
    static UserFileData* user() { return UserFileData::GetInstance(); }
    static Tiers bracket() { return store()->getTournamentTeamsData().getTeamsData(); }
    static void saveBracket(const Tiers& tiers) {
        TournamentTeamsData data;
        data.setTeamsData(tiers);
        store()->saveTournamentTeamsData(data);
    }
    // A tournament of `tier` under way for the person's `country`, at game `game`.
    static void enter(TournamentMode tier, int country, const Tiers& tiers, int game = 0) {
        user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, tier);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, country);
        user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, game);
        manager()->settournamentMode(tier);
        manager()->setgameIndex(game);
        manager()->resetTournamentGameData(false);
        saveBracket(tiers);
    }
};

}  // namespace tourtest
