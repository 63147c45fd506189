// The encrypted whole-file format, checked on disk against OpenSSL's AES-128-ECB.
#include <filesystem>
#include <random>

#include "PersistTestSupport.h"

namespace {

class SaveFile : public persist::Folder {};

std::string randomText(size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& ch : s) ch = char('a' + rng() % 26);
    return s;
}

}  // namespace

TEST_F(SaveFile, KeyIsTheSettingOrTheDefault) {
    std::string key = MyUserDefault::saveKey();
    ASSERT_EQ(16u, key.size());
    if (sizeof(BB_SAVE_KEY) == 1)
        EXPECT_EQ("qplvtrgzwamekcuy", key);
    else
        EXPECT_EQ(std::string(BB_SAVE_KEY), key);
}

TEST_F(SaveFile, PathsOfBothConstructors) {
    MyUserDefault plain;
    EXPECT_EQ(path("Game.dat"), plain.getSaveFilePath());
    EXPECT_EQ(path("tmpdata.dat"), plain.getTmpFilePath());
    MyUserDefault named("ShopData.dat");
    EXPECT_EQ(path("ShopData.dat"), named.getSaveFilePath());
    EXPECT_EQ(path("xxxtmp"), named.getTmpFilePath());

    // Paths are built once: later calls and a moved writable folder change nothing.
    eng::FileUtils::getInstance()->setWritablePath(m_dir + "elsewhere/");
    plain.initSaveFilePath("other.dat");
    plain.initSaveFilePath();
    named.initSaveFilePath();
    EXPECT_EQ(path("Game.dat"), plain.getSaveFilePath());
    EXPECT_EQ(path("tmpdata.dat"), plain.getTmpFilePath());
    EXPECT_EQ(path("ShopData.dat"), named.getSaveFilePath());
    EXPECT_EQ(path("xxxtmp"), named.getTmpFilePath());
}

// The file is the data, zero padded to a multiple of 16, enciphered: byte for byte OpenSSL's
// output, with no extra block for lengths already on a block boundary.
TEST_F(SaveFile, FileIsPaddedCiphertextOfTheData) {
    MyUserDefault store;
    for (size_t length : {0u, 1u, 15u, 16u, 17u, 20u, 32u, 33u, 100u, 2048u, 5000u}) {
        SCOPED_TRACE(length);
        std::string data = randomText(length, unsigned(length));
        ASSERT_TRUE(store.saveFile(data.data(), int(length), path("Game.dat")));
        std::string bytes = readBytes("Game.dat");
        EXPECT_EQ((length + 15) / 16 * 16, bytes.size());
        EXPECT_EQ(persist::sealed(data), bytes);
        std::string plain = persist::aes(false, bytes);
        EXPECT_EQ(data, plain.substr(0, length));
        EXPECT_EQ(std::string(bytes.size() - length, '\0'), plain.substr(length));
        EXPECT_FALSE(exists("tmpdata.dat"));
    }
}

TEST_F(SaveFile, LoadFillsTheBufferAndZerosPastTheContent) {
    MyUserDefault store;
    std::string data = randomText(48, 1);
    writeBytes("Game.dat", persist::sealed(data));

    std::vector<char> buffer(1024, 'x');
    ASSERT_TRUE(store.LoadFile(buffer.data(), 1024, path("Game.dat")));
    EXPECT_EQ(data, std::string(buffer.data(), 48));
    EXPECT_EQ(std::string(1024 - 48, '\0'), std::string(buffer.data() + 48, 1024 - 48));

    // A shorter length takes the start; a length that is not a multiple of 16 too.
    std::vector<char> shortBuf(21, 'x');
    ASSERT_TRUE(store.LoadFile(shortBuf.data(), 21, path("Game.dat")));
    EXPECT_EQ(data.substr(0, 21), std::string(shortBuf.begin(), shortBuf.end()));

    // Zero bytes from an existing file: true, nothing copied.
    std::vector<char> untouched(16, 'x');
    EXPECT_TRUE(store.LoadFile(untouched.data(), 0, path("Game.dat")));
    EXPECT_EQ(std::string(16, 'x'), std::string(untouched.begin(), untouched.end()));

    // A missing file: false, buffer exactly as it was.
    EXPECT_FALSE(store.LoadFile(untouched.data(), 16, path("missing.dat")));
    EXPECT_EQ(std::string(16, 'x'), std::string(untouched.begin(), untouched.end()));
    EXPECT_FALSE(store.LoadFile(untouched.data(), 0, path("missing.dat")));
}

