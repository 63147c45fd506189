// Pictures, the texture cache, sprite sheets and sprites drawn from them.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"
#include "support/Headless.h"

using namespace eng;

namespace {

// Shared ground for the picture, cache, sheet and renderer tests. The helpers write real PNG and
// plist files under writablePath(), so a test loads them through the engine's own file code. The
// three aliases after the class give the same set-up to separately named test suites.
class TexturesTest : public bbtest::Headless {
  protected:
    void SetUp() override {
        Headless::SetUp();
        // savePNG fails when the folder is not there, so "res" has to exist before a test writes
        // "res/pic.png".
        FileUtils::getInstance()->createDirectories(writablePath() + "res");
    }

    // Writes a PNG whose pixels come from `pixel(x, y)` (y down) and returns its full path.
    std::string writePng(const std::string& name, int w, int h,
                         const std::function<Color4B(int, int)>& pixel) {
        // Filled row by row from the top, four bytes a pixel in r, g, b, a order, so w * h * 4
        // bytes in the end. initWithRawData gets only the pointer and the sides, so the vector has
        // to match them.
        std::vector<uint8_t> px;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const Color4B c = pixel(x, y);
                px.insert(px.end(), {c.r, c.g, c.b, c.a});
            }
        Image image;
        // EXPECT and not ASSERT: the fatal macros return without a value, which does not compile
        // in a function that returns a string. After a failure the path is still returned, and the
        // test goes on to fail at the load.
        EXPECT_TRUE(image.initWithRawData(px.data(), w, h));
        const std::string path = writablePath() + name;
        EXPECT_TRUE(image.savePNG(path));
        return path;
    }

    // Writes the text byte for byte as given, so that broken sheets and files that are no pictures
    // reach the loader unchanged. Returns the full path.
    std::string writeText(const std::string& name, const std::string& text) {
        const std::string path = writablePath() + name;
        EXPECT_TRUE(
            FileUtils::getInstance()->writeDataToFile(std::vector<uint8_t>(text.begin(), text.end()), path));
        return path;
    }

    // Wraps entries made by frame(), simply joined with +, into a whole format 2 sheet. The
    // texture is named without a folder, so by default the sheet expects a "sheet.png" beside it.
    static std::string plist(const std::string& frames, const std::string& texture = "sheet.png") {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<plist version=\"1.0\"><dict>\n<key>frames</key><dict>\n" +
               frames + "</dict>\n<key>metadata</key><dict><key>format</key><integer>2</integer>" +
               "<key>textureFileName</key><string>" + texture + "</string></dict>\n</dict></plist>\n";
    }

    // One entry for plist(). The rect has the form "{{x,y},{w,h}}" with the sides of the upright
    // picture, even when `rotated` is set: "{{20,0},{10,30}}" rotated covers 30 x 10 pixels of the
    // sheet. Nothing is checked or escaped here, which lets tests pass malformed numbers.
    static std::string frame(const std::string& name, const std::string& rect, bool rotated = false,
                             const std::string& offset = "{0,0}", const std::string& source = "") {
        std::string s = "<key>" + name + "</key><dict><key>frame</key><string>" + rect +
                        "</string><key>offset</key><string>" + offset + "</string><key>rotated</key>" +
                        (rotated ? "<true/>" : "<false/>");
        // Without a source the key is left out altogether, not written empty, so the loader has to
        // fall back to the size of the rect.
        if (!source.empty()) s += "<key>sourceSize</key><string>" + source + "</string>";
        return s + "</dict>\n";
    }
};
using TexturesImage = TexturesTest;
using TexturesCache = TexturesTest;
using TexturesSheet = TexturesTest;

// For tests in which only the size of a picture matters. It has the signature that writePng takes,
// hence the two ignored arguments.
Color4B gray(int, int) { return Color4B(128, 128, 128, 255); }

// The colour of the texture picture under a quad corner's uv, one half pixel inside the quad.
Color4B sampleCorner(const Image& image, const Quad& q, int corner) {
    // The mean of the four corners' uv. It tells on which side of each corner the inside of the
    // quad lies, so the sampling works for flipped and rotated quads without knowing about either.
    Vec2 centre;
    for (const QuadVertex& v : q.v) centre += v.uv * 0.25f;
    const float px = q.v[corner].uv.x * image.getWidth(), py = q.v[corner].uv.y * image.getHeight();
    const float cx = centre.x * image.getWidth(), cy = centre.y * image.getHeight();
    // A corner's uv falls on the border between two pixels, so it is moved half a pixel towards
    // the centre before rounding down. With a frame from 0 to 10 the left corner gives floor(0 +
    // 0.5) = 0 and the right one floor(10 - 0.5) = 9, both inside. Without the step the right
    // corner would read pixel 10, which belongs to the neighbour.
    const int x = static_cast<int>(std::floor(px + (cx > px ? 0.5f : -0.5f)));
    const int y = static_cast<int>(std::floor(py + (cy > py ? 0.5f : -0.5f)));
    // Rows lie one after another from the top with four bytes a pixel. The image must have its
    // pixels decoded; one read by its header alone has none to look at.
    const uint8_t* p = image.getData().data() + (static_cast<size_t>(y) * image.getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255),
    kGray(128, 128, 128, 255);

// An upright 10 x 30 picture with marked corners: red top-left, green top-right, blue
// bottom-left, white bottom-right.
Color4B upright(int x, int y) {
    // Each mark is a single pixel, so a uv that is off by one pixel samples gray and the corner
    // check fails.
    if (x == 0 && y == 0) return kRed;
    if (x == 9 && y == 0) return kGreen;
    if (x == 0 && y == 29) return kBlue;
    if (x == 9 && y == 29) return kWhite;
    return kGray;
}

// The 64 x 32 sheet: the upright picture at (0, 0) as it is, and at (20, 0) turned a quarter
// clockwise (30 wide, 10 high), as packers store rotated frames.
Color4B sheetPixel(int x, int y) {
    if (x < 10 && y < 30) return upright(x, y);
    if (x >= 20 && x < 50 && y < 10) {
        // For example sheet pixel (20, 0) has rx = 0, ry = 0 and shows upright (0, 29), the blue
        // bottom-left corner, while (49, 0) has rx = 29 and shows upright (0, 0), the red one. The
        // left edge of the upright picture thus runs along the top of the stored one.
        const int rx = x - 20, ry = y;  // rotated (rx, ry) shows upright (ry, 29 - rx)
        return upright(ry, 29 - rx);
    }
    return kGray;
}

// The signature and header chunk of `png`, then the start of a background-colour chunk whose
// length says half a megabyte.
std::vector<uint8_t> pngWithLongChunk(const std::vector<uint8_t>& png) {
    // 33 bytes in all. `png` must be at least that long, as the copy below does not check; the one
    // caller first asserts more than 60 bytes.
    const size_t headerEnd = 8 + 4 + 4 + 13 + 4;  // signature, then length, type, data, CRC
    std::vector<uint8_t> bytes(png.begin(), png.begin() + headerEnd);
    // The length is big-endian: 0x00080006 is 524294 bytes, of which only the four after the type
    // are there.
    bytes.insert(bytes.end(), {0x00, 0x08, 0x00, 0x06, 'b', 'K', 'G', 'D', 0x00, 0xFF, 0x00, 0xFF});
    return bytes;
}

}  // namespace

