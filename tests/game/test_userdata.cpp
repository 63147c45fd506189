// The user data store on real files: its text format, loading rules and their error path, the
// list seeding, the coin balance's analytics property, and saves killed at random moments.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <thread>

#include "MySdkTool.h"
#include "PersistTestSupport.h"
#include "UserDataTestSupport.h"
#include "UserFileData.h"

namespace {

const std::string kFreshText = "unlock_skin#211,122,\r\n";

class UserData : public persist::Folder {
  protected:
    void SetUp() override {
        persist::Folder::SetUp();
        UserFileData::DestroyInstance();
        MySdkTool::getMySdkTool()->clearCalls();
    }
    void TearDown() override {
        UserFileData::DestroyInstance();
        persist::Folder::TearDown();
    }
    UserFileData* restart() {
        UserFileData::DestroyInstance();
        return UserFileData::GetInstance();
    }
    int coinReports(const std::string& json) const {
        int n = 0;
        for (const auto& call : MySdkTool::getMySdkTool()->getCalls())
            n += call.function == "setTGAUserProperties" && call.args.size() == 1 && call.args[0] == json;
        return n;
    }
    int userPropertyCalls() const {
        int n = 0;
        for (const auto& call : MySdkTool::getMySdkTool()->getCalls())
            n += call.function == "setTGAUserProperties";
        return n;
    }
    bool errorLogged() const { return countLog("Assert failed: UserFileData has some error!") > 0; }
};

}  // namespace

TEST_F(UserData, FreshInstallWritesExactlyTheSeedRecord) {
    UserFileData* data = UserFileData::GetInstance();
    EXPECT_EQ(0, data->GetIntForKey("GoalNum", 0));
    EXPECT_EQ(22u, kFreshText.size());
    EXPECT_EQ(persist::sealed(kFreshText), readBytes("Game.dat"));
    EXPECT_EQ(32u, readBytes("Game.dat").size());
    EXPECT_FALSE(exists("tmpdata.dat"));
    EXPECT_EQ((std::vector<std::string>{"211", "122"}), data->GetVectorStringForKey("unlock_skin"));
    EXPECT_FALSE(errorLogged());
}

TEST_F(UserData, SecondStartWritesNothing) {
    UserFileData::GetInstance();
    auto before = identity("Game.dat");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    restart();
    EXPECT_EQ(before, identity("Game.dat"));
    EXPECT_EQ(kFreshText, readText("Game.dat"));
}

TEST_F(UserData, ValuesSurviveARestartOnlyWhenSaved) {
    UserFileData* data = UserFileData::GetInstance();
    data->SetBoolForKey("gdpr", true, true);
    data->SetBoolForKey("first_help", true, false);
    EXPECT_TRUE(data->GetBoolForKey("first_help", false));
    data = restart();
    EXPECT_FALSE(data->GetBoolForKey("first_help", false));
    EXPECT_TRUE(data->GetBoolForKey("gdpr", false));

    // An unsaved flag rides on the next saving write.
    data->SetBoolForKey("first_help", true, false);
    data->SetStringForKey("set_first_login", "2026-01-02 03:04:05");
    data = restart();
    EXPECT_TRUE(data->GetBoolForKey("first_help", false));
    EXPECT_EQ("2026-01-02 03:04:05", data->GetStringForKey("set_first_login", ""));
}

TEST_F(UserData, CoinBalanceIsReportedOnceAsOneMemberJson) {
    UserFileData* data = UserFileData::GetInstance();
    data->SetIntForKey("GoalNum", 250);
    EXPECT_EQ(1, coinReports("{\"coins\":\"250\"}"));
    EXPECT_EQ(1, userPropertyCalls());
    EXPECT_NE(std::string::npos, readText("Game.dat").find("GoalNum#250\r\n"));
    data->SetIntForKey("GoalNum", -3);
    EXPECT_EQ(1, coinReports("{\"coins\":\"-3\"}"));
    data->SetIntForKey("ChallengeNowGame", 4);
    data->SetStringForKey("GoalNum", "7");
    EXPECT_EQ(2, userPropertyCalls());
}

