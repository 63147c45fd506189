// Owned skins, saved teams and the test record on real files; the shop system's teams, modes,
// opponent draws and clock-based random numbers.
#include <algorithm>
#include <set>
#include <thread>

#include "ShopTestSupport.h"

namespace {

// Checks the shop's saved data and the system built on it, with real enciphered files and a clock
// the test controls. A test writes a file, fetches the store, which loads the file on first use,
// and compares the lists or teams with what was expected and with what was written back. Calling
// reset drops the loaded stores and so plays a restart of the game; without it a newly written
// file would not be read. ShopSys keeps its own teams in memory and exchanges them with ShopData
// only when told to load or save.
class Shop : public shoptest::Fixture {};

using Roles = std::vector<int>;

}  // namespace

// Starting without files gives both lists the free skins 0 and 1 and writes only the skin file;
// the teams and the test record stay in memory until something saves them.
TEST_F(Shop, FreshInstallOwnsTheFreeSkinsAndDefaultTeams) {
    ShopData* data = ShopData::getShopData();
    EXPECT_EQ((Roles{0, 1}), data->getUnlockFootRole());
    EXPECT_EQ((Roles{0, 1}), data->getUnlockGoalRole());
    // The format is a start mark, the foot list, bars, the goal list and an end mark, with a comma
    // after every number: 2 + 4 + 2 + 4 + 2 = 14 characters.
    const std::string text = "##0,1,||0,1,**";
    EXPECT_EQ(14u, text.size());
    EXPECT_EQ(persist::sealed(text), readBytes("ShopData.dat"));
    EXPECT_FALSE(exists("TeamData.dat"));
    EXPECT_FALSE(exists("test.dat"));
    EXPECT_FALSE(exists("tmpdata.dat"));
    // MyTeam takes foot skin, goal skin and country, in that order.
    EXPECT_EQ(MyTeam(0, 0, 0), data->getP1Data());
    EXPECT_EQ(MyTeam(1, 1, 1), data->getP2Data());
    EXPECT_EQ("", data->getIP());
    EXPECT_EQ("", data->getName());
    for (int role : {0, 1}) {
        EXPECT_TRUE(data->checkUnlockFootRole(role));
        EXPECT_TRUE(data->checkUnlockGoalRole(role));
    }
    EXPECT_FALSE(data->checkUnlockFootRole(2));
}

// A skin already owned must neither appear twice nor cause another write.
TEST_F(Shop, UnlockingAppendsOnceAndWritesOnce) {
    ShopData* data = ShopData::getShopData();
    data->unlockGoalRole(7);
    auto afterFirst = identity("ShopData.dat");
    // Puts some time between the two calls, so that a needless second write would not carry the
    // same time as the first.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    data->unlockGoalRole(7);
    EXPECT_EQ(afterFirst, identity("ShopData.dat"));
    data->unlockFootRole(36);
    EXPECT_EQ((Roles{0, 1, 7}), data->getUnlockGoalRole());
    // New skins go to the end, in the order they were unlocked. 36 is the highest number accepted;
    // 37 is refused just below.
    EXPECT_EQ("##0,1,36,||0,1,7,**", readText("ShopData.dat"));

    // Numbers that are no skin are refused: they would be dropped at the next start anyway.
    data->unlockFootRole(37);
    data->unlockGoalRole(-1);
    EXPECT_EQ("##0,1,36,||0,1,7,**", readText("ShopData.dat"));

    // After the restart the lists can come only from the file, which proves that the unlocks were
    // really saved.
    reset();
    data = ShopData::getShopData();
    EXPECT_EQ((Roles{0, 1, 36}), data->getUnlockFootRole());
    EXPECT_EQ((Roles{0, 1, 7}), data->getUnlockGoalRole());
}