// --- pictures --------------------------------------------------------------------------------

TEST_F(TexturesImage, BadBytesAreRefusedWithALogLine) {
    const std::vector<uint8_t> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> realPng;
    {
        const std::string path = writePng("ok.png", 8, 8, gray);
        realPng = FileUtils::getInstance()->getDataFromFile(path);
        // Guards the two cases below that copy the first 40 and the first 33 bytes of this
        // picture. It is fatal because going on with a shorter file would read past its end.
        ASSERT_GT(realPng.size(), 60u);
    }
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", pngSignature},
        {"truncated png", std::vector<uint8_t>(realPng.begin(), realPng.begin() + 40)},
        {"jpeg header only", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00}},
        // After a whole header, an optional chunk that claims far more bytes than follow: a
        // decoder that takes a short read for a full one must not go round it for ever.
        {"chunk running past the end", pngWithLongChunk(realPng)},
    };
    // Every refusal has to leave the image without a size and add to the log. The log grows from
    // case to case, so its length is compared with that before the call.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t logged = logLines().size();
        Image image;
        EXPECT_FALSE(image.initWithBytes(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(image.getWidth(), 0);
        EXPECT_GT(logLines().size(), logged);
    }
    Image image;
    // A null pointer is refused even when the length claims bytes behind it, and raw pixels are
    // refused when a side is zero.
    EXPECT_FALSE(image.initWithBytes(nullptr, 10));
    EXPECT_FALSE(image.initWithRawData(nullptr, 4, 4));
    const uint8_t px[4] = {1, 2, 3, 4};
    EXPECT_FALSE(image.initWithRawData(px, 0, 1));
}

// Pictures are PNG only, and their size is read from the header before anything is decoded, so a
// small file cannot ask for gigabytes. The header-only reading of headless runs refuses the same.
TEST_F(TexturesImage, OnlyPngsOfAtMostTheSideLimitAreAccepted) {
    // Each call overwrites the same file, which is fine because the bytes are read back before the
    // next call.
    auto pngOf = [&](int w, int h) {
        const std::string path = writePng("side.png", w, h, [](int, int) { return Color4B(9, 9, 9, 255); });
        return FileUtils::getInstance()->getDataFromFile(path);
    };
    // A valid small picture whose header is then altered in place, so that only the claimed size
    // is out of bounds and the file itself stays tiny.
    std::vector<uint8_t> huge = pngOf(8, 8);
    // The header's data starts at byte 16, after the signature (8), the chunk's length (4) and its
    // type (4). Width and height are four bytes each, big-endian: 0x00003E80 is 16000.
    for (int at : {16, 20}) {  // the header's width and height: 16000 each, as a fuzzer's file had
        huge[at] = 0x00;
        huge[at + 1] = 0x00;
        huge[at + 2] = 0x3E;
        huge[at + 3] = 0x80;
    }
    // A fuzzer's file that the image library took for a GIMP picture of 3.5 GB.
    const uint8_t xcf[] = {0x67, 0x69, 0x6d, 0x70, 0x20, 0x78, 0x63, 0x66, 0x20, 0x0a, 0x89, 0x50,
                           0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00,
                           0x55, 0x7f, 0x2a, 0x35, 0x22, 0xe3, 0x02, 0x0a, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                           0x00, 0x40, 0x00, 0x00, 0x4a, 0x0a, 0x67, 0x02, 0x02, 0x02};
    // A width of 0 marks a case that must be refused, and `why` is then looked for in the log. The
    // texts with 8193 are kMaxPictureSide + 1 written out, so they have to change together with
    // that limit.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        int width, height;  // 0: refused
        const char* why;    // in the log line of a refusal
    } cases[] = {
        {"as wide as allowed", pngOf(kMaxPictureSide, 1), kMaxPictureSide, 1, ""},
        {"as high as allowed", pngOf(1, kMaxPictureSide), 1, kMaxPictureSide, ""},
        {"a pixel too wide", pngOf(kMaxPictureSide + 1, 1), 0, 0, "8193x1"},
        {"a pixel too high", pngOf(1, kMaxPictureSide + 1), 0, 0, "1x8193"},
        {"16000 pixels square", huge, 0, 0, "16000x16000"},
        {"gimp picture", std::vector<uint8_t>(std::begin(xcf), std::end(xcf)), 0, 0, "not a PNG"},
    };
    for (const auto& c : cases) {
        // Both ways of reading must agree on what is accepted and on the size. They differ only in
        // whether pixels are there afterwards.
        for (bool header : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (header ? ", header only" : ", decoded"));
            const size_t logged = logLines().size();
            Image image;
            const bool ok = header ? image.initWithHeader(c.bytes.data(), c.bytes.size())
                                   : image.initWithBytes(c.bytes.data(), c.bytes.size());
            EXPECT_EQ(ok, c.width > 0);
            EXPECT_EQ(image.getWidth(), c.width);
            EXPECT_EQ(image.getHeight(), c.height);
            EXPECT_EQ(image.hasPixels(), ok && !header);
            if (!ok) {
                EXPECT_TRUE(logContains(c.why));
                // The second pass expects the same text as the first, so the text alone could come
                // from the earlier line. The count shows that this refusal logged one of its own.
                EXPECT_GT(logLines().size(), logged);
            }
        }
    }
}