// Records in byte order of their keys: upper case first.
TEST_F(UserData, TextIsRecordsInKeyByteOrder) {
    UserFileData* data = UserFileData::GetInstance();
    data->SetBoolForKey("first_help", true);
    data->SetIntForKey("TournamentNowGame", -1);
    data->SetIntForKey("GoalNum", 40);
    const std::string expected =
        "GoalNum#40\r\nTournamentNowGame#-1\r\nfirst_help#1\r\nunlock_skin#211,122,\r\n";
    EXPECT_EQ(expected, data->Seriasize());
    EXPECT_EQ(expected, readText("Game.dat"));
    EXPECT_EQ(persist::sealed(expected), readBytes("Game.dat"));
}

TEST_F(UserData, EncodingsOfEveryKind) {
    UserFileData* data = UserFileData::GetInstance();
    data->SetIntForKey("i", -42);
    data->SetBoolForKey("b", false);
    data->SetFloatForKey("f", 0.1f);
    data->SetDoubleForKey("d", 12345678.9);
    data->SetDoubleForKey("tiny", 1.5e-9);
    data->SetStringForKey("s", "a b#c");
    data = restart();
    EXPECT_EQ("-42", data->GetStringForKey("i", ""));
    EXPECT_EQ(-42, data->GetIntForKey("i", 0));
    EXPECT_EQ("0", data->GetStringForKey("b", ""));
    EXPECT_FALSE(data->GetBoolForKey("b", true));
    EXPECT_EQ("0.1", data->GetStringForKey("f", ""));
    EXPECT_FLOAT_EQ(0.1f, data->GetFloatForKey("f", 0));
    EXPECT_EQ("1.23457e+07", data->GetStringForKey("d", ""));
    EXPECT_DOUBLE_EQ(1.23457e+07, data->GetDoubleForKey("d", 0));
    EXPECT_EQ("1.5e-09", data->GetStringForKey("tiny", ""));
    EXPECT_EQ("a b#c", data->GetStringForKey("s", ""));

    // Absent keys give the caller's default and are not added.
    EXPECT_EQ(-1, data->GetIntForKey("save_day_gift", -1));
    EXPECT_TRUE(data->GetBoolForKey("nope", true));
    EXPECT_FLOAT_EQ(2.5f, data->GetFloatForKey("nope", 2.5f));
    EXPECT_EQ("dflt", data->GetStringForKey("nope", "dflt"));
    EXPECT_EQ(std::string::npos, data->Seriasize().find("nope"));
}

TEST_F(UserData, NumbersReadLikeTheStandardConversions) {
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
        double asDouble;
    } cases[] = {
        {"12", 12, true, 12},
        {"-7", -7, true, -7},
        {"+3", 3, true, 3},
        {"12abc", 12, true, 12},
        {"abc", 0, false, 0},
        {"", 0, false, 0},
        {"  5", 5, true, 5},
        {"0", 0, false, 0},
        {"2.75", 2, true, 2.75},
        {"99999999999", 2147483647, true, 99999999999.0},
        {"-99999999999", -2147483647 - 1, true, -99999999999.0},
    };
    UserFileData* data = UserFileData::GetInstance();
    for (const auto& c : cases) {
        data->SetStringForKey("k", c.text);
        EXPECT_EQ(c.asInt, data->GetIntForKey("k", 77)) << c.text;
        EXPECT_EQ(c.asBool, data->GetBoolForKey("k", !c.asBool)) << c.text;
        EXPECT_DOUBLE_EQ(c.asDouble, data->GetDoubleForKey("k", 77)) << c.text;
    }
}

