// The SDL renderer drawing into a software surface: where sprites, frames and text land, turned and
// flipped pictures, clips, batching, off-screen pictures and the letterboxed view.
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#include "DesktopTestSupport.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Widgets.h"
#include "support/Headless.h"
#include "support/SoftwareTarget.h"

namespace {

namespace fs = std::filesystem;
using bbtest::near;
using bbtest::pixel;
using eng::Color4B;
using eng::Vec2;

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A picture of four coloured quadrants (top-left, top-right, bottom-left, bottom-right).
eng::Image* quadrantImage(int w, int h, const Color4B q[4]) {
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

    void SetUp() override {
        Headless::SetUp();
        m_target.install(kW, kH);
        m_renderer = m_target.renderer();
        if (!m_renderer) return;
        // The director does this every frame; tests that drive the renderer by hand need it too.
        eng::View* view = eng::Director::getInstance()->getView();
        m_renderer->setViewport(view->getViewportRect(), view->getScaleX(), view->getScaleY(),
                                view->getFrameSize());
    }
    void TearDown() override {
        Headless::TearDown();  // the director and our renderer with it
        m_target.release();
    }

    // The last frame, read back through the renderer.
    eng::RefPtr<eng::Image> frame() {
        eng::RefPtr<eng::Image> image = m_target.readBack();
        EXPECT_EQ(image->getWidth(), kW);
        EXPECT_EQ(image->getHeight(), kH);
        return image;
    }
    Color4B at(const eng::Image& image, Vec2 design) {
        Vec2 p = eng::Director::getInstance()->getView()->convertToPixels(design);
        return pixel(image, int(p.x), int(p.y));
    }
    struct PixelCase {
        Vec2 at;  // design point
        Color4B want;
    };
    void expectPixels(const eng::Image& image, std::initializer_list<PixelCase> cases) {
        for (const PixelCase& c : cases)
            EXPECT_TRUE(near(at(image, c.at), c.want, 3)) << c.at.x << "," << c.at.y;
    }
    // Pixels inside a design rectangle that pass `test`.
    template <class F>
    int count(const eng::Image& image, const eng::Rect& design, F test) {
        eng::View* view = eng::Director::getInstance()->getView();
        Vec2 a = view->convertToPixels(design.origin);
        Vec2 b = view->convertToPixels(Vec2(design.getMaxX(), design.getMaxY()));
        int n = 0;
        for (int y = std::max(0, int(std::min(a.y, b.y))); y < std::min(kH, int(std::max(a.y, b.y))); ++y)
            for (int x = std::max(0, int(std::min(a.x, b.x))); x < std::min(kW, int(std::max(a.x, b.x))); ++x)
                n += test(pixel(image, x, y)) ? 1 : 0;
        return n;
    }

    bbtest::SoftwareTarget m_target;
    eng::SdlRenderer* m_renderer = nullptr;  // owned by the director
};

const Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};
const Color4B kBlack{0, 0, 0, 255}, kGrey{40, 40, 40, 255};

