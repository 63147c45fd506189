// One frame of a two-player match in play (both team controllers' updates, the fixed world step,
// the copy of every body to its sprite with the mirrored shadows, and the match's periodic checks)
// beside a bare b2World::Step of the same world: four figures, the goals, ground, ceiling and the
// ball, built by the match's own code. Both loops put the figures and the ball back at their start
// every five seconds of play (untimed), so neither measures a world that has gone to sleep.
// Prints "match frame / bare step: R"; it measures, it does not judge.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "GameApp.h"
#include "ShopSys.h"
#include "UserFileData.h"
#include "View/GameScene.h"
#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/render/null/NullRenderer.h"
#include "myResDecry.h"
#include "support/TempDir.h"

namespace {

constexpr float kStep = 1.0f / 60;
constexpr int kFramesPerRound = 300;

struct Stage {
    GameScene* match = nullptr;  // owned by the running scene
    std::unique_ptr<bbtest::TempDir> folder = std::make_unique<bbtest::TempDir>("bbbench");
    std::string writable = folder->slashed();

    Stage() {
        eng::setLogToStderr(false);
        auto* files = eng::FileUtils::getInstance();
        files->setResourceRoot(BB_TEST_RESOURCES);
        files->setWritablePath(writable);
        GameApp::AddSearchPaths();
        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::NullRenderer>());
        eng::View* view = eng::View::create("bench", 1136, 640);
        view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
        director->setView(view);
        myResDecry::installAsTextureLoader();
        UserFileData::GetInstance()->SetBoolForKey(KEY_FIRST_HELP, true, false);  // no help overlay

        ShopSys::getShopSys()->setGameMode(GAME_MODE_TWO_PLAYER);
        eng::Scene* scene = GameScene::CreateScene(GAME_MODE_TWO_PLAYER);
        director->runWithScene(scene);
        for (int i = 0; i < 3; ++i) director->mainLoop(kStep);
        match = dynamic_cast<GameScene*>(scene->getChildByTag(1));
        // Both sides ready: play starts and the first ball is served after its blink.
        match->TouchLeftBtnBegin();
        match->TouchRightBtnBegin();
        match->TouchLeftBtnEnd();
        match->TouchRightBtnEnd();
        for (int i = 0; i < 90; ++i) director->mainLoop(kStep);
        reset();
    }
    // The director goes first: the match and its world with it.
    void tearDown() {
        eng::Director::destroyInstance();
        folder.reset();
    }

    // Figures at their start (as before every ball) and the ball at its drop point.
    void reset() {
        match->InitTeam();
        if (b2Body* ball = match->getBodyBall()) {
            ball->SetTransform(b2Vec2(match->GetBallInitPositionX(), 5.7291665f), 0);
            ball->SetLinearVelocity(b2Vec2(0, 0));
            ball->SetAngularVelocity(0);
            ball->SetAwake(true);
        }
    }
};

Stage* s_stage = nullptr;  // owned; made by the first benchmark, ended by main
Stage& stage() {
    if (!s_stage) s_stage = new Stage();
    return *s_stage;
}

template <typename Frame>
void runRounds(benchmark::State& state, Frame frame) {
    Stage& s = stage();
    int n = 0;
    for (auto _ : state) {
        if (++n == kFramesPerRound) {
            state.PauseTiming();
            s.reset();
            n = 0;
            state.ResumeTiming();
        }
        frame(s);
    }
}

void BM_MatchFrame(benchmark::State& state) {
    runRounds(state, [](Stage& s) { s.match->update(kStep); });
}
BENCHMARK(BM_MatchFrame);

void BM_BareStep(benchmark::State& state) {
    runRounds(state, [](Stage& s) { s.match->getWorld()->Step(kStep, 8, 1); });
}
BENCHMARK(BM_BareStep);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RunCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    if (auto r = collector.timeRatio("BM_MatchFrame", "BM_BareStep"))
        std::printf("match frame / bare step: %.2f\n", *r);
    if (s_stage) s_stage->tearDown();
    delete s_stage;
    benchmark::Shutdown();
    return 0;
}
