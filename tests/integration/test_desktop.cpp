// The desktop host: SDL renderer pixels, SDL audio, input routing, the host's lifecycle, and the
// real program (options, off-screen screenshots, a window under Xvfb).
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "engine/audio/sdl/SdlAudio.h"
#include "engine/desktop/Host.h"
#include "engine/desktop/Options.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Widgets.h"
#include "support/Headless.h"

// POSIX has the program declare this itself. spawnProgram copies it entry by entry to build a
// child's environment, so changes go into that copy and this process keeps its own variables.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using eng::Color4B;
using eng::Vec2;

// An absolute path, so the tests that draw text need this font installed on the machine. A missing
// font shows up as failed size and glyph checks, not as a skipped test.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// --- helpers -------------------------------------------------------------------------------------

// A picture of four coloured quadrants (top-left, top-right, bottom-left, bottom-right).
eng::Image* quadrantImage(int w, int h, const Color4B q[4]) {
    // Rows are stored top to bottom, four bytes a pixel. The index adds 2 for the lower half and 1
    // for the right half: in an 80 x 40 picture, pixel (50, 10) gives 0 + 1, so it takes q[1], the
    // top-right colour.
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color4B& c = q[(y < h / 2 ? 0 : 2) + (x < w / 2 ? 0 : 1)];
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    }
    eng::Image* image = eng::Image::create();
    image->initWithRawData(rgba.data(), w, h);
    return image;
}