TEST_F(DesktopRender, SceneOfSpritesSheetFrameAndTextLandsWhereTheDesignSaysAndUpright) {
    const Color4B quads[4] = {kRed, kGreen, kBlue, kWhite};
    std::string png = writablePath() + "quadrants.png";
    ASSERT_TRUE(quadrantImage(64, 64, quads)->savePNG(png));

    // A sheet holding an 80 x 40 picture a quarter turn clockwise at (8, 16): the picture's top
    // row runs down the stored rectangle's right edge.
    const Color4B sheetQuads[4] = {
        {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255}, {255, 128, 0, 255}};
    eng::RefPtr<eng::Image> picture(quadrantImage(80, 40, sheetQuads));
    std::vector<uint8_t> sheet(64 * 128 * 4, 0);
    for (int py = 0; py < 40; ++py)
        for (int px = 0; px < 80; ++px) {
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
    step(1);
    eng::RefPtr<eng::Image> image = frame();

    EXPECT_TRUE(near(at(*image, {20, 620}), kGrey)) << "background";
    // The picture file, upright: quadrant centres 16 points from the sprite's centre.
    EXPECT_TRUE(near(at(*image, {184, 416}), kRed));
    EXPECT_TRUE(near(at(*image, {216, 416}), kGreen));
    EXPECT_TRUE(near(at(*image, {184, 384}), kBlue));
    EXPECT_TRUE(near(at(*image, {216, 384}), kWhite));
    EXPECT_TRUE(near(at(*image, {200, 440}), kGrey)) << "nothing drawn beyond the sprite";
    // Turned a quarter clockwise.
    EXPECT_TRUE(near(at(*image, {216, 166}), kRed));
    EXPECT_TRUE(near(at(*image, {216, 134}), kGreen));
    EXPECT_TRUE(near(at(*image, {184, 134}), kWhite));
    // Half opacity over the grey; the tint keeps only red.
    EXPECT_TRUE(near(at(*image, {916, 384}), {148, 148, 148, 255}, 6));
    EXPECT_TRUE(near(at(*image, {884, 416}), {148, 20, 20, 255}, 6));
    EXPECT_TRUE(near(at(*image, {916, 134}), kRed));
    EXPECT_TRUE(near(at(*image, {916, 166}), kBlack, 2)) << "green tinted red is black";
    // The rotated sheet frame shows 80 x 40 and upright.
    EXPECT_TRUE(near(at(*image, {540, 410}), sheetQuads[0]));
    EXPECT_TRUE(near(at(*image, {580, 410}), sheetQuads[1]));
    EXPECT_TRUE(near(at(*image, {540, 390}), sheetQuads[2]));
    EXPECT_TRUE(near(at(*image, {580, 390}), sheetQuads[3]));
    EXPECT_TRUE(near(at(*image, {560, 428}), kGrey)) << "frame is 40 points high";

    // White glyphs inside the text's box and nothing white around it.
    auto white = [](Color4B c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto red = [](Color4B c) { return c.r > 180 && c.g < 70 && c.b < 70; };
    eng::Rect box = text->getBoundingBox();
    ASSERT_GT(box.size.width, 40);
    ASSERT_GT(box.size.height, 40);
    int inside = count(*image, box, white);
    EXPECT_GT(inside, int(box.size.width * box.size.height / 4 * 0.15))
        << "glyph pixels (a quarter per point)";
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
        eng::Director::getInstance()->replaceScene(scene);
        step(1);
        eng::RefPtr<eng::Image> image = frame();
        EXPECT_TRUE(near(at(*image, {400, 300 + d}), c.above)) << c.what << ": above";
        EXPECT_TRUE(near(at(*image, {400 + d, 300}), c.right)) << c.what << ": right";
        EXPECT_TRUE(near(at(*image, {400, 300 - d}), c.below)) << c.what << ": below";
        EXPECT_TRUE(near(at(*image, {400 - d, 300}), c.left)) << c.what << ": left";
        EXPECT_TRUE(near(at(*image, {400 + 40, 300 + 40}), eng::kBackdropColor))
            << c.what << ": the corner is cut off";
    }
}

// A turned picture is drawn by the renderer itself: straight into the screen, or read from and put
// back into a flat layer or an off-screen picture. All three show the same pixels.
TEST_F(DesktopRender, ATurnedPictureIsTheSameOnTheScreenInAFlatLayerAndOffscreen) {
    const Color4B quads[4] = {kRed, kGreen, kBlue, kWhite};
    eng::Texture* texture = eng::Texture::create(*quadrantImage(64, 64, quads));
    ASSERT_NE(texture, nullptr);
    // 100 x 60 points about (400, 300), a third of a turn anticlockwise.
    eng::Quad quad = rectQuad(0, 0, 100, 60, kWhite);
    const float c = std::cos(1.0f), s = std::sin(1.0f);
    for (eng::QuadVertex& v : quad.v) {
        const Vec2 p = v.position - Vec2(50, 30);
        v.position = Vec2(400 + p.x * c - p.y * s, 300 + p.x * s + p.y * c);
    }
    const eng::Rect screen(0, 0, 1136, 640);
    auto draw = [&] { m_renderer->drawQuads(texture, &quad, 1, eng::BlendMode::ALPHA, "turned"); };

    m_renderer->beginFrame(kGrey);
    draw();
    m_renderer->endFrame();
    eng::RefPtr<eng::Image> plain = frame();

    m_renderer->beginFrame(kGrey);
    ASSERT_TRUE(m_renderer->beginFlatLayer(screen));
    draw();
    m_renderer->endFlatLayer(screen);
    m_renderer->endFrame();
    eng::RefPtr<eng::Image> layered = frame();

    m_renderer->beginFrame(kGrey);
    ASSERT_TRUE(m_renderer->beginOffscreen(kW, kH, screen));
    draw();
    eng::RefPtr<eng::Image> picture(eng::Image::create());
    ASSERT_TRUE(m_renderer->endOffscreen(*picture));
    m_renderer->endFrame();

    int drawn = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Color4B want = pixel(*plain, x, y);
            const bool covered = !near(want, kGrey, 0);
            drawn += covered;
            ASSERT_TRUE(near(pixel(*layered, x, y), want, 0)) << "flat layer at " << x << "," << y;
            const Color4B off = pixel(*picture, x, y);
            ASSERT_EQ(off.a, covered ? 255 : 0) << "off-screen at " << x << "," << y;
            if (covered) {
                ASSERT_TRUE(near(off, want, 0)) << "off-screen at " << x << "," << y;
            }
        }
    EXPECT_NEAR(drawn, 50 * 30, 60) << "the quad's area in pixels";
    EXPECT_TRUE(near(at(*plain, {400 + 12 * c - 8 * s, 300 + 12 * s + 8 * c}), kGreen))
        << "its top right quarter";
}