TEST_F(TexturesImage, SavedPngDecodesToTheSamePixels) {
    // Six pixels, with alphas from 0 to 255. The third is blue with alpha 0, and the second green
    // at half alpha: an exact match afterwards shows that colours are neither multiplied by alpha
    // nor dropped where nothing is visible.
    const std::vector<uint8_t> px{255, 0,  0,  255, 0,  255, 0,  128, 0,  0,   255, 0,
                                  10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(px.data(), 3, 2));
    const std::string path = writablePath() + "round.png";
    ASSERT_TRUE(image.savePNG(path));
    const std::vector<uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    ASSERT_GT(bytes.size(), 8u);
    // The second byte of the PNG signature is 'P', so the file really holds a PNG and not the raw
    // pixels.
    EXPECT_EQ(bytes[1], 'P');
    Image back;
    ASSERT_TRUE(back.initWithBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getHeight(), 2);
    EXPECT_EQ(back.getData(), px);

    // An image that holds nothing cannot be saved, and a missing folder is not created on the way:
    // the save fails and names the path in the log.
    EXPECT_FALSE(Image().savePNG(writablePath() + "empty.png"));
    EXPECT_FALSE(image.savePNG(writablePath() + "no/such/folder/x.png"));
    EXPECT_TRUE(logContains("no/such/folder"));
}

// --- the texture cache -----------------------------------------------------------------------

TEST_F(TexturesCache, OnePathOneTextureOneRead) {
    const std::string full = writePng("res/pic.png", 6, 4, gray);
    FileUtils* files = FileUtils::getInstance();
    files->addSearchPath(writablePath() + "res");
    TextureCache* cache = Director::getInstance()->getTextureCache();

    // Taken just before the first load, so the comparison below counts the reads of these three
    // addImage calls alone.
    const uint64_t reads = files->getReadCount();
    // The short name is found through the search path, and the texture keeps the full path it was
    // resolved to. That path is what lets the short and the full name lead to one texture.
    Texture* t = cache->addImage("pic.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 6);
    EXPECT_EQ(t->getPixelsHigh(), 4);
    EXPECT_EQ(t->getPath(), full);
    EXPECT_EQ(cache->addImage("pic.png"), t);
    EXPECT_EQ(cache->addImage(full), t);  // the same file by its full path
    // Three requests, one read: the second and third must be answered from the cache without
    // opening the file.
    EXPECT_EQ(files->getReadCount(), reads + 1);
    EXPECT_EQ(cache->getTextureForKey("pic.png"), t);
    EXPECT_EQ(cache->getTextureForKey(full), t);
    // Two names find the texture, yet it counts once, in the cache as well as in the renderer.
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(renderer()->getLiveTextureCount(), 1u);
}

TEST_F(TexturesCache, MissingAndUndecodableFilesGiveNull) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    EXPECT_EQ(cache->addImage("nowhere.png"), nullptr);
    EXPECT_TRUE(logContains("nowhere.png"));
    const std::string junk = writeText("junk.png", "this is not a picture");
    EXPECT_EQ(cache->addImage(junk), nullptr);
    EXPECT_TRUE(logContains("cannot decode"));
    // Neither failure leaves an entry behind, so the count holds textures that exist and not names
    // that were tried.
    EXPECT_EQ(cache->getTextureCount(), 0u);

    // A sprite of a missing picture is empty and draws nothing.
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* s = Sprite::create("nowhere.png");
    // A missing picture does not make the sprite itself null. Callers get an object they can place
    // in a scene, with no texture and a size of zero.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getTexture(), nullptr);
    EXPECT_EQ(s->getContentSize(), Size());
    scene->addChild(s);
    step();
    EXPECT_TRUE(renderer()->getLastFrame().empty());
}

TEST_F(TexturesCache, RemoveUnusedKeepsTexturesInUse) {
    const std::string a = writePng("a.png", 2, 2, gray);
    const std::string b = writePng("b.png", 3, 3, gray);
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // The sprite is the second owner of texture a, while b is loaded below without anyone but the
    // cache holding on to it.
    RefPtr<Sprite> user(Sprite::create(a));
    ASSERT_NE(cache->addImage(b), nullptr);
    step();  // drain the autorelease pool: only real owners remain
    // Both must be alive before the clean-up, or the checks after it would pass for the wrong
    // reason.
    ASSERT_EQ(renderer()->getLiveTextureCount(), 2u);

    cache->removeUnusedTextures();
    EXPECT_NE(cache->getTextureForKey(a), nullptr);
    EXPECT_EQ(cache->getTextureForKey(b), nullptr);
    EXPECT_EQ(renderer()->getLiveTextureCount(), 1u);

    // The cache let go of it, but the sprite still draws it; the texture dies with the sprite.
    cache->removeTextureForKey(a);
    EXPECT_EQ(cache->getTextureCount(), 0u);
    // Leaving the cache and being freed are two things: the count of cached textures is 0 while
    // the renderer still has one alive.
    EXPECT_EQ(renderer()->getLiveTextureCount(), 1u);
    EXPECT_EQ(user->getTexture()->getPixelsWide(), 2);
    // Dropping the last reference frees the sprite and with it the texture at once, with no step()
    // in between.
    user.reset();
    EXPECT_EQ(renderer()->getLiveTextureCount(), 0u);
}

