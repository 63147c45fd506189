// The challenge table with its requirement lines, and the challenge progress store with its file
// "challenge.dat", checked as bytes on disk through an independent view of the save format.
#include <gtest/gtest.h>

#include "ChallengeData.h"
#include "ChallengeManager.h"
#include "ChallengeSaveData.h"
#include "PersistTestSupport.h"
#include "engine/platform/Settings.h"

namespace {

using Lines = std::vector<std::string>;

// Whole line lists are compared, so the number of lines, their order and their exact spelling
// count: the backquote in "Don`t" and the space that ends "No head " are part of the expected
// text.
TEST(ChallengeTable, RequirementLinesOfAllFive) {
    const Lines expected[CHALLENGE_COUNT] = {
        {"Out of bound: less than 3", "Time Limit: 90 sec", "Goals: 5"},
        {"Out of bound: more than 2", "Opponent goals: 1 , 2 or 3", "Time Limit: 120 sec", "Goals: 5"},
        {"Weather :rain", "Opponent goals: 1", "Time Limit: 60 sec", "Goals: 5", "Don`t have defender"},
        {"Opponent goals: less than 3", "Time Limit: 60 sec", "Goals: 5", "No head "},
        {"Weather :snow", "Out of bound: less than 2", "Opponent goals: 2", "Time Limit: 120 sec", "Goals: 5",
         "No head "},
    };
    const ChallengeData& table = GetChallengeTable();
    // A table of another size ends the test here, before the loop indexes it.
    ASSERT_EQ(CHALLENGE_COUNT, table.size());
    for (int i = 0; i < CHALLENGE_COUNT; ++i) EXPECT_EQ(expected[i], table.at(i).infoLines) << "index " << i;
}

// Checks the limits and awards of one table together with the cards of the other, paired by index.
// The country stands in both the card and the award, and both are held against the same row, so
// changing it in one table alone fails.
TEST(ChallengeTable, EntriesAndCards) {
    struct Row {
        int id;
        const char* title;
        const char* subtitle;
        int fee;
        AINum ai;
        int skin, country;
        bool defender, heads;
        std::vector<int> right, left, balls;
        GoalLimit goalLimit;
    };
    // Index and id part ways in the middle: index 2 holds id 4 and index 3 holds id 3. Code that
    // has an id cannot get the index by subtracting 1.
    const Row rows[CHALLENGE_COUNT] = {
        {1, "Out!!", "Time constraints", 100, AI_NUM_2, 1, 11, true, true, {}, {}, {}, GOAL_LIMIT_FREE},
        {2,
         "Be careful",
         "Special ball:rugby ",
         150,
         AI_NUM_2,
         2,
         12,
         true,
         true,
         {2},
         {2},
         {5},
         GOAL_LIMIT_FREE},
        {4,
         "One to one ",
         "No defender ",
         200,
         AI_NUM_1,
         4,
         14,
         false,
         true,
         {0},
         {0},
         {0, 1, 2, 5},
         GOAL_LIMIT_FREE},
        {3,
         "headless",
         "A quick victory",
         250,
         AI_NUM_1,
         3,
         13,
         true,
         false,
         {1, 0},
         {1, 0},
         {3, 4},
         GOAL_LIMIT_FREE},
        {5,
         "It snows! ",
         "Let's go skiing ! ",
         300,
         AI_NUM_3,
         5,
         15,
         true,
         false,
         {0, 1},
         {0, 1},
         {},
         GOAL_LIMIT_SAME_SIZE},
    };
    for (int i = 0; i < CHALLENGE_COUNT; ++i) {
        const ChallengeDataOnce& c = GetChallengeTable().at(i);
        const ChallengeEntryFreeDataOnce& card = GetChallengeEntryFreeTable().at(i);
        const Row& r = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(r.id, c.id);
        EXPECT_EQ(r.title, card.title);
        EXPECT_EQ(r.subtitle, card.subtitle);
        EXPECT_EQ("new country", card.awardText);
        EXPECT_EQ(r.fee, card.entryFee);
        EXPECT_EQ(r.country, card.countryId);
        EXPECT_EQ(r.ai, c.limit.aiNum);
        EXPECT_EQ(CHALLENGE_AWARD_COUNTRY, c.award.kind);
        EXPECT_EQ(r.skin, c.award.skinIndex);
        EXPECT_EQ(r.country, c.award.countryId);
        EXPECT_TRUE(c.limit.hasStriker && c.limit.strikerCanAct && c.limit.defenderCanAct);
        EXPECT_EQ(r.defender, c.limit.hasDefender);
        EXPECT_EQ(r.heads, c.limit.hasHead);
        EXPECT_EQ(c.limit.hasHead, c.limit.reservedFlag);
        // The size lists are compared in order, so {1, 0} and {0, 1} are different values here.
        EXPECT_EQ(r.right, c.limit.rightGoalSizes);
        EXPECT_EQ(r.left, c.limit.leftGoalSizes);
        EXPECT_EQ(r.balls, c.limit.ballKinds);
        EXPECT_EQ(r.goalLimit, c.limit.goalLimit);
        // Three fields at -1 sum to -3, and adding 2 gives the -1 expected here.
        EXPECT_EQ(-1, c.limit.reserved1 + c.limit.reserved2 + c.limit.reserved3 + 2);
    }
}

// The name is the card's title in capitals with the space at its end cut off: "One to one " at
// index 2 gives ONE TO ONE. An index on either side of the table, -1 or CHALLENGE_COUNT, gets the
// general "a challenge" instead of a lookup.
TEST(ChallengeTable, AChallengeIsNamedByItsCardsTitleWithoutItsPadding) {
    const std::pair<int, const char*> cases[] = {
        {0, "the challenge \"OUT!!\""},     {2, "the challenge \"ONE TO ONE\""},
        {4, "the challenge \"IT SNOWS!\""}, {-1, "a challenge"},
        {CHALLENGE_COUNT, "a challenge"},
    };
    for (const auto& [index, name] : cases) EXPECT_EQ(name, ChallengeName(index)) << index;
}

// The lines are built when a ChallengeDataOnce is constructed from a limit. A bound of -1 means no
// bound on that side, and with both at -1 the line is left out. Equal bounds print one number, as
// 2 and 2 give "Out of bound: 2". Goal ranges are spelled out, so 0 to 2 becomes "0 , 1 or 2". An
// unknown weather adds no word but the separator stays, hence "Weather :sun/".
TEST(ChallengeTable, LineBuilderEdgeCases) {
    struct Case {
        std::vector<Weather> weathers;
        int outMin, outMax, goalsMin, goalsMax;
        bool striker, defender, strikerActs, defenderActs;
        Lines lines;
    };
    const Case cases[] = {
        {{}, -1, -1, -1, -1, true, true, true, true, {"Goals: 5"}},
        {{}, -1, -1, 0, 1, true, true, true, true, {"Opponent goals: 0 or 1", "Goals: 5"}},
        {{}, -1, -1, 0, 2, true, true, true, true, {"Opponent goals: 0 , 1 or 2", "Goals: 5"}},
        {{},
         1,
         4,
         2,
         -1,
         true,
         true,
         true,
         true,
         {"Out of bound: 1-4", "Opponent goals: more than 2", "Goals: 5"}},
        {{}, 2, 2, -1, -1, true, true, true, true, {"Out of bound: 2", "Goals: 5"}},
        {{WEATHER_CLEAR, Weather(9)}, -1, -1, -1, -1, true, true, true, true, {"Weather :sun/", "Goals: 5"}},
        {{WEATHER_SNOW, WEATHER_RAIN},
         -1,
         -1,
         -1,
         -1,
         false,
         false,
         false,
         false,
         {"Weather :snow/rain", "Goals: 5", "Don`t have striker", "Don`t have defender",
          "Striker Can't activities ", "Defender Can't activities "}},
    };
    for (const Case& c : cases) {
        // Each maximum is passed before its minimum, the reverse of the order in Case. Swapping
        // them would turn "1-4" round.
        ChallengeLimit limit(c.weathers, c.outMax, c.outMin, c.goalsMax, c.goalsMin, -1, GOAL_LIMIT_FREE,
                             c.striker, c.defender, c.strikerActs, c.defenderActs, true, true, {}, {}, {}, -1,
                             -1, -1, AI_NUM_1);
        // Id 7 belongs to no entry of the table, so the check below shows that the id comes from
        // this argument.
        ChallengeDataOnce once(limit, ChallengeAwardData(), 7);
        EXPECT_EQ(c.lines, once.infoLines);
        EXPECT_EQ(7, once.id);
    }
}

TEST(ChallengeManagerIndex, OutOfRangeNeverReadsTheTable) {
    ChallengeManager* manager = ChallengeManager::getChallengeManager();
    // 5 is the first index past the end. For each of these the manager hands out default data,
    // with id -1 and entry fee 0, so callers can read it without a check of their own.
    for (int index : {-1, 5, 1000, -77}) {
        manager->setChallengeIndex(index);
        EXPECT_FALSE(manager->hasChallenge());
        EXPECT_EQ(-1, manager->getChallengeDataOnce().id);
        EXPECT_EQ(0, manager->getChallengeEntryFreeDataOnce().entryFee);
    }
    manager->setChallengeIndex(2);
    // Index 2 is the entry with id 4, skin 4 and country 14. The opposing team must come out equal
    // both by value and through the pointer.
    EXPECT_EQ(4, manager->getChallengeDataOnce().id);
    EXPECT_EQ(MyTeam(4, 4, 14), manager->getAnotherTeamData());
    EXPECT_EQ(MyTeam(4, 4, 14), *manager->getAnotherTeamDataPtr());
    // The manager outlives a single test, so it is destroyed here. The next fetch starts with
    // index -1, and the choice of index 2 does not reach later tests.
    ChallengeManager::destroyChallengeManager();
    EXPECT_EQ(-1, ChallengeManager::getChallengeManager()->getChallengeIndex());
}

// Fixture for tests that work on real files. The store and the settings are global objects that
// would outlast a test, so they are rebuilt at its start and dropped at its end.
class ChallengeStore : public persist::Folder {
  protected:
    // The folder has to be ready before relaunch(), because creating the store already reads and
    // writes files there.
    void SetUp() override {
        persist::Folder::SetUp();
        relaunch();
    }
    // Runs in the reverse order of SetUp: the objects tied to the folder go first, then the folder
    // itself.
    void TearDown() override {
        ChallengeSaveData::destroyChallengeSaveData();
        eng::Settings::destroyInstance();
        persist::Folder::TearDown();
    }
    // A new launch: the store and the settings are read again from the folder.
    static ChallengeSaveData* relaunch() {
        // Both objects go before the fetch, so nothing kept in memory can pass for something saved
        // on disk. Tests continue with the returned pointer and leave the one from before the
        // relaunch alone.
        ChallengeSaveData::destroyChallengeSaveData();
        eng::Settings::destroyInstance();
        return ChallengeSaveData::getChallengeSaveData();
    }
    static ChallengeSaveData* store() { return ChallengeSaveData::getChallengeSaveData(); }
    static bool seededFlag() { return eng::Settings::getInstance()->getBoolForKey("is_init_unlock_country"); }
};

TEST_F(ChallengeStore, FreshStartLocksTheFiveCountries) {
    EXPECT_EQ("???11,12,13,14,15,?", readText("challenge.dat"));
    // The text has 19 characters (3 + 15 + 1), and the file takes the next multiple of 16, which
    // is 32 bytes.
    EXPECT_EQ(32u, readBytes("challenge.dat").size());
    EXPECT_TRUE(seededFlag());
    EXPECT_EQ((std::vector<int>{11, 12, 13, 14, 15}), store()->getNotOpenCountry());
    // A second launch does not lock them again.
    auto before = identity("challenge.dat");
    EXPECT_EQ((std::vector<int>{11, 12, 13, 14, 15}), relaunch()->getNotOpenCountry());
    // The same identity means that loading an intact file did not write it again.
    EXPECT_EQ(before, identity("challenge.dat"));
    EXPECT_FALSE(exists("tmpdata.dat"));
}

TEST_F(ChallengeStore, ListOperationsSaveOnlyWhatChanges) {
    ChallengeSaveData* s = store();
    s->addEntryIndex(2);
    s->addEntryIndex(3);
    auto once = identity("challenge.dat");
    s->addEntryIndex(3);  // already there: nothing saved
    s->removeFromAwardIndex(9);
    // Neither a repeated add nor the removal of an absent value touches the file; the removal
    // leaves a log line instead.
    EXPECT_EQ(once, identity("challenge.dat"));
    EXPECT_EQ(1, countLog("Con`t find"));
    EXPECT_EQ("2,3,???11,12,13,14,15,?", readText("challenge.dat"));

    s->moveIndexFormEntryIndexToAwardIndex(7);
    // The longer text tells this message from the one logged for the removal of 9 above, which
    // also contains "Con`t find".
    EXPECT_EQ(1, countLog("Con`t find the index from entry index"));
    s->moveIndexFormEntryIndexToAwardIndex(2);
    EXPECT_EQ("3,?2,??11,12,13,14,15,?", readText("challenge.dat"));
    s->addEntryIndex(2);
    s->moveIndexFormEntryIndexToAwardIndex(2);  // in both lists: nothing changes
    EXPECT_EQ(1, countLog("the index has been in the award index "));
    // A new value goes to the end of its list, so 2, moved out and added again, now stands after
    // 3.
    EXPECT_EQ((std::vector<int>{3, 2}), s->getEntryIndex());
    EXPECT_EQ((std::vector<int>{2}), s->getAwardIndex());

    s->removeFromEntryIndex(2);
    s->moveIndexFormAwardIndexToGotAwardIndex(2);
    s->removeFromNotOpenCountry(12);
    // Read by lists: entered "3,", award empty, claimed "2,", locked without 12.
    EXPECT_EQ("3,??2,?11,13,14,15,?", readText("challenge.dat"));
    // The setters replace a whole list and save it. Negative numbers are stored like others, so -1
    // must survive the reload below.
    s->setEntryIndex({-1, 5});
    s->setAwardIndex({1});
    s->setGotAwardIndex({});
    EXPECT_EQ("-1,5,?1,??11,13,14,15,?", readText("challenge.dat"));
    // The result is the position of the first match, here 1 although 5 stands at 2 as well, and -1
    // when there is none.
    EXPECT_EQ(1, ChallengeSaveData::findIndex({4, 5, 5}, 5));
    EXPECT_EQ(-1, ChallengeSaveData::findIndex({}, 5));

    ChallengeSaveData* again = relaunch();
    EXPECT_EQ((std::vector<int>{-1, 5}), again->getEntryIndex());
    EXPECT_EQ((std::vector<int>{1}), again->getAwardIndex());
    EXPECT_EQ((std::vector<int>{11, 13, 14, 15}), again->getNotOpenCountry());
}

TEST_F(ChallengeStore, FileTextsAsTheyLoad) {
    struct Case {
        std::string text;
        std::vector<int> entry, award, got, locked;
    };
    const std::vector<int> all{11, 12, 13, 14, 15};
    // Fewer than the four closed lists the game writes is a file cut short: the lists it closed
    // are kept and the locked countries set up again (one whose award was claimed stays open).
    const Case cases[] = {
        {"2,?1,?4,?11,12,13,15,?", {2}, {1}, {4}, {11, 12, 13, 15}},
        {"1,2?", {1}, {}, {}, all},  // "2" has no closing ","
        {"-1,?", {-1}, {}, {}, all},
        {"x, 7,+3,?,,?", {0, 7, 3}, {}, {}, all},    // lenient numbers; empty pieces skipped
        {"1,?2,?3,?4,?5,?6,?", {1}, {2}, {3}, {4}},  // further sections dropped
        {"1,1,2,1,?", {1, 2}, {}, {}, all},          // each value once
        {"???11,12,11,12,13,?", {}, {}, {}, {11, 12, 13}},
        {"????11,12,?", {}, {}, {}, {}},  // a fifth section is dropped
        {"2,?1,?4,?11,12", {2}, {1}, {4}, {11, 12, 13, 15}},
        {"2,?1,?4,?11,12,13,15,?7", {2}, {1}, {4}, {11, 12, 13, 15}},
        {"", {}, {}, {}, all},  // empty, though the countries were locked once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeText("challenge.dat", c.text);
        ChallengeSaveData* s = relaunch();  // the settings still say the countries were locked
        EXPECT_EQ(c.entry, s->getEntryIndex());
        EXPECT_EQ(c.award, s->getAwardIndex());
        EXPECT_EQ(c.got, s->getGotAwardIndex());
        EXPECT_EQ(c.locked, s->getNotOpenCountry());
    }
}

TEST_F(ChallengeStore, LostSettingsKeyNeitherRepeatsNorRelocksClaimedCountries) {
    store()->addGotAwardIndex(4);  // challenge id 4 awarded country 14
    store()->removeFromNotOpenCountry(14);
    // With the settings file gone, the claimed award in challenge.dat is what still tells that
    // country 14 is open.
    std::remove(eng::Settings::getInstance()->getFilePath().c_str());
    ChallengeSaveData* s = relaunch();
    EXPECT_EQ((std::vector<int>{11, 12, 13, 15}), s->getNotOpenCountry());
    EXPECT_TRUE(seededFlag());
    // One removal has to be enough; had the countries been added a second time, another 11 would
    // remain.
    s->removeFromNotOpenCountry(11);
    EXPECT_EQ((std::vector<int>{12, 13, 15}), s->getNotOpenCountry());
}

TEST_F(ChallengeStore, FullBufferWithoutZeroIsReadToItsEnd) {
    // 1024 bytes of text and no padding: the text is the whole buffer and nothing past it.
    std::string text = "1,?2,?3,?";
    // The first three lists take 9 characters and ",7?" takes 3, which leaves 1012 nines. That
    // number is too large for an int and loads as INT_MAX; the 7 is dropped because no "," follows
    // it.
    text += std::string(1024 - text.size() - 3, '9') + ",7?";
    ASSERT_EQ(1024u, text.size());
    writeText("challenge.dat", text);
    ChallengeSaveData* s = relaunch();
    EXPECT_EQ((std::vector<int>{1}), s->getEntryIndex());
    EXPECT_EQ((std::vector<int>{3}), s->getGotAwardIndex());
    EXPECT_EQ((std::vector<int>{INT_MAX}), s->getNotOpenCountry());
}

TEST_F(ChallengeStore, DamagedFileStartsCleanAndLeavesOtherFilesAlone) {
    // A neighbouring save file, compared byte for byte at the end, shows that recovering the
    // challenge store does not touch it.
    persist::writeFile(path("Game.dat"), persist::sealed("GoalNum#500\r\n"));
    const std::string game = readBytes("Game.dat");
    for (const std::string& bytes : persist::withRandomFiles({std::string(48, '\x01')}, 16, 20, 200)) {
        writeBytes("challenge.dat", bytes);
        ChallengeSaveData* s = relaunch();
        for (const auto& list :
             {s->getEntryIndex(), s->getAwardIndex(), s->getGotAwardIndex(), s->getNotOpenCountry()})
            for (size_t i = 0; i < list.size(); ++i)
                EXPECT_EQ(int(i), ChallengeSaveData::findIndex(list, list[i]));
    }
    // Bytes that decipher to no text of ours: clean progress, the countries locked again.
    writeBytes("challenge.dat", persist::sealed(std::string("1,?\x02\x03", 5) + "?2,?"));
    ChallengeSaveData* s = relaunch();
    EXPECT_TRUE(s->getEntryIndex().empty());
    EXPECT_EQ("???11,12,13,14,15,?", readText("challenge.dat"));
    EXPECT_EQ(game, readBytes("Game.dat"));
    // A lower bound, since the files in the loop above may log the same words.
    EXPECT_GE(countLog("is damaged"), 1);

    // A missing file, once the countries were locked, locks them again too.
    std::remove(path("challenge.dat").c_str());
    // Cleared so that the count below belongs to this launch alone.
    m_log.clear();
    EXPECT_EQ((std::vector<int>{11, 12, 13, 14, 15}), relaunch()->getNotOpenCountry());
    EXPECT_EQ(1, countLog("is missing or empty"));
}

}  // namespace