// A frame of a wide sheet drawn turned, and a picture drawn upright at a quarter of its size, are
// drawn from small copies the renderer keeps; the second frame drawn from the copy is the first.
TEST_F(DesktopRender, TurnedSheetFramesAndShrunkPicturesKeepTheirPixels) {
    const Color4B quads[4] = {kRed, kGreen, kBlue, kWhite};
    // 1200 x 120: a 120 x 120 four-colour frame at x 600, the rest magenta.
    eng::RefPtr<eng::Image> frame4(quadrantImage(120, 120, quads));
    std::vector<uint8_t> rgba(size_t(1200) * 120 * 4);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 1200; ++x) {
            uint8_t* p = &rgba[(size_t(y) * 1200 + x) * 4];
            const bool inFrame = x >= 600 && x < 720;
            const uint8_t* f = frame4->getData().data() + (size_t(y) * 120 + (x - 600)) * 4;
            const uint8_t magenta[4] = {255, 0, 255, 255};
            std::memcpy(p, inFrame ? f : magenta, 4);
        }
    eng::Image* sheetImage = eng::Image::create();
    ASSERT_TRUE(sheetImage->initWithRawData(rgba.data(), 1200, 120));
    eng::Texture* sheet = eng::Texture::create(*sheetImage);
    eng::Texture* big = eng::Texture::create(*quadrantImage(400, 400, quads));
    ASSERT_TRUE(sheet && big);

    // 80 x 80 points about (400, 300), turned clockwise by nearly a quarter: the frame's top-left
    // quadrant ends up top right, its top-right one bottom right, and so on.
    eng::Quad turned = rectQuad(0, 0, 80, 80, kWhite);
    const float c = std::cos(-1.47f), s = std::sin(-1.47f);
    for (eng::QuadVertex& v : turned.v) {
        const Vec2 p = v.position - Vec2(40, 40);
        v.position = Vec2(400 + p.x * c - p.y * s, 300 + p.x * s + p.y * c);
        v.uv.x = (600 + v.uv.x * 120) / 1200;
    }
    const eng::Quad shrunk = rectQuad(700, 250, 800, 350, kWhite);  // 400 texels on 100 points
    auto draw = [&] {
        m_renderer->beginFrame(kGrey);
        m_renderer->drawQuads(sheet, &turned, 1, eng::BlendMode::ALPHA, "frame");
        m_renderer->drawQuads(big, &shrunk, 1, eng::BlendMode::ALPHA, "shrunk");
        m_renderer->endFrame();
        return frame();
    };
    eng::RefPtr<eng::Image> first = draw(), second = draw();
    const auto magenta = [](Color4B p) { return p.r > 200 && p.g < 60 && p.b > 200; };
    EXPECT_EQ(count(*first, eng::Rect(300, 200, 200, 200), magenta), 0)
        << "nothing of the frame's neighbours";
    expectPixels(*first, {
                             {{420, 320}, kRed},  // the frame, turned
                             {{420, 280}, kGreen},
                             {{380, 320}, kBlue},
                             {{380, 280}, kWhite},
                             {{720, 330}, kRed},  // the shrunk picture, upright
                             {{780, 330}, kGreen},
                             {{720, 270}, kBlue},
                             {{780, 270}, kWhite},
                             {{810, 300}, kGrey},  // and no larger than asked
                         });
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_TRUE(near(pixel(*first, x, y), pixel(*second, x, y), 0)) << x << "," << y;
}