// A text filling its last block exactly is still followed by zeros, so text readers stop there.
TEST_F(SaveFile, TextOnABlockBoundaryEndsWithZero) {
    MyUserDefault store;
    std::string data = randomText(32, 2);
    ASSERT_TRUE(store.saveFile(data.data(), 32, path("Game.dat")));
    std::vector<char> buffer(64, 'x');
    ASSERT_TRUE(store.LoadFile(buffer.data(), 64, path("Game.dat")));
    EXPECT_EQ(data, std::string(buffer.data()));
}

TEST_F(SaveFile, RoundTripAndTruncatedFiles) {
    MyUserDefault store;
    std::string data = randomText(40, 3);
    ASSERT_TRUE(store.saveFile(data.data(), 40, path("a.dat")));
    std::vector<char> buffer(40);
    ASSERT_TRUE(store.LoadFile(buffer.data(), 40, path("a.dat")));
    EXPECT_EQ(data, std::string(buffer.begin(), buffer.end()));

    // A file cut inside its second block: the first block still reads back, nothing crashes.
    std::string bytes = readBytes("a.dat");
    writeBytes("a.dat", bytes.substr(0, 21));
    std::vector<char> cut(64, 'x');
    ASSERT_TRUE(store.LoadFile(cut.data(), 64, path("a.dat")));
    EXPECT_EQ(data.substr(0, 16), std::string(cut.data(), 16));
    EXPECT_EQ(std::string(32, '\0'), std::string(cut.data() + 32, 32));
}

TEST_F(SaveFile, SavesReplaceTheTargetByRename) {
    MyUserDefault store;
    std::string first = randomText(30, 4), second = randomText(70, 5), other = randomText(5, 6);
    ASSERT_TRUE(store.saveFile(first.data(), 30, path("Game.dat")));
    auto before = identity("Game.dat");
    ASSERT_TRUE(store.saveFile(second.data(), 70, path("Game.dat")));
    ASSERT_TRUE(store.saveFile(other.data(), 5, path("Other.dat")));
    EXPECT_EQ(second, readText("Game.dat"));
    EXPECT_EQ(other, readText("Other.dat"));
    // A new file took the old one's place (a rewrite in place would keep the inode).
    EXPECT_NE(before.first, identity("Game.dat").first);
    EXPECT_FALSE(exists("tmpdata.dat"));
}

TEST_F(SaveFile, FailedSavesReportFalseAndKeepTheOldFile) {
    MyUserDefault store;
    std::string old = randomText(20, 7), fresh = randomText(20, 8);
    ASSERT_TRUE(store.saveFile(old.data(), 20, path("Game.dat")));

    // The temporary file cannot be created.
    std::filesystem::create_directory(path("tmpdata.dat"));
    EXPECT_FALSE(store.saveFile(fresh.data(), 20, path("Game.dat")));
    EXPECT_EQ(old, readText("Game.dat"));
    std::filesystem::remove(path("tmpdata.dat"));

    // The rename fails: the target is a folder that is not empty, or its folder is missing.
    std::filesystem::create_directories(path("Busy.dat/inside"));
    EXPECT_FALSE(store.saveFile(fresh.data(), 20, path("Busy.dat")));
    EXPECT_TRUE(std::filesystem::is_directory(path("Busy.dat/inside")));
    EXPECT_FALSE(store.saveFile(fresh.data(), 20, path("no/such/folder/Game.dat")));
    EXPECT_EQ(old, readText("Game.dat"));

    // Nonsense arguments.
    EXPECT_FALSE(store.saveFile(nullptr, 20, path("Game.dat")));
    EXPECT_FALSE(store.saveFile(fresh.data(), -1, path("Game.dat")));
    EXPECT_EQ(old, readText("Game.dat"));
}

TEST_F(SaveFile, EncryptAndDecryptOnlyWholeBlocks) {
    MyUserDefault store;
    std::string in = randomText(64, 9);
    std::string out(64, 'q');
    for (int n : {0, 15, 17, 63, -16}) {
        store.encrypt(&in[0], &out[0], n);
        store.decrypt(&in[0], &out[0], n);
        EXPECT_EQ(std::string(64, 'q'), out) << n;
    }
    store.encrypt(&in[0], &out[0], 64);
    EXPECT_EQ(persist::aes(true, in), out);
    std::string back(64, '\0');
    store.decrypt(&out[0], &back[0], 64);
    EXPECT_EQ(in, back);
}
