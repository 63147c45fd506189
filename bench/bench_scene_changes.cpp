// The scene changes a player makes, every frame timed whole on SDL's software renderer at 1136 x 640:
// logo → menu → team selection → match → coin gift → result → menu → challenges → menu → tier list
// → team selection (the cup's country) → bracket. The game starts as the program starts it, on a
// launch that is not the first (the logo leads to the menu) with coins for the cup's fee; the walk
// presses what a player presses, through the event dispatcher as a finger does, and lets the
// computer play both sides of the match.
//
// A frame is the press handled in it, the update and the draw. A change's frames run from the
// press that leads to it (for the logo's end and the match's end, from three seconds before the
// new scene is on) through the first second of the new scene. For each change it prints the
// longest of them, and the longest frame of the whole walk. It measures, it does not judge.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Constants.h"
#include "GameApp.h"
#include "UserFileData.h"
#include "View/ChooseChallenge.h"
#include "View/ChooseTournament.h"
#include "View/Coins.h"
#include "View/ConfirmDialog.h"
#include "View/GameEndScene.h"
#include "View/GameScene.h"
#include "View/GameStartLayer.h"
#include "View/ShopLayer.h"
#include "View/TournamentTeam.h"
#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MainThread.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "support/TempDir.h"

namespace {

constexpr int kWidth = 1136, kHeight = 640;
constexpr float kFrame = 1.0f / 60;
constexpr int kSettleFrames = 60;         // of the new scene, counted with its change
constexpr int kLeadFrames = 180;          // before a change nobody pressed for
constexpr int kPressAfterFrames = 80;     // a screen's opening frames, before its button is pressed
constexpr long kGiveUpFrames = 60 * 900;  // a change that has not come in 15 minutes of play

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

eng::Scene* running() { return eng::Director::getInstance()->getRunningScene(); }

// The running scene holds a `Screen` (a layer anywhere in it).
template <class Screen>
bool showing() {
    std::vector<eng::Node*> todo;
    if (eng::Scene* scene = running()) todo.push_back(scene);
    while (!todo.empty()) {
        eng::Node* node = todo.back();
        todo.pop_back();
        if (dynamic_cast<Screen*>(node)) return true;
        for (eng::Node* child : node->getChildren()) todo.push_back(child);
    }
    return false;
}

// The node found by a path of tags from the running scene, each searched below the previous one.
eng::Node* byTags(std::initializer_list<int> tags) {
    eng::Node* node = running();
    for (int tag : tags) node = node ? node->findDescendantByTag(tag) : nullptr;
    return node;
}

// A finger down and up on the middle of the node at `tags`; false when it is not there.
bool press(std::initializer_list<int> tags) {
    eng::Node* node = byTags(tags);
    if (!node) return false;
    const eng::Size s = node->getContentSize();
    const eng::Vec2 p = node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(0, p);
    dispatcher->dispatchTouchEnded(0, p);
    return true;
}

void setAutoplay(bool on) {
    eng::LaunchOptions options = eng::getLaunchOptions();
    options.autoplay = on;
    options.levelLeft = 1;
    options.levelRight = 3;  // the person's side wins, soon
    eng::setLaunchOptions(options);
}

struct Change {
    const char* name;
    std::function<bool()> arrived;  // the new scene is on
    std::function<bool()> press;    // what leads to it (none: it comes by itself)
    bool paid = false;              // it asks before spending coins: the walk says yes
};

// Yes to the question up, as a finger would, when there is one.
void sayYes() {
    if (ConfirmDialog* question = ConfirmDialog::current()) {
        if (eng::Node* yes = question->findDescendantByTag(ConfirmDialog::TAG_YES)) {
            const eng::Size s = yes->getContentSize();
            const eng::Vec2 p = yes->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
            auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
            dispatcher->dispatchTouchBegan(0, p);
            dispatcher->dispatchTouchEnded(0, p);
        }
    }
}

// The bench's ids of the screens' own tags, as the screen tests find them.
constexpr int kListLayer = 1000, kListBack = 1001, kJuniorCard = 1005, kCardButton = 3001;

std::vector<Change> walk() {
    return {
        {"logo -> menu", showing<GameStartLayer>, nullptr},
        {"menu -> team selection", showing<ShopLayer>,
         [] {
             return press({1, GameStartLayer::TAG_LAYOUT, GameStartLayer::TAG_ONE_PLAYER});
         }},
        {"team selection -> match", showing<GameScene>,
         [] {
             setAutoplay(true);  // the computer plays both sides of the match
             return press({ShopLayer::TAG_PLAY, ShopLayer::TAG_INNER});
         }},
        {"match -> coin gift",
         [] {
             if (!showing<Coins>()) return false;
             setAutoplay(false);  // the rest is the walk's
             return true;
         },
         nullptr},
        {"coin gift -> result",
         [] { return running() && running()->getChildByTag(GameEndScene::TAG_RESULT_LAYER) != nullptr; },
         [] {
             return press({GameEndScene::TAG_COINS_LAYER, Coins::TAG_GIFT, Coins::TAG_GIFT_BUTTON});
         }},
        {"result -> menu", showing<GameStartLayer>,
         [] {
             return press({GameEndScene::TAG_BUTTONS, GameEndScene::TAG_HOME});
         }},
        {"menu -> challenges", showing<ChooseChallenge>,
         [] {
             return press({1, GameStartLayer::TAG_LAYOUT, GameStartLayer::TAG_CHALLENGE});
         }},
        {"challenges -> menu", showing<GameStartLayer>,
         [] {
             return press({kListLayer, kListBack});
         }},
        {"menu -> tier list", showing<ChooseTournament>,
         [] {
             return press({1, GameStartLayer::TAG_LAYOUT, GameStartLayer::TAG_TOURNAMENT});
         }},
        {"tier list -> team selection", showing<ShopLayer>,
         [] {
             return press({kJuniorCard, kCardButton});
         },
         true},
        {"team selection -> bracket", showing<TournamentTeam>,
         [] {
             return press({ShopLayer::TAG_PLAY, ShopLayer::TAG_INNER});
         }},
    };
}

struct FrameTime {
    double updateMs, drawMs;  // the press, when there is one, counts with the update
    double total() const { return updateMs + drawMs; }
};

struct Result {
    std::string name;
    FrameTime longest{0, 0};
    long frames = 0;
    bool reached = false;
};

class Walk {
  public:
    Walk() {
        eng::setLogToStderr(false);
        eng::LaunchOptions options;
        options.offscreen = true;
        options.fast = true;
        options.noJava = true;
        eng::setLaunchOptions(options);
        auto* files = eng::FileUtils::getInstance();
        files->setResourceRoot(BB_TEST_RESOURCES);
        files->setWritablePath(m_writable);
        std::srand(7);
        // A fixed day, a microsecond a reading: the same walk every time.
        eng::setClockSource([reads = int64_t(0)]() mutable {
            const int64_t t = int64_t(1700000000) * 1000000 + ++reads;
            return eng::TimeOfDay{t / 1000000, t % 1000000};
        });
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        m_sdl = SDL_CreateSoftwareRenderer(m_surface);
        eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
        eng::Director* director = eng::Director::getInstance();
        director->setRenderer(std::make_unique<eng::SdlRenderer>(m_sdl, m_surface));
        eng::View* view = eng::View::create("BootBrawl", kWidth, kHeight);
        director->setView(view);

        // A player who has been here before: the gift of today is taken, and there are coins.
        GameApp::AddSearchPaths();
        auto* user = UserFileData::GetInstance();
        std::tm now = eng::getLocalTime();
        std::tm copy = now;
        user->SetIntForKey(KEY_SAVE_HOUR_GIFT, now.tm_hour);
        user->SetIntForKey(KEY_SAVE_DAY_GIFT, now.tm_mday);
        user->SetIntForKey(KEY_SAVE_S_GIFT, int(std::mktime(&copy)));
        user->SetIntForKey(KEY_GOLD_NUM, 2000);
        user->SetBoolForKey(KEY_FIRST_HELP, true, true);
        m_app = std::make_unique<GameApp>();
        m_launched = m_app->applicationDidFinishLaunching();
    }
    ~Walk() {
        m_app.reset();
        eng::Director::destroyInstance();
        SDL_DestroyRenderer(m_sdl);
        SDL_FreeSurface(m_surface);
    }

