// Start-up of the game to its first presented frame (SDL, window, renderer, audio, the game's
// launch with its first scene, one frame) beside a bare SDL program that opens a window and
// presents one frame, and beside the same bare program that also reads, unscrambles and decodes
// the logo picture and shows it (the least the first frame needs). All use SDL's dummy video and
// audio drivers, so the figures are about our work, not a display server's; the shutdowns after
// the frame are not timed. Prints the ratios.
//
// The Java part's cost is measured apart, on runs of the program (a process holds one JVM, so it
// cannot be started again in here), with and without the JVM: from the start of the process to its
// first frame (the program says when, in its log), and the whole run to its end.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "View/LogoScene.h"
#include "engine/Engine.h"
#include "engine/desktop/Host.h"
#include "myResDecry.h"
#include "support/TempDir.h"

namespace {

std::string dataDir() {
    static const bbtest::TempDir folder("bbstartup");  // removed at exit
    return folder.path().string();
}

void BM_GameStartup(benchmark::State& state) {
    eng::setLogToStderr(false);
    eng::LaunchOptions options;
    options.frames = 1;
    options.fast = true;
    options.noJava = true;  // the JVM's share is BM_ProgramStartup's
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

// SDL started with a bare 1136 x 640 window and its renderer; closing it is not timed.
struct BareWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    bool open(benchmark::State& state) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            state.SkipWithError(SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1136, 640,
                                  SDL_WINDOW_RESIZABLE);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        return true;
    }
    void close(benchmark::State& state) {
        state.PauseTiming();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
        state.ResumeTiming();
    }
};

void BM_BareSdlStartup(benchmark::State& state) {
    for (auto _ : state) {
        BareWindow bare;
        if (!bare.open(state)) break;
        if (bare.renderer) {
            SDL_SetRenderDrawColor(bare.renderer, 0, 0, 0, 255);
            SDL_RenderClear(bare.renderer);
            SDL_RenderPresent(bare.renderer);
        }
        bare.close(state);
    }
}

// A bare window that shows the logo picture, read and decoded as the game reads it.
void BM_BareSdlWithLogo(benchmark::State& state) {
    const std::string path = std::string(BB_TEST_RESOURCES) + "/" + LogoScene::PictureForWidth(1136);
    for (auto _ : state) {
        BareWindow bare;
        if (!bare.open(state)) break;
        SDL_Renderer* renderer = bare.renderer;
        std::vector<uint8_t> bytes;
        if (FILE* f = std::fopen(path.c_str(), "rb")) {
            uint8_t buffer[1 << 16];
            for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
                bytes.insert(bytes.end(), buffer, buffer + n);
            std::fclose(f);
        }
        myResDecry::scramble(bytes.data(), bytes.size());
        eng::Image logo;
        if (!logo.initWithBytes(bytes.data(), bytes.size())) {
            state.SkipWithError("the logo picture did not decode");
            break;
        }
        if (renderer) {
            SDL_Texture* texture =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                  logo.getWidth(), logo.getHeight());
            if (texture) SDL_UpdateTexture(texture, nullptr, logo.getData().data(), logo.getWidth() * 4);
            SDL_RenderClear(renderer);
            if (texture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            if (texture) SDL_DestroyTexture(texture);
        }
        bare.close(state);
    }
}

// One headless run of the program for one frame; state.range(0) = 1 starts the JVM. With
// state.range(1) = 1 the time is taken to the first frame only.
void BM_ProgramStartup(benchmark::State& state) {
    const bool toFirstFrame = state.range(1) != 0;
    std::vector<std::string> args = {BB_BOOTBRAWL_EXE, "--headless", "--frames", "1",
                                     "--verbose",      "--data-dir", dataDir()};
    if (!state.range(0)) args.push_back("--no-java");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        int log[2];
        if (pipe(log) != 0) {
            state.SkipWithError("no pipe");
            break;
        }
        pid_t pid = 0;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, log[1], 2);
        posix_spawn_file_actions_addclose(&actions, log[0]);
        int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(log[1]);
        // The log is read to its end (the program must not block on a full pipe); the clock
        // stops at the first frame's line.
        std::string pending;
        bool timing = true;
        char buffer[4096];
        for (ssize_t n; !failed && (n = read(log[0], buffer, sizeof buffer)) > 0;) {
            if (!timing) continue;
            pending.append(buffer, size_t(n));
            if (toFirstFrame && pending.find("the first frame is up") != std::string::npos) {
                state.PauseTiming();
                timing = false;
            }
            if (pending.size() > 4096) pending.erase(0, pending.size() - 64);
        }
        close(log[0]);
        if (timing) state.PauseTiming();
        int status = 0;
        if (failed || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            (toFirstFrame && timing)) {
            state.ResumeTiming();
            state.SkipWithError("the program did not run to its first frame");
            break;
        }
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ProgramStartup)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_GameStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlWithLogo)->Unit(benchmark::kMillisecond)->MinTime(2.0);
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
    if (auto r = collector.timeRatio("BM_GameStartup/min_time:2.000", "BM_BareSdlWithLogo/min_time:2.000"))
        std::printf("start-up to the first frame / bare SDL window showing the decoded logo: %.2f\n", *r);
    if (auto r = collector.timeRatio("BM_ProgramStartup/1/1/min_time:2.000",
                                     "BM_ProgramStartup/0/1/min_time:2.000"))
        std::printf("a run to its first frame with the JVM / with --no-java: %.2f\n", *r);
    if (auto r = collector.timeRatio("BM_ProgramStartup/1/0/min_time:2.000",
                                     "BM_ProgramStartup/0/0/min_time:2.000"))
        std::printf("a whole run of one frame, to its end, with the JVM / with --no-java: %.2f\n", *r);
    benchmark::Shutdown();
    return 0;
}
