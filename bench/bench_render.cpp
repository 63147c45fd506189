// Drawing into SDL's software renderer, a 1136 x 640 surface, two ways each:
// - a frame of 300 sprites cut from two sheets, through the scene graph and our SDL renderer,
//   beside raw SDL_RenderCopyEx of the same pictures at the same places and angles, in runs of
//   one sheet and alternating between the sheets;
// - a frame of a real match (the generated resources, both teams, the ball, the pitch, the
//   controls, clear weather, snow or rain), beside the same pictures drawn with the cheapest
//   plain SDL calls (a copy for an upright picture, a turned copy for a turned one, no blending
//   for opaque ones, nothing for what cannot be seen). The match plays on between the timed
//   draws; the median and the 99th percentile of the draw are counters.
// Prints the ratios of ours to SDL's, and of each path of the blitter (the 300 sprites blended
// straight into pixels) to the one the renderer takes.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "GameApp.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/GameScene.h"
#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/render/sdl/AffineBlit.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "myResDecry.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640, kSprites = 300, kFrameSize = 64;

struct Placement {
    int sheet;
    SDL_Rect source;  // in the sheet
    float x, y;       // centre, design points (y up)
    float degrees;    // clockwise
};

// A 512 x 512 sheet of 8 x 8 round, shaded frames with soft edges (so blending does real work).
eng::Image* makeSheet(int seed) {
    std::vector<uint8_t> rgba(512 * 512 * 4);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            int fx = x % kFrameSize - 32, fy = y % kFrameSize - 32;
            float d = std::sqrt(float(fx * fx + fy * fy)) / 30.0f;
            uint8_t* p = &rgba[(size_t(y) * 512 + x) * 4];
            p[0] = uint8_t((x * 3 + seed * 90) & 255);
            p[1] = uint8_t((y * 2 + seed * 40) & 255);
            p[2] = uint8_t(128 + fx * 2);
            p[3] = d >= 1 ? 0 : uint8_t(255 * std::min(1.0f, (1 - d) * 4));
        }
    eng::Image* image = eng::Image::create();
    image->initWithRawData(rgba.data(), 512, 512);
    return image;
}

std::vector<Placement> placements(bool alternate) {
    std::mt19937 rng(7);
    std::vector<Placement> out;
    for (int i = 0; i < kSprites; ++i) {
        Placement p;
        p.sheet = alternate ? i % 2 : (i < kSprites / 2 ? 0 : 1);
        int cell = int(rng() % 64);
        p.source = {cell % 8 * kFrameSize, cell / 8 * kFrameSize, kFrameSize, kFrameSize};
        p.x = float(rng() % kWidth);
        p.y = float(rng() % kHeight);
        p.degrees = i % 3 == 0 ? float(rng() % 360) : 0.0f;  // a third turned, as limbs are
        out.push_back(p);
    }
    return out;
}

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

void BM_OurFrame(benchmark::State& state) {
    eng::setLogToStderr(false);
    Target target;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(std::make_unique<eng::SdlRenderer>(target.renderer, target.surface));
    eng::View* view = eng::View::create("bench", kWidth, kHeight);
    view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FIXED_WIDTH);
    director->setView(view);
    eng::Texture* sheets[2] = {eng::Texture::create(*makeSheet(0)), eng::Texture::create(*makeSheet(1))};
    eng::Scene* scene = eng::Scene::create();
    for (const Placement& p : placements(state.range(0) != 0)) {
        const SDL_Rect& r = p.source;
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::create(
            sheets[p.sheet], eng::Rect(float(r.x), float(r.y), float(r.w), float(r.h))));
        sprite->setPosition(p.x, p.y);
        sprite->setRotation(p.degrees);
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    director->mainLoop(0);
    for (auto _ : state) {
        director->drawFrame();
        director->endFrame();
    }
    eng::Director::destroyInstance();
}