    std::vector<Result> run() {
        std::vector<Result> results;
        if (!m_launched) return results;
        for (const Change& change : walk()) {
            Result r;
            r.name = change.name;
            size_t start = change.press ? pressFrom(change) : m_frames.size();
            if (start == kFailed) {
                results.push_back(r);
                break;
            }
            long waited = 0;
            while (!change.arrived() && waited++ < kGiveUpFrames) frame(change.paid ? sayYes : nullptr);
            r.reached = waited <= kGiveUpFrames;
            if (!change.press)
                start = m_frames.size() - std::min(m_frames.size() - start, size_t(kLeadFrames));
            for (int i = 0; i < kSettleFrames; ++i) frame(nullptr);
            for (size_t i = start; i < m_frames.size(); ++i)
                if (m_frames[i].total() > r.longest.total()) r.longest = m_frames[i];
            r.frames = long(m_frames.size() - start);
            results.push_back(r);
            if (!r.reached) break;
        }
        return results;
    }

    FrameTime longestOfAll() const {
        FrameTime longest{0, 0};
        for (const FrameTime& f : m_frames)
            if (f.total() > longest.total()) longest = f;
        return longest;
    }

  private:
    static constexpr size_t kFailed = size_t(-1);

    // The screen's opening frames, then the frame of the press: the index of that frame.
    size_t pressFrom(const Change& change) {
        for (int i = 0; i < kPressAfterFrames; ++i) frame(nullptr);
        const size_t at = m_frames.size();
        bool pressed = false;
        frame([&] { pressed = change.press(); });
        return pressed ? at : kFailed;
    }