// Pictures decoded off the main thread need a renderer that wants their pixels: SDL's software
// renderer drawing into a surface.
class TexturesAsync : public TexturesTest {
  protected:
    void SetUp() override {
        TexturesTest::SetUp();
        // A 64 x 64 surface with 32 bits a pixel in memory, so no window is needed to have a
        // renderer that works on pixels.
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr) << SDL_GetError();
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        // Replaces the renderer set up by the base class, so this has to come after its SetUp. The
        // SdlRenderer is given m_sdl, which this fixture destroys itself in TearDown.
        Director::getInstance()->setRenderer(std::make_unique<SdlRenderer>(m_sdl));
    }
    // The order matters: first whatever still uses m_sdl, then m_sdl, and last the surface it
    // draws into. The null checks are needed because TearDown also runs when an ASSERT in SetUp
    // stopped half way.
    void TearDown() override {
        TexturesTest::TearDown();  // the director and our renderer with it
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
    }
    // Returns the encoded file, not the pixels, since the cache's data functions take what would
    // be read from disk.
    std::vector<uint8_t> pngBytes(const std::string& name, int w, int h) {
        return FileUtils::getInstance()->getDataFromFile(writePng(name, w, h, gray));
    }
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
};

TEST_F(TexturesAsync, PicturesArriveInTheOrderAskedForOnePerFrameAtTheStartOfAFrame) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    std::vector<std::pair<std::string, Texture*>> arrived;
    // Makes a callback that records which request was answered and with what. The name is captured
    // by value because the argument is gone when the callback runs; `arrived` is captured by
    // reference and must outlive all requests.
    auto note = [&](const std::string& what) {
        return [&arrived, what](Texture* t) { arrived.push_back({what, t}); };
    };
    cache->addImageDataAsync(pngBytes("a.png", 6, 4), "a", note("a"));
    cache->addImageDataAsync({}, "a", note("a again"));  // joins the first: nothing read twice
    cache->addImageDataAsync(pngBytes("b.png", 3, 2), "b", note("b"));
    const std::string junk = "this is not a picture";
    cache->addImageDataAsync(std::vector<uint8_t>(junk.begin(), junk.end()), "junk", note("junk"));
    // The decoder may already be done with a picture here. Callbacks nevertheless wait for step(),
    // so game code does not see textures turn up in the middle of a frame.
    EXPECT_TRUE(arrived.empty()) << "nothing before a frame starts";
    EXPECT_TRUE(cache->isLoading("a"));
    EXPECT_EQ(cache->getTextureForKey("a"), nullptr);

    size_t before = 0, mostInAFrame = 0;
    // At most 5000 rounds with a sleep of at least a millisecond each. A decoder that got stuck
    // thus ends in the failed count below and not in a test that hangs.
    for (int i = 0; i < 5000 && cache->isLoading(); ++i) {
        step();
        // The callbacks of this one step. "a" and "a again" share a picture and come together,
        // which makes 2; "b" and "junk" should add 1 each in frames of their own.
        mostInAFrame = std::max(mostInAFrame, arrived.size() - before);
        before = arrived.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(arrived.size(), 4u);
    EXPECT_LE(mostInAFrame, 2u) << "one picture a frame (a joined request comes with its first)";
    EXPECT_EQ(arrived[0].first, "a");
    EXPECT_EQ(arrived[1].first, "a again");
    EXPECT_EQ(arrived[2].first, "b");
    EXPECT_EQ(arrived[3].first, "junk");
    ASSERT_NE(arrived[0].second, nullptr);
    // The joined request passed no bytes at all, so it can only have got this texture from the
    // first request.
    EXPECT_EQ(arrived[0].second, arrived[1].second);
    EXPECT_EQ(arrived[0].second->getPixelsWide(), 6);
    EXPECT_EQ(arrived[2].second->getPixelsHigh(), 2);
    EXPECT_EQ(cache->getTextureForKey("b"), arrived[2].second);
    // A picture that cannot be decoded still gets its answer, null, and in its turn. Whoever waits
    // for a set of pictures can therefore count callbacks.
    EXPECT_EQ(arrived[3].second, nullptr);
    EXPECT_TRUE(logContains("cannot decode junk"));

    // Cached now: answered at once.
    Texture* again = nullptr;
    // The callback runs inside this call, without a step(), and the empty bytes do no harm because
    // the key is already known.
    cache->addImageDataAsync({}, "b", [&](Texture* t) { again = t; });
    EXPECT_EQ(again, arrived[2].second);
}

// A picture still to be read is read by the decoder, not in the frame that asks for it.
TEST_F(TexturesAsync, APictureStillToBeReadIsReadOffTheFrame) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    // Read here beforehand, so the reader below only hands out a copy and the test can watch on
    // which thread that happens.
    const std::vector<uint8_t> bytes = pngBytes("read.png", 5, 3);
    std::thread::id readOn;
    Texture* read = nullptr;
    bool unreadableCame = false;
    Texture* unreadable = nullptr;
    // The first function supplies the file's bytes and runs on the decoder's thread, so it must
    // not touch anything that belongs to the frame. The second receives the texture.
    cache->addImageFileAsync(
        "read",
        [&] {
            // Written on the other thread and looked at only after the loop below has seen the
            // loading finished.
            readOn = std::this_thread::get_id();
            return bytes;
        },
        [&](Texture* t) { read = t; });
    // Returning no bytes is how a reader reports a file it could not read. The request is still
    // answered, with null, and the log line tells this apart from bytes that are not a picture.
    cache->addImageFileAsync(
        "unreadable", [] { return std::vector<uint8_t>(); },
        [&](Texture* t) {
            // `unreadable` is null before and after the callback, so a flag of its own is needed
            // to show that the callback came.
            unreadableCame = true;
            unreadable = t;
        });
    for (int i = 0; i < 5000 && cache->isLoading(); ++i) step();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getPixelsWide(), 5);
    EXPECT_NE(readOn, std::this_thread::get_id());
    EXPECT_TRUE(unreadableCame);
    EXPECT_EQ(unreadable, nullptr);
    EXPECT_TRUE(logContains("cannot decode unreadable: the file could not be read"));
}

