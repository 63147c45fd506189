// The loader of scrambled pictures: the scramble itself, the cache by full path, and every way a
// file can fail to become a texture.
#include <algorithm>
#include <cstring>

#include "StartupTestSupport.h"

namespace {

// Shared set-up for the loader tests. The read counter is what separates a load from disk from a
// cache hit, so tests note it before a call and compare it afterwards.
class ResDecryTest : public spine::GameHeadless {
  protected:
    void SetUp() override {
        GameHeadless::SetUp();
        // Pictures are written into the writable folder, so it has to be a search path before a
        // test can open one by its relative name.
        eng::FileUtils::getInstance()->addSearchPath(writablePath(), true);
    }
    static myResDecry* loader() { return myResDecry::sharedResDescry(); }
    static uint64_t reads() { return eng::FileUtils::getInstance()->getReadCount(); }
};

TEST_F(ResDecryTest, ScramblingTwiceRestoresTheBytes) {
    // The sizes sit around the edges of the scramble: nothing, one byte, one whole key of 11, one
    // byte either side of the 50-byte limit, and a buffer well beyond it.
    for (size_t size : {0u, 1u, 11u, 49u, 50u, 51u, 300u}) {
        std::vector<uint8_t> plain(size);
        // The pattern wraps at 256, for example i = 9 gives 284, stored as 28.
        for (size_t i = 0; i < size; ++i) plain[i] = static_cast<uint8_t>(i * 31 + 5);
        std::vector<uint8_t> bytes = plain;
        myResDecry::scramble(bytes.data(), bytes.size());
        // An empty buffer equals itself before and after, so the check for a change would fail on
        // size 0.
        if (size > 0) {
            EXPECT_NE(plain, bytes) << size;
        }
        myResDecry::scramble(bytes.data(), bytes.size());
        EXPECT_EQ(plain, bytes) << size;
    }
}

TEST_F(ResDecryTest, OnlyTheFirstFiftyBytesAreXoredWithTheElevenByteKey) {
    const char* key = BB_IMAGE_KEY;
    ASSERT_EQ(11u, std::strlen(key));
    // A buffer with guard bytes after a 30-byte "file": the scramble stays within the file.
    std::vector<uint8_t> buffer(100, 0);
    // Zero XOR key is the key itself, so a zeroed buffer shows exactly which key byte landed
    // where; byte 11 holds key[0] again.
    myResDecry::scramble(buffer.data(), 30);
    for (size_t i = 0; i < 30; ++i) EXPECT_EQ(static_cast<uint8_t>(key[i % 11]), buffer[i]) << i;
    for (size_t i = 30; i < 100; ++i) EXPECT_EQ(0, buffer[i]) << i;

    std::fill(buffer.begin(), buffer.end(), 0);
    // With 100 bytes available the limit decides instead of the size: byte 49 gets key[5], since
    // 49 % 11 is 5, and byte 50 stays zero.
    myResDecry::scramble(buffer.data(), buffer.size());
    for (size_t i = 0; i < 50; ++i) EXPECT_EQ(static_cast<uint8_t>(key[i % 11]), buffer[i]) << i;
    for (size_t i = 50; i < 100; ++i) EXPECT_EQ(0, buffer[i]) << i;
}

TEST_F(ResDecryTest, ScrambledPictureLoadsOnceAndComesFromTheCacheAfterwards) {
    std::string full = writeScrambledPng("pics/ball.png", 24, 16);
    uint64_t before = reads();
    eng::Texture* first = loader()->addImage("pics/ball.png");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(24, first->getPixelsWide());
    EXPECT_EQ(16, first->getPixelsHigh());
    EXPECT_EQ(full, first->getPath());
    // The texture is filed in the engine's cache under the full path, not under the relative name
    // that was asked for.
    EXPECT_EQ(first, eng::Director::getInstance()->getTextureCache()->getTextureForKey(full));
    eng::Texture* second = loader()->addImage("pics/ball.png");
    EXPECT_EQ(first, second);
    // Two loads cost one read, so the second call was answered without opening the file.
    EXPECT_EQ(before + 1, reads());
    // The full path is the same picture too.
    EXPECT_EQ(first, loader()->addImage(full.c_str()));
    EXPECT_EQ(before + 1, reads());
}

TEST_F(ResDecryTest, UnresolvedPathReadsNothing) {
    uint64_t before = reads();
    EXPECT_EQ(nullptr, loader()->addImage("no/such/picture.png"));
    EXPECT_EQ(nullptr, loader()->addImage(""));
    EXPECT_EQ(nullptr, loader()->addImage(nullptr));
    // None of the three calls may touch the disk: the path is resolved first, and a name that
    // resolves to nothing ends there.
    EXPECT_EQ(before, reads());
    EXPECT_TRUE(logContains("no/such/picture.png"));
}

TEST_F(ResDecryTest, FilesThatAreNoScrambledPictureGiveNullAndALogLine) {
    std::vector<uint8_t> png = pngBytes(8, 8);
    std::vector<uint8_t> scrambled = png;
    myResDecry::scramble(scrambled.data(), scrambled.size());
    // Sixty bytes reach past the 50 scrambled ones, so the header unscrambles correctly and the
    // failure comes from the missing picture data. The 20-byte file ends inside the PNG's header
    // chunk.
    std::vector<uint8_t> truncated(scrambled.begin(), scrambled.begin() + 60);
    std::vector<uint8_t> shortFile(scrambled.begin(), scrambled.begin() + 20);
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.png", {}},  {"short.png", shortFile}, {"truncated.png", truncated},
        {"text.png", text}, {"plain.png", png},  // never scrambled: the unscramble spoils it
    };
    for (const Case& c : cases) {
        writeFile(c.name, c.bytes);
        // Only lines logged from here on count, so a message from an earlier case cannot satisfy
        // this one.
        size_t logged = logLines().size();
        EXPECT_EQ(nullptr, loader()->addImage(c.name)) << c.name;
        bool named = false;
        for (size_t i = logged; i < logLines().size(); ++i)
            named = named || logLines()[i].find(c.name) != std::string::npos;
        EXPECT_TRUE(named) << "no log line naming " << c.name;
        // A failed load must leave no entry under the full path, or later requests would find it
        // in the cache.
        EXPECT_EQ(nullptr,
                  eng::Director::getInstance()->getTextureCache()->getTextureForKey(writablePath() + c.name));
    }
}

