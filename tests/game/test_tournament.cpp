// The tournament's tables, the bracket record and its file "tournament.dat", and the manager:
// draws, recorded games, the rules the match reads, and restarts in the middle.
#include <set>

#include "TournamentTestSupport.h"

namespace {

class Tournament : public tourtest::Fixture {};
using tourtest::Tiers;

TournamentTeamsData withTiers(const Tiers& tiers) {
    TournamentTeamsData data;
    data.setTeamsData(tiers);
    return data;
}

}  // namespace

TEST_F(Tournament, FileTextsLoadAsTheirBrackets) {
    const struct {
        const char* text;
        Tiers tiers;
    } cases[] = {
        {"5,-1,9,0,7,14,3,11,|2,|", {{5, -1, 9, 0, 7, 14, 3, 11}, {2}}},
        {"|", {}},  // an empty piece makes no tier by itself
        {"3,1,|||", {{3, 1}}},
        {"|4,|", {{}, {4}}},
        {"", {}},
        {"3,1,|2", {{3, 1}}},          // text after the last bar is ignored
        {"3,1|", {{3}}},               // a trailing piece without a comma too
        {",,7,|", {{7}}},              // empty pieces add nothing
        {" +4,x,-1,|", {{4, 0, -1}}},  // blanks and a sign; no digits reads 0
        {"99,-7,3,|", {{-1, -1, 3}}},  // no country: -1, never a table index
        {"9999999999999,|", {{-1}}},   // too long for an int: clamped, then no country
    };
    for (const auto& c : cases) {
        writeText("tournament.dat", c.text);
        restart();
        EXPECT_EQ(c.tiers, bracket()) << '"' << c.text << '"';
    }
}

TEST_F(Tournament, SavingWritesTheTextAndAnEmptyBracketEmptiesTheFile) {
    saveBracket({{5, -1, 9, 0}, {2}});
    EXPECT_EQ("5,-1,9,0,|2,|", readText("tournament.dat"));
    saveBracket({{5, -1, 9, 0, 7, 14, 3, 11}, {2}});
    EXPECT_EQ(persist::sealed("5,-1,9,0,7,14,3,11,|2,|"), readBytes("tournament.dat"));
    EXPECT_FALSE(exists("tmpdata.dat"));

    // A cleared bracket must not come back after a restart.
    saveBracket({});
    EXPECT_EQ("", readBytes("tournament.dat"));
    restart();
    EXPECT_TRUE(bracket().empty());
}

TEST_F(Tournament, SetTeamsDataTierIndexWritesInPlace) {
    const struct {
        Tiers before;
        Tiers after;
    } cases[] = {
        {{{1, 2}}, {{1, 2}, {-1, -1, 7}}},
        {{{1, 2}, {4}}, {{1, 2}, {4, -1, 7}}},
        {{{1, 2}, {4, 5, 6}}, {{1, 2}, {4, 5, 7}}},  // in place, never appended after the end
        {{}, {{}, {-1, -1, 7}}},
    };
    for (const auto& c : cases) {
        TournamentTeamsData data = withTiers(c.before);
        data.setTeamsDataTierIndex(7, 1, 2);
        EXPECT_EQ(c.after, data.getTeamsData());
    }
    // A later pair decided first: the earlier pair's winner still takes its own place, so the
    // final is not counted as played.
    TournamentTeamsData data;
    data.setTeamsDataTierIndex(12, 1, 1);
    data.setTeamsDataTierIndex(7, 1, 0);
    EXPECT_EQ((Tiers{{}, {7, 12}}), data.getTeamsData());

    data.addTeamsDataTier(3, -1);
    data.addTeamsDataTier(3, 3);
    EXPECT_EQ((Tiers{{}, {7, 12}, {}, {3}}), data.getTeamsData());
    data.setTeamsDataTier1({1, 2, 3, 4});
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), data.getTier(0));
}