// The clear waits for the frame's first picture and is left out when that covers the screen
// opaquely; whatever else comes first, nothing of the frame before shows through.
TEST_F(DesktopRender, TheClearIsLeftOutOnlyUnderAnOpaquePictureCoveringTheScreen) {
    eng::RefPtr<eng::Image> blueImage(eng::Image::create());
    const std::vector<uint8_t> blue = {0, 0, 255, 255};
    ASSERT_TRUE(blueImage->initWithRawData(blue.data(), 1, 1));
    eng::Texture* opaque = eng::Texture::create(*blueImage);
    ASSERT_NE(opaque, nullptr);
    const eng::Rect screen(0, 0, 1136, 640);
    struct Case {
        const char* what;
        std::function<void()> draw;
        Color4B middle, corner;  // at (568, 320) and (20, 20)
    } cases[] = {
        {"an opaque picture over everything",
         [&] {
             const eng::Quad q = rectQuad(-10, -10, 1200, 700, kWhite);
             m_renderer->drawQuads(opaque, &q, 1, eng::BlendMode::ALPHA, "back");
         },
         kBlue, kBlue},
        {"a translucent quad over everything",
         [&] {
             m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, {255, 0, 0, 128}));
         },
         {148, 20, 20, 255},
         {148, 20, 20, 255}},
        {"a picture over part of it",
         [&] {
             const eng::Quad q = rectQuad(500, 300, 600, 400, kWhite);
             m_renderer->drawQuads(opaque, &q, 1, eng::BlendMode::ALPHA, "part");
         },
         kBlue, kGrey},
        {"a flat layer stretched over part of it",
         [&] {
             ASSERT_TRUE(m_renderer->beginFlatLayer(eng::Rect(0, 0, 568, 320)));
             m_renderer->drawSolidQuad(rectQuad(0, 0, 568, 320, kWhite));
             m_renderer->endFlatLayer(eng::Rect(284, 160, 568, 320));
         },
         kWhite, kGrey},
        {"a flat layer stretched over all of it",
         [&] {
             ASSERT_TRUE(m_renderer->beginFlatLayer(eng::Rect(0, 0, 568, 320)));
             m_renderer->drawSolidQuad(rectQuad(0, 0, 568, 320, kWhite));
             m_renderer->endFlatLayer(screen);
         },
         kWhite, kWhite},
    };
    for (const Case& c : cases) {
        m_renderer->beginFrame(kBlack);  // the frame before: green everywhere
        m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kGreen));
        m_renderer->endFrame();
        m_renderer->beginFrame(kGrey);
        c.draw();
        m_renderer->endFrame();
        eng::RefPtr<eng::Image> image = frame();
        EXPECT_TRUE(near(at(*image, {568, 320}), c.middle, 3)) << c.what;
        EXPECT_TRUE(near(at(*image, {20, 20}), c.corner, 3)) << c.what;
    }
}

