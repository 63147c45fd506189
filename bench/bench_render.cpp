// A drawn frame of 300 sprites cut from two sheets, through the scene graph and our SDL renderer,
// beside raw SDL_RenderCopyEx of the same pictures at the same places and angles, both into SDL's
// software renderer drawing into a 1136 x 640 surface. Prints "our frame / raw SDL: R" for sprites
// in runs of one sheet and for sprites alternating between the sheets.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "engine/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"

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
    director->setRenderer(std::make_unique<eng::SdlRenderer>(target.renderer));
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
    benchmark::Shutdown();
    return 0;
}