TEST_F(Tournament, TablesHoldEveryTiersGamesAndCards) {
    EXPECT_EQ(2u, tournamentGames(TOURNAMENT_JUNIOR).getTournamentGameData().size());
    EXPECT_EQ(3u, tournamentGames(TOURNAMENT_SENIOR).getTournamentGameData().size());
    EXPECT_EQ(3u, tournamentGames(TOURNAMENT_SUPER).getTournamentGameData().size());
    const TournamentGameDataOne superFinal = tournamentGames(TOURNAMENT_SUPER).getTournamentGameData()[2];
    EXPECT_EQ(std::vector<int>{0}, superFinal.rightGoalSizes);
    EXPECT_EQ(std::vector<int>{2}, superFinal.leftGoalSizes);
    EXPECT_EQ(AI_NUM_3, superFinal.aiNum);
    for (int t = 0; t < TOURNAMENT_TIER_COUNT; ++t) {
        const auto& card = tournamentCard(TournamentMode(t));
        // As many prizes as games: prize k for k + 1 games won.
        EXPECT_EQ(tournamentGames(TournamentMode(t)).getTournamentGameData().size(), card.prizes.size());
        EXPECT_EQ("tournament", card.kindText);
    }
    EXPECT_EQ(100, tournamentCard(TOURNAMENT_JUNIOR).entryFee);
    EXPECT_EQ((std::vector<int>{300, 600, 1000}), tournamentCard(TOURNAMENT_SUPER).prizes);
    EXPECT_EQ("senior", tournamentCard(TOURNAMENT_SENIOR).name);
    // Every right list offers, for each left size, a size that keeps the relation.
    for (int t = 0; t < TOURNAMENT_TIER_COUNT; ++t) {
        for (const auto& g : tournamentGames(TournamentMode(t)).getTournamentGameData()) {
            for (int left : g.leftGoalSizes) {
                bool fits = g.goalLimit == GOAL_LIMIT_FREE || g.goalLimit == GOAL_LIMIT_SAME_SIZE;
                for (int right : g.rightGoalSizes)
                    fits = fits || (g.goalLimit == GOAL_LIMIT_RIGHT_SMALLER && right == left + 1) ||
                           (g.goalLimit == GOAL_LIMIT_RIGHT_LARGER && right == left - 1);
                EXPECT_TRUE(fits) << "tier " << t << " left " << left;
            }
        }
    }
}

TEST_F(Tournament, DrawsHoldDistinctCountriesWithThePersonOnce) {
    user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 9);
    std::set<int> personPositions;
    for (TournamentMode tier : {TOURNAMENT_JUNIOR, TOURNAMENT_SENIOR, TOURNAMENT_SUPER}) {
        manager()->settournamentMode(tier);
        for (int run = 0; run < 40; ++run) {
            clock().advanceMicroseconds(7919 * (run + 1));
            const std::vector<int> teams = manager()->initTeams();
            ASSERT_EQ(size_t(tier == TOURNAMENT_JUNIOR ? 4 : 8), teams.size());
            EXPECT_EQ(teams.size(), std::set<int>(teams.begin(), teams.end()).size());
            for (int c : teams) EXPECT_TRUE(c >= 0 && c < COUNTRY_COUNT);
            EXPECT_EQ(1, std::count(teams.begin(), teams.end(), 9));
            if (tier == TOURNAMENT_SENIOR)
                personPositions.insert(int(std::find(teams.begin(), teams.end(), 9) - teams.begin()));
        }
    }
    EXPECT_GT(personPositions.size(), 3u);  // the person is not always first
}

// The computer's entrants come from the game's own random source: the same seed draws the same
// bracket, and brackets differ from seed to seed (from the clock in a tight loop they were nearly
// always neighbouring countries).
TEST_F(Tournament, EntrantsFollowTheSeed) {
    user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 9);
    manager()->settournamentMode(TOURNAMENT_SENIOR);
    std::set<std::vector<int>> brackets;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        std::srand(seed);
        const std::vector<int> first = manager()->initTeams();
        std::srand(seed);
        EXPECT_EQ(first, manager()->initTeams()) << seed;
        brackets.insert(first);
    }
    EXPECT_EQ(30u, brackets.size());
}