TEST_F(DesktopRender, ClipsNestByIntersectionAndPopBack) {
    m_renderer->beginFrame(kBlack);
    m_renderer->pushClip(eng::Rect(100, 100, 200, 200));
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kRed));
    m_renderer->pushClip(eng::Rect(200, 200, 400, 400));
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kGreen));
    m_renderer->pushClip(eng::Rect(700, 0, 10, 10));  // disjoint: draws nothing
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kBlue));
    m_renderer->popClip();
    m_renderer->popClip();
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, {255, 0, 0, 128}));  // the outer clip again
    m_renderer->popClip();
    m_renderer->drawSolidQuad(rectQuad(800, 500, 900, 600, kBlue));
    m_renderer->endFrame();
    eng::RefPtr<eng::Image> image = frame();

    expectPixels(*image, {
                             {{150, 150}, kRed},                // outer clip only
                             {{250, 250}, {128, 127, 0, 255}},  // both clips: green, then half red over it
                             {{350, 350}, kBlack},              // inner clip but outside the outer one
                             {{50, 50}, kBlack},                // outside both
                             {{705, 5}, kBlack},                // the disjoint clip drew nothing
                             {{850, 550}, kBlue},               // after the last pop nothing clips
                         });
}

TEST_F(DesktopRender, AFlatLayerIsDrawnAtItsOwnSizeOnTheClearColourAndStretchedOverItsPlace) {
    m_renderer->beginFrame(kGrey);
    m_renderer->drawSolidQuad(rectQuad(0, 0, 1136, 640, kBlue));  // beneath: the layer covers it
    // The design rect (100, 50, 400, 200) shown twice as large over the lower left of the screen.
    ASSERT_TRUE(m_renderer->beginFlatLayer(eng::Rect(100, 50, 400, 200)));
    m_renderer->drawSolidQuad(rectQuad(100, 50, 300, 150, kRed));       // the layer's lower-left quarter
    m_renderer->drawSolidQuad(rectQuad(450, 200, 2000, 2000, kGreen));  // its top-right corner on
    m_renderer->endFlatLayer(eng::Rect(0, 0, 800, 400));
    m_renderer->drawSolidQuad(rectQuad(1000, 600, 1136, 640, kWhite));  // after it, as usual
    m_renderer->endFrame();
    eng::RefPtr<eng::Image> image = frame();

    expectPixels(*image, {
                             {{20, 20}, kRed},       // the red quarter, twice its size
                             {{380, 180}, kRed},     // up to (400, 200)
                             {{420, 180}, kGrey},    // the rest of the layer: the clear colour
                             {{380, 220}, kGrey},    //
                             {{710, 310}, kGreen},   // the green corner, doubled, from (700, 300)
                             {{690, 380}, kGrey},    //
                             {{740, 290}, kGrey},    //
                             {{900, 100}, kBlue},    // outside the layer's place nothing changed
                             {{100, 500}, kBlue},    //
                             {{1100, 620}, kWhite},  // drawn after the layer
                         });
}