    void frame(const std::function<void()>& input) {
        eng::Director* director = eng::Director::getInstance();
        const Clock::time_point t0 = Clock::now();
        eng::runMainThreadTasks();
        if (input) input();
        director->updateFrame(kFrame);
        const double update = msSince(t0);
        const Clock::time_point t1 = Clock::now();
        director->drawFrame();
        director->endFrame();
        m_frames.push_back({update, msSince(t1)});
    }

    bbtest::TempDir m_folder{"bbbench"};
    std::string m_writable = m_folder.slashed();
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_sdl = nullptr;
    std::unique_ptr<GameApp> m_app;
    bool m_launched = false;
    std::vector<FrameTime> m_frames;
};

std::vector<Result> s_results;
FrameTime s_longest{0, 0};

void BM_SceneChanges(benchmark::State& state) {
    for (auto _ : state) {
        Walk walk;
        s_results = walk.run();
        s_longest = walk.longestOfAll();
    }
    for (const Result& r : s_results)
        if (!r.reached) state.SkipWithError(("the walk did not get past " + r.name).c_str());
}

BENCHMARK(BM_SceneChanges)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const Result& r : s_results)
        std::printf("%-30s longest frame %6.2f ms (update %6.2f, draw %6.2f) of %ld%s\n",
                    (r.name + ":").c_str(), r.longest.total(), r.longest.updateMs, r.longest.drawMs, r.frames,
                    r.reached ? "" : ", not reached");
    std::printf("the whole walk, the match included: longest frame %.2f ms (update %.2f, draw %.2f)\n",
                s_longest.total(), s_longest.updateMs, s_longest.drawMs);
    benchmark::Shutdown();
    return 0;
}