// Expects four bytes a pixel in RGBA order with no padding between rows, and x and y inside the
// image. In a picture 568 wide, pixel (2, 1) starts at byte (568 + 2) * 4 = 2280.
Color4B pixel(const eng::Image& image, int x, int y) {
    const uint8_t* p = &image.getData()[(size_t(y) * image.getWidth() + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(const Color4B& got, const Color4B& want, int tolerance = 10) {
    // The worst of the four channels decides, alpha included, so one bad channel cannot hide
    // behind three good ones. The byte channels are promoted to int before subtracting, so a
    // difference can be negative and std::abs works. With want (148, 20, 20, 255) and got (143,
    // 21, 20, 255) the distance is 5.
    int d = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                      std::abs(got.a - want.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") want (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

// Corners go bottom-left, bottom-right, top-left, top-right in design points, where y grows
// upwards. Texture v grows downwards, so the bottom edge has v = 1 and the top edge v = 0;
// swapping them would turn a textured quad upside down. Pass x0 < x1 and y0 < y1.
eng::Quad rectQuad(float x0, float y0, float x1, float y1, Color4B c) {
    eng::Quad q;
    q.v[0] = {{x0, y0}, {0, 1}, c};
    q.v[1] = {{x1, y0}, {1, 1}, c};
    q.v[2] = {{x0, y1}, {0, 0}, c};
    q.v[3] = {{x1, y1}, {1, 0}, c};
    return q;
}

// --- the SDL renderer into a software surface ----------------------------------------------------

// The headless fixture with its null renderer swapped for ours, drawing into a 568 x 320 surface:
// half the design size, so every design point is half a pixel.
class DesktopRender : public bbtest::Headless {
  protected:
    static constexpr int kW = 568, kH = 320;

    // The base fixture comes first, since it sets up the director whose renderer is replaced here.
    // If one of the ASSERTs below fails, the test body is skipped but TearDown still runs, which
    // is why it checks its pointers for null.
    void SetUp() override {
        Headless::SetUp();
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr) << SDL_GetError();
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_sdl, nullptr) << SDL_GetError();
        auto renderer = std::make_unique<eng::SdlRenderer>(m_sdl);
        // The plain pointer has to be taken before the unique_ptr is moved into the director. It
        // stays valid until Headless::TearDown and lets tests reach calls such as getBatchCount
        // and readPixels.
        m_renderer = renderer.get();
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::move(renderer));
        eng::View* view = eng::View::create("BootBrawl", kW, kH);
        // FIXED_WIDTH scales by 568 / 1136 = 0.5. The 320 pixels of height then hold exactly 640
        // design points, so nothing is cropped and no bands appear.
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
        director->setView(view);
        // The director does this every frame; tests that drive the renderer by hand need it too.
        m_renderer->setViewport(view->getViewportRect(), view->getScaleX(), view->getScaleY(),
                                view->getFrameSize());
    }
    void TearDown() override {
        // Tear down from user to used: the engine's renderer draws through m_sdl, and m_sdl draws
        // into m_surface. Freeing either SDL object earlier would leave the layer above it with a
        // dangling pointer.
        Headless::TearDown();  // the director and our renderer with it
        if (m_sdl) SDL_DestroyRenderer(m_sdl);
        if (m_surface) SDL_FreeSurface(m_surface);
    }

    // The last frame, read back through the renderer.
    eng::RefPtr<eng::Image> frame() {
        // EXPECT is used because ASSERT can't be used in a function that returns a value. The size
        // checks matter to the callers: at and count index the pixel data on the assumption of a
        // kW x kH picture.
        eng::RefPtr<eng::Image> image(eng::Image::create());
        EXPECT_TRUE(m_renderer->readPixels(*image));
        EXPECT_EQ(image->getWidth(), kW);
        EXPECT_EQ(image->getHeight(), kH);
        return image;
    }
    Color4B at(const eng::Image& image, Vec2 design) {
        // The view flips y and scales, so design (184, 416) becomes pixel (92, 112): 184 / 2
        // across and (640 - 416) / 2 down. The point must lie inside the design area, because
        // pixel reads at the computed offset directly.
        Vec2 p = eng::Director::getInstance()->getView()->convertToPixels(design);
        return pixel(image, int(p.x), int(p.y));
    }
    // Pixels inside a design rectangle that pass `test`.
    template <class F>
    int count(const eng::Image& image, const eng::Rect& design, F test) {
        eng::View* view = eng::Director::getInstance()->getView();
        // The lower design corner has the larger pixel row, so the loops take the min and max of
        // both corners instead of trusting their order. The ranges are half open and clamped to
        // the surface: design (100, 100) to (300, 300) covers columns 50 to 149 and rows 170 to
        // 269, and a rectangle wholly outside gives 0.
        Vec2 a = view->convertToPixels(design.origin);
        Vec2 b = view->convertToPixels(Vec2(design.getMaxX(), design.getMaxY()));
        int n = 0;
        for (int y = std::max(0, int(std::min(a.y, b.y))); y < std::min(kH, int(std::max(a.y, b.y))); ++y)
            for (int x = std::max(0, int(std::min(a.x, b.x))); x < std::min(kW, int(std::max(a.x, b.x))); ++x)
                n += test(pixel(image, x, y)) ? 1 : 0;
        return n;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    eng::SdlRenderer* m_renderer = nullptr;  // owned by the director
};

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Color4B kBlack{0, 0, 0, 255}, kGrey{40, 40, 40, 255};

// Six nodes are laid out far enough apart not to overlap, drawn in one frame, and then sampled at
// single design points. Each group of checks below belongs to one node, so a failure points at one
// feature: file loading, rotation, opacity, tint, rotated sheet frames or text.
TEST_F(DesktopRender, SceneOfSpritesSheetFrameAndTextLandsWhereTheDesignSaysAndUpright) {
    const Color4B quads[4] = {kRed, kGreen, kBlue, kWhite};
    std::string png = writablePath() + "quadrants.png";
    // Saved to disk first, so the sprites below go through the real path of reading and decoding a
    // picture file instead of taking pixels from memory.
    ASSERT_TRUE(quadrantImage(64, 64, quads)->savePNG(png));

    // A sheet holding an 80 x 40 picture a quarter turn clockwise at (8, 16): the picture's top
    // row runs down the stored rectangle's right edge.
    const Color4B sheetQuads[4] = {
        {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 128, 0, 255}};
    eng::RefPtr<eng::Image> picture(quadrantImage(80, 40, sheetQuads));
    std::vector<uint8_t> sheet(64 * 128 * 4, 0);
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 80; ++px) {
            // The stored rectangle is 40 wide and 80 high. Picture (0, 0) lands at sheet (47, 16),
            // (79, 0) at (47, 95), and (0, 39) at (8, 16): the top row becomes the right column
            // read downwards, and the left column becomes the top row read from right to left.
            int sx = 8 + (40 - 1 - py), sy = 16 + px;
            std::copy_n(&picture->getData()[(size_t(py) * 80 + px) * 4], 4,
                        &sheet[(size_t(sy) * 64 + sx) * 4]);
        }
    eng::RefPtr<eng::Image> sheetImage(eng::Image::create());
    ASSERT_TRUE(sheetImage->initWithRawData(sheet.data(), 64, 128));
    eng::Texture* sheetTexture = eng::Texture::create(*sheetImage);
    ASSERT_NE(sheetTexture, nullptr);

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create(kGrey, 1136, 640));
    eng::Sprite* plain = eng::Sprite::create(png);
    ASSERT_NE(plain, nullptr);
    plain->setPosition(200, 400);
    scene->addChild(plain);
    eng::Sprite* turned = eng::Sprite::create(png);
    turned->setPosition(200, 150);
    turned->setRotation(90);  // clockwise: the top-left quadrant goes to the top-right
    scene->addChild(turned);
    eng::Sprite* faded = eng::Sprite::create(png);
    faded->setPosition(900, 400);
    faded->setOpacity(128);
    scene->addChild(faded);
    eng::Sprite* tinted = eng::Sprite::create(png);
    tinted->setPosition(900, 150);
    tinted->setColor(eng::Color3B(255, 0, 0));
    scene->addChild(tinted);
    // The rectangle is given as it lies in the sheet, 40 x 80, while the last size is that of the
    // upright picture, 80 x 40. The flag between them tells the sprite to turn the picture back;
    // the zero vector means the picture is not shifted within its frame.
    eng::Sprite* framed = eng::Sprite::createWithSpriteFrame(
        eng::SpriteFrame::create(sheetTexture, eng::Rect(8, 16, 40, 80), true, Vec2(), eng::Size(80, 40)));
    framed->setPosition(560, 400);
    scene->addChild(framed);
    eng::ui::Text* text = eng::ui::Text::create("HI", kFont, 60);
    text->setPosition(Vec2(560, 150));
    scene->addChild(text);
    eng::ui::Text* outlined = eng::ui::Text::create("OK", kFont, 60);
    outlined->enableOutline(Color4B(255, 0, 0, 255), 4);
    outlined->setPosition(Vec2(560, 40));
    scene->addChild(outlined);
    eng::Director::getInstance()->runWithScene(scene);
    // The scene is only drawn by a step of the director, so this has to come after the last
    // addChild and before frame reads the pixels.
    step(1);
    eng::RefPtr<eng::Image> image = frame();

    EXPECT_TRUE(near(at(*image, {20, 620}), kGrey)) << "background";
    // The picture file, upright: quadrant centres 16 points from the sprite's centre.
    EXPECT_TRUE(near(at(*image, {184, 416}), kRed));
    EXPECT_TRUE(near(at(*image, {216, 416}), kGreen));
    EXPECT_TRUE(near(at(*image, {184, 384}), kBlue));
    EXPECT_TRUE(near(at(*image, {216, 384}), kWhite));
    // The sprite is 64 points high around y = 400, so its top edge is at 432 and this sample lies
    // 8 points above it.
    EXPECT_TRUE(near(at(*image, {200, 440}), kGrey)) << "nothing drawn beyond the sprite";
    // Turned a quarter clockwise.
    EXPECT_TRUE(near(at(*image, {216, 166}), kRed));
    EXPECT_TRUE(near(at(*image, {216, 134}), kGreen));
    EXPECT_TRUE(near(at(*image, {184, 134}), kWhite));
    // Half opacity over the grey; the tint keeps only red.
    EXPECT_TRUE(near(at(*image, {916, 384}), {148, 148, 148, 255}, 6));
    EXPECT_TRUE(near(at(*image, {884, 416}), {148, 20, 20, 255}, 6));
    // Tinting multiplies channel by channel. White times (255, 0, 0) is red; green has no red to
    // keep and its green is multiplied by zero.
    EXPECT_TRUE(near(at(*image, {916, 134}), kRed));
    EXPECT_TRUE(near(at(*image, {916, 166}), kBlack, 2)) << "green tinted red is black";
    // The rotated sheet frame shows 80 x 40 and upright.
    EXPECT_TRUE(near(at(*image, {540, 410}), sheetQuads[0]));
    EXPECT_TRUE(near(at(*image, {580, 410}), sheetQuads[1]));
    EXPECT_TRUE(near(at(*image, {540, 390}), sheetQuads[2]));
    EXPECT_TRUE(near(at(*image, {580, 390}), sheetQuads[3]));
    // Were the picture drawn as it is stored, 40 x 80, it would reach up to y = 440 and cover this
    // point.
    EXPECT_TRUE(near(at(*image, {560, 428}), kGrey)) << "frame is 40 points high";

    // White glyphs inside the text's box and nothing white around it.
    auto white = [](Color4B c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    // Both tests leave a gap between their thresholds, so the blended pixels along smoothed glyph
    // edges count as neither white nor red.
    auto red = [](Color4B c) { return c.r > 180 && c.g < 70 && c.b < 70; };
    eng::Rect box = text->getBoundingBox();
    ASSERT_GT(box.size.width, 40);
    ASSERT_GT(box.size.height, 40);
    int inside = count(*image, box, white);
    // The box is measured in points, and at half scale four points make one pixel, hence the
    // division by 4. At least 15 per cent of those pixels must be glyph: a box of 80 x 70 points
    // has 1400 pixels and needs more than 210 white ones.
    EXPECT_GT(inside, int(box.size.width * box.size.height / 4 * 0.15))
        << "glyph pixels (a quarter per point)";
    // The strip starts 2 points beyond the box to leave room for rounding at the edge. White in it
    // would mean the text is drawn larger than the bounding box it reports.
    EXPECT_EQ(count(*image, eng::Rect(box.getMaxX() + 2, box.getMinY(), 60, box.size.height), white), 0);
    EXPECT_EQ(count(*image, box, red), 0);
    eng::Rect obox = outlined->getBoundingBox();
    EXPECT_GT(obox.size.width, box.size.width * 0.8f);
    EXPECT_GT(count(*image, obox, red), 50) << "the outline";
    EXPECT_GT(count(*image, obox, white), 50) << "the fill";
}

TEST_F(DesktopRender, SpritesAtAnAngleKeepTheirPictureTurnedFlippedAndTinted) {
    const Color4B quads[4] = {kRed, kGreen, kBlue, kWhite};
    eng::Texture* texture = eng::Texture::create(*quadrantImage(64, 64, quads));
    ASSERT_NE(texture, nullptr);
    // Quadrant centres sit 16 points off both axes; a turn of 45 degrees clockwise puts the top
    // left one straight above the centre, the top right one straight right of it, and so on.
    const float d = 16 * std::sqrt(2.0f) - 2;
    // The four expected colours go clockwise from the top. Flips act on the picture before the
    // turn: flipped in x, the top row reads green, red, so after 45 degrees green is above and red
    // to the right. A y scale of -1 swaps the rows instead, which puts blue above and white to the
    // right.
    struct Case {
        const char* what;
        float degrees;
        bool flipX;
        float scaleY;
        Color4B tint;
        Color4B above, right, below, left;
    } cases[] = {
        {"turned", 45, false, 1, kWhite, kRed, kGreen, kWhite, kBlue},
        {"turned and flipped", 45, true, 1, kWhite, kGreen, kRed, kBlue, kWhite},
        {"turned and mirrored by scale", 45, false, -1, kWhite, kBlue, kWhite, kGreen, kRed},
        {"turned back", -45, false, 1, kWhite, kGreen, kWhite, kBlue, kRed},
        {"turned and tinted", 45, false, 1, {0, 255, 0, 255}, kBlack, kGreen, kGreen, kBlack},
    };
    for (const Case& c : cases) {
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
        sprite->setPosition(400, 300);
        sprite->setRotation(c.degrees);
        sprite->setFlippedX(c.flipX);
        sprite->setScaleY(c.scaleY);
        sprite->setColor(eng::Color3B(c.tint.r, c.tint.g, c.tint.b));
        scene->addChild(sprite);
        // Each case gets a scene of its own, so no sprite of an earlier case can show through. The
        // step that follows makes the new scene the running one and draws it.
        eng::Director::getInstance()->replaceScene(scene);
        step(1);
        eng::RefPtr<eng::Image> image = frame();
        EXPECT_TRUE(near(at(*image, {400, 300 + d}), c.above)) << c.what << ": above";
        EXPECT_TRUE(near(at(*image, {400 + d, 300}), c.right)) << c.what << ": right";
        EXPECT_TRUE(near(at(*image, {400, 300 - d}), c.below)) << c.what << ": below";
        EXPECT_TRUE(near(at(*image, {400 - d, 300}), c.left)) << c.what << ": left";
        // The turned sprite is a diamond reaching about 45 points from its centre along each axis.
        // This point is inside the diamond's upright bounding box but outside the diamond, so it
        // catches a renderer that fills the box. There is no backdrop here, so the cleared frame
        // stays black.
        EXPECT_TRUE(near(at(*image, {400 + 40, 300 + 40}), kBlack)) << c.what << ": the corner is cut off";
    }
}

// Each quad covers the whole design, so what appears is decided by the clip alone. The pushes and
// pops must balance within the frame, since the last quad relies on the stack being empty again.
TEST_F(DesktopRender, ClipsNestByIntersectionAndPopBack) {
    m_renderer->beginFrame(kBlack);
    m_renderer->pushClip(eng::Rect(100, 100, 200, 200));
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kRed));
    // Intersected with the outer clip, 100 to 300, this one leaves only 200 to 300 on both axes,
    // although it reaches to 600 itself.
    m_renderer->pushClip(eng::Rect(200, 200, 400, 400));
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kGreen));
    // An empty intersection has to stay a clip that stops everything. If it were taken for no clip
    // at all, the blue quad would paint over the whole frame.
    m_renderer->pushClip(eng::Rect(700, 0, 10, 10));  // disjoint: draws nothing
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kBlue));
    m_renderer->popClip();
    m_renderer->popClip();
    // Only the outer clip is left after two pops. Where green lies underneath, 128 of alpha gives
    // 255 * 128 / 255 = 128 red and 255 * 127 / 255 = 127 green; over the plain red area it
    // changes nothing.
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, {255, 0, 0, 128}));  // the outer clip again
    m_renderer->popClip();
    m_renderer->drawSolidQuad(rectQuad(800, 500, 900, 600, kBlue));
    m_renderer->endFrame();
    eng::RefPtr<eng::Image> image = frame();

    struct Case {
        Vec2 at;
        Color4B want;
    } cases[] = {
        {{150, 150}, kRed},                // outer clip only
        {{250, 250}, {128, 127, 0, 255}},  // both clips: green, then half red over it
        {{350, 350}, kBlack},              // inner clip but outside the outer one
        {{50, 50}, kBlack},                // outside both
        {{705, 5}, kBlack},                // the disjoint clip drew nothing
        {{850, 550}, kBlue},               // after the last pop nothing clips
    };
    for (const Case& c : cases) EXPECT_TRUE(near(at(*image, c.at), c.want, 3)) << c.at.x << "," << c.at.y;
}