TEST_F(UserData, ListsSplitOnCommas) {
    UserFileData* data = UserFileData::GetInstance();
    struct Case {
        const char* value;
        std::vector<std::string> items;
    } cases[] = {
        {"a,b,", {"a", "b"}}, {"a,,b,", {"a", "", "b"}}, {"a,b", {"a"}}, {"", {}}, {",", {""}}, {"tail", {}},
    };
    for (const auto& c : cases) {
        data->SetStringForKey("list", c.value);
        EXPECT_EQ(c.items, data->GetVectorStringForKey("list")) << c.value;
        for (const auto& item : c.items) EXPECT_TRUE(data->CheckDataFromVectorStringForKey("list", item));
    }
    data->SetStringForKey("list", "ab,b");
    EXPECT_FALSE(data->CheckDataFromVectorStringForKey("list", "b"));
    EXPECT_FALSE(data->CheckDataFromVectorStringForKey("list", "a"));
    EXPECT_TRUE(data->CheckDataFromVectorStringForKey("list", "ab"));
    EXPECT_FALSE(data->CheckDataFromVectorStringForKey("absent", ""));
    EXPECT_TRUE(data->GetVectorStringForKey("absent").empty());

    // Adding appends and saves; an item already there changes nothing on disk.
    data->AddVectorStringForKey("fresh", "x");
    data->AddVectorStringForKey("fresh", "y");
    EXPECT_EQ("x,y,", data->GetStringForKey("fresh", ""));
    auto before = identity("Game.dat");
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    data->AddVectorStringForKey("fresh", "x");
    EXPECT_EQ(before, identity("Game.dat"));
    EXPECT_EQ("x,y,", data->GetStringForKey("fresh", ""));
}

