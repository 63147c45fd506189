#pragma once
// The director: owns the running scene, the scheduler, the action manager, the event dispatcher,
// the texture cache and the renderer; runs one frame at a time.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class ActionManager;
class EventDispatcher;
class Image;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;
class View;

// What every frame starts from, and the bars beside a design area that does not fill the window:
// the night blue of the game's panels, so that space no screen covers looks meant.
inline constexpr Color4B kBackdropColor(10, 14, 30, 255);

class Director {
  public:
    static Director* getInstance();
    // The director if one exists, without creating it (for destructors that run late).
    static Director* peekInstance();
    // Ends the running scene (onExit, cleanup), empties the caches and deletes the director.
    static void destroyInstance();

    View* getView() const { return m_view; }
    void setView(View* view);  // retained

    // The renderer backend (owned). Textures are created through it.
    void setRenderer(std::unique_ptr<Renderer> renderer);
    Renderer* getRenderer() const { return m_renderer.get(); }

    Scheduler* getScheduler() const { return m_scheduler.get(); }
    ActionManager* getActionManager() const { return m_actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return m_dispatcher.get(); }
    TextureCache* getTextureCache() const { return m_textureCache.get(); }

    // Scenes. The change takes effect at the start of the next frame (as on every engine of this
    // kind): the old scene gets onExit and cleanup, the new one onEnter.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }  // retained by the director

    // The frame loop. While stopped, frames neither update nor draw, but events still arrive.
    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }
    // Draws the next frame even while the loop is stopped (nothing is updated): for what input
    // changes on a still screen, such as the keyboard focus over the pause overlay.
    void redrawWhileStopped() { m_redrawWhileStopped = true; }
    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }
    void setDepthTest(bool on) { m_depthTest = on; }
    bool isDepthTest() const { return m_depthTest; }
    void setDisplayStats(bool on) { m_displayStats = on; }
    bool isDisplayStats() const { return m_displayStats; }

    // Design-space sizes from the view (1136 x 640 before a view exists).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // One frame: apply a pending scene change, update the scheduler by dt (when animating), draw
    // (when animating), run end-of-frame captures, drain the autorelease pool.
    void mainLoop(float dt);
    // Parts of a frame, for hosts that time them separately (--stats).
    void updateFrame(float dt);
    void drawFrame();
    void endFrame();
    uint64_t getTotalFrames() const { return m_frames; }
    // Run at the start of every frame's update, after a pending scene change and before the
    // scheduler: where a person's presses of the frame have arrived (a replay feeds its own here).
    void setFrameStartHook(std::function<void()> hook) { m_frameStartHook = std::move(hook); }
    // Every frame advances by the frame interval, whatever the real time between frames: a
    // recorded match plays back to the same result only if its timers ran on the same steps.
    void setFixedFrameTime(bool fixed) { m_fixedFrameTime = fixed; }
    bool hasFixedFrameTime() const { return m_fixedFrameTime; }
    // How fast frames follow one another in real time (a replay's quarter and fourfold speed); the
    // time a frame advances the game stays the interval.
    void setRealTimeScale(double scale) { m_realTimeScale = scale > 0 ? scale : 1; }
    double getRealTimeScale() const { return m_realTimeScale; }
    // Counts the steps of scene changes: each scene asked for (runWithScene, replaceScene, made
    // while a frame updates) and each one put on (at the start of the next frame, or when a
    // transition hands over). Frames in which it moves build or enter scenes.
    uint64_t getSceneChangeCount() const { return m_sceneChanges; }

    // Reads the frame back at the end of the current frame's drawing. The callback gets null
    // when it could not (it is called in any case, at the end of the frame).
    void captureScreen(std::function<void(Image*)> callback);

  private:
    Director();
    ~Director();
    void setNextScene();
    void drawBars();

    View* m_view = nullptr;
    std::unique_ptr<Renderer> m_renderer;
    std::unique_ptr<Scheduler> m_scheduler;
    std::unique_ptr<ActionManager> m_actionManager;
    std::unique_ptr<EventDispatcher> m_dispatcher;
    std::unique_ptr<TextureCache> m_textureCache;
    Scene* m_runningScene = nullptr;
    Scene* m_nextScene = nullptr;
    bool m_animating = true;
    bool m_redrawWhileStopped = false;
    bool m_fixedFrameTime = false;
    double m_realTimeScale = 1;
    std::function<void()> m_frameStartHook;
    std::chrono::steady_clock::time_point m_frameStart;  // of the frame being made
    double m_interval = 1.0 / 60;
    bool m_depthTest = false;
    bool m_displayStats = false;
    uint64_t m_frames = 0;
    uint64_t m_sceneChanges = 0;
    std::vector<std::function<void(Image*)>> m_captures;
};

}  // namespace eng