TEST_F(DesktopRender, BatchesRunsOfOneTextureAndKeepsDrawingOrderAcrossTextures) {
    const Color4B allRed[4] = {kRed, kRed, kRed, kRed}, allBlue[4] = {kBlue, kBlue, kBlue, kBlue};
    eng::Texture* red = eng::Texture::create(*quadrantImage(8, 8, allRed));
    eng::Texture* blue = eng::Texture::create(*quadrantImage(8, 8, allBlue));
    ASSERT_TRUE(red && blue);
    eng::Quad left = rectQuad(100, 100, 300, 300, kWhite), right = rectQuad(200, 100, 400, 300, kWhite);

    m_renderer->beginFrame(kBlack);
    // The count runs on from frame to frame, so it is read here and subtracted later. The second
    // reading comes after endFrame, because quads may still be waiting in an unfinished batch
    // before that.
    uint64_t before = m_renderer->getBatchCount();
    for (int i = 0; i < 3; ++i) m_renderer->drawQuads(red, &left, 1, eng::BlendMode::ALPHA, "red");
    m_renderer->endFrame();
    EXPECT_EQ(m_renderer->getBatchCount() - before, 1u) << "one texture, one blend: one batch";

    m_renderer->beginFrame(kBlack);
    before = m_renderer->getBatchCount();
    // The quads overlap between x 200 and 300, and the two red draws are separated by a blue one.
    // Joining the reds to save a batch would change the picture, so three batches are the correct
    // count here.
    m_renderer->drawQuads(red, &left, 1, eng::BlendMode::ALPHA, "red");
    m_renderer->drawQuads(blue, &right, 1, eng::BlendMode::ALPHA, "blue");
    m_renderer->drawQuads(red, &right, 1, eng::BlendMode::ADDITIVE, "red");
    m_renderer->endFrame();
    EXPECT_EQ(m_renderer->getBatchCount() - before, 3u);
    eng::RefPtr<eng::Image> image = frame();
    EXPECT_TRUE(near(at(*image, {150, 200}), kRed));
    // At x = 250 red is covered by blue, and the additive red then brings the red channel back:
    // (0, 0, 255) + (255, 0, 0). At x = 350 the same sum happens over blue alone, and x = 450 lies
    // past the right quad's edge at 400.
    EXPECT_TRUE(near(at(*image, {250, 200}), {255, 0, 255, 255})) << "red added over blue over red";
    EXPECT_TRUE(near(at(*image, {350, 200}), {255, 0, 255, 255}));
    EXPECT_TRUE(near(at(*image, {450, 200}), kBlack));
}

TEST_F(DesktopRender, OffscreenPicturesHaveStraightAlphaAndLeaveTheFrameAlone) {
    const Color4B quads[4] = {kWhite, {255, 255, 255, 128}, {0, 0, 255, 255}, {0, 0, 0, 0}};
    eng::Texture* texture = eng::Texture::create(*quadrantImage(40, 40, quads));
    ASSERT_NE(texture, nullptr);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(texture);
    sprite->setPosition(30, 30);  // covers 10..50 of a 60 x 60 picture
    // The sprite has no parent to keep it alive, so this reference does so for the length of the
    // test.
    eng::RefPtr<eng::Node> keep(sprite);

    m_renderer->beginFrame(kGreen);
    m_renderer->drawSolidQuad(rectQuad(0, 0, 100, 100, kRed));
    // Called in the middle of a frame on purpose: the red quad is already submitted and the frame
    // not yet ended. The helper has to draw elsewhere and then put the frame's target, viewport
    // and waiting quads back as they were.
    eng::Image* picture = eng::renderNodeToImage(sprite, 60, 60);
    m_renderer->endFrame();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 60);
    ASSERT_EQ(picture->getHeight(), 60);
    // Picture rows run top to bottom: the sprite's top-left quadrant is near the picture's top.
    EXPECT_TRUE(near(pixel(*picture, 20, 20), kWhite));
    // Straight alpha keeps colour apart from coverage. With premultiplied alpha this pixel would
    // read (128, 128, 128, 128) and would darken a second time when the picture is drawn later.
    EXPECT_TRUE(near(pixel(*picture, 40, 20), {255, 255, 255, 128}, 3)) << "white stays white at half alpha";
    EXPECT_TRUE(near(pixel(*picture, 20, 40), {0, 0, 255, 255}));
    EXPECT_EQ(pixel(*picture, 40, 40).a, 0);
    EXPECT_EQ(pixel(*picture, 5, 5).a, 0) << "cleared to transparent";

    eng::RefPtr<eng::Image> image = frame();
    EXPECT_TRUE(near(at(*image, {50, 50}), kRed)) << "the frame under way was not touched";
    EXPECT_TRUE(near(at(*image, {500, 500}), kGreen));
}

TEST_F(DesktopRender, TextOfMissingFontFailsAndEmptyTextHasALineHeight) {
    eng::TextStyle style;
    // The file does not exist, so the renderer must return false and name the file in the log
    // instead of drawing with some other font.
    style.fontFile = writablePath() + "no-such-font.ttf";
    eng::RefPtr<eng::Image> image(eng::Image::create());
    EXPECT_FALSE(m_renderer->renderText(style, "x", *image));
    EXPECT_TRUE(logContains("no-such-font.ttf"));

    style.fontFile = kFont;
    style.size = 30;
    // Empty text still succeeds and yields a transparent picture of line height, so a label with
    // nothing in it keeps its height. The check on column 0 also needs the picture to be at least
    // one pixel wide.
    ASSERT_TRUE(m_renderer->renderText(style, "", *image));
    EXPECT_GE(image->getHeight(), 30);
    EXPECT_EQ(pixel(*image, 0, image->getHeight() / 2).a, 0);

    ASSERT_TRUE(m_renderer->renderText(style, "one", *image));
    // The size of a single unwrapped, unoutlined "one" is the yardstick for the checks below, so
    // style must not change before it is taken.
    int oneLine = image->getHeight(), oneWidth = image->getWidth();
    ASSERT_TRUE(m_renderer->renderText(style, "one\ntwo", *image));
    EXPECT_GE(image->getHeight(), oneLine * 2 - 2) << "a line break makes two lines";
    // One and a half words fit the width, so "one one" cannot share a line and the text has to
    // wrap. The limit may be passed by one pixel for rounding, and two lines may fall 2 pixels
    // short of twice the height of one.
    style.maxWidth = float(oneWidth) * 1.5f;
    ASSERT_TRUE(m_renderer->renderText(style, "one one one", *image));
    EXPECT_LE(image->getWidth(), int(style.maxWidth) + 1);
    EXPECT_GE(image->getHeight(), oneLine * 2 - 2) << "wrapped at the width";
    // Zero lifts the width limit again, so only the outline differs from the first "one". It adds
    // its 3 pixels on both sides, hence 6 more in width and in height.
    style.maxWidth = 0;
    style.outline = 3;
    ASSERT_TRUE(m_renderer->renderText(style, "one", *image));
    EXPECT_EQ(image->getWidth(), oneWidth + 6);
    EXPECT_EQ(image->getHeight(), oneLine + 6);
}

TEST_F(DesktopRender, LetterboxedViewMapsDesignIntoTheViewport) {
    // A square target showing the whole 1136 x 640 design: bands above and below.
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(square);
    ASSERT_NE(sdl, nullptr);
    {
        // The inner block ends this renderer's life before SDL_DestroyRenderer runs below. This is
        // the same order as in the fixture's TearDown, which does not know about this second
        // target.
        eng::SdlRenderer renderer(sdl);
        eng::RefPtr<eng::View> view(eng::View::create("BootBrawl", 400, 400));
        // SHOW_ALL takes the smaller scale, 400 / 1136, about 0.352. The design is then about 225
        // pixels high, which leaves a band of about 87 pixels above and another below.
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::SHOW_ALL);
        renderer.setViewport(view->getViewportRect(), view->getScaleX(), view->getScaleY(),
                             view->getFrameSize());
        renderer.beginFrame(kBlack);
        renderer.drawSolidQuad(rectQuad(0, 0, 1136, 640, kRed));
        renderer.drawSolidQuad(rectQuad(0, 0, 10, 10, kGreen));  // the design's bottom-left corner
        renderer.endFrame();
        eng::RefPtr<eng::Image> image(eng::Image::create());
        ASSERT_TRUE(renderer.readPixels(*image));
        eng::Rect vp = view->getViewportRect();
        // The viewport is in pixels counted from the top, so its origin is the upper edge. The
        // band samples are taken halfway between each edge and the border of the square.
        int top = int(vp.origin.y), bottom = int(vp.getMaxY());
        ASSERT_GT(top, 20);
        EXPECT_TRUE(near(pixel(*image, 200, top / 2), kBlack)) << "band above";
        EXPECT_TRUE(near(pixel(*image, 200, (bottom + 400) / 2), kBlack)) << "band below";
        EXPECT_TRUE(near(pixel(*image, 200, 200), kRed));
        // Ten design points are only about 3.5 pixels here, so the sample is 1 pixel in from the
        // left and 2 up from the viewport's lower edge to hit the green corner.
        EXPECT_TRUE(near(pixel(*image, 1, bottom - 2), kGreen))
            << "design (0, 0) is the viewport's bottom-left";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(square);
}

// --- SDL audio on the dummy device ---------------------------------------------------------------

// A mono 16-bit WAV of a sine tone.
void writeWav(const std::string& path, double seconds, double hz) {
    // Two seconds at this rate are 44100 samples, or 88200 bytes. The amplitude of 8000 is well
    // inside the 16-bit range, so the conversion cannot overflow.
    const int rate = 22050, samples = int(rate * seconds);
    std::string data;
    for (int i = 0; i < samples; ++i) {
        int16_t v = int16_t(std::lround(8000 * std::sin(2 * M_PI * hz * i / rate)));
        data.append(reinterpret_cast<const char*>(&v), 2);
    }
    // These write a number's bytes as they lie in memory. WAV wants the low byte first, so the
    // helpers and the samples above rely on a little-endian machine.
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream out(path, std::ios::binary);
    // The RIFF size counts everything after its own field: 36 bytes of headers plus the samples,
    // 88236 for two seconds. The format block is 16 bytes long and says PCM, one channel, the
    // rate, bytes per second, 2 bytes per sample frame and 16 bits.
    out << "RIFF" << u32(uint32_t(36 + data.size())) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(rate)
        << u32(rate * 2) << u16(2) << u16(16) << "data" << u32(uint32_t(data.size())) << data;
}

