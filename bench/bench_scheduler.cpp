// One frame of the scheduler (which ticks the action manager) over a scene of 200 sprites, 50
// of them running actions, beside a loop that only visits the same 200 sprites. Prints the ratio
// of the two; it measures, it does not judge.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "engine/Engine.h"
#include "engine/render/null/NullRenderer.h"

namespace {

constexpr int kSprites = 200;
constexpr int kActions = 50;

struct Stage {
    eng::Scene* scene = nullptr;            // retained by the director
    eng::NullRenderer* renderer = nullptr;  // owned by the director

    Stage() {
        eng::setLogToStderr(false);
        eng::Director* d = eng::Director::getInstance();
        auto r = std::make_unique<eng::NullRenderer>();
        renderer = r.get();
        d->setRenderer(std::move(r));
        std::vector<uint8_t> px(16 * 16 * 4, 255);
        eng::Image image;
        image.initWithRawData(px.data(), 16, 16);
        eng::Texture* texture = d->getTextureCache()->addImage(image, "bench-sprite");
        scene = eng::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            eng::Sprite* s = eng::Sprite::createWithTexture(texture);
            s->setPosition(static_cast<float>(20 + (i % 20) * 50), static_cast<float>(20 + (i / 20) * 60));
            s->setRotation(static_cast<float>(i % 7) * 10);
            scene->addChild(s, i % 3);
            if (i < kActions) {
                auto* there = eng::MoveBy::create(0.5f, eng::Vec2(10, 0));
                s->runAction(eng::RepeatForever::create(eng::Sequence::create(there, there->reverse())));
            }
        }
        d->runWithScene(scene);
        d->mainLoop(0);  // the scene is on screen from here on
    }
};

Stage& stage() {
    static Stage s;
    return s;
}

void BM_SchedulerFrame(benchmark::State& state) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    stage();
    for (auto _ : state) scheduler->update(1.0f / 60);
}
BENCHMARK(BM_SchedulerFrame);

void BM_BareVisit(benchmark::State& state) {
    Stage& s = stage();
    for (auto _ : state) {
        eng::Node::beginVisitPass();
        s.renderer->beginFrame(eng::Color4B(0, 0, 0, 255));
        s.scene->visit(s.renderer, eng::AffineTransform::identity(), 1.0f, eng::Color3B::white());
        s.renderer->endFrame();
    }
}
BENCHMARK(BM_BareVisit);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RunCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    if (auto r = collector.timeRatio("BM_SchedulerFrame", "BM_BareVisit"))
        std::printf("scheduler frame / bare visit: %.2f\n", *r);
    eng::Director::destroyInstance();
    benchmark::Shutdown();
    return 0;
}
