#pragma once
// The headless fixture: boots the engine on the null renderer and null audio with a temporary
// writable folder, the generated resources as the resource root (search paths as the game's
// start-up sets them are the test's business), a manual clock and a 1136 x 640 view with the
// game's design resolution. Steps frames with a chosen dt and touches through the real dispatcher.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/render/null/NullRenderer.h"
#include "support/TempDir.h"

namespace bbtest {

class Headless : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of `dt` seconds each through Director::mainLoop.
    void step(int frames = 1, float dt = 1.0f / 60);
    // Runs frames until `seconds` of frame time have passed.
    void run(float seconds, float dt = 1.0f / 60);
    // Puts `scene` on stage (the first scene, or in place of the running one) and steps `frames`.
    void show(eng::Scene* scene, int frames = 1);

    // Touches in design points through the event dispatcher.
    void touchDown(const eng::Vec2& p, int id = 0);
    void touchMove(const eng::Vec2& p, int id = 0);
    void touchUp(const eng::Vec2& p, int id = 0);
    void tap(const eng::Vec2& p, int id = 0);  // down and up in place
    // Presses the node found by a path of tags from the running scene (each tag searched
    // breadth-first below the previous node); false when a tag is missing.
    bool tapTags(const std::vector<int>& tags);
    eng::Node* findByTags(const std::vector<int>& tags) const;
    static eng::Vec2 worldCentre(const eng::Node* node);

    eng::NullRenderer* renderer() const;
    eng::NullAudio* audio() const;
    eng::ManualClock& clock() { return *m_clock; }
    const std::string& writablePath() const { return m_writable; }  // with a trailing '/'
    const std::vector<std::string>& logLines() const { return m_log; }
    bool logContains(const std::string& text) const;

    static std::string resourcesDir() { return BB_TEST_RESOURCES; }

  private:
    std::unique_ptr<TempDir> m_temp;  // the writable folder
    std::string m_writable;
    std::unique_ptr<eng::ManualClock> m_clock;
    std::vector<std::string> m_log;
};

}  // namespace bbtest