void BM_RawSdl(benchmark::State& state) {
    Target target;
    SDL_Texture* sheets[2];
    for (int i = 0; i < 2; ++i) {
        eng::RefPtr<eng::Image> image(makeSheet(i));
        sheets[i] =
            SDL_CreateTexture(target.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 512, 512);
        std::vector<uint8_t> argb(image->getData().size());
        SDL_ConvertPixels(512, 512, SDL_PIXELFORMAT_RGBA32, image->getData().data(), 512 * 4,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), 512 * 4);
        SDL_UpdateTexture(sheets[i], nullptr, argb.data(), 512 * 4);
        SDL_SetTextureBlendMode(sheets[i], SDL_BLENDMODE_BLEND);
    }
    std::vector<Placement> all = placements(state.range(0) != 0);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
        SDL_RenderClear(target.renderer);
        for (const Placement& p : all) {
            SDL_FRect dst{p.x - kFrameSize / 2.0f, kHeight - p.y - kFrameSize / 2.0f, float(kFrameSize),
                          float(kFrameSize)};
            SDL_RenderCopyExF(target.renderer, sheets[p.sheet], &p.source, &dst, p.degrees, nullptr,
                              SDL_FLIP_NONE);
        }
        SDL_RenderPresent(target.renderer);
    }
    for (SDL_Texture* t : sheets) SDL_DestroyTexture(t);
}

