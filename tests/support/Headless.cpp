/*
 * Each test gets its engine built from nothing and taken down again, with time moving only when
 * the test steps it. SetUp points the engine's process-wide singletons at per-test state: the log,
 * the temporary folder, the clock and the random seed. Frames all go through step(), which run()
 * and show() call, and touches go straight to the director's dispatcher between frames. TearDown
 * removes the singletons before the clock, log sink and folder they were set up with.
 */
#include "support/Headless.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/base/Random.h"

namespace bbtest {

void Headless::SetUp() {
    m_log.clear();
    eng::setLogToStderr(false);
    eng::setLogSink([this](const std::string& line) { m_log.push_back(line); });

    m_writable.clear();
    m_temp = std::make_unique<TempDir>("bbtest");
    // A failure here returns from SetUp before a director or view is set; googletest then skips
    // the test body but still calls TearDown.
    ASSERT_TRUE(m_temp->made()) << "cannot create a temporary folder";
    m_writable = m_temp->slashed();

    eng::setLaunchOptions(eng::LaunchOptions{});
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(resourcesDir());
    files->setSearchPaths({});
    files->setWritablePath(m_writable);
    eng::Settings::destroyInstance();  // reloads from the new writable folder when first used

    m_clock = std::make_unique<eng::ManualClock>();
    // The same seed before each test keeps its random draws independent of the tests run before
    // it.
    eng::seedRandom(1);

    eng::AudioEngine::setInstance(std::make_unique<eng::NullAudio>());
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(std::make_unique<eng::NullRenderer>());
    eng::View* view = eng::View::create("BootBrawl", 1136, 640);
    view->setDesignResolutionSize(1136, 640, eng::ResolutionPolicy::FIXED_WIDTH);
    director->setView(view);
    director->setAnimationInterval(1.0 / 60);
    director->startAnimation();
}

void Headless::TearDown() {
    eng::clearKeyTouchBindings();  // a match binds keys to its buttons; the next test starts bare
    eng::Director::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    eng::LayoutLoader::destroyInstance();
    eng::Settings::destroyInstance();
    eng::AudioEngine::destroyInstance();
    eng::FileUtils::destroyInstance();
    eng::AutoreleasePool::getInstance()->clear();
    m_clock.reset();
    // The sink captures this fixture, so it must be detached before the fixture is destroyed.
    eng::setLogSink({});
    eng::setLogToStderr(true);
    // The log is kept quiet while a test passes and shown when it fails.
    if (HasFailure()) {
        std::cerr << "--- log of the failed test (" << m_log.size() << " lines) ---\n";
        for (const std::string& line : m_log) std::cerr << line << '\n';
    }
    m_temp.reset();
}

void Headless::show(eng::Scene* scene, int frames) {
    eng::Director* director = eng::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    step(frames);
}

void Headless::step(int frames, float dt) {
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the frame runs, in whole microseconds: a dt of 1/60 adds 16667,
        // so 60 frames add 1000020.
        m_clock->advanceMicroseconds(static_cast<int64_t>(std::llround(static_cast<double>(dt) * 1e6)));
        director->mainLoop(dt);
    }
}

void Headless::run(float seconds, float dt) {
    if (dt <= 0) return;
    // Whole frames; a remainder below a microsecond is rounding, not time still to run.
    const long frames = static_cast<long>(std::ceil(static_cast<double>(seconds) / dt - 1e-6));
    for (long i = 0; i < frames; ++i) step(1, dt);
}

void Headless::touchDown(const eng::Vec2& p, int id) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchTouchBegan(id, p);
}

void Headless::touchMove(const eng::Vec2& p, int id) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchTouchMoved(id, p);
}

void Headless::touchUp(const eng::Vec2& p, int id) {
    eng::Director::getInstance()->getEventDispatcher()->dispatchTouchEnded(id, p);
}

// No frame runs between the two touches; step afterwards to see what per-frame code makes of them.
void Headless::tap(const eng::Vec2& p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

eng::Node* Headless::findByTags(const std::vector<int>& tags) const {
    eng::Node* node = eng::Director::getInstance()->getRunningScene();
    // An empty path gives null, not the running scene.
    if (tags.empty()) return nullptr;
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->findDescendantByTag(tag);
    }
    return node;
}

// True means only that the node was found and its centre tapped, not that anything handled the
// touch.
bool Headless::tapTags(const std::vector<int>& tags) {
    eng::Node* node = findByTags(tags);
    if (!node) return false;
    tap(worldCentre(node));
    return true;
}

eng::Vec2 Headless::worldCentre(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

// Null once a test has installed a renderer of another type.
eng::NullRenderer* Headless::renderer() const {
    return dynamic_cast<eng::NullRenderer*>(eng::Director::getInstance()->getRenderer());
}

eng::NullAudio* Headless::audio() const {
    return dynamic_cast<eng::NullAudio*>(eng::AudioEngine::getInstance());
}

// Matches within a single logged line; empty text matches as soon as anything has been logged.
bool Headless::logContains(const std::string& text) const {
    for (const std::string& line : m_log)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace bbtest