// A list is read up to its last comma, numbers that are no skin are dropped, missing free skins
// are appended, and the file is written again only if that changed something.
TEST_F(Shop, SkinListsLoadingRules) {
    // foot and goal are the lists after loading, in order, since the free skins are added behind
    // what was read.
    struct Case {
        const char* name;
        std::string text;
        Roles foot, goal;
        std::string saved;  // the file after the start ("" : left as written)
    } cases[] = {
        {"owned lists with the free skins appended",
         "##5,||3,**",
         {5, 0, 1},
         {3, 0, 1},
         "##5,0,1,||3,0,1,**"},
        {"everything owned: no write", "##1,0,9,||0,1,**", {1, 0, 9}, {0, 1}, ""},
        {"bars before the start", "||##5,**", {0, 1}, {0, 1}, "##0,1,||0,1,**"},
        {"end before the bars", "##5,**||3,", {0, 1}, {0, 1}, "##0,1,||0,1,**"},
        {"no end", "##5,||3,", {0, 1}, {0, 1}, "##0,1,||0,1,**"},
        {"duplicates kept as read", "##4,4,0,1,||0,1,**", {4, 4, 0, 1}, {0, 1}, ""},
        {"text after the last comma ignored", "##4,5||**", {4, 0, 1}, {0, 1}, "##4,0,1,||0,1,**"},
        {"non-numeric pieces read as 0", "##x,3,||1,**", {0, 3, 1}, {1, 0}, "##0,3,1,||1,0,**"},
        {"numbers outside the skin table dropped",
         "##99,-1,36,||37,2,**",
         {36, 0, 1},
         {2, 0, 1},
         "##36,0,1,||2,0,1,**"},
        {"huge numbers", "##99999999999999999999,||**", {0, 1}, {0, 1}, "##0,1,||0,1,**"},
        // 510 empty pieces read as skin 0: listed that often, the lists would outgrow what the
        // next start reads, and it would lose skin 5.
        {"repeats past what a start reads are saved once",
         "##" + std::string(510, ',') + "5,||3,**",
         Roles{0, 5, 1},
         {3, 0, 1},
         "##0,5,1,||3,0,1,**"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before the file is written and the store fetched, or the lists of the previous
        // case would still be in memory.
        reset();
        writeText("ShopData.dat", c.text);
        ShopData* data = ShopData::getShopData();
        EXPECT_EQ(c.foot, data->getUnlockFootRole());
        EXPECT_EQ(c.goal, data->getUnlockGoalRole());
        EXPECT_EQ(c.saved.empty() ? c.text : c.saved, readText("ShopData.dat"));
        // A second start owns what the first did.
        reset();
        // Loading has to be stable: reading the repaired file, or the one left as it was, must
        // give the same lists in the same order.
        data = ShopData::getShopData();
        EXPECT_EQ(c.foot, data->getUnlockFootRole());
        EXPECT_EQ(c.goal, data->getUnlockGoalRole());
    }
}

// Each team is judged by itself, so a bad part falls back to its own default while the other part
// is still used.
TEST_F(Shop, TeamDataLoadingRules) {
    // The text holds the country first, but MyTeam takes it last: "3,5,9," becomes MyTeam(5, 9,
    // 3).
    struct Case {
        const char* name;
        std::string text;
        MyTeam p1, p2;
    } cases[] = {
        {"first part only", "##3,5,9,||**", MyTeam(5, 9, 3), MyTeam(1, 1, 1)},
        {"both parts", "##3,5,9,||15,36,0,**", MyTeam(5, 9, 3), MyTeam(36, 0, 15)},
        {"short first part, long second", "##3,5,||1,2,3,4,**", MyTeam(0, 0, 0), MyTeam(2, 3, 1)},
        {"bars before the start", "||##3,5,9,**", MyTeam(0, 0, 0), MyTeam(1, 1, 1)},
        {"country out of range", "##16,5,9,||2,2,2,**", MyTeam(0, 0, 0), MyTeam(2, 2, 2)},
        {"skins out of range", "##3,37,9,||2,2,-2,**", MyTeam(0, 0, 0), MyTeam(1, 1, 1)},
        {"garbage", "hello world", MyTeam(0, 0, 0), MyTeam(1, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        writeText("TeamData.dat", c.text);
        ShopData* data = ShopData::getShopData();
        EXPECT_EQ(c.p1, data->getP1Data());
        EXPECT_EQ(c.p2, data->getP2Data());
    }
}

// Saving one team writes the whole file, so the other team goes along with the value it has in
// memory, here the default 1,1,1.
TEST_F(Shop, TeamsAreSavedCountryFirst) {
    ShopData* data = ShopData::getShopData();
    data->saveP1Data(MyTeam(5, 9, 3));
    EXPECT_EQ("##3,5,9,||1,1,1,**", readText("TeamData.dat"));
    data->saveP1P2Data(MyTeam(36, 0, 15), MyTeam(2, 4, 6));
    EXPECT_EQ("##15,36,0,||6,2,4,**", readText("TeamData.dat"));
    reset();
    data = ShopData::getShopData();
    EXPECT_EQ(MyTeam(36, 0, 15), data->getP1Data());
    EXPECT_EQ(MyTeam(2, 4, 6), data->getP2Data());
}

// The address ends at the first comma or at the bars, and the name runs from that comma to the
// bars or the end of the text. Only the first record counts: "a,b||c,d||" gives a and b. A text
// with neither comma nor bars, like "nothing", yields no address.
TEST_F(Shop, TestRecordTexts) {
    struct Case {
        std::string text, address, name;
    } cases[] = {
        {"10.0.0.1,bob||", "10.0.0.1", "bob"},
        {"a,b", "a", "b"},
        {"a||", "a", ""},
        {"a,b||c,d||", "a", "b"},
        {"nothing", "", ""},
        {",||", "", ""},
        {"a,||b||", "a", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        reset();
        writeText("test.dat", c.text);
        ShopData* data = ShopData::getShopData();
        EXPECT_EQ(c.address, data->getIP());
        EXPECT_EQ(c.name, data->getName());
    }
    // Saving replaces the record from the last case, and the restart after it shows that both
    // values come back from disk.
    ShopData::getShopData()->saveTestData("1.2.3.4", "alice");
    EXPECT_EQ("1.2.3.4,alice||", readText("test.dat"));
    reset();
    EXPECT_EQ("1.2.3.4", ShopData::getShopData()->getIP());
    EXPECT_EQ("alice", ShopData::getShopData()->getName());
}

// Damaged, foreign or random files: defaults, a log line, no crash.
TEST_F(Shop, BadFilesGiveDefaults) {
    // Next to random files there are an empty one, one shorter than a cipher block and one of
    // three whole blocks of zero bytes.
    const std::vector<std::string> files =
        persist::withRandomFiles({"", std::string(5, 'q'), std::string(48, '\0')}, 21, 30, 120);
    for (const auto& bytes : files) {
        reset();
        writeBytes("ShopData.dat", bytes);
        writeBytes("TeamData.dat", bytes);
        writeBytes("test.dat", bytes);
        ShopData* data = ShopData::getShopData();
        // Whatever the bytes decipher to, a listed skin must lie inside the skin table, because
        // the number may later serve as an index.
        for (int role : data->getUnlockFootRole()) EXPECT_TRUE(role >= 0 && role < SKIN_COUNT);
        for (int role : data->getUnlockGoalRole()) EXPECT_TRUE(role >= 0 && role < SKIN_COUNT);
        EXPECT_TRUE(data->checkUnlockFootRole(0) && data->checkUnlockFootRole(1));
        EXPECT_TRUE(data->checkUnlockGoalRole(0) && data->checkUnlockGoalRole(1));
        // Random bytes decipher to text that holds no markers.
        EXPECT_EQ(MyTeam(0, 0, 0), data->getP1Data());
        EXPECT_EQ(MyTeam(1, 1, 1), data->getP2Data());
        // The test record is read only as printable text; a damaged file is emptied for good.
        for (const std::string& t : {data->getIP(), data->getName()})
            for (char c : t) EXPECT_TRUE(c >= 0x20 && c <= 0x7e);
        const std::string test = readText("test.dat");
        EXPECT_TRUE(std::all_of(test.begin(), test.end(), [](char c) { return c >= 0x20 && c <= 0x7e; }));
    }
    // This file is properly enciphered, but its text holds a control character. That alone makes
    // the record damaged, and it is saved again as ",||", an empty address and an empty name.
    writeBytes("test.dat", persist::sealed("1.2\x01"));
    reset();
    EXPECT_EQ("", ShopData::getShopData()->getIP());
    EXPECT_EQ(",||", readText("test.dat"));
    EXPECT_TRUE(logContains("test.dat is damaged"));
    // A missing file is logged, not shown.
    reset();
    std::filesystem::remove(path("TeamData.dat"));
    ShopData::getShopData();
    EXPECT_TRUE(logContains("TeamData.dat"));
}

// Before anything is loaded ShopSys has teams of its own, different from the defaults in ShopData.
// Numbers other than 1 and 2 name no player and give MyTeam(1, 1, 1).
TEST_F(Shop, ShopSysTeamsAndModes) {
    ShopSys* sys = ShopSys::getShopSys();
    EXPECT_EQ(MyTeam(1, 1, 3), sys->getTeamData(1));
    EXPECT_EQ(MyTeam(0, 0, 5), sys->getTeamData(2));
    EXPECT_EQ(MyTeam(1, 1, 1), sys->getTeamData(3));
    EXPECT_EQ(MyTeam(1, 1, 1), sys->getTeamData(0));
    EXPECT_EQ(GAME_MODE_ONE_PLAYER, sys->getGameMode());
    EXPECT_TRUE(exists("ShopData.dat"));  // the shop store came with it

    sys->setTeamData(3, MyTeam(9, 9, 9));
    sys->setTeamData(1, MyTeam(4, 5, 6));
    sys->setTeamData(2, MyTeam(7, 8, 9));
    EXPECT_EQ(MyTeam(4, 5, 6), sys->getTeamData(1));
    EXPECT_EQ(MyTeam(7, 8, 9), sys->getTeamData(2));
    sys->setGameMode(GAME_MODE_TOURNAMENT);
    EXPECT_EQ(GAME_MODE_TOURNAMENT, sys->getGameMode());
}

// The two sides must not play for the same country. If the saved ones are equal, only the second
// team's country is changed, and its skins stay.
TEST_F(Shop, LoadDataFromSavePartsEqualCountries) {
    struct Case {
        std::string teams;
        int p2Country;
    } cases[] = {
        {"##0,2,3,||0,4,5,**", 1},
        {"##4,2,3,||4,4,5,**", 0},
        {"##4,2,3,||7,4,5,**", 7},
    };
    for (const auto& c : cases) {
        reset();
        writeText("TeamData.dat", c.teams);
        ShopSys* sys = ShopSys::getShopSys();
        sys->loadDataFromSave();
        EXPECT_EQ(ShopData::getShopData()->getP1Data(), sys->getTeamData(1)) << c.teams;
        // Taken from the store to supply the expected skins; only the country comes from the
        // table.
        MyTeam p2 = ShopData::getShopData()->getP2Data();
        EXPECT_EQ(MyTeam(p2.footRole, p2.goalRole, c.p2Country), sys->getTeamData(2)) << c.teams;
    }
}

// What gets written depends on the mode: both teams for two players, the first team alone for the
// other playing modes, and nothing at all for GAME_MODE_NONE.
TEST_F(Shop, SaveDataByGameMode) {
    // Written before ShopSys is first fetched, because that also loads the shop store, and the
    // second team 4,5,6 has to be in its memory.
    writeText("TeamData.dat", "##1,2,3,||4,5,6,**");
    ShopSys* sys = ShopSys::getShopSys();
    sys->setTeamData(1, MyTeam(7, 8, 9));
    sys->setTeamData(2, MyTeam(10, 11, 12));
    for (GameMode mode : {GAME_MODE_ONE_PLAYER, GAME_MODE_TOURNAMENT, GAME_MODE_CHALLENGE}) {
        // Puts the old text back, so each mode has to write the new first team itself and cannot
        // pass on the result of the mode before.
        writeText("TeamData.dat", "##1,2,3,||4,5,6,**");
        sys->setGameMode(mode);
        sys->saveData();
        // Only the first player's team changes; the second is the one in memory.
        EXPECT_EQ("##9,7,8,||4,5,6,**", readText("TeamData.dat")) << mode;
    }
    sys->setGameMode(GAME_MODE_TWO_PLAYER);
    sys->saveData();
    EXPECT_EQ("##9,7,8,||12,10,11,**", readText("TeamData.dat"));
    // A text that no save could produce, so any write in the last mode would show.
    writeText("TeamData.dat", "untouched");
    sys->setGameMode(GAME_MODE_NONE);
    sys->saveData();
    EXPECT_EQ("untouched", readText("TeamData.dat"));
}

// The seconds play no part: 123456 % 7 is 4 and 999999 % 37 is 0, whatever the second. With
// 1000000 the largest result, 999999, is reached.
TEST_F(Shop, GetRandIsTheClocksMicrosecondsModuloN) {
    struct Case {
        int64_t us;
        int n;
    } cases[] = {{0, 16}, {123456, 16}, {123456, 7}, {999999, 37}, {5, 1}, {999999, 1000000}};
    for (const auto& c : cases) {
        clock().set({1700000000, c.us});
        EXPECT_EQ(int(c.us % c.n), ShopSys::getRand(c.n)) << c.us << " % " << c.n;
    }
    clock().set({1700000000, 77});
    // Zero or a negative count gives 0 instead of a division by zero or a negative number, even
    // though the clock stands at 77.
    EXPECT_EQ(0, ShopSys::getRand(0));
    EXPECT_EQ(0, ShopSys::getRand(-3));
    // The same microsecond gives the same number.
    EXPECT_EQ(ShopSys::getRand(10), ShopSys::getRand(10));
}

// The opponent wears owned skins, in another country than team 1's, also on a clock that stands
// still on team 1's country.
TEST_F(Shop, RandomOpponentOnAStoppedAndAMovingClock) {
    // 5 and 9 are each owned in one list only, so a draw that mixed up the foot and goal lists
    // would be noticed.
    writeText("ShopData.dat", "##0,1,5,||0,1,9,**");
    ShopSys* sys = ShopSys::getShopSys();
    ShopData* data = ShopData::getShopData();
    for (int country = 0; country < COUNTRY_COUNT; ++country) {
        sys->setTeamData(1, MyTeam(0, 0, country));
        // For country 3 the clock stands at 16003, and 16003 % 16 is 3 again on every read.
        // Drawing until the country differs would never end here, so the call has to find another
        // way out.
        clock().set({1700000000, int64_t(country + 16 * 1000)});  // getRand(16) == country
        sys->randYellowRole();
        MyTeam t = sys->getTeamData(2);
        EXPECT_NE(country, t.countryId);
        EXPECT_TRUE(t.countryId >= 0 && t.countryId < COUNTRY_COUNT);
        EXPECT_TRUE(data->checkUnlockFootRole(t.footRole));
        EXPECT_TRUE(data->checkUnlockGoalRole(t.goalRole));
    }

    // A clock that moves on between reads: the draw waits for a different country.
    int64_t us = 3;
    // Every read moves the clock on by one microsecond. The function refers to the local variable
    // us, so it must be removed before this test returns.
    eng::setClockSource([&us] { return eng::TimeOfDay{1700000000, us++ % 1000000}; });
    sys->setTeamData(1, MyTeam(0, 0, 3));
    sys->randYellowRole();
    EXPECT_EQ(4, sys->getTeamData(2).countryId);  // 3 was refused, 4 taken
    // 200 draws are collected to show that every owned skin can come up and that no other does;
    // the country is given by the caller and never drawn.
    std::set<int> feet, goals;
    for (int i = 0; i < 200; ++i) {
        sys->randYellowRoleByCountry(9);
        EXPECT_EQ(9, sys->getTeamData(2).countryId);
        feet.insert(sys->getTeamData(2).footRole);
        goals.insert(sys->getTeamData(2).goalRole);
    }
    EXPECT_EQ((std::set<int>{0, 1, 5}), feet);
    EXPECT_EQ((std::set<int>{0, 1, 9}), goals);
    // Takes the test's clock away again, since the variable it counts with ends here.
    eng::setClockSource(nullptr);
}

// Each call makes a new layer, so a caller that needs the same one twice has to keep the pointer.
TEST_F(Shop, ShopLayerStandsIn) {
    eng::Layer* layer = ShopSys::getShopSys()->getShopLayer();
    ASSERT_NE(nullptr, layer);
    EXPECT_NE(layer, ShopSys::getShopSys()->getShopLayer());
}