TEST_F(ResDecryTest, InstalledLoaderServesEveryPictureOpenedByName) {
    writeScrambledPng("sheet.png", 32, 32);
    // From here the engine's own texture cache has to unscramble too, which the next call proves
    // by not going through the loader.
    myResDecry::installAsTextureLoader();
    eng::Texture* viaCache = eng::Director::getInstance()->getTextureCache()->addImage("sheet.png");
    ASSERT_NE(nullptr, viaCache) << "the cache's loading path did not unscramble";
    EXPECT_EQ(viaCache, loader()->addImage("sheet.png"));
    eng::Sprite* sprite = eng::Sprite::create("sheet.png");
    ASSERT_NE(nullptr, sprite);
    EXPECT_EQ(viaCache, sprite->getTexture());
}

TEST_F(ResDecryTest, PurgeMakesANewLoaderThatStillFindsTheCachedTexture) {
    writeScrambledPng("a.png", 4, 4);
    myResDecry* first = loader();
    eng::Texture* texture = first->addImage("a.png");
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(first, myResDecry::sharedResDescry());
    // The old loader pointer is not used after this. The texture outlives the purge because the
    // engine's cache holds it, so the new loader finds it without a read.
    myResDecry::purgeSharedResDescry();
    uint64_t before = reads();
    EXPECT_EQ(texture, myResDecry::sharedResDescry()->addImage("a.png"));
    EXPECT_EQ(before, reads());
}

// The resource generator scrambles with the same build setting: its pictures decode here, and
// the sheet that goes with one loads on the texture.
TEST_F(ResDecryTest, GeneratedPicturesDecodeWithTheBuildKey) {
    useGameResources();
    eng::Texture* balls = loader()->addImage("allball.png");
    ASSERT_NE(nullptr, balls) << "the generated ball sheet did not decode";
    EXPECT_GT(balls->getPixelsWide(), 0);
    // The sheet is bound to the decoded texture passed in, so its frames do not need the picture
    // to be opened again.
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("allball.plist", balls));
    EXPECT_TRUE(eng::SpriteFrameCache::getInstance()->hasSpriteFrame(BALL_IMAGES[1]));
}

}  // namespace