// What a damaged or hand-edited "tournament.dat" may hold, and whether it is a junior bracket for
// the person's country 5.
TEST_F(Tournament, OnlyASoundBracketIsPlayed) {
    const struct {
        Tiers tiers;
        bool sound;
    } cases[] = {
        {{{7, 12, 4, 5}}, true},
        {{{7, 12, -1, 5}, {-1, 4}}, true},  // a semi-final played, the other still to come
        {{{-1, 12, -1, 5}, {7, 4}, {4}}, false},
        {{{7, -1, 4, -1}, {12, 5}, {-1}}, true},
        {{{5, 6, 7, 8}}, true},
        {{{1, 6, 7, 8}}, false},  // without the person
        {{{0}}, false},           // what a file of garbage bytes can decipher to
        {{}, false},
        {{{7, 7, 4, 5}}, false},
        {{{-1, -1, 4, 5}, {7}}, false},
        {{{-1, 12, 4, 5}}, false},
        {{{7, 12, 4, 5, 1}}, false},
        {{{7, 12, 4, 5}, {1, 2, 3}}, false},
        {{{7, 12, 4, 5}, {}, {}, {}}, false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(c.sound, withTiers(c.tiers).isSound(4, 5, &why))
            << withTiers(c.tiers).toText() << " " << why;
    }

    // Random files in place of the bracket: a paid cup always gets a sound one, the person in it,
    // with game 0 next, and the coins stay as they were.
    enter(TOURNAMENT_JUNIOR, 5, {}, 1);
    user()->SetIntForKey(KEY_GOLD_NUM, 123);
    for (const std::string& bytes : persist::withRandomFiles(
             {persist::sealed("\x81\x92\xf0,|"), persist::sealed("5,6,7,8,|")}, 29, 60, 1024)) {
        writeBytes("tournament.dat", bytes);
        restart();
        manager()->settournamentMode(TOURNAMENT_JUNIOR);
        manager()->keepSoundBracket();
        EXPECT_TRUE(store()->getTournamentTeamsData().isSound(4, 5));
        EXPECT_EQ(123, user()->GetIntForKey(KEY_GOLD_NUM, 0));
        EXPECT_EQ(TOURNAMENT_JUNIOR, TournamentManager::getSavedTier());
        if (!withTiers(TournamentTeamsData::fromText(persist::opened(bytes)).getTeamsData()).isSound(4, 5)) {
            EXPECT_EQ(0, manager()->getgameIndex());
            EXPECT_EQ(0, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_TIER, -1));
        }
    }
}

TEST_F(Tournament, DrawsEndOnAStoppedClockAndTakeTheSavedTeamWithoutACountry) {
    // The clock never moves here: every draw repeats, yet the bracket is complete.
    ShopData::getShopData()->saveP1Data(MyTeam(0, 0, 4));
    manager()->settournamentMode(TOURNAMENT_SUPER);
    const std::vector<int> teams = manager()->initTeams();
    EXPECT_EQ(8u, std::set<int>(teams.begin(), teams.end()).size());
    EXPECT_EQ(1, std::count(teams.begin(), teams.end(), 4));
    // From here on the key is the one source of the person's country.
    EXPECT_EQ(4, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, -1));

    user()->SetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 16);
    EXPECT_EQ(-1, TournamentManager::getPlayerCountry());
    user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, 3);
    EXPECT_EQ(TOURNAMENT_NONE, TournamentManager::getSavedTier());
    user()->SetIntForKey(KEY_TOURNAMENT_NOW_GAME, 2);
    EXPECT_EQ(TOURNAMENT_SUPER, TournamentManager::getSavedTier());
}