// Returns the first match in directory order, which is not sorted, so a test must not depend on
// which file it gets. The extension includes its dot. A missing folder makes the iterator end at
// once through ec, and the result is empty.
std::string anyResource(const std::string& extension) {
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(BB_TEST_RESOURCES, ec))
        if (entry.path().extension() == extension) return entry.path().string();
    return "";
}

class DesktopAudio : public bbtest::Headless {
  protected:
    void SetUp() override {
        Headless::SetUp();
        // SDL reads the variable when the audio device is opened, so it must be set before a test
        // calls open. With the dummy driver no sound hardware is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_tone = writablePath() + "tone.wav";
        // The length matters: the tests ask whether an effect is playing just after starting it,
        // and a very short tone could be over by then.
        writeWav(m_tone, 2.0, 440);
    }
    void TearDown() override {
        // The engine goes first, while its driver setting and the base fixture are still in place.
        // Removing the variable keeps the dummy driver from leaking into later tests of this
        // process.
        m_audio.reset();
        unsetenv("SDL_AUDIODRIVER");
        Headless::TearDown();
    }
    eng::SdlAudio* open() {
        m_audio = eng::SdlAudio::create();
        // Null means that create fell back to another backend, not that there is none: m_audio
        // owns whatever was made. The returned pointer is borrowed and ends with m_audio, so a
        // second open makes it invalid.
        return dynamic_cast<eng::SdlAudio*>(m_audio.get());
    }
    std::unique_ptr<eng::AudioEngine> m_audio;
    std::string m_tone;
};

TEST_F(DesktopAudio, EffectsGetIdsOfTheirOwnAndStopOneByOne) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr) << "the dummy device opens";
    unsigned a = audio->playEffect(m_tone, true, 1, 0, 1);
    unsigned b = audio->playEffect(m_tone, false, 1, -0.5f, 0.5f);
    // Id 0 is the answer of a failed play, so a real sound must have another one. Both plays share
    // one decoded file but have separate ids, which is what lets one stop without the other.
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    EXPECT_EQ(audio->getLoadedEffectCount(), 1u) << "decoded once";
    EXPECT_TRUE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    audio->stopEffect(a);
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b)) << "only the one asked for stops";

    // Volumes are clamped to the range 0 to 1, and the getter returns the clamped value: 3 becomes
    // 1 and -1 becomes 0.
    audio->setEffectsVolume(3);
    EXPECT_EQ(audio->getEffectsVolume(), 1.0f);
    audio->setEffectsVolume(-1);
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);

    // Sound b is still playing its tone here. Unloading has to stop it first, since its samples
    // are about to go.
    audio->unloadEffect(m_tone);
    EXPECT_EQ(audio->getLoadedEffectCount(), 0u);
    EXPECT_FALSE(audio->isEffectPlaying(b)) << "an unloaded sound stops sounding";
}

TEST_F(DesktopAudio, MissingAndBrokenFilesPlayNothingAndSayWhy) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->playEffect("no/such.wav", false, 1, 0, 1), 0u);
    EXPECT_TRUE(logContains("no/such.wav"));
    std::string broken = writablePath() + "broken.wav";
    // The temporary stream is destroyed at the end of this statement, so the text is on disk
    // before the engine opens the file. It starts with the right four letters, so the failure
    // comes from reading the contents and not from a missing file.
    std::ofstream(broken) << "RIFF-but-not-really";
    EXPECT_EQ(audio->playEffect(broken, false, 1, 0, 1), 0u);
    EXPECT_TRUE(logContains("cannot open sound"));
    audio->playBackgroundMusic(broken, true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Zero is what a failed playEffect returned above, so a caller may hand that result straight
    // to stopEffect without checking it.
    audio->stopEffect(0);
    audio->stopEffect(12345);  // unknown ids are no-ops
}

TEST_F(DesktopAudio, Mp3EffectsAndMusicPauseResumeStop) {
    eng::SdlAudio* audio = open();
    ASSERT_NE(audio, nullptr);
    std::string mp3 = anyResource(".mp3");
    ASSERT_FALSE(mp3.empty()) << "the generated resources hold MP3 files";
    EXPECT_NE(audio->playEffect(mp3, false, 1, 0, 1), 0u) << "MP3 decodes as an effect too";

    audio->playBackgroundMusic(mp3, true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getMusicPath(), mp3);
    // Paused music counts as not playing, yet its path and position are kept, so resume can go on
    // with it. A stop, further down, clears the path as well.
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // The tone is a different file from the one playing. Both the playing state and the path are
    // checked, so a preload that replaced the current music would be caught.
    audio->preloadBackgroundMusic(m_tone);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "preloading does not cut the music";
    EXPECT_EQ(audio->getMusicPath(), mp3);
    audio->setBackgroundMusicVolume(0.25f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 0.25f);
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getMusicPath(), "");

    audio->playBackgroundMusic(m_tone, false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << "a WAV plays as music";
}

TEST_F(DesktopAudio, WithoutADeviceTheGameRunsOnTheNullBackend) {
    // Overrides the dummy driver from SetUp with a name SDL does not know, so opening the device
    // must fail. TearDown removes the variable again.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(open(), nullptr);
    // The first check shows that no SDL engine was made; this one shows that m_audio still holds a
    // usable engine. Game code can therefore play sounds without asking whether there is a device.
    ASSERT_NE(dynamic_cast<eng::NullAudio*>(m_audio.get()), nullptr);
    EXPECT_TRUE(logContains("playing silently"));
    EXPECT_EQ(m_audio->playEffect(m_tone, false, 1, 0, 1) != 0, true) << "the null backend still answers";
}

// --- input: mouse, fingers, keys and gamepad through the touch path -------------------------------

class DesktopInput : public bbtest::Headless {
  protected:
    // One touch event as a widget heard it. Printed as numbers, the types are 0 for began, 1 for
    // moved, 2 for ended and 3 for cancelled; the expected strings in the tests below are built
    // from these.
    struct Seen {
        int widget;
        eng::ui::TouchEventType type;
    };
    void SetUp() override {
        Headless::SetUp();
        eng::Scene* scene = eng::Scene::create();
        eng::Layer* layer = eng::Layer::create();
        layer->setTag(3);
        scene->addChild(layer);
        m_left = addWidget(layer, 5, {300, 200});
        m_right = addWidget(layer, 6, {800, 200});
        eng::EventListenerKeyboard* keys = eng::EventListenerKeyboard::create();
        // Presses and releases share one list, with a minus sign for a release, so a single
        // comparison checks both the keys and their order.
        keys->onKeyPressed = [this](eng::KeyCode k) { m_keys.push_back(+int(k)); };
        keys->onKeyReleased = [this](eng::KeyCode k) { m_keys.push_back(-int(k)); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                   layer);
        eng::Director::getInstance()->runWithScene(scene);
        // One step makes the scene the running one with its widgets in place. Touches and key
        // bindings act on widgets of the running scene, so feeding events before this would press
        // nothing.
        step(1);
        eng::setKeyTouchWidget(eng::KeyCode::A, m_left);
        eng::setKeyTouchWidget(eng::KeyCode::L, m_right);
        // This binding asks for its point when the key is pressed, while the two above name a
        // widget. Here it gives the left widget's centre, so S and A must produce the same events.
        eng::setKeyTouchPoint(eng::KeyCode::S, [this](Vec2& at) {
            at = worldCentre(m_left);
            return true;
        });
        // As on a screen of twice the density: window coordinates are half the pixels.
        m_router.setWindowSize(568, 320);
    }
    void TearDown() override {
        // Releasing what is still held has to come while the widgets and bindings exist. The
        // bindings are shared by the whole process and hold widget pointers and a lambda with this
        // fixture's address, so they must be gone before the scene and the fixture are.
        m_router.cancelAll();
        eng::clearKeyTouchBindings();
        Headless::TearDown();
    }
    eng::ui::Widget* addWidget(eng::Node* parent, int tag, Vec2 at) {
        eng::ui::Widget* w = eng::ui::Widget::create();
        w->setContentSize(eng::Size(100, 60));
        w->setPosition(at);
        w->setTouchEnabled(true);
        w->setTag(tag);
        // The listener keeps the tag by value and needs no pointer back to its widget. The parent
        // owns the widget; the returned pointer is good as long as the scene is.
        w->addTouchEventListener([this, tag](eng::Ref*, eng::ui::TouchEventType type) {
            m_seen.push_back({tag, type});
        });
        parent->addChild(w);
        return w;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        // The braces zero the whole union, so fields a test does not set, such as the window or
        // device id, are 0 and not leftovers. The other event helpers do the same.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event pad(Uint32 type, Uint8 button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = button;
        return e;
    }
    static SDL_Event axis(Uint8 which, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = which;
        e.caxis.value = value;
        return e;
    }
    // The router must answer true for each event fed here, even one that presses nothing, such as
    // an unbound key. The result says that the event was of a kind it deals with; what it did is
    // read from seen and m_keys.
    void feed(const SDL_Event& e) { EXPECT_TRUE(m_router.handle(e)); }
    // Every entry ends with a space, including the last, so the expected strings need their
    // trailing space too.
    std::string seen() const {
        std::string out;
        for (const Seen& s : m_seen)
            out += std::to_string(s.widget) + ":" + std::to_string(int(s.type)) + " ";
        return out;
    }