// The match zooms in on a goal; drawn flat, the zoomed screen is the same picture, give or take
// the pixels along edges that nearest sampling puts one way or the other.
TEST_F(DesktopRender, AZoomedNodeDrawnFlatShowsWhatItShowsZoomed) {
    const Color4B quads[4] = {kRed, kGreen, kBlue, kWhite};
    eng::Texture* texture = eng::Texture::create(*quadrantImage(64, 64, quads));
    ASSERT_NE(texture, nullptr);
    auto zoomed = [&](bool flat) {
        eng::Scene* scene = eng::Scene::create();
        eng::Node* pitch = eng::Node::create();
        eng::Sprite* back = eng::Sprite::createWithTexture(texture);
        back->setScale(1136 / 64.0f, 640 / 64.0f);
        back->setPosition(568, 320);
        pitch->addChild(back);
        for (int i = 0; i < 5; ++i) {
            eng::Sprite* small = eng::Sprite::createWithTexture(texture);
            small->setPosition(300 + 130 * i, 200 + 50 * i);
            small->setRotation(i * 20.0f);
            pitch->addChild(small);
        }
        pitch->setScale(1.4f);
        pitch->setPosition(-180, -90);
        pitch->setDrawnFlatWhenZoomed(flat);
        scene->addChild(pitch);
        eng::Director::getInstance()->replaceScene(scene);
        step(1);
        return frame();
    };
    eng::RefPtr<eng::Image> plain = zoomed(false), flat = zoomed(true);
    int differ = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Color4B a = pixel(*plain, x, y), b = pixel(*flat, x, y);
            differ += near(a, b, 40) ? 0 : 1;
        }
    EXPECT_LT(differ, kW * kH / 50) << "pixels that differ, of " << kW * kH;
    EXPECT_GT(differ, 0) << "the flat frame was drawn another way";
    for (Vec2 p : {Vec2(100, 100), Vec2(1000, 100), Vec2(100, 600), Vec2(1000, 600)})
        EXPECT_TRUE(near(at(*flat, p), at(*plain, p), 3)) << p.x << "," << p.y;
}

TEST_F(DesktopRender, BatchesRunsOfOneTextureAndKeepsDrawingOrderAcrossTextures) {
    const Color4B allRed[4] = {kRed, kRed, kRed, kRed}, allBlue[4] = {kBlue, kBlue, kBlue, kBlue};
    eng::Texture* red = eng::Texture::create(*quadrantImage(8, 8, allRed));
    eng::Texture* blue = eng::Texture::create(*quadrantImage(8, 8, allBlue));
    ASSERT_TRUE(red && blue);
    eng::Quad left = rectQuad(100, 100, 300, 300, kWhite), right = rectQuad(200, 100, 400, 300, kWhite);

    m_renderer->beginFrame(kBlack);
    uint64_t before = m_renderer->getBatchCount();
    for (int i = 0; i < 3; ++i) m_renderer->drawQuads(red, &left, 1, eng::BlendMode::ALPHA, "red");
    m_renderer->endFrame();
    EXPECT_EQ(m_renderer->getBatchCount() - before, 1u) << "one texture, one blend: one batch";

    m_renderer->beginFrame(kBlack);
    before = m_renderer->getBatchCount();
    m_renderer->drawQuads(red, &left, 1, eng::BlendMode::ALPHA, "red");
    m_renderer->drawQuads(blue, &right, 1, eng::BlendMode::ALPHA, "blue");
    m_renderer->drawQuads(red, &right, 1, eng::BlendMode::ADDITIVE, "red");
    m_renderer->endFrame();
    EXPECT_EQ(m_renderer->getBatchCount() - before, 3u);
    eng::RefPtr<eng::Image> image = frame();
    EXPECT_TRUE(near(at(*image, {150, 200}), kRed));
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
    eng::RefPtr<eng::Node> keep(sprite);

    m_renderer->beginFrame(kGreen);
    m_renderer->drawSolidQuad(rectQuad(0, 0, 100, 100, kRed));
    eng::Image* picture = eng::renderNodeToImage(sprite, 60, 60);
    m_renderer->endFrame();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->getWidth(), 60);
    ASSERT_EQ(picture->getHeight(), 60);
    // Picture rows run top to bottom: the sprite's top-left quadrant is near the picture's top.
    EXPECT_TRUE(near(pixel(*picture, 20, 20), kWhite));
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
    style.fontFile = writablePath() + "no-such-font.ttf";
    eng::RefPtr<eng::Image> image(eng::Image::create());
    EXPECT_FALSE(m_renderer->renderText(style, "x", *image));
    EXPECT_TRUE(logContains("no-such-font.ttf"));

    style.fontFile = kFont;
    style.size = 30;
    ASSERT_TRUE(m_renderer->renderText(style, "", *image));
    EXPECT_GE(image->getHeight(), 30);
    EXPECT_EQ(pixel(*image, 0, image->getHeight() / 2).a, 0);

    ASSERT_TRUE(m_renderer->renderText(style, "one", *image));
    int oneLine = image->getHeight(), oneWidth = image->getWidth();
    ASSERT_TRUE(m_renderer->renderText(style, "one\ntwo", *image));
    EXPECT_GE(image->getHeight(), oneLine * 2 - 2) << "a line break makes two lines";
    style.maxWidth = float(oneWidth) * 1.5f;
    ASSERT_TRUE(m_renderer->renderText(style, "one one one", *image));
    EXPECT_LE(image->getWidth(), int(style.maxWidth) + 1);
    EXPECT_GE(image->getHeight(), oneLine * 2 - 2) << "wrapped at the width";
    style.maxWidth = 0;
    style.outline = 3;
    ASSERT_TRUE(m_renderer->renderText(style, "one", *image));
    EXPECT_EQ(image->getWidth(), oneWidth + 6);
    EXPECT_EQ(image->getHeight(), oneLine + 6);
}