BENCHMARK(BM_OurFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same 300 sprites blended straight into ARGB pixels by each of the blitter's paths this build
// has (the argument indexes eng::blitPaths(), the one the renderer takes first).
const char* pathName(eng::BlitPath path) {
    switch (path) {
        case eng::BlitPath::Sse2:
            return "SSE2";
        case eng::BlitPath::Vector:
            return "vector types";
        case eng::BlitPath::Scalar:
            return "scalar";
    }
    return "?";
}

void BM_BlitPath(benchmark::State& state) {
    const std::vector<eng::BlitPath> paths = eng::blitPaths();
    if (size_t(state.range(0)) >= paths.size()) {
        state.SkipWithError("this build has no such path");
        return;
    }
    const eng::BlitPath path = paths[size_t(state.range(0))];
    state.SetLabel(pathName(path));
    eng::RefPtr<eng::Image> image(makeSheet(0));
    std::vector<uint32_t> sheet(512 * 512);
    for (size_t i = 0; i < sheet.size(); ++i) {
        const uint8_t* p = &image->getData()[i * 4];
        sheet[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    const eng::ArgbPicture picture{sheet.data(), 512, 512, 512};
    std::vector<eng::AffineCorners> corners;
    for (const Placement& p : placements(false)) {
        const float rad = p.degrees * float(M_PI) / 180, c = std::cos(rad), s = std::sin(rad);
        const float ax = kFrameSize * c, ay = kFrameSize * s, bx = kFrameSize * s, by = -kFrameSize * c;
        const float ox = p.x - (ax + bx) / 2, oy = float(kHeight) - p.y - (ay + by) / 2;
        const float u0 = p.source.x / 512.0f, v0 = p.source.y / 512.0f;
        const float u1 = u0 + kFrameSize / 512.0f, v1 = v0 + kFrameSize / 512.0f;
        corners.push_back({{ox, ox + ax, ox + bx}, {oy, oy + ay, oy + by}, {u0, u1, u0}, {v1, v1, v0}});
    }
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0xFF204060u);
    eng::ArgbPixels target{pixels.data(), kWidth, kWidth, kHeight};
    const eng::BlitTint tint{};
    for (auto _ : state)
        for (const eng::AffineCorners& c : corners) eng::blitAffine(picture, c, tint, target, 0, 0, path);
    benchmark::DoNotOptimize(pixels.data());
}

BENCHMARK(BM_BlitPath)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// --- a match frame ------------------------------------------------------------------------------

constexpr float kStep = 1.0f / 60;
constexpr int kMatchFrames = 600;  // timed draws of each case (ten seconds of play)

// Our renderer, keeping what one frame asked it to draw.
class RecordingRenderer : public eng::SdlRenderer {
  public:
    struct Record {
        const eng::Texture* texture;  // null: a solid quad
        eng::Quad quad;
        eng::BlendMode blend;
    };
    using eng::SdlRenderer::SdlRenderer;
    void drawQuads(const eng::Texture* texture, const eng::Quad* quads, size_t count, eng::BlendMode blend,
                   std::string_view label) override {
        if (m_recording)
            for (size_t i = 0; i < count; ++i) m_records.push_back({texture, quads[i], blend});
        eng::SdlRenderer::drawQuads(texture, quads, count, blend, label);
    }
    void drawSolidQuad(const eng::Quad& quad) override {
        if (m_recording) m_records.push_back({nullptr, quad, eng::BlendMode::ALPHA});
        eng::SdlRenderer::drawSolidQuad(quad);
    }
    void record(bool on) {
        if (on) m_records.clear();
        m_recording = on;
    }
    const std::vector<Record>& records() const { return m_records; }

  private:
    bool m_recording = false;
    std::vector<Record> m_records;
};

// A two-player match in play on the software renderer, made once for every case.
struct MatchStage {
    Target target;
    RecordingRenderer* renderer = nullptr;  // owned by the director
    eng::RefPtr<GameScene> match;           // also held by the running scene
    std::unique_ptr<bbtest::TempDir> folder = std::make_unique<bbtest::TempDir>("bbbench");
    std::string writable = folder->slashed();

    MatchStage() {
        eng::setLogToStderr(false);
        auto* files = eng::FileUtils::getInstance();
        files->setResourceRoot(BB_TEST_RESOURCES);
        files->setWritablePath(writable);
        GameApp::AddSearchPaths();
        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Director* director = eng::Director::getInstance();
        auto owned = std::make_unique<RecordingRenderer>(target.renderer, target.surface);
        renderer = owned.get();
        director->setRenderer(std::move(owned));
        eng::View* view = eng::View::create("bench", kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, eng::ResolutionPolicy::FIXED_WIDTH);
        director->setView(view);
        myResDecry::installAsTextureLoader();
        UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, true, false);  // no help overlay
        eng::Settings::getInstance()->setBoolForKey(SETTING_ENDLESS, true);       // no end of the match
        eng::seedRandom(7);

        ShopSys::getShopSys()->setGameMode(GAME_MODE_TWO_PLAYER);
        eng::Scene* scene = GameScene::CreateScene(GAME_MODE_TWO_PLAYER);
        director->runWithScene(scene);
        for (int i = 0; i < 3; ++i) director->mainLoop(kStep);
        match.reset(dynamic_cast<GameScene*>(scene->getChildByTag(1)));
        if (!match) return;
        match->TouchLeftBtnBegin();
        match->TouchRightBtnBegin();
        match->TouchLeftBtnEnd();
        match->TouchRightBtnEnd();
        for (int i = 0; i < 90; ++i) director->mainLoop(kStep);  // the ball is in play
    }
    void tearDown() {
        match.reset();
        eng::Director::destroyInstance();
        folder.reset();
    }

    // Draws the weather until it is `weather` (the match's own draw), then lets the sky fill.
    bool setWeather(Weather weather) {
        m_weather = weather;
        keepWeather();
        for (int i = 0; i < 240; ++i) play(i);
        return match->getWeather() == weather;
    }

    // The match moves on a frame (untimed by the caller), the players kicking now and then. A new
    // ball draws new weather; the case's own is drawn again.
    void play(int frame) {
        if (frame % 40 == 0) match->TouchLeftBtnBegin();
        if (frame % 40 == 8) match->TouchLeftBtnEnd();
        if (frame % 50 == 0) match->TouchRightBtnBegin();
        if (frame % 50 == 9) match->TouchRightBtnEnd();
        eng::Director::getInstance()->updateFrame(kStep);
        keepWeather();
    }

  private:
    void keepWeather() {
        for (int i = 0; i < 1000 && match->getWeather() != m_weather; ++i) match->RandSetWeather();
    }
    Weather m_weather = WEATHER_CLEAR;
};

MatchStage* s_match = nullptr;  // owned; made by the first match case, ended by main
MatchStage& matchStage() {
    if (!s_match) s_match = new MatchStage();
    return *s_match;
}

const Weather kWeathers[] = {WEATHER_CLEAR, WEATHER_SNOW, WEATHER_RAIN};

void reportDrawTimes(benchmark::State& state, std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, size_t(double(ms.size()) * 0.99))];
}

double msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Plays the match in the case's weather, a frame per iteration: `prepare` untimed, then `draw`
// timed, the draw times reported as counters.
template <typename Prepare, typename Draw>
void runMatchCase(benchmark::State& state, Prepare prepare, Draw draw) {
    MatchStage& stage = matchStage();
    if (!stage.match || !stage.setWeather(kWeathers[state.range(0)])) {
        state.SkipWithError("no match in that weather");
        return;
    }
    std::vector<double> ms;
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stage.play(frame++);
        prepare(stage);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        draw(stage);
        ms.push_back(msSince(t0));
    }
    state.counters["quads"] = double(stage.renderer->records().size());
    reportDrawTimes(state, ms);
}

void drawOurs() {
    eng::Director::getInstance()->drawFrame();
    eng::Director::getInstance()->endFrame();
}

void BM_MatchFrame(benchmark::State& state) {
    runMatchCase(
        state, [](MatchStage&) {}, [](MatchStage&) { drawOurs(); });
}

// The pixel rectangle and angle of a picture quad as SDL_RenderCopyEx takes them.
struct Placement2D {
    SDL_Rect source;
    SDL_FRect dest;
    double degrees;
    int flip;
    bool turnedInSheet;
};

Placement2D place(const eng::Quad& q, int texW, int texH) {
    SDL_FPoint p[4];
    for (int k = 0; k < 4; ++k) p[k] = {q.v[k].position.x, kHeight - q.v[k].position.y};
    const float ax = p[1].x - p[0].x, ay = p[1].y - p[0].y, bx = p[2].x - p[0].x, by = p[2].y - p[0].y;
    const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
    const eng::Vec2 t0 = q.v[0].uv, t1 = q.v[1].uv, t2 = q.v[2].uv;
    Placement2D out{};
    out.turnedInSheet = t1.y != t0.y;
    const float u0 = std::min(t0.x, t1.x), u1 = std::max(t0.x, t1.x);
    const float v0 = std::min(t0.y, t2.y), v1 = std::max(t0.y, t2.y);
    out.source = {int(std::lround(u0 * texW)), int(std::lround(v0 * texH)),
                  int(std::lround((u1 - u0) * texW)), int(std::lround((v1 - v0) * texH))};
    const float cx = p[0].x + (ax + bx) / 2, cy = p[0].y + (ay + by) / 2;
    out.dest = {cx - w / 2, cy - h / 2, w, h};
    out.degrees = std::atan2(ay, ax) * 180.0 / M_PI;
    out.flip = SDL_FLIP_NONE;
    if (t1.x < t0.x) out.flip ^= SDL_FLIP_HORIZONTAL;
    if (t2.y > t0.y) out.flip ^= SDL_FLIP_VERTICAL;
    if (ax * by - ay * bx > 0) out.flip ^= SDL_FLIP_VERTICAL;
    return out;
}