TEST_F(Tournament, EndOneGameRecordsWinsAndLossesInEveryRound) {
    const int P = 5;
    const struct {
        TournamentMode tier;
        Tiers before;
        bool won;
        Tiers after;
    } cases[] = {
        // Junior, the person at position 3 of [7, 12, 4, P].
        {TOURNAMENT_JUNIOR, {{7, 12, 4, P}}, true, {{7, 12, 4, -1}, {-1, P}}},
        {TOURNAMENT_JUNIOR, {{-1, 12, 4, P}, {7}}, true, {{-1, 12, 4, -1}, {7, P}}},
        {TOURNAMENT_JUNIOR, {{7, 12, 4, P}}, false, {{7, 12, -1, P}, {-1, 4}}},
        // Junior final.
        {TOURNAMENT_JUNIOR, {{-1, 12, 4, -1}, {7, P}}, true, {{-1, 12, 4, -1}, {7, -1}, {P}}},
        {TOURNAMENT_JUNIOR, {{-1, 12, 4, -1}, {7, P}}, false, {{-1, 12, 4, -1}, {-1, P}, {7}}},
        // Senior: quarter-final, semi-final, final.
        {TOURNAMENT_SENIOR, {{P, 1, 2, 3, 4, 6, 7, 8}}, true, {{-1, 1, 2, 3, 4, 6, 7, 8}, {P}}},
        {TOURNAMENT_SENIOR,
         {{-1, 1, -1, 3, 4, -1, 7, -1}, {P, 2, 6, 8}},
         false,
         {{-1, 1, -1, 3, 4, -1, 7, -1}, {P, -1, 6, 8}, {2}}},
        {TOURNAMENT_SUPER,
         {{-1, 1, -1, 3, 4, -1, 7, -1}, {-1, 2, -1, 8}, {P, 6}},
         true,
         {{-1, 1, -1, 3, 4, -1, 7, -1}, {-1, 2, -1, 8}, {-1, 6}, {P}}},
        {TOURNAMENT_SUPER,
         {{-1, 1, -1, 3, 4, -1, 7, -1}, {-1, 2, -1, 8}, {P, 6}},
         false,
         {{-1, 1, -1, 3, 4, -1, 7, -1}, {-1, 2, -1, 8}, {P, -1}, {6}}},
        // A game already lost leaves the bracket alone (its winner is not overwritten).
        {TOURNAMENT_JUNIOR, {{7, 12, -1, P}, {-1, 4}}, false, {{7, 12, -1, P}, {-1, 4}}},
    };
    for (const auto& c : cases) {
        enter(c.tier, P, c.before, 1);
        manager()->startOneGame();
        EXPECT_TRUE(user()->GetBoolForKey(KEY_TOURNAMENT_IS_START_GAME));
        manager()->endOneGame(c.won);
        EXPECT_EQ(c.after, bracket());
        EXPECT_FALSE(user()->GetBoolForKey(KEY_TOURNAMENT_IS_START_GAME));
        // The next game index moves on after a loss as after a win, in memory and on disk.
        EXPECT_EQ(2, manager()->getgameIndex());
        EXPECT_EQ(2, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_TIER));
        restart();
        EXPECT_EQ(c.after, bracket());
    }
}

TEST_F(Tournament, TheMatchReadsTheNextGamesRules) {
    enter(TOURNAMENT_SENIOR, 3, {{3, 1, 2, 4, 5, 6, 7, 8}});
    EXPECT_EQ(GOAL_LIMIT_RIGHT_SMALLER, manager()->getTournamentGameDataOne().goalLimit);
    manager()->setgameIndex(2);
    EXPECT_EQ(GOAL_LIMIT_SAME_SIZE, manager()->getTournamentGameDataOne().goalLimit);
    EXPECT_EQ(AI_NUM_2, manager()->getTournamentGameDataOne().aiNum);
    // Outside the list (after a clear, -1): the default record, both goals large, level 1.
    for (int index : {-1, 3, 1000}) {
        manager()->setgameIndex(index);
        const TournamentGameDataOne game = manager()->getTournamentGameDataOne();
        EXPECT_TRUE(game.leftGoalSizes.empty() && game.rightGoalSizes.empty());
        EXPECT_EQ(3, game.aiNum);
    }
    // No tier: the previous list stays; a reset index goes back to game 0.
    manager()->settournamentMode(TOURNAMENT_NONE);
    manager()->resetTournamentGameData(true);
    EXPECT_EQ(AI_NUM_1, manager()->getTournamentGameDataOne().aiNum);
    EXPECT_EQ((std::vector<int>{2, 1}), manager()->getTournamentGameDataOne().rightGoalSizes);
    manager()->settournamentMode(TournamentMode(-1));
    manager()->resetTournamentGameData(false);
    EXPECT_EQ((std::vector<int>{2, 1}), manager()->getTournamentGameDataOne().rightGoalSizes);
}

TEST_F(Tournament, ARestartInTheMiddleResumesTheBracketAndTheGame) {
    enter(TOURNAMENT_JUNIOR, 5, {{7, 12, 4, 5}});
    manager()->startOneGame();
    manager()->endOneGame(true);
    restart();
    EXPECT_EQ(1, manager()->getgameIndex());
    manager()->settournamentMode(TournamentManager::getSavedTier());
    manager()->resetTournamentGameData(false);
    EXPECT_EQ(GOAL_LIMIT_RIGHT_SMALLER, manager()->getTournamentGameDataOne().goalLimit);
    EXPECT_EQ((Tiers{{7, 12, 4, -1}, {-1, 5}}), bracket());

    manager()->clearTournamentSaveData();
    restart();
    EXPECT_TRUE(bracket().empty());
    EXPECT_EQ(-1, user()->GetIntForKey(KEY_TOURNAMENT_NOW_GAME, 0));
    EXPECT_EQ(-1, user()->GetIntForKey(KEY_TOURNAMENT_PLAYER_COUNTRY_ID, 0));
    EXPECT_EQ(-1, manager()->getgameIndex());
}
