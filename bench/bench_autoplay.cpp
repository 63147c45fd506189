// Headless demo play: how many seconds of match time a second of wall time buys when the computer
// plays both sides (whole frames: controllers, opponents, physics, sprite sync, rules, drawing on
// the null renderer), beside bare Box2D steps of the same world. The bare steps are taken between
// demo frames (which are not timed), so they step the world in the states play puts it in rather
// than a world left to come to rest. Prints both rates and their ratio; it measures, it does not
// judge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "Autoplay.h"
#include "BenchReport.h"
#include "GameApp.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/GameScene.h"
#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/render/null/NullRenderer.h"
#include "myResDecry.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Demo {
    std::string writable;

    Demo() {
        eng::setLogToStderr(false);
        char pattern[] = "/tmp/bbbench-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        writable = std::string(dir ? dir : "/tmp") + "/";
        eng::LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        eng::setLaunchOptions(options);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setResourceRoot(BB_TEST_RESOURCES);
        files->setWritablePath(writable);
        std::srand(7);

        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::NullRenderer>());
        eng::View* view = eng::View::create("BootBrawl", 1136, 640);
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
        director->setView(view);
        GameApp::AddSearchPaths();
        myResDecry::installAsTextureLoader();
        UserFileData::GetInstance()->SetBoolForKey("first_help", true, false);

        ShopSys::getShopSys()->setGameMode(GAME_MODE_ONE_PLAYER);
        director->runWithScene(GameScene::CreateScene(GAME_MODE_ONE_PLAYER));
        for (int i = 0; i < 120; ++i) director->mainLoop(kFrame);  // past the ready press: in play
    }
    ~Demo() {
        std::error_code ec;
        std::filesystem::remove_all(writable, ec);
    }

    static GameScene* match() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(1)) : nullptr;
    }
};

Demo& demo() {
    static Demo d;
    return d;
}

void BM_AutoplayFrame(benchmark::State& state) {
    demo();
    eng::Director* director = eng::Director::getInstance();
    double playBefore = Autoplay::PlayTime();
    for (auto _ : state) director->mainLoop(kFrame);
    state.counters["play_s_per_wall_s"] =
        benchmark::Counter(Autoplay::PlayTime() - playBefore, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoplayFrame);

void BM_BareWorldStep(benchmark::State& state) {
    demo();
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < 6000 && !Demo::match(); ++i) director->mainLoop(kFrame);  // between two matches
    GameScene* match = Demo::match();
    b2World* world = match ? match->getWorld() : nullptr;
    if (!world) {
        state.SkipWithError("no match on screen");
        return;
    }
    int64_t steps = 0;
    for (auto _ : state) {
        state.PauseTiming();
        director->mainLoop(kFrame);
        match = Demo::match();  // a new match after the last one ended
        world = match ? match->getWorld() : nullptr;
        if (world) world->SetContactListener(nullptr);  // Box2D alone
        state.ResumeTiming();
        if (world) world->Step(kFrame, 8, 1), ++steps;
        state.PauseTiming();
        if (world) world->SetContactListener(match);
        state.ResumeTiming();
    }
    state.counters["play_s_per_wall_s"] =
        benchmark::Counter(double(steps) * kFrame, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareWorldStep);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RunCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto a = collector.counter("BM_AutoplayFrame", "play_s_per_wall_s");
    auto b = collector.counter("BM_BareWorldStep", "play_s_per_wall_s");
    if (a) std::printf("autoplay: %.1f s of match time per s of wall time\n", *a);
    if (b) std::printf("bare Box2D steps: %.1f s of match time per s of wall time\n", *b);
    if (a && b && *b > 0) std::printf("autoplay / bare Box2D: %.3f\n", *a / *b);
    eng::Director::destroyInstance();
    benchmark::Shutdown();
    return 0;
}
