// Headless demo play: how many seconds of match time a second of wall time buys when the computer
// plays both sides (whole frames: controllers, opponents, physics, sprite sync, rules, drawing on
// the null renderer), beside bare Box2D steps of the same world. The bare steps are taken between
// demo frames (which are not timed), so they step the world in the states play puts it in rather
// than a world left to come to rest.
//
// The two are measured in alternating blocks of a second's worth of frames: this machine's speed
// drifts by a fifth over a few seconds, and two figures taken one after the other, a second apart,
// moved their ratio by as much. The totals of all rounds give the ratio; the median of the rounds'
// own ratios is printed beside it. Prints the figures; it measures, it does not judge.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Autoplay.h"
#include "GameApp.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/GameScene.h"
#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/platform/Clock.h"
#include "engine/render/null/NullRenderer.h"
#include "myResDecry.h"
#include "support/TempDir.h"

namespace {

constexpr float kFrame = 1.0f / 60;

struct Demo {
    bbtest::TempDir folder{"bbbench"};
    std::string writable = folder.slashed();

    Demo() {
        eng::setLogToStderr(false);
        eng::LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        eng::setLaunchOptions(options);
        eng::FileUtils* files = eng::FileUtils::getInstance();
        files->setResourceRoot(BB_TEST_RESOURCES);
        files->setWritablePath(writable);
        eng::seedRandom(7);
        // A clock that moves a microsecond a reading from a fixed day: the same run every time.
        eng::setClockSource([reads = int64_t(0)]() mutable {
            const int64_t t = int64_t(1700000000) * 1000000 + ++reads;
            return eng::TimeOfDay{t / 1000000, t % 1000000};
        });

        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Director* director = eng::Director::getInstance();
        auto renderer = std::make_unique<eng::NullRenderer>();
        renderer->setKeepsDrawList(false);  // as the program's --headless runs it
        director->setRenderer(std::move(renderer));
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

    static GameScene* match() {
        eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
        return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(1)) : nullptr;
    }
};

Demo& demo() {
    static Demo d;
    return d;
}

constexpr int kRounds = 150;
constexpr int kFramesPerBlock = 60;

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Totals {
    double demoWall = 0, demoPlay = 0;  // seconds
    double bareWall = 0;
    int64_t bareSteps = 0;
    std::vector<double> roundRatios;
};

Totals& totals() {
    static Totals t;
    return t;
}

void BM_AutoplayBesideBareSteps(benchmark::State& state) {
    demo();
    eng::Director* director = eng::Director::getInstance();
    Totals& sum = totals();
    for (auto _ : state) {
        const double playBefore = Autoplay::PlayTime();
        const Clock::time_point demoStart = Clock::now();
        for (int i = 0; i < kFramesPerBlock; ++i) director->mainLoop(kFrame);
        const double demoWall = secondsSince(demoStart);
        const double demoPlay = Autoplay::PlayTime() - playBefore;

        double bareWall = 0;
        int steps = 0;
        for (int i = 0; i < kFramesPerBlock; ++i) {
            director->mainLoop(kFrame);
            GameScene* match = Demo::match();  // a new one after the last ended, none between
            b2World* world = match ? match->getWorld() : nullptr;
            if (!world) continue;
            world->SetContactListener(nullptr);  // Box2D alone
            const Clock::time_point stepStart = Clock::now();
            world->Step(kFrame, 8, 1);
            bareWall += secondsSince(stepStart);
            ++steps;
            world->SetContactListener(match);
        }
        state.SetIterationTime(demoWall + bareWall);

        sum.demoWall += demoWall;
        sum.demoPlay += demoPlay;
        sum.bareWall += bareWall;
        sum.bareSteps += steps;
        if (demoWall > 0 && bareWall > 0 && steps > 0)
            sum.roundRatios.push_back((demoPlay / demoWall) / (steps * kFrame / bareWall));
    }
}
BENCHMARK(BM_AutoplayBesideBareSteps)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    Totals& sum = totals();
    if (sum.demoWall > 0 && sum.bareWall > 0) {
        const double demoRate = sum.demoPlay / sum.demoWall;
        const double bareRate = double(sum.bareSteps) * kFrame / sum.bareWall;
        std::printf("autoplay: %.1f s of match time per s of wall time\n", demoRate);
        std::printf("bare Box2D steps: %.1f s of match time per s of wall time\n", bareRate);
        std::printf("autoplay / bare Box2D: %.3f\n", demoRate / bareRate);
    }
    if (!sum.roundRatios.empty()) {
        std::vector<double>& r = sum.roundRatios;
        std::nth_element(r.begin(), r.begin() + r.size() / 2, r.end());
        std::printf("median of %zu rounds: %.3f\n", r.size(), r[r.size() / 2]);
    }
    eng::Director::destroyInstance();
    benchmark::Shutdown();
    return 0;
}