TEST_F(DesktopRender, TextWithACharacterTheFaceLacksIsDrawnWholeInTheFallbackFace) {
    const std::string display = resourcesDir() + "/" + eng::ui::Text::kDefaultFont;
    const std::string fallback = resourcesDir() + "/" + eng::ui::Text::kFallbackFont;
    auto size = [&](const std::string& font, const std::string& fallbackFont, const std::string& text) {
        eng::TextStyle style;
        style.fontFile = font;
        style.fallbackFontFile = fallbackFont;
        style.size = 30;
        eng::RefPtr<eng::Image> image(eng::Image::create());
        EXPECT_TRUE(m_renderer->renderText(style, text, *image)) << text;
        return std::pair<int, int>(image->getWidth(), image->getHeight());
    };
    // Plain text keeps the display face; a check mark (which it lacks) sends the whole text to the
    // fallback face, as if that face had been asked for.
    EXPECT_EQ(size(display, "", "Goal 1"), size(display, fallback, "Goal 1"));
    EXPECT_NE(size(fallback, "", "Goal 1"), size(display, fallback, "Goal 1"));
    EXPECT_EQ(size(fallback, "", "Goal \u2713"), size(display, fallback, "Goal \u2713"));
}

TEST_F(DesktopRender, LetterboxedViewMapsDesignIntoTheViewport) {
    // A square target showing the whole 1136 x 640 design: bands above and below.
    SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 400, 400, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(square);
    ASSERT_NE(sdl, nullptr);
    {
        eng::SdlRenderer renderer(sdl);
        eng::RefPtr<eng::View> view(eng::View::create("BootBrawl", 400, 400));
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
        int top = int(vp.origin.y), bottom = int(vp.getMaxY());
        ASSERT_GT(top, 20);
        EXPECT_TRUE(near(pixel(*image, 200, top / 2), kBlack)) << "band above";
        EXPECT_TRUE(near(pixel(*image, 200, (bottom + 400) / 2), kBlack)) << "band below";
        EXPECT_TRUE(near(pixel(*image, 200, 200), kRed));
        EXPECT_TRUE(near(pixel(*image, 1, bottom - 2), kGreen))
            << "design (0, 0) is the viewport's bottom-left";
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(square);
}

}  // namespace