    eng::desktop::InputRouter m_router;
    eng::ui::Widget* m_left = nullptr;  // children of the running scene
    eng::ui::Widget* m_right = nullptr;
    std::vector<Seen> m_seen;
    std::vector<int> m_keys;
};

// "5:0 5:2" reads: widget 5 got BEGAN, then ENDED.
TEST_F(DesktopInput, KeysAndPadButtonsPressTheirBoundWidgetsWhileHeld) {
    // In the trigger case 20000 presses and 12000 still holds; 30000 starts no second press, and
    // 1000 lets go. That gives one began and one ended, so a trigger trembling around a single
    // threshold cannot fire repeatedly.
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::string expected;
    } cases[] = {
        {"A down, up", {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYUP, SDLK_a)}, "5:0 5:2 "},
        {"held A repeats nothing",
         {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_a, true), key(SDL_KEYUP, SDLK_a)},
         "5:0 5:2 "},
        {"L presses the right widget", {key(SDL_KEYDOWN, SDLK_l), key(SDL_KEYUP, SDLK_l)}, "6:0 6:2 "},
        {"S through a point binding", {key(SDL_KEYDOWN, SDLK_s), key(SDL_KEYUP, SDLK_s)}, "5:0 5:2 "},
        {"A and L held together",
         {key(SDL_KEYDOWN, SDLK_a), key(SDL_KEYDOWN, SDLK_l), key(SDL_KEYUP, SDLK_a), key(SDL_KEYUP, SDLK_l)},
         "5:0 6:0 5:2 6:2 "},
        {"left shoulder borrows A",
         {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_LEFTSHOULDER),
          pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)},
         "5:0 5:2 "},
        {"right shoulder borrows L",
         {pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER),
          pad(SDL_CONTROLLERBUTTONUP, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
         "6:0 6:2 "},
        {"left trigger borrows S, with hysteresis",
         {axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 12000),
          axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 30000), axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1000)},
         "5:0 5:2 "},
        {"unbound P presses nothing", {key(SDL_KEYDOWN, SDLK_p), key(SDL_KEYUP, SDLK_p)}, ""},
        {"the right trigger has no K binding",
         {axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)},
         ""},
    };
    for (const Case& c : cases) {
        // Only the record is cleared between cases, not the router. Each case must therefore
        // release what it pressed, or the next one would start with a key still held.
        m_seen.clear();
        for (const SDL_Event& e : c.events) feed(e);
        EXPECT_EQ(seen(), c.expected) << c.what;
    }
}

TEST_F(DesktopInput, KeyboardListenersHearKeysWhetherOrNotAWidgetIsPressed) {
    // With the left widget hidden, its bound key finds nothing to press. The keyboard listener
    // still gets both the press and the release of A, followed by the three presses that have no
    // widget at all.
    m_left->setVisible(false);
    feed(key(SDL_KEYDOWN, SDLK_a));
    feed(key(SDL_KEYUP, SDLK_a));
    feed(key(SDL_KEYDOWN, SDLK_ESCAPE));
    feed(key(SDL_KEYDOWN, SDLK_p));
    feed(pad(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLER_BUTTON_START));
    EXPECT_EQ(seen(), "") << "a hidden widget is not pressed";
    std::vector<int> expected = {int(eng::KeyCode::A), -int(eng::KeyCode::A), int(eng::KeyCode::ESCAPE),
                                 int(eng::KeyCode::P), int(eng::KeyCode::GAMEPAD_START)};
    EXPECT_EQ(m_keys, expected);
}

TEST_F(DesktopInput, MouseAndFingersAreTouchesInDesignPoints) {
    // Window (150, 220) is pixel (300, 440), design (300, 200): the left widget's centre.
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 150;
    down.button.y = 220;
    // SDL_Event is a union, and the copy keeps the fields that the mouse events share at their
    // start. Type and position are then set through the member that fits the new type.
    SDL_Event move = down;
    move.type = SDL_MOUSEMOTION;
    // Window x 160 is design x 320. The widget spans 250 to 350, so the pointer is still over it,
    // and the touch ends with 2 and not with a cancel.
    move.motion.x = 160;
    move.motion.y = 220;
    SDL_Event up = down;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_Event synthetic = down;
    synthetic.button.which = SDL_TOUCH_MOUSEID;  // a finger reported as the mouse as well
    // Fed before the real press, with nothing held. If it counted, the same finger would press a
    // widget twice, once as a finger and once as a mouse.
    feed(synthetic);
    EXPECT_EQ(seen(), "");
    feed(down);
    feed(move);
    feed(up);
    EXPECT_EQ(seen(), "5:0 5:1 5:2 ");
    EXPECT_TRUE(m_left->getTouchBeganPosition().equals({300, 200}, 0.5f));

    m_seen.clear();
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 77;
    // SDL gives finger positions as fractions of the window with y downwards. 800 / 1136 comes out
    // as design x 800, and 440 / 640 as 640 - 440 = 200, whatever the window's size.
    finger.tfinger.x = 800.0f / 1136;
    finger.tfinger.y = 440.0f / 640;
    SDL_Event second = finger;
    second.tfinger.fingerId = 78;
    second.tfinger.x = 300.0f / 1136;
    feed(finger);
    feed(second);
    finger.type = SDL_FINGERUP;
    second.type = SDL_FINGERUP;
    // The second finger is lifted first, so the router has to match releases by finger id. Ending
    // touches in the order they began would give 6:2 before 5:2.
    feed(second);
    feed(finger);
    EXPECT_EQ(seen(), "6:0 5:0 5:2 6:2 ") << "two fingers at once";
    EXPECT_TRUE(m_right->getTouchBeganPosition().equals({800, 200}, 0.5f));
}