// Hand-made file texts and what a start makes of them. A damaged file (anything but whole records)
// is kept beside the store as "Game.dat.damaged" with one warning, and the game carries on with the
// records it could read.
TEST_F(UserData, LoadingRules) {
    const std::map<std::string, std::string> seedOnly{{"unlock_skin", "211,122,"}};
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, std::string> entries;  // after loading and seeding
        bool error;                                  // the record assertion
        bool damaged;
    } cases[] = {
        {"first record of a key wins",
         "GoalNum#5\r\nGoalNum#9\r\n",
         {{"GoalNum", "5"}, {"unlock_skin", "211,122,"}},
         false,
         false},
        {"last record without CR LF",
         "GoalNum#5\r\nfirst_help#1",
         {{"GoalNum", "5"}, {"unlock_skin", "211,122,"}},
         true,
         true},
        {"a lone LF is no record end", "GoalNum#5\nfirst_help#1\n", seedOnly, true, true},
        {"text without a separator", "nothing to see here", seedOnly, false, true},
        {"empty key and value", "#\r\n", {{"", ""}, {"unlock_skin", "211,122,"}}, false, false},
        {"text after the last record",
         "a#1\r\nleftover",
         {{"a", "1"}, {"unlock_skin", "211,122,"}},
         false,
         true},
        {"seed list already partly there",
         "unlock_skin#122,\r\n",
         {{"unlock_skin", "122,211,"}},
         false,
         false},
        {"value holding a separator", "k#a#b\r\n", {{"k", "a#b"}, {"unlock_skin", "211,122,"}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UserFileData::DestroyInstance();
        std::filesystem::remove(path("Game.dat.damaged"));
        m_log.clear();
        writeText("Game.dat", c.text);
        const std::string bytes = readBytes("Game.dat");
        UserFileData* data = UserFileData::GetInstance();
        std::string expected;
        for (const auto& e : c.entries) expected += e.first + "#" + e.second + "\r\n";
        EXPECT_EQ(expected, data->Seriasize());
        EXPECT_EQ(expected, readText("Game.dat")) << "the store goes on in a whole file";
        EXPECT_EQ(c.error, errorLogged());
        EXPECT_EQ(c.damaged ? 1 : 0, countLog("Game.dat is damaged"));
        EXPECT_EQ(c.damaged, exists("Game.dat.damaged"));
        if (c.damaged) {
            EXPECT_EQ(bytes, readBytes("Game.dat.damaged"));
        }
    }
}

TEST_F(UserData, BadFilesLoadDefaultsOrTheRecordsBeforeTheDamage) {
    // Missing folder content, empty file, a length that is no whole block, random bytes.
    const std::vector<std::string> files =
        persist::withRandomFiles({"", std::string(7, 'z'), std::string(33, '\x01')}, 17, 40, 200);
    for (const auto& bytes : files) {
        UserFileData::DestroyInstance();
        std::filesystem::remove(path("Game.dat.damaged"));
        m_log.clear();
        writeBytes("Game.dat", bytes);
        std::string plain = persist::aes(false, bytes.substr(0, bytes.size() / 16 * 16));
        if (bytes.size() % 16)
            plain += persist::aes(
                false, bytes.substr(bytes.size() / 16 * 16) + std::string(16 - bytes.size() % 16, '\0'));
        UserFileData* data = UserFileData::GetInstance();
        // Every entry held is a complete record of the deciphered text, and the seeding happened.
        std::string text = data->Seriasize();
        for (size_t pos = 0; pos < text.size();) {
            size_t end = text.find("\r\n", pos);
            ASSERT_NE(std::string::npos, end);
            std::string record = text.substr(pos, end + 2 - pos);
            if (record.rfind("unlock_skin#", 0) != 0) {
                EXPECT_NE(std::string::npos, plain.find(record));
            }
            pos = end + 2;
        }
        EXPECT_TRUE(data->CheckDataFromVectorStringForKey("unlock_skin", "211"));
        // Bytes that are no store are kept aside, never silently written over.
        if (!bytes.empty()) {
            EXPECT_EQ(bytes, readBytes("Game.dat.damaged"));
            EXPECT_EQ(1, countLog("Game.dat is damaged"));
        }
    }
}

TEST_F(UserData, FileOfAnotherKeyStartsEmpty) {
    // "GoalNum#999" sealed under a different key reads as meaningless bytes under ours.
    const unsigned char otherKey[16] = {'a', 'n', 'o', 't', 'h', 'e', 'r', ' ',
                                        'k', 'e', 'y', ' ', '1', '2', '3', '4'};
    std::string padded = "GoalNum#999\r\n";
    padded.resize(16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, otherKey, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    std::string sealedOther(16, '\0');
    int len = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(&sealedOther[0]), &len,
                      reinterpret_cast<const unsigned char*>(padded.data()), 16);
    EVP_CIPHER_CTX_free(ctx);
    writeBytes("Game.dat", sealedOther);
    std::string garbage = persist::opened(sealedOther);
    ASSERT_EQ(std::string::npos, garbage.find('#'));  // holds for this key pair

    UserFileData* data = UserFileData::GetInstance();
    EXPECT_EQ(0, data->GetIntForKey("GoalNum", 0));
    EXPECT_EQ(kFreshText, readText("Game.dat"));
    EXPECT_EQ(sealedOther, readBytes("Game.dat.damaged"));
    EXPECT_FALSE(errorLogged());
}

// A store whose text outgrew 2048 bytes keeps every record across a restart.
TEST_F(UserData, LargeStoreLosesNothingOnRestart) {
    UserFileData* data = UserFileData::GetInstance();
    for (int i = 0; i < 150; ++i) data->SetIntForKey("key_number_" + std::to_string(1000 + i), i);
    std::string text = data->Seriasize();
    ASSERT_GT(text.size(), 3000u);
    data = restart();
    EXPECT_EQ(text, data->Seriasize());
    EXPECT_EQ(149, data->GetIntForKey("key_number_1149", -1));
    EXPECT_FALSE(errorLogged());
}

// A save that fails is logged and keeps the value in memory; the next saving write carries it.
TEST_F(UserData, FailedSaveIsRetriedByTheNextWrite) {
    UserFileData* data = UserFileData::GetInstance();
    std::filesystem::create_directory(path("tmpdata.dat"));
    m_log.clear();
    data->SetIntForKey("GoalNum", 10);
    EXPECT_EQ(1, countLog(path("Game.dat"))) << "the failed save is logged";
    EXPECT_FALSE(data->Save());
    data->SetIntForKey("GoalNum", 10);
    EXPECT_EQ(1, countLog(path("Game.dat"))) << "once, until the file saves again";
    EXPECT_EQ(10, data->GetIntForKey("GoalNum", 0));
    EXPECT_EQ(kFreshText, readText("Game.dat"));
    std::filesystem::remove(path("tmpdata.dat"));
    data->SetBoolForKey("gdpr", true);
    EXPECT_EQ(1, countLog("Game.dat' saves again"));
    data = restart();
    EXPECT_EQ(10, data->GetIntForKey("GoalNum", 0));
    EXPECT_TRUE(data->GetBoolForKey("gdpr", false));
}

// Text the file format cannot carry is refused with a log line: a "#" in a key or a line break in a
// value would end its record early, and every record after it would be lost at the next start.
TEST_F(UserData, KeysWithHashAndValuesWithLineBreaksAreRefused) {
    struct Case {
        const char* what;
        std::function<void(UserFileData*)> write;
        const char* key;
    };
    const Case cases[] = {
        {"string with CR LF", [](UserFileData* d) { d->SetStringForKey("a_note", "line1\r\nline2"); },
         "a_note"},
        {"string with LF", [](UserFileData* d) { d->SetStringForKey("a_note", "line1\nline2"); }, "a_note"},
        {"string with CR", [](UserFileData* d) { d->SetStringForKey("a_note", "line1\r"); }, "a_note"},
        {"key with #", [](UserFileData* d) { d->SetStringForKey("a#note", "x"); }, "a#note"},
        {"int under a key with #", [](UserFileData* d) { d->SetIntForKey("a#count", 3); }, "a#count"},
        {"bool under a key with #", [](UserFileData* d) { d->SetBoolForKey("a#flag", true); }, "a#flag"},
        {"list item with CR LF", [](UserFileData* d) { d->AddVectorStringForKey("a_list", "x\r\ny"); },
         "a_list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserFileData* data = restart();
        data->SetIntForKey("z_after", 7);  // a record behind the refused one in key order
        const std::string before = readText("Game.dat");
        m_log.clear();
        c.write(data);
        EXPECT_EQ("", data->GetStringForKey(c.key, "")) << "stored anyway";
        EXPECT_EQ(1, countLog(c.key)) << "refused without a log line";
        EXPECT_EQ(before, readText("Game.dat")) << "a refused write saved";
        data = restart();
        EXPECT_EQ(7, data->GetIntForKey("z_after", 0));
        EXPECT_FALSE(errorLogged());
    }
}

// A "Game.dat" far larger than the store ever writes is read only up to 1 MiB: a start neither
// aborts nor spends seconds on it, and the records at its start still load.
TEST_F(UserData, OversizedFileIsReadOnlyUpToOneMebibyte) {
    const size_t mib = size_t(1) << 20;
    std::string text = "GoalNum#42\r\n";
    // One long record that runs past the first mebibyte, then one wholly beyond it.
    text += "filler#" + std::string(mib, 'f') + "\r\n" + "late#1\r\n";
    writeText("Game.dat", text);
    UserFileData* data = UserFileData::GetInstance();
    EXPECT_EQ(42, data->GetIntForKey("GoalNum", 0));
    EXPECT_EQ(-1, data->GetIntForKey("late", -1)) << "read past the first mebibyte";
    EXPECT_EQ(1, countLog(path("Game.dat"))) << "the oversized file is logged once";
    EXPECT_TRUE(exists("Game.dat.damaged"));
}

// Saves killed at random moments: the file always deciphers to a complete record set.
TEST_F(UserData, KilledSavesLeaveACompleteFile) { userdata_crash::run(m_dir, 30, 20240); }