// The recorded frame again, with the cheapest plain SDL call for each picture.
void drawPlainly(SDL_Renderer* sdl, const RecordingRenderer& ours) {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const RecordingRenderer::Record& r : ours.records()) {
        const eng::Color4B c = r.quad.v[0].color;
        if (c.a == 0) continue;
        float x0 = kWidth, x1 = 0, y0 = kHeight, y1 = 0;
        for (const eng::QuadVertex& v : r.quad.v) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        if (x1 <= 0 || y1 <= 0 || x0 >= kWidth || y0 >= kHeight) continue;
        if (!r.texture) {
            const SDL_FRect rect{x0, kHeight - y1, x1 - x0, y1 - y0};
            SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(sdl, &rect);
            continue;
        }
        auto* texture = static_cast<SDL_Texture*>(r.texture->getBackendHandle());
        const Placement2D p = place(r.quad, r.texture->getPixelsWide(), r.texture->getPixelsHigh());
        const bool opaque = ours.isOpaque(texture) && c.a == 255 && r.blend == eng::BlendMode::ALPHA;
        SDL_SetTextureBlendMode(texture, opaque                                ? SDL_BLENDMODE_NONE
                                         : r.blend == eng::BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD
                                                                               : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (p.turnedInSheet) {
            // Stored a quarter turn clockwise: the stored rectangle, a quarter turn back.
            const SDL_FRect d{p.dest.x + (p.dest.w - p.dest.h) / 2, p.dest.y + (p.dest.h - p.dest.w) / 2,
                              p.dest.h, p.dest.w};
            SDL_RenderCopyExF(sdl, texture, &p.source, &d, p.degrees - 90, nullptr, SDL_FLIP_NONE);
        } else if (std::fabs(p.degrees) < 0.01 && p.flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(sdl, texture, &p.source, &p.dest);
        } else {
            SDL_RenderCopyExF(sdl, texture, &p.source, &p.dest, p.degrees, nullptr, SDL_RendererFlip(p.flip));
        }
    }
    SDL_RenderPresent(sdl);
}

void BM_MatchFramePlainSdl(benchmark::State& state) {
    runMatchCase(
        state,
        [](MatchStage& stage) {
            stage.renderer->record(true);  // the frame as our renderer gets it, drawn by ours untimed
            drawOurs();
            stage.renderer->record(false);
        },
        [](MatchStage& stage) { drawPlainly(stage.target.renderer, *stage.renderer); });
}

// Clear, snow, rain.
BENCHMARK(BM_MatchFrame)->DenseRange(0, 2)->Iterations(kMatchFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MatchFramePlainSdl)->DenseRange(0, 2)->Iterations(kMatchFrames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::RunCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const char* names[2] = {"runs of one sheet", "alternating sheets"};
    for (int arg = 0; arg < 2; ++arg) {
        std::string suffix = "/" + std::to_string(arg);
        if (auto r = collector.timeRatio("BM_OurFrame" + suffix, "BM_RawSdl" + suffix))
            std::printf("our frame / raw SDL (%s): %.2f\n", names[arg], *r);
    }
    const std::vector<eng::BlitPath> paths = eng::blitPaths();
    for (size_t i = 0; i < paths.size(); ++i)
        if (auto r = collector.timeRatio("BM_BlitPath/" + std::to_string(i), "BM_BlitPath/0"))
            std::printf("blitter, %s path / %s path: %.2f\n", pathName(paths[i]), pathName(paths[0]), *r);
    const char* weathers[3] = {"clear", "snow", "rain"};
    for (int arg = 0; arg < 3; ++arg) {
        const std::string ours =
            "BM_MatchFrame/" + std::to_string(arg) + "/iterations:" + std::to_string(kMatchFrames);
        const std::string plain =
            "BM_MatchFramePlainSdl/" + std::to_string(arg) + "/iterations:" + std::to_string(kMatchFrames);
        auto median = collector.counter(ours, "median_ms"), p99 = collector.counter(ours, "p99_ms");
        if (median && p99)
            std::printf("match frame, %s: median %.2f ms, p99 %.2f ms\n", weathers[arg], *median, *p99);
        if (auto r = collector.timeRatio(ours, plain))
            std::printf("match frame / plain SDL calls (%s): %.2f\n", weathers[arg], *r);
    }
    if (s_match) s_match->tearDown();
    delete s_match;
    benchmark::Shutdown();
    return 0;
}