TEST_F(TexturesAsync, OnePictureIsFinishedAloneAndTheOthersStayOnTheirWay) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::vector<uint8_t> first = pngBytes("first.png", 4, 4), later = pngBytes("later.png", 3, 3);
    // Without a callback the texture is returned at once while its pixels are still being decoded;
    // the assertion on isLoading below confirms that state before the wait is tried.
    Texture* needed = cache->addImageData(first.data(), first.size(), "first");
    ASSERT_NE(cache->addImageData(later.data(), later.size(), "later"), nullptr);
    ASSERT_TRUE(cache->isLoading("first"));
    // Waits for this one picture and hands its pixels to the renderer here, without a step().
    cache->finishLoading(needed);
    EXPECT_FALSE(cache->isLoading("first"));
    EXPECT_NE(needed->getBackendHandle(), nullptr);
    // This does not depend on how fast the decoder is: even if "later" is already decoded it
    // counts as loading until a frame takes it over, and no frame runs in this test.
    EXPECT_TRUE(cache->isLoading("later")) << "handed over in a later frame, as ever";
    cache->finishLoading(needed);  // nothing left to wait for
    cache->finishLoading(nullptr);
    EXPECT_TRUE(cache->isLoading("later"));
}

TEST_F(TexturesAsync, PixelsAreWaitedForWhereTheyAreNeededAndTheDirectorsEndForgetsTheRest) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    Texture* got = nullptr;
    cache->addImageDataAsync(pngBytes("now.png", 5, 5), "now", [&](Texture* t) { got = t; });
    // Without an argument it waits for everything under way and runs the callbacks before
    // returning, so `got` is set on the next line although no frame has run.
    cache->finishLoading();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 5);

    // Asked for without a callback: the texture comes at once with its size, and its pixels are
    // decoded meanwhile and waited for where a draw first needs them.
    const std::vector<uint8_t> sheetBytes = pngBytes("sheet.png", 8, 8);
    Texture* sheet = cache->addImageData(sheetBytes.data(), sheetBytes.size(), "sheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->getPixelsWide(), 8);
    EXPECT_TRUE(cache->isLoading("sheet"));
    // A sheet is cut into frames by rects that are checked against the texture's sides. The size
    // alone is enough for that, so frames can be had while the pixels are still on their way.
    writeText("sheet.plist", plist(frame("dot.png", "{{0,0},{4,4}}")));
    EXPECT_TRUE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writablePath() + "sheet.plist", sheet));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("dot.png"), nullptr) << "frames at once";
    // Asking for the handle is what waits for the pixels. The check after it sees the loading
    // finished, though finishLoading was not called for this texture.
    EXPECT_NE(sheet->getBackendHandle(), nullptr) << "pixels when drawn";
    EXPECT_FALSE(cache->isLoading("sheet"));
    // One dropped before its pixels came is simply forgotten.
    const std::vector<uint8_t> goneBytes = pngBytes("gone.png", 4, 4);
    ASSERT_NE(cache->addImageData(goneBytes.data(), goneBytes.size(), "gone"), nullptr);
    // Removing the key also withdraws the pending work, so nothing for "gone" is left to be
    // delivered later.
    cache->removeTextureForKey("gone");
    EXPECT_FALSE(cache->isLoading("gone"));

    bool called = false;
    cache->addImageDataAsync(pngBytes("late.png", 7, 7), "late", [&](Texture*) { called = true; });
    // Destroying the director drops requests that are still open without calling them back. The
    // callback refers to a local variable here, as game code may refer to objects that are gone by
    // then.
    Director::destroyInstance();
    EXPECT_FALSE(called) << "nobody is there to want it";
}

TEST_F(TexturesCache, WithARendererThatKeepsOnlySizesPicturesArriveAtOnce) {
    TextureCache* cache = Director::getInstance()->getTextureCache();
    const std::string path = writePng("quick.png", 9, 3, gray);
    Texture* got = nullptr;
    // The same call as in the asynchronous tests, but this fixture's null renderer wants no
    // pixels. The size can be had at once, so the callback runs before the call returns and
    // headless runs need no waiting.
    cache->addImageDataAsync(FileUtils::getInstance()->getDataFromFile(path), "quick",
                             [&](Texture* t) { got = t; });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 9);
    EXPECT_EQ(got->getPixelsHigh(), 3);
    EXPECT_FALSE(cache->isLoading());
}

TEST_F(TexturesCache, AnInstalledLoaderTakesEveryLoad) {
    writePng("res/pic.png", 4, 4, gray);
    FileUtils::getInstance()->addSearchPath(writablePath() + "res");
    TextureCache* cache = Director::getInstance()->getTextureCache();
    std::vector<std::string> asked;
    // The loader gets the name as it was asked for, before any search path is applied. It goes on
    // through addImagePlain because addImage would ask the loader again, without end. Null is a
    // valid answer and means that there is no such texture.
    cache->setLoader([&](const std::string& name) {
        asked.push_back(name);
        return name == "refused.png" ? nullptr
                                     : Director::getInstance()->getTextureCache()->addImagePlain(name);
    });
    Sprite* s = Sprite::create("pic.png");
    EXPECT_NE(s->getTexture(), nullptr);
    EXPECT_EQ(cache->addImage("refused.png"), nullptr);
    // Both routes arrive here in order: the sprite's own load and the direct addImage.
    EXPECT_EQ(asked, (std::vector<std::string>{"pic.png", "refused.png"}));
}

// --- sprite sheets ---------------------------------------------------------------------------

