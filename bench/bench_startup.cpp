// Start-up of the game to its first presented frame (SDL, window, renderer, audio, the game's
// launch with its first scene, one frame) beside a bare SDL program that opens a window and
// presents one frame. Both use SDL's dummy video and audio drivers, so the figure is about our
// work, not a display server's; the shutdowns after the frame are not timed. Prints the ratio.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "BenchReport.h"
#include "engine/Engine.h"
#include "engine/desktop/Host.h"

namespace {

std::string dataDir() {
    static std::string dir = [] {
        char pattern[] = "/tmp/bbstartup-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        return std::string(made ? made : "/tmp/bbstartup");
    }();
    return dir;
}

void BM_GameStartup(benchmark::State& state) {
    eng::setLogToStderr(false);
    eng::LaunchOptions options;
    options.frames = 1;
    options.fast = true;
    options.dataDir = dataDir();
    options.resourcesDir = BB_TEST_RESOURCES;
    for (auto _ : state) {
        eng::desktop::Host host(options);
        if (host.start(&eng::createApplication) != 0 || host.run() != 0) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.PauseTiming();
        host.shutdown();
        state.ResumeTiming();
    }
}

void BM_BareSdlStartup(benchmark::State& state) {
    for (auto _ : state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136,
                                              640, SDL_WINDOW_RESIZABLE);
        SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        if (renderer) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        state.PauseTiming();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    bench::RunCollector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    if (auto r = collector.timeRatio("BM_GameStartup/min_time:2.000", "BM_BareSdlStartup/min_time:2.000"))
        std::printf("start-up to the first frame / bare SDL window and frame: %.2f\n", *r);
    std::error_code ec;
    std::filesystem::remove_all(dataDir(), ec);
    benchmark::Shutdown();
    return 0;
}