TEST_F(DesktopInput, LosingFocusCancelsHeldKeysAndFingers) {
    feed(key(SDL_KEYDOWN, SDLK_a));
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 1;
    finger.tfinger.x = 800.0f / 1136;
    finger.tfinger.y = 440.0f / 640;
    feed(finger);
    EXPECT_EQ(seen(), "5:0 6:0 ");
    m_seen.clear();
    m_router.cancelAll();
    std::string cancelled = seen();
    // The key and the finger may be cancelled in either order; what matters is that each gets
    // exactly one cancel.
    EXPECT_TRUE(cancelled == "5:3 6:3 " || cancelled == "6:3 5:3 ") << cancelled;
    m_seen.clear();
    // The real releases arrive after the cancel, as they can when focus is lost with a key down.
    // They must be ignored, since their touches are already finished.
    feed(key(SDL_KEYUP, SDLK_a));
    finger.type = SDL_FINGERUP;
    feed(finger);
    EXPECT_EQ(seen(), "") << "nothing ends twice";
    feed(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(seen(), "5:0 ") << "the key works again";
}

// --- the host in this process, on the null backends ---------------------------------------------

struct AppRecord {
    // Kept outside the application object because the host creates and deletes that object itself.
    // The log can therefore still be read after the deletion, and even contains it.
    std::vector<std::string> calls;
    bool viewAtLaunch = false;
    eng::Size frameAtLaunch;
    bool launchResult = true;
    int quitAfterFrames = 0;  // the game asks to quit (code 3) after this many updates
};
// A function-local static, shared by the fixture and the application. The factory passed to the
// host takes no arguments, so settings such as launchResult travel through here and must be set
// before start.
AppRecord& record() {
    static AppRecord r;
    return r;
}

class RecordingApp : public eng::Application {
  public:
    ~RecordingApp() override { record().calls.push_back("deleted"); }
    void initGLContextAttrs() override { record().calls.push_back("attrs"); }
    bool applicationDidFinishLaunching() override {
        record().calls.push_back("launch");
        eng::Director* d = eng::Director::getInstance();
        record().viewAtLaunch = d->getView() != nullptr;
        // Without a view the launch fails instead of crashing on the next line, and viewAtLaunch
        // tells the test why.
        if (!d->getView()) return false;
        record().frameAtLaunch = d->getView()->getFrameSize();
        d->getView()->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
        eng::Scene* scene = eng::Scene::create();
        scene->setTag(1);
        if (int n = record().quitAfterFrames) {
            // The schedule may copy its callback, so the counter is shared and all copies count
            // together. Interval 0 runs it on each update: with n = 3 the request comes during the
            // third one. When quitAfterFrames is 0, nothing is scheduled.
            auto count = std::make_shared<int>(0);
            scene->schedule(
                [count, n](float) {
                    if (++*count >= n) eng::requestQuit(3);
                },
                0, "quit");
        }
        d->runWithScene(scene);
        return record().launchResult;
    }
    void applicationDidEnterBackground() override {
        record().calls.push_back("background");
        // Stopping the animation is the application's part; the host only tells it about the
        // background. Without this call the director would keep on animating while the window is
        // away.
        eng::Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        record().calls.push_back("foreground");
        eng::Director::getInstance()->startAnimation();
    }
};
eng::Application* makeRecordingApp() { return new RecordingApp(); }

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class DesktopHost : public ::testing::Test {
  protected:
    void SetUp() override {
        // The record outlives each test, so it is reset here; otherwise calls and settings of an
        // earlier test would show up in this one.
        record() = AppRecord{};
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/bbdesktop-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        fs::create_directories(m_dir + "/res");
        m_options.headless = true;
        // Two levels that do not exist yet, so the host has to create the whole path. The
        // resources folder is made above because the host refuses to start without it.
        m_options.dataDir = m_dir + "/data/nested";
        m_options.resourcesDir = m_dir + "/res";
        eng::setLogToStderr(false);
    }
    void TearDown() override {
        eng::setLogToStderr(true);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    std::string m_dir;
    eng::LaunchOptions m_options;
};

TEST_F(DesktopHost, LaunchesWithAViewRunsFramesAndShutsDownInOrder) {
    m_options.frames = 5;
    {
        // The block makes the host's destructor run before the last two checks. The director
        // pointer taken inside it is not used after that, as the director is gone by then.
        eng::desktop::Host host(m_options);
        ASSERT_EQ(host.start(makeRecordingApp), 0);
        EXPECT_EQ(record().calls, (std::vector<std::string>{"attrs", "launch"}));
        EXPECT_TRUE(record().viewAtLaunch) << "the game's launch finds the host's view";
        EXPECT_EQ(record().frameAtLaunch, eng::Size(1136, 640));
        eng::Director* d = eng::Director::getInstance();
        EXPECT_NE(dynamic_cast<eng::NullRenderer*>(d->getRenderer()), nullptr);
        EXPECT_NE(dynamic_cast<eng::NullAudio*>(eng::AudioEngine::getInstance()), nullptr);
        EXPECT_TRUE(fs::is_directory(m_options.dataDir)) << "the data folder is created";
        EXPECT_EQ(eng::FileUtils::getInstance()->getWritablePath(), m_options.dataDir + "/");
        EXPECT_TRUE(eng::getLaunchOptions().headless);
        EXPECT_EQ(host.run(), 0);
        EXPECT_EQ(d->getTotalFrames(), 5u);
        ASSERT_NE(d->getRunningScene(), nullptr);
        EXPECT_EQ(d->getRunningScene()->getTag(), 1);
    }
    EXPECT_EQ(record().calls.back(), "deleted");
    EXPECT_EQ(eng::Director::peekInstance(), nullptr);
}

TEST_F(DesktopHost, FocusGoesToTheBackgroundOnceAndBackAndEventsArriveWhileStopped) {
    eng::desktop::Host host(m_options);
    ASSERT_EQ(host.start(makeRecordingApp), 0);
    record().calls.clear();
    // Minimising a window often brings both events. Only the first may tell the application; the
    // calls compared at the end hold a single "background".
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(host.isInBackground());
    EXPECT_FALSE(eng::Director::getInstance()->isAnimating());

    // Stopped: frames neither update nor draw, but the loop still hears the window close.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before run, because no frame limit is set and the application is stopped: this event
    // is the only thing that ends the loop. If a stopped host did not poll for events, the test
    // would hang here.
    SDL_PushEvent(&quit);
    EXPECT_EQ(host.run(), 0);
    EXPECT_TRUE(host.isQuitting());
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 0u);

    SDL_Event resized = windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    resized.window.data1 = 800;
    resized.window.data2 = 600;
    host.handleEvent(resized);
    EXPECT_EQ(eng::Director::getInstance()->getView()->getFrameSize(), eng::Size(800, 600));
    // With the width fixed at 1136, a window of 800 x 600 changes only the design height, to 1136
    // * 600 / 800 = 852.
    EXPECT_EQ(eng::Director::getInstance()->getView()->getDesignResolutionSize().width, 1136)
        << "the game's fixed width holds";

    host.handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    host.handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(host.isInBackground());
    EXPECT_EQ(record().calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(DesktopHost, DevSceneReplacesTheLaunchSceneAndUnknownNamesAreListed) {
    // The registration stays in the process after this test. The second half relies on that, since
    // the name has to appear in the list printed for an unknown scene.
    eng::registerDevScene("desktop-probe", "a probe scene", [] {
        eng::Scene* s = eng::Scene::create();
        s->setTag(77);
        return s;
    });
    m_options.frames = 1;
    m_options.scene = "desktop-probe";
    {
        eng::desktop::Host host(m_options);
        ASSERT_EQ(host.start(makeRecordingApp), 0);
        EXPECT_EQ(host.run(), 0);
        ASSERT_NE(eng::Director::getInstance()->getRunningScene(), nullptr);
        EXPECT_EQ(eng::Director::getInstance()->getRunningScene()->getTag(), 77);
    }
    m_options.scene = "no-such-scene";
    eng::desktop::Host host(m_options);
    ::testing::internal::CaptureStderr();
    // Code 2 is the one for a bad command line, unlike the 1 of a failed launch. The message must
    // reach stderr even though the fixture has turned off the log's output there.
    EXPECT_EQ(host.start(makeRecordingApp), 2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("unknown scene \"no-such-scene\""), std::string::npos) << err;
    EXPECT_NE(err.find("desktop-probe"), std::string::npos) << err;
}

TEST_F(DesktopHost, SeedMakesTheClockAndRandomDrawsReproducible) {
    std::srand(42);
    // A reference draw for seed 42. If the host seeds std::rand with 42 as well, the first draw
    // after start must be the same number.
    const int firstDraw = std::rand();
    auto startTime = [this, firstDraw](uint64_t seed, eng::TimeOfDay* after60) {
        m_options.hasSeed = true;
        m_options.seed = seed;
        m_options.frames = 60;
        eng::desktop::Host host(m_options);
        EXPECT_EQ(host.start(makeRecordingApp), 0);
        eng::TimeOfDay t = eng::getTimeOfDay();
        // Only the first run draws and plays on; the others just read the starting time. The draw
        // has to come before run, because frames may take random numbers of their own.
        if (after60) {
            EXPECT_EQ(std::rand(), firstDraw) << "std::rand is seeded with the seed";
            EXPECT_EQ(host.run(), 0);
            *after60 = eng::getTimeOfDay();
        }
        return t;
    };
    eng::TimeOfDay later;
    eng::TimeOfDay a = startTime(42, &later);
    eng::TimeOfDay b = startTime(42, nullptr);
    eng::TimeOfDay c = startTime(43, nullptr);
    auto micros = [](eng::TimeOfDay t) { return t.seconds * 1000000 + t.microseconds; };
    EXPECT_EQ(a.seconds, b.seconds);
    EXPECT_EQ(a.microseconds, b.microseconds);
    EXPECT_NE(micros(a), micros(c));
    // Sixty frames move the clock by one second. Each reading adds a microsecond so that two
    // readings differ, and the upper limit allows fewer than 1000 of those; real time creeping in
    // would soon pass it.
    int64_t advanced = micros(later) - micros(a);
    EXPECT_GE(advanced, 1000000) << "60 frames of 1/60 s";
    EXPECT_LT(advanced, 1001000) << "and a microsecond a reading, no wall-clock time";
    // The hosts are gone by now, each destroyed when its call of the lambda returned. Five seconds
    // of leeway absorb a slow machine but not a seeded clock that is still in use.
    int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count();
    EXPECT_LT(std::llabs(micros(eng::getTimeOfDay()) - now), 5000000)
        << "after shutdown the real clock is back";
}

TEST_F(DesktopHost, StatsReportUpdateAndDrawFigures) {
    m_options.frames = 10;
    m_options.stats = true;
    eng::desktop::Host host(m_options);
    // Started before the capture begins, so the captured text holds what run prints and nothing
    // from the launch.
    ASSERT_EQ(host.start(makeRecordingApp), 0);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(host.run(), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("update: median"), std::string::npos) << out;
    EXPECT_NE(out.find("draw: median"), std::string::npos) << out;
    EXPECT_NE(out.find("99th percentile"), std::string::npos) << out;
    EXPECT_NE(out.find("over 10 frames"), std::string::npos) << out;
    EXPECT_NE(out.find("longest update outside scene changes: "), std::string::npos) << out;
    EXPECT_EQ(eng::Director::getInstance()->getTotalFrames(), 10u) << "timed frames are whole frames";
}

TEST_F(DesktopHost, FailedLaunchAndMissingFoldersEndWithAnExitCode) {
    record().launchResult = false;
    {
        eng::desktop::Host host(m_options);
        EXPECT_EQ(host.start(makeRecordingApp), 1);
    }
    // Clears the calls of the first launch, so that the empty list at the end really says that the
    // second start never made an application.
    record() = AppRecord{};
    m_options.resourcesDir = m_dir + "/missing";
    eng::desktop::Host host(m_options);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host.start(makeRecordingApp), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("missing"), std::string::npos);
    EXPECT_TRUE(record().calls.empty()) << "no application before the folders are right";
}

TEST_F(DesktopHost, QuitRequestEndsTheRunWithItsCode) {
    // This style runs the test binary afresh for the child instead of only forking, which matters
    // once SDL or the engine has threads. The child goes through SetUp and the lines above the
    // statement again, so the setting of quitAfterFrames holds there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    record().quitAfterFrames = 3;
    EXPECT_EXIT(
        {
            eng::desktop::Host host(m_options);
            int code = host.start(makeRecordingApp);
            if (code == 0) code = host.run();
            long frames = long(eng::Director::getInstance()->getTotalFrames());
            host.shutdown();
            std::exit(frames == 3 ? code : 100 + int(frames));
        },
        ::testing::ExitedWithCode(3), "");
}

TEST(DesktopOptions, ValuesAreReadStrictly) {
    using eng::desktop::ParseResult;
    // The check is null where parsing does not end in RUN, because the options then mean nothing.
    // The seed rows sit on the 64-bit border: 18446744073709551615 is the largest value and is
    // taken, and one more is an error, not a wrap to 0.
    struct Case {
        std::vector<std::string> args;
        ParseResult::Kind kind;
        std::function<bool(const eng::LaunchOptions&)> check;
    } cases[] = {
        {{}, ParseResult::RUN, [](const eng::LaunchOptions& o) { return o.frames == -1 && !o.headless; }},
        {{"--frames", "12", "--fast"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.frames == 12 && o.fast; }},
        {{"--frames=7"}, ParseResult::RUN, [](const eng::LaunchOptions& o) { return o.frames == 7; }},
        {{"--window", "1280x720"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.windowWidth == 1280 && o.windowHeight == 720; }},
        {{"--autoplay", "--levels", "2,3", "--matches", "4"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) {
             return o.autoplay && o.levelLeft == 2 && o.levelRight == 3 && o.matches == 4;
         }},
        {{"--seed", "18446744073709551615"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.hasSeed && o.seed == 18446744073709551615ull; }},
        {{"--offscreen", "--screenshot", "a.png"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.offscreen && o.screenshot == "a.png"; }},
        {{"--data-dir", "d", "--resources", "r", "--scene", "s", "--stats", "--headless"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) {
             return o.dataDir == "d" && o.resourcesDir == "r" && o.scene == "s" && o.stats && o.headless;
         }},
        {{"--frames", "3", "--frames", "9"},
         ParseResult::RUN,
         [](const eng::LaunchOptions& o) { return o.frames == 9; }},
        {{"--help", "--frames", "3"}, ParseResult::HELP, nullptr},
        {{"--seed", "18446744073709551616"}, ParseResult::ERROR, nullptr},
        {{"--frames", "+3"}, ParseResult::ERROR, nullptr},
        {{"--window", "1280x"}, ParseResult::ERROR, nullptr},
        {{"--window", "20000x10"}, ParseResult::ERROR, nullptr},
        {{"--levels", "0,2", "--autoplay"}, ParseResult::ERROR, nullptr},
        {{"extra"}, ParseResult::ERROR, nullptr},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so a value set by one command line cannot make the next
        // check pass.
        eng::LaunchOptions o;
        ParseResult r = eng::desktop::parseOptions(c.args, o);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(r.kind, c.kind) << line << ": " << r.message;
        if (c.check && r.kind == ParseResult::RUN) {
            EXPECT_TRUE(c.check(o)) << line;
        }
        if (r.kind == ParseResult::ERROR) {
            EXPECT_FALSE(r.message.empty()) << line;
        }
    }
}

TEST(DesktopOptions, DataFolderFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied at once, because setenv may overwrite or free the text the old pointers refer to.
    // Afterwards those pointers are only tested for null, to tell an unset variable from an empty
    // one.
    std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-probe", 1);
    setenv("HOME", "/tmp/home-probe", 1);
    EXPECT_EQ(eng::desktop::defaultDataDir(), "/tmp/xdg-probe/bootbrawl/");
    // A relative path must be ignored and the home folder used, just as when the variable is not
    // set at all.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(eng::desktop::defaultDataDir(), "/tmp/home-probe/.local/share/bootbrawl/");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(eng::desktop::defaultDataDir(), "/tmp/home-probe/.local/share/bootbrawl/");
    // XDG_DATA_HOME was removed just above, so it needs setting only if it was there before. The
    // checks are EXPECTs, so a failure does not skip this restoring.
    if (oldXdg) setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome)
        setenv("HOME", keepHome.c_str(), 1);
    else
        unsetenv("HOME");
}

// --- the real program ---------------------------------------------------------------------------

struct Child {
    pid_t pid = -1;
    std::string outPath, errPath;
};

// Starts the program with `args`; `env` entries "NAME=value" set a variable, "NAME" removes it.
Child spawnProgram(const std::vector<std::string>& args, const std::vector<std::string>& env,
                   const std::string& dir) {
    Child child;
    // Counts across the whole process, so two children of one test get separate files and the
    // second does not empty the output of the first.
    static int serial = 0;
    ++serial;
    child.outPath = dir + "/out" + std::to_string(serial) + ".txt";
    child.errPath = dir + "/err" + std::to_string(serial) + ".txt";
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string var = *e, name = var.substr(0, var.find('='));
        bool overridden = false;
        // Compares names only. Given {"XDG_DATA_HOME", "HOME=/x"}, both inherited variables are
        // dropped here and only HOME is added back below, which leaves the first one unset in the
        // child.
        for (const std::string& o : env) overridden = overridden || o.substr(0, o.find('=')) == name;
        if (!overridden) vars.push_back(var);
    }
    for (const std::string& o : env)
        if (o.find('=') != std::string::npos) vars.push_back(o);
    std::vector<std::string> argv = {BB_BOOTBRAWL_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    // These hold pointers into the strings of argv and vars, so neither vector may change between
    // here and the spawn. Both lists end with the null pointer that the system call expects.
    std::vector<char*> cargv, cenv;
    for (std::string& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (std::string& v : vars) cenv.push_back(v.data());
    cenv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The files are opened in the child as descriptors 1 and 2, which leaves this process's own
    // output alone. Writing to files and not pipes means a talkative child cannot block on a full
    // pipe while waitFor polls.
    posix_spawn_file_actions_addopen(&actions, 1, child.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, child.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns an error number rather than -1, and the pid has no defined value after a
    // failure. It is set to -1 so that callers have one thing to test.
    if (posix_spawn(&child.pid, cargv[0], &actions, nullptr, cargv.data(), cenv.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The exit code, or -1 after `seconds` (the child is killed) or on a signal.
int waitFor(const Child& child, double seconds) {
    // The pid must be a real one, as the callers check: waitpid and kill both give -1 a wider
    // meaning than one process. The steady clock keeps the limit right even if the system time is
    // changed.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        pid_t r = waitpid(child.pid, &status, WNOHANG);
        if (r == child.pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The blocking wait after the kill collects the child, so no zombie stays behind. SIGKILL
    // cannot be caught, so this wait does not hang on a stuck program.
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    return -1;
}

// A file that cannot be opened reads as empty text, so a missing output shows up as a failed
// search in the caller.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Declared ahead because their bodies need the Xlib header, which is included only at the end. The
// unnamed namespace is opened again there, and both parts name the same functions.
bool findTopWindow(const std::string& display, const std::string& title);
bool closeTopWindow(const std::string& display, const std::string& title);

class DesktopProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/bbprogram-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override {
        eng::AutoreleasePool::getInstance()->clear();  // pictures decoded here, with no frame to drain them
        // The check keeps the unset value of -1 away from kill, which would otherwise signal far
        // more than the X server.
        if (m_xvfb > 0) {
            kill(m_xvfb, SIGTERM);
            waitpid(m_xvfb, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    struct Result {
        int code;
        std::string out, err;
    };
    Result run(std::vector<std::string> args, std::vector<std::string> env = {}, double seconds = 60) {
        // Added for every child started through here, so no run depends on sound hardware. Code
        // that calls spawnProgram directly has to add it itself.
        env.push_back("SDL_AUDIODRIVER=dummy");
        Child child = spawnProgram(args, env, m_dir);
        EXPECT_GT(child.pid, 0) << "cannot start " << BB_BOOTBRAWL_EXE;
        if (child.pid <= 0) return {-1, "", ""};
        int code = waitFor(child, seconds);
        // The files are read only after waitFor has returned, when the child has ended and its
        // output is complete. After a timeout the code is -1, but what was written so far is still
        // returned.
        return {code, slurp(child.outPath), slurp(child.errPath)};
    }
    // Starts a virtual X server on a free display; its name, or empty when there is no Xvfb.
    std::string startXvfb() {
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        std::string exe;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0) exe = c;
        if (exe.empty()) return "";
        int fds[2];
        if (pipe(fds) != 0) return "";
        m_xvfb = fork();
        if (m_xvfb == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            // With -displayfd the server picks a free display and writes its number to the pipe
            // once it is ready. The write end therefore has to stay open across execl, and reading
            // the number doubles as waiting for the server.
            execl(exe.c_str(), exe.c_str(), "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24",
                  "-nolisten", "tcp", static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit leaves without running this test program's exit
            // handlers or flushing its buffered output a second time.
            _exit(127);
        }
        // The parent's copy of the write end must be closed before reading. Otherwise a server
        // that fails to start would never cause an end of file, and the loop below would wait for
        // ever.
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        // A server answering "99" and a newline gives ":99". An end of file with no digits gives
        // an empty name, which the test treats as a reason to skip.
        return number.empty() ? "" : ":" + number;
    }

    std::string m_dir;
    pid_t m_xvfb = -1;
};

TEST_F(DesktopProgram, BadCommandLinesEndWithCode2AndSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--frames", "0"}, "--frames: \"0\" is not a whole number of at least 1"},
        {{"--frames", "ten"}, "--frames: \"ten\""},
        {{"--frames"}, "--frames needs N"},
        {{"--window", "800"}, "--window: \"800\""},
        {{"--window", "0x600"}, "--window: \"0x600\""},
        {{"--levels", "1,4", "--autoplay"}, "--levels: \"1,4\""},
        {{"--levels", "2"}, "--levels: \"2\""},
        {{"--matches", "3"}, "--matches needs --autoplay"},
        {{"--seed", "-5"}, "--seed: \"-5\""},
        {{"--fast=yes"}, "--fast takes no value"},
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--headless", "--offscreen"}, "exclude each other"},
        {{"--screenshot", "x.png"}, "--screenshot needs --offscreen"},
        {{"--resources", "/no/such/folder"}, "no folder \"/no/such/folder\""},
        {{"--headless", "--scene", "no-such-scene", "--data-dir", "DATA"}, "unknown scene \"no-such-scene\""},
    };
    // Not const, because the word DATA is replaced in place by a folder inside m_dir, whose name
    // is known only after SetUp.
    for (Case& c : cases) {
        for (std::string& a : c.args)
            if (a == "DATA") a = m_dir + "/data";
        Result r = run(c.args);
        std::string line;
        for (const std::string& a : c.args) line += a + " ";
        EXPECT_EQ(r.code, 2) << line << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << line << "\nstderr: " << r.err;
    }
}

TEST_F(DesktopProgram, HelpListsEveryOptionAndTheStartScenes) {
    Result r = run({"--help", "--data-dir", m_dir + "/data"});
    EXPECT_EQ(r.code, 0);
    for (const char* option : {"--data-dir", "--resources", "--headless", "--offscreen", "--frames", "--fast",
                               "--scene", "--autoplay", "--matches", "--levels", "--seed", "--screenshot",
                               "--window", "--stats", "--verbose", "scenes for --scene:"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option << "\n" << r.out;
    }
    size_t scenes = r.out.find("scenes for --scene:\n");
    ASSERT_NE(scenes, std::string::npos);
    // The heading with its line break is 20 characters long, so this looks at the first two of the
    // next line, which must be indented.
    EXPECT_EQ(r.out.compare(scenes + 20, 2, "  "), 0) << "a line for each scene, or (none)";
}

TEST_F(DesktopProgram, HeadlessRunStopsAfterItsFramesAndCreatesTheDataFolder) {
    std::string data = m_dir + "/xdg/bootbrawl/";
    Result r = run({"--headless", "--frames", "30"}, {"XDG_DATA_HOME=" + m_dir + "/xdg"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_directory(data)) << "the default data folder under XDG_DATA_HOME";
    // XDG_DATA_HOME without a value removes the variable from the child, so the home folder has to
    // be used. HOME points into the test's folder, which keeps the real one untouched.
    Result home =
        run({"--headless", "--frames", "2", "--stats"}, {"XDG_DATA_HOME", "HOME=" + m_dir + "/home"});
    EXPECT_EQ(home.code, 0) << home.err;
    EXPECT_TRUE(fs::is_directory(m_dir + "/home/.local/share/bootbrawl/")) << "else under the home folder";
    EXPECT_NE(home.out.find("update: median"), std::string::npos) << home.out;
}

TEST_F(DesktopProgram, DefaultRunsPrintNoChatterAndVerboseRunsPrintEverything) {
    // At 60 frames a second this is 20 seconds of play, enough for the match to log its kicks and
    // events. The fixed seed gives both runs the same random draws.
    std::vector<std::string> args = {"--headless", "--autoplay", "--scene", "match-1p",   "--frames",
                                     "1200",       "--seed",     "3",       "--data-dir", m_dir + "/data"};
    Result quiet = run(args);
    EXPECT_EQ(quiet.code, 0) << quiet.err;
    // The whole of stderr must be empty, so a single new message at normal level in the game
    // breaks this test. The second run shows that the lines exist and are merely held back.
    EXPECT_EQ(quiet.err, "") << "only warnings and errors reach the terminal";
    args.push_back("--verbose");
    Result verbose = run(args);
    EXPECT_EQ(verbose.code, 0) << verbose.err;
    for (const char* line : {"rand is", "give angular velocity", "send Event"})
        EXPECT_NE(verbose.err.find(line), std::string::npos) << line << "\n" << verbose.err;
}

TEST_F(DesktopProgram, OffscreenScreenshotIsAPictureOfTheLastFrame) {
    std::string shot = m_dir + "/shot.png";
    Result r = run({"--offscreen", "--fast", "--frames", "20", "--window", "568x320", "--screenshot", shot,
                    "--data-dir", m_dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    std::string bytes = slurp(shot);
    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    EXPECT_EQ(image->getWidth(), 568);
    EXPECT_EQ(image->getHeight(), 320);
    std::set<uint32_t> colours;
    // Every eighth pixel in both directions gives 71 * 40 = 2840 samples. More than 20 different
    // colours among them rules out a blank or single-coloured picture without fixing what the
    // screen looks like.
    for (int y = 0; y < 320; y += 8)
        for (int x = 0; x < 568; x += 8) {
            Color4B c = pixel(*image, x, y);
            EXPECT_EQ(c.a, 255);
            colours.insert(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
        }
    EXPECT_GT(colours.size(), 20u) << "the game drew its first screen";

    Result unwritable = run({"--offscreen", "--fast", "--frames", "1", "--screenshot",
                             m_dir + "/no/dir/shot.png", "--data-dir", m_dir + "/data"});
    // Code 1 here, not 2: the command line is valid, and the failure appears only when the file is
    // written.
    EXPECT_EQ(unwritable.code, 1) << "a screenshot that cannot be written fails the run";
    EXPECT_NE(unwritable.err.find("cannot write the screenshot"), std::string::npos) << unwritable.err;
}

TEST_F(DesktopProgram, WindowUnderXvfbRunsItsFramesAndClosesCleanly) {
    std::string display = startXvfb();
    if (display.empty()) GTEST_SKIP() << "no Xvfb on this machine";
    // The display libraries SDL loads (D-Bus, the GL driver) keep allocations to the end, which a
    // sanitizer build would call leaks; the off-screen and headless runs check ours.
    std::vector<std::string> env = {"DISPLAY=" + display, "SDL_VIDEODRIVER=x11",
                                    "ASAN_OPTIONS=detect_leaks=0"};
    Result r =
        run({"--frames", "30", "--window", "640x360", "--verbose", "--data-dir", m_dir + "/data"}, env);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("drawing with SDL's"), std::string::npos) << r.err;

    // The window's close button: the window manager's WM_DELETE_WINDOW message.
    env.push_back("SDL_AUDIODRIVER=dummy");
    // Started without --frames, so this one ends only when its window is closed. That is why it is
    // spawned directly and not through run, which would wait for it.
    Child child = spawnProgram({"--window", "640x360", "--data-dir", m_dir + "/data"}, env, m_dir);
    ASSERT_GT(child.pid, 0);
    bool shown = false;
    // Looks for up to 300 * 50 ms = 15 seconds, since the window appears some time after the
    // process starts.
    for (int i = 0; i < 300 && !shown; ++i) {
        shown = findTopWindow(display, "BootBrawl");
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(shown) << "no window titled BootBrawl\n" << slurp(child.errPath);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames
    ASSERT_TRUE(closeTopWindow(display, "BootBrawl"));
    // An exit code of 0 means the program went through its normal end. If it ignored the close
    // message, waitFor would kill it after 30 seconds and return -1.
    EXPECT_EQ(waitFor(child, 30), 0) << slurp(child.errPath);
}

}  // namespace

// Xlib's macros (None, Bool, Status) clash with GoogleTest, so it comes last and is loaded at run
// time: the test needs no link to X11 and the program never sees it.
#include <X11/Xlib.h>

namespace {

struct Xlib {
    // The versioned library name belongs to the runtime package, so the machine needs the Xlib
    // header to build but no linked library. If loading fails, lib is null and each lookup gives
    // null too.
    void* lib = dlopen("libX11.so.6", RTLD_NOW);
    template <class F>
    F get(const char* name) {
        return lib ? reinterpret_cast<F>(dlsym(lib, name)) : nullptr;
    }
    ~Xlib() {
        if (lib) dlclose(lib);
    }
};

// Calls `act` with the top-level window named `title`; false when there is none.
template <class F>
bool withTopWindow(const std::string& display, const std::string& title, F act) {
    // Declared first, so it is destroyed last: the functions fetched from it are called until
    // XCloseDisplay, and unloading the library earlier would leave them pointing at nothing.
    Xlib x;
    auto open = x.get<Display* (*)(const char*)>("XOpenDisplay");
    auto closeDisplay = x.get<int (*)(Display*)>("XCloseDisplay");
    auto root = x.get<Window (*)(Display*)>("XDefaultRootWindow");
    auto tree = x.get<int (*)(Display*, Window, Window*, Window*, Window**, unsigned*)>("XQueryTree");
    auto fetch = x.get<int (*)(Display*, Window, char**)>("XFetchName");
    auto freeX = x.get<int (*)(void*)>("XFree");
    if (!open || !closeDisplay || !root || !tree || !fetch || !freeX) return false;
    Display* d = open(display.c_str());
    if (!d) return false;
    Window r, parent, *children = nullptr;
    unsigned n = 0;
    bool found = false;
    // XQueryTree lists the direct children of the root window. That is enough here because no
    // window manager runs under the bare server; one would put the program's window inside a frame
    // of its own.
    if (tree(d, root(d), &r, &parent, &children, &n)) {
        for (unsigned i = 0; i < n && !found; ++i) {
            char* name = nullptr;
            if (fetch(d, children[i], &name) && name) {
                // Compared before XFree releases the name. A window without a title leaves name
                // null and is passed over.
                found = title == name;
                freeX(name);
                // Runs while the display is still open and the list of windows still exists. The
                // callback must not keep the display or the window, as both are given up before
                // this function returns.
                if (found) act(x, d, children[i]);
            }
        }
        if (children) freeX(children);
    }
    closeDisplay(d);
    return found;
}

bool findTopWindow(const std::string& display, const std::string& title) {
    return withTopWindow(display, title, [](Xlib&, Display*, Window) {});
}

bool closeTopWindow(const std::string& display, const std::string& title) {
    // Kept apart from found: the window can exist while a needed function is missing or the
    // sending fails, and the caller should get false then too.
    bool sent = false;
    bool found = withTopWindow(display, title, [&](Xlib& x, Display* d, Window w) {
        auto atom = x.get<Atom (*)(Display*, const char*, int)>("XInternAtom");
        auto send = x.get<int (*)(Display*, Window, int, long, XEvent*)>("XSendEvent");
        auto flush = x.get<int (*)(Display*)>("XFlush");
        if (!atom || !send || !flush) return;
        XEvent e{};
        // This is the message a window manager sends for a click on the close button: type
        // WM_PROTOCOLS, 32-bit items, the first naming WM_DELETE_WINDOW and the second a time
        // stamp. The program may act on it or not, unlike a forced kill of its connection.
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = atom(d, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = long(atom(d, "WM_DELETE_WINDOW", False));
        e.xclient.data.l[1] = CurrentTime;
        // With an empty event mask the server delivers the event to the client that created the
        // window, here the program under test. A nonzero result only says that the request was
        // formed, so the caller still waits for the program to exit.
        sent = send(d, w, False, NoEventMask, &e) != 0;
        // Requests sit in Xlib's buffer until flushed; this sends the message off before the
        // display is closed.
        flush(d);
    });
    return found && sent;
}

}  // namespace
