#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/image/TextureCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/View.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Transition.h"

namespace eng {

namespace {
Director* s_director = nullptr;
constexpr Size kDefaultSize{1136, 640};
// Half a frame at 60 a second: a frame that took less waits up to this for pictures on their way.
constexpr std::chrono::milliseconds kShortFrame{8};
}  // namespace

Director* Director::getInstance() {
    if (!s_director) s_director = new Director();
    return s_director;
}

Director* Director::peekInstance() { return s_director; }

Director::Director()
    : m_scheduler(std::make_unique<Scheduler>()),
      m_actionManager(std::make_unique<ActionManager>()),
      m_dispatcher(std::make_unique<EventDispatcher>()),
      m_textureCache(std::make_unique<TextureCache>()) {
    // Actions tick as the first update of every frame, so the time scale applies to them too.
    ActionManager* actions = m_actionManager.get();
    m_scheduler->scheduleUpdateFunction([actions](float dt) { actions->update(dt); }, actions,
                                        Scheduler::SYSTEM_PRIORITY);
}

Director::~Director() {
    if (m_view) m_view->release();
}

void Director::destroyInstance() {
    Director* d = s_director;
    if (!d) return;
    // Pictures on their way are wanted by nobody now (their callbacks may hold nodes).
    d->m_textureCache->cancelLoading();
    if (d->m_runningScene) {
        Scene* scene = d->m_runningScene;
        d->m_runningScene = nullptr;
        if (scene->isRunning()) scene->onExit();
        scene->cleanup();
        scene->release();
    }
    if (d->m_nextScene) {
        Scene* next = d->m_nextScene;
        d->m_nextScene = nullptr;
        next->release();
    }
    for (auto& capture : d->m_captures) capture(nullptr);
    d->m_captures.clear();
    AutoreleasePool::getInstance()->clear();
    d->m_dispatcher->removeAllEventListeners();
    d->m_actionManager->removeAllActions();
    d->m_scheduler->unscheduleAll();
    SpriteFrameCache::destroyInstance();
    // Whatever the last frame created and nobody kept goes before the textures and the renderer.
    AutoreleasePool::getInstance()->clear();
    d->m_textureCache->removeAllTextures();
    // Nodes that die while the members are torn down must not reach back into a half-destroyed
    // director: they see none.
    s_director = nullptr;
    delete d;
}

void Director::setView(View* view) {
    if (view == m_view) return;
    if (view) view->retain();
    if (m_view) m_view->release();
    m_view = view;
}

void Director::setRenderer(std::unique_ptr<Renderer> renderer) {
    if (m_renderer && m_textureCache->getTextureCount() > 0)
        logWarning("Director: renderer replaced while %zu textures are cached",
                   m_textureCache->getTextureCount());
    m_renderer = std::move(renderer);
}

Size Director::getWinSize() const { return m_view ? m_view->getDesignResolutionSize() : kDefaultSize; }

Size Director::getVisibleSize() const { return m_view ? m_view->getVisibleSize() : kDefaultSize; }

Vec2 Director::getVisibleOrigin() const { return m_view ? m_view->getVisibleOrigin() : Vec2(); }

void Director::runWithScene(Scene* scene) {
    if (m_runningScene || m_nextScene)
        logWarning("Director::runWithScene: a scene already runs; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logWarning("Director::replaceScene: null scene ignored");
        return;
    }
    if (scene == m_nextScene) return;
    ++m_sceneChanges;
    scene->retain();
    if (m_nextScene) m_nextScene->release();
    m_nextScene = scene;
}

void Director::setNextScene() {
    if (!m_nextScene) return;
    Scene* next = m_nextScene;
    m_nextScene = nullptr;
    Scene* old = m_runningScene;
    if (next == old) {
        next->release();
        return;
    }
    auto* oldFade = dynamic_cast<TransitionFade*>(old);
    const bool nextIsTransition = dynamic_cast<TransitionFade*>(next) != nullptr;
    // A finished transition hands over to its incoming scene, which is already running.
    const bool handOver = oldFade && oldFade->m_finished && oldFade->getInScene() == next;
    // A transition keeps the outgoing scene running until it ends (it exits it then).
    if (old && !nextIsTransition) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    m_runningScene = next;
    ++m_sceneChanges;
    if (old) old->release();
    if (!handOver) {
        next->onEnter();
        if (next->isRunning()) next->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt) {
    updateFrame(dt);
    drawFrame();
    endFrame();
}

void Director::updateFrame(float dt) {
    if (!m_animating) return;
    m_frameStart = std::chrono::steady_clock::now();
    const uint64_t scenes = m_sceneChanges;
    setNextScene();
    // A scene that asks for fixed frames (set as it enters) has them from its first frame on,
    // whatever the host measured before it came.
    if (m_fixedFrameTime) dt = float(m_interval);
    // A frame that puts a new scene on is heavy enough; pictures on their way wait a frame.
    if (scenes == m_sceneChanges) m_textureCache->handOverDecoded();
    if (m_frameStartHook) {
        auto hook = m_frameStartHook;  // the hook may replace itself
        hook();
    }
    m_scheduler->update(dt);
}

void Director::drawFrame() {
    if (!m_animating && !m_redrawWhileStopped) return;
    m_redrawWhileStopped = false;
    ++m_frames;
    if (!m_renderer) return;
    if (m_view) {
        m_renderer->setViewport(m_view->getViewportRect(), m_view->getScaleX(), m_view->getScaleY(),
                                m_view->getFrameSize());
    } else {
        m_renderer->setViewport(Rect(Vec2(), kDefaultSize), 1, 1, kDefaultSize);
    }
    Node::beginVisitPass();
    m_renderer->beginFrame(kBackdropColor);
    if (m_runningScene)
        m_runningScene->visit(m_renderer.get(), AffineTransform::identity(), 1.0f, Color3B::white());
    drawBars();
    m_renderer->endFrame();
    if (!m_captures.empty()) {
        std::vector<std::function<void(Image*)>> captures;
        captures.swap(m_captures);  // a callback may ask for the next frame
        for (auto& capture : captures) {
            Image* image = Image::create();
            if (m_renderer->readPixels(*image)) {
                capture(image);
            } else {
                logWarning("Director: the frame could not be read back");
                capture(nullptr);
            }
        }
    }
}

void Director::drawBars() {
    // A window of a shape the design area is not extended to shows it whole between bars; what the
    // scene draws past the design area's edges is covered, so every screen looks the same there.
    if (!m_view) return;
    const Rect viewport = m_view->getViewportRect();
    const Size frame = m_view->getFrameSize(), design = m_view->getDesignResolutionSize();
    const float sx = m_view->getScaleX(), sy = m_view->getScaleY();
    if (sx <= 0 || sy <= 0) return;
    // The frame's edges in design points.
    const float left = -viewport.origin.x / sx,
                right = design.width + (frame.width - viewport.getMaxX()) / sx;
    const float bottom = -(frame.height - viewport.getMaxY()) / sy,
                top = design.height + viewport.origin.y / sy;
    auto bar = [this](float x0, float y0, float x1, float y1) {
        if (x1 - x0 < 0.01f || y1 - y0 < 0.01f) return;
        Quad q;
        q.v[0] = {{x0, y0}, {0, 1}, kBackdropColor};
        q.v[1] = {{x1, y0}, {1, 1}, kBackdropColor};
        q.v[2] = {{x0, y1}, {0, 0}, kBackdropColor};
        q.v[3] = {{x1, y1}, {1, 0}, kBackdropColor};
        m_renderer->drawSolidQuad(q);
    };
    bar(left, bottom, 0, top);                 // left
    bar(design.width, bottom, right, top);     // right
    bar(0, bottom, design.width, 0);           // below
    bar(0, design.height, design.width, top);  // above
}

void Director::endFrame() {
    // Captures no frame will draw (loop stopped, no renderer) are answered with null; those asked
    // for during drawing wait for the next frame.
    if (!m_captures.empty() && (!m_animating || !m_renderer)) {
        std::vector<std::function<void(Image*)>> captures;
        captures.swap(m_captures);
        for (auto& capture : captures) capture(nullptr);
    }
    AutoreleasePool::getInstance()->clear();
    // A frame far shorter than the screen's leaves the rest of its time to the picture decoder.
    if (m_animating) m_textureCache->waitForDecoding(m_frameStart + kShortFrame);
}

void Director::captureScreen(std::function<void(Image*)> callback) {
    if (callback) m_captures.push_back(std::move(callback));
}

}  // namespace eng