TEST_F(TexturesSheet, FramesOfASheetKeepRectRotationOffsetAndSize) {
    // The texture has to exist before the sheet is loaded, as frames are checked against its size.
    // The rects below match the regions that sheetPixel draws.
    writePng("sheet.png", 64, 32, sheetPixel);
    const std::string sheet = writeText(
        "sheet.plist",
        plist(frame("plain.png", "{{0,0},{10,30}}") + frame("turned.png", "{{20,0},{10,30}}", true) +
              frame("trimmed.png", "{ {52, 4}, {12, 6} }", false, "{2,-1}", "{20,10}")));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet));  // texture named by the metadata
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(sheet));
    // Three entries in the plist, three frames; nothing is counted twice for being rotated or
    // trimmed.
    EXPECT_EQ(frames->getSpriteFrameCount(), 3u);

    SpriteFrame* turned = frames->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(20, 0, 30, 10));  // as stored: sides swapped
    // No source size was given, so the original size is that of the upright rect, 10 x 30, and not
    // the 30 x 10 it takes up in the sheet.
    EXPECT_EQ(turned->getOriginalSize(), Size(10, 30));
    SpriteFrame* trimmed = frames->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    // The rect of this frame is written with spaces between its numbers, which the parser has to
    // accept. Its source size is larger than its rect, and that is what getOriginalSize reports.
    EXPECT_EQ(trimmed->getOffset(), Vec2(2, -1));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(20, 10));
    EXPECT_EQ(trimmed->getTexture(), turned->getTexture());
    EXPECT_EQ(frames->getSpriteFrameByName("absent.png"), nullptr);
    EXPECT_TRUE(logContains("absent.png"));

    // Loading the same sheet again changes nothing; removing it removes its frames.
    EXPECT_TRUE(frames->addSpriteFramesWithFile(sheet));
    EXPECT_EQ(frames->getSpriteFrameCount(), 3u);
    frames->removeSpriteFramesFromFile(sheet);
    EXPECT_EQ(frames->getSpriteFrameCount(), 0u);
    // The sheet must also be forgotten as loaded, or a later load of the same file would be taken
    // for a repetition and add nothing.
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(sheet));
}

TEST_F(TexturesSheet, SpritesShowFramesUprightWhateverTheirStorage) {
    writePng("sheet.png", 64, 32, sheetPixel);
    const std::string sheet = writeText("sheet.plist", plist(frame("plain.png", "{{0,0},{10,30}}") +
                                                             frame("turned.png", "{{20,0},{10,30}}", true)));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    // The sheet decoded apart from the cache, because the null renderer keeps no pixels.
    // sampleCorner looks up in it what each recorded uv would show.
    Image picture;
    {
        const std::vector<uint8_t> bytes =
            FileUtils::getInstance()->getDataFromFile(writablePath() + "sheet.png");
        ASSERT_TRUE(picture.initWithBytes(bytes.data(), bytes.size()));
    }
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);

    // Corners: bottom-left, bottom-right, top-left, top-right of the shown picture.
    const struct {
        // A rotated frame must look just like the plain one, so both have the same colours. A flip
        // in x swaps the corners 0 with 1 and 2 with 3, a flip in y swaps 0 with 2 and 1 with 3.
        const char* frame;
        bool flipX, flipY;
        Color4B expected[4];
    } cases[] = {
        {"plain.png", false, false, {kBlue, kWhite, kRed, kGreen}},
        {"turned.png", false, false, {kBlue, kWhite, kRed, kGreen}},
        {"turned.png", true, false, {kWhite, kBlue, kGreen, kRed}},
        {"turned.png", false, true, {kRed, kGreen, kBlue, kWhite}},
        {"plain.png", true, true, {kGreen, kRed, kWhite, kBlue}},
    };
    // One sprite changed in place from case to case must show what a new one shows: a sprite
    // keeps its corners between draws.
    RefPtr<Sprite> reused(Sprite::createWithSpriteFrameName("plain.png"));
    ASSERT_TRUE(reused);
    reused->setPosition(100, 200);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipX" : "") + (c.flipY ? " flipY" : ""));
        // Takes out the last case's new sprite too, so exactly two records carry the label after
        // the step.
        scene->removeAllChildren();
        // In the third and fourth case the name stays "turned.png" and only the flips change. That
        // path has to renew the kept corners as well, without a new frame doing it.
        if (reused->getSourceName() != c.frame) reused->setSpriteFrame(c.frame);  // else only flips
        reused->setFlippedX(c.flipX);
        reused->setFlippedY(c.flipY);
        // Added before the new sprite and therefore drawn first: records[0] is the reused one,
        // records[1] the new one.
        scene->addChild(reused.get());
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(10, 30));
        EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        s->setPosition(100, 200);
        scene->addChild(s);
        step();
        const auto records = renderer()->findByLabel(c.frame);
        ASSERT_EQ(records.size(), 2u);
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_TRUE(records[0].quad.v[corner].position.equals(records[1].quad.v[corner].position));
            EXPECT_TRUE(records[0].quad.v[corner].uv.equals(records[1].quad.v[corner].uv))
                << "corner " << corner;
        }
        const Quad& q = records[1].quad;
        // A 10 x 30 sprite centred on (100, 200) reaches from 100 - 5 = 95 and 200 - 15 = 185 to
        // 105 and 215. These hold for all cases, so a flip changes the uv and not the place.
        EXPECT_TRUE(q.v[0].position.equals(Vec2(95, 185)));
        EXPECT_TRUE(q.v[3].position.equals(Vec2(105, 215)));
        for (int corner = 0; corner < 4; ++corner) {
            const Color4B got = sampleCorner(picture, q, corner);
            EXPECT_EQ(got, c.expected[corner]) << "corner " << corner;
        }
    }
}

TEST_F(TexturesSheet, TrimmedFramesSitInTheirUntrimmedBox) {
    writePng("sheet.png", 64, 32, gray);
    const std::string sheet =
        writeText("sheet.plist", plist(frame("trimmed.png", "{{52,4},{12,6}}", false, "{2,-1}", "{20,10}") +
                                       frame("trimturned.png", "{{0,0},{12,6}}", true, "{2,-1}", "{20,10}")));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    const struct {
        const char* frame;
        bool flipX;
        // The trimmed 12 x 6 part is centred in the 20 x 10 box at ((20 - 12) / 2, (10 - 6) / 2) =
        // (4, 2). The offset (2, -1) moves it to (6, 1), with the top right at (18, 7). Flipped,
        // the offset in x becomes -2 and the part starts at 4 - 2 = 2. The rotated frame has the
        // same numbers, since its rect gives the upright sides.
        Vec2 bottomLeft, topRight;  // in the sprite's own box (the sprite stands at the origin)
    } cases[] = {
        {"trimmed.png", false, {6, 1}, {18, 7}},  // centred, then moved by the offset
        {"trimmed.png", true, {2, 1}, {14, 7}},   // a flip mirrors the offset
        {"trimturned.png", false, {6, 1}, {18, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        scene->removeAllChildren();
        Sprite* s = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getContentSize(), Size(20, 10));
        // With the anchor in the bottom-left corner and the sprite at the origin, the recorded
        // positions are coordinates in the box itself.
        s->setAnchorPoint(Vec2(0, 0));
        s->setFlippedX(c.flipX);
        scene->addChild(s);
        step();
        const auto records = renderer()->findByLabel(c.frame);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_TRUE(records[0].quad.v[0].position.equals(c.bottomLeft));
        EXPECT_TRUE(records[0].quad.v[3].position.equals(c.topRight));
    }
}

TEST_F(TexturesSheet, FormatThreeKeysAndAliases) {
    // Present only as a wrong choice: the check of the path at the end shows that the texture was
    // taken from the sheet's name, although this file could be opened too.
    writePng("sheet.png", 64, 32, gray);
    const std::string sheet = writeText(
        "three.plist",
        "<plist version=\"1.0\"><dict><key>frames</key><dict>"
        "<key>ball.png</key><dict><key>textureRect</key><string>{{4,4},{8,16}}</string>"
        "<key>textureRotated</key><true/><key>spriteOffset</key><string>{1,1}</string>"
        "<key>spriteSourceSize</key><string>{10,18}</string><key>spriteSize</key><string>{8,16}</string>"
        "<key>aliases</key><array><string>ball_alias.png</string></array></dict>"
        "</dict><key>metadata</key><dict><key>format</key><integer>3</integer></dict></dict></plist>");
    // No texture name in the metadata: the sheet's own name with ".png".
    writePng("three.png", 64, 32, gray);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    SpriteFrame* f = SpriteFrameCache::getInstance()->getSpriteFrameByName("ball.png");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isRotated());
    // The 8 x 16 rect of a rotated frame is kept as stored, 16 wide and 8 high, just as with the
    // format 2 keys.
    EXPECT_EQ(f->getRect(), Rect(4, 4, 16, 8));
    EXPECT_EQ(f->getOffset(), Vec2(1, 1));
    // Taken from spriteSourceSize. The smaller spriteSize of 8 x 16 is the trimmed picture.
    EXPECT_EQ(f->getOriginalSize(), Size(10, 18));
    // An alias leads to the same frame object and not to a copy of it.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("ball_alias.png"), f);
    EXPECT_EQ(f->getTexture()->getPath(), writablePath() + "three.png");
}

TEST_F(TexturesSheet, MalformedSheetsAddNothing) {
    writePng("sheet.png", 64, 32, gray);
    // Handed to the loader directly, so a refusal below comes from the sheet's text and not from a
    // search for its texture.
    Texture* tex = Director::getInstance()->getTextureCache()->addImage(writablePath() + "sheet.png");
    ASSERT_NE(tex, nullptr);
    // Placed before a bad entry in several sheets. A count of 0 afterwards shows that a sheet is
    // taken whole or not at all, even when valid frames come first.
    const std::string good = frame("good.png", "{{0,0},{8,8}}");
    // The bounds are those of the 64 x 32 texture: a rect from 60 with a width of 10 ends at 70,
    // and the rotated 40 x 10 one needs 40 rows where there are 32.
    const struct {
        const char* name;
        std::string text;  // empty: no file at all
    } cases[] = {
        {"missing file", ""},
        {"not a plist", "garbage <<<"},
        {"no frames", "<plist version=\"1.0\"><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dictionary", "<plist version=\"1.0\"><dict><key>frames</key><array/></dict></plist>"},
        {"rect with three numbers", plist(good + frame("bad.png", "{{0,0},{10}}"))},
        {"rect of words", plist(good + frame("bad.png", "{{a,b},{c,d}}"))},
        {"trailing text", plist(frame("bad.png", "{{0,0},{8,8}}x"))},
        {"negative size", plist(frame("bad.png", "{{0,0},{-5,5}}"))},
        {"outside the texture", plist(good + frame("bad.png", "{{60,0},{10,10}}"))},
        {"rotated outside the texture", plist(frame("bad.png", "{{0,0},{40,10}}", true))},  // 10 x 40 stored
        {"bad offset", plist(good + frame("bad.png", "{{0,0},{8,8}}", false, "{1}"))},
        {"bad source size", plist(frame("bad.png", "{{0,0},{8,8}}", false, "{0,0}", "{0,8}"))},
        {"frame not a dictionary",
         "<plist "
         "version=\"1.0\"><dict><key>frames</key><dict><key>x.png</key><string>no</string></dict></dict>"
         "</plist>"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file name of its own. n goes up here, so the line below uses n - 1 to
        // write the same name: the first case has "bad0.plist" in both places.
        const std::string path = writablePath() + "bad" + std::to_string(n++) + ".plist";
        if (!c.text.empty()) writeText("bad" + std::to_string(n - 1) + ".plist", c.text);
        const size_t logged = logLines().size();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path, tex));
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
        // A refused sheet must not be remembered as loaded, or a corrected file at the same path
        // would be skipped.
        EXPECT_FALSE(SpriteFrameCache::getInstance()->isSpriteFramesWithFileLoaded(path));
        EXPECT_GT(logLines().size(), logged);
    }
    // A sheet whose texture cannot be opened.
    const std::string orphan = writeText("orphan.plist", plist(good, "absent.png"));
    // The three ways to supply a texture, each failing: by the name in the metadata, by a name
    // passed in, and by a pointer that is null. The cast selects the overload that takes a
    // Texture.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(orphan));
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(orphan, "absent.png"));
    EXPECT_FALSE(
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(orphan, static_cast<Texture*>(nullptr)));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(TexturesSheet, KnownFramesKeepTheirFirstDefinition) {
    writePng("sheet.png", 64, 32, gray);
    const std::string one = writeText(
        "one.plist", plist(frame("shared.png", "{{0,0},{8,8}}") + frame("one.png", "{{8,0},{8,8}}")));
    const std::string two = writeText(
        "two.plist", plist(frame("shared.png", "{{16,0},{4,4}}") + frame("two.png", "{{24,0},{8,8}}")));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile(one));
    ASSERT_TRUE(frames->addSpriteFramesWithFile(two));
    // The rect from one.plist, loaded first, and not the {{16,0},{4,4}} of two.plist. A name that
    // is already known is no error: the second sheet still loads and adds its other frame.
    EXPECT_EQ(frames->getSpriteFrameByName("shared.png")->getRect(), Rect(0, 0, 8, 8));
    // Four entries in two sheets, of which "shared.png" counts once.
    EXPECT_EQ(frames->getSpriteFrameCount(), 3u);
    frames->removeSpriteFramesFromFile(two);
    // A frame belongs to the sheet that defined it. two.plist only repeated the name, so removing
    // that sheet must leave the frame alone.
    EXPECT_TRUE(frames->hasSpriteFrame("shared.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("one.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("two.png"));

    // A sprite keeps showing a frame the cache dropped; an unknown name leaves it as it was.
    Sprite* s = Sprite::createWithSpriteFrameName("one.png");
    ASSERT_NE(s, nullptr);
    frames->removeSpriteFrames();
    // The cache is empty by now, so this name cannot be found. The sprite keeps the frame of
    // "one.png", which it holds itself.
    s->setSpriteFrame("two.png");
    EXPECT_EQ(s->getSpriteFrame()->getRect(), Rect(8, 0, 8, 8));
    // In contrast to Sprite::create with a missing picture, an unknown frame name gives no sprite
    // at all.
    EXPECT_EQ(Sprite::createWithSpriteFrameName("one.png"), nullptr);
}

// --- the null renderer's bookkeeping ---------------------------------------------------------

// Records are reused in place from frame to frame, and keep their label when it is the same:
// a label that differs in one byte anywhere, or in length, must still replace the old one.
TEST_F(TexturesTest, NullRendererRecordsTakeEachFramesOwnLabelsUnlessItKeepsNoList) {
    NullRenderer* r = renderer();
    // Compared column by column, as the n-th draw of each frame reuses the n-th record. The first
    // column differs in its eighth or its first letter; the third differs in the 17th byte, and
    // ends with a label of 16 bytes that is the beginning of the earlier ones. The second goes
    // through an empty label, and the fourth stays the same.
    const std::vector<std::vector<std::string>> frames = {
        {"legMoveB.png", "a", "0123456789abcdefX", "same"},
        {"x", "", "longer than sixteen bytes", "same"},
        {"legMoveF.png", "b", "0123456789abcdefY", "same"},  // reuses the records of the first
        {"LegMoveB.png", "ab", "0123456789abcdef", "same"},
    };
    // Neither the quad nor the texture matters here, so an empty quad and a null texture are
    // drawn.
    const Quad quad{};
    for (const auto& labels : frames) {
        r->beginFrame(Color4B());
        for (const std::string& label : labels) r->drawQuads(nullptr, &quad, 1, BlendMode::ALPHA, label);
        r->endFrame();
        // The count is checked first and is fatal, because the loop below indexes the records by
        // the labels.
        ASSERT_EQ(r->getLastFrame().size(), labels.size());
        for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(r->getLastFrame()[i].label, labels[i]);
    }
    // Without a draw list, frames go by and leave none.
    r->setKeepsDrawList(false);
    r->beginFrame(Color4B());
    r->drawQuads(nullptr, &quad, 1, BlendMode::ALPHA, "unkept");
    r->drawSolidQuad(quad);
    r->endFrame();
    // Also empty of the four records of the last frame that was kept: old entries must not pass
    // for those of a frame that recorded none.
    EXPECT_TRUE(r->getLastFrame().empty());
    r->setKeepsDrawList(true);
}

TEST_F(TexturesTest, NullRendererSizesTextAndReadBacks) {
    NullRenderer* r = renderer();
    const struct {
        const char* text;
        float size, maxWidth;
        int outline;
        int w, h;
    } cases[] = {
        {"abc", 20, 0, 0, 36, 24},
        {"ab\ncdef", 10, 0, 0, 24, 24},
        {"\xC3\xA9t\xC3\xA9", 10, 0, 0, 18, 12},  // three characters in five bytes
        {"abcdefghij", 10, 30, 0, 30, 24},        // 60 wide wraps into two lines of 30
        {"ab", 10, 0, 2, 16, 16},
        {"", 10, 0, 0, 1, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.size = c.size;
        style.maxWidth = c.maxWidth;
        style.outline = c.outline;
        Image out;
        ASSERT_TRUE(r->renderText(style, c.text, out));
        EXPECT_EQ(out.getWidth(), c.w);
        EXPECT_EQ(out.getHeight(), c.h);
        EXPECT_FALSE(out.hasPixels());  // a size is all a headless text costs
    }
    Image offscreen;
    // Ending without a beginning is refused, and so is a second beginning while one is open. The
    // refused one leaves the first untouched: the result below still has 300 x 200 and not 10 x
    // 10.
    EXPECT_FALSE(r->endOffscreen(offscreen));
    ASSERT_TRUE(r->beginOffscreen(300, 200, Rect(0, 0, 300, 200)));
    EXPECT_FALSE(r->beginOffscreen(10, 10, Rect(0, 0, 10, 10)));  // not nested
    ASSERT_TRUE(r->endOffscreen(offscreen));
    EXPECT_EQ(offscreen.getWidth(), 300);
    EXPECT_EQ(offscreen.getHeight(), 200);
}
