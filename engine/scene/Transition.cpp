/*
 * Plays a two-phase fade as a scene of its own, drawing one of two retained scenes under a solid
 * quad. onEnter() starts the incoming scene and schedules tick(), which advances the clock that
 * visit() turns into the quad's alpha. When the time is up tick() sets m_finished and asks the
 * director for the swap. onExit() then reads that flag to settle both scenes, so the flag must be
 * right before the transition leaves.
 */
#include "engine/scene/Transition.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {
const char* const kFadeKey = "TransitionFade.tick";
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        logWarning("TransitionFade: no incoming scene");
        return nullptr;
    }
    Scene* out = Director::getInstance()->getRunningScene();
    if (out == scene) {
        logWarning("TransitionFade: the incoming scene is already the running one");
        return nullptr;
    }
    auto* t = new TransitionFade();
    if (!t->init()) {
        delete t;
        return nullptr;
    }
    // A negative duration becomes 0, which makes the first tick both switch and finish.
    t->m_duration = std::max(0.0f, duration);
    t->m_fadeColor = color;
    t->m_inScene = scene;
    scene->retain();
    t->m_outScene = out;
    // Null when no scene was running; the first half then shows only the colour quad.
    if (out) out->retain();
    t->autorelease();
    return t;
}

TransitionFade::~TransitionFade() {
    if (m_inScene) m_inScene->release();
    if (m_outScene) m_outScene->release();
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    if (!m_inScene->isRunning()) m_inScene->onEnter();
    schedule([this](float dt) { tick(dt); }, 0, kFadeKey);
}

void TransitionFade::tick(float dt) {
    m_elapsed += dt;
    if (m_elapsed >= m_duration / 2) m_switched = true;
    if (m_finished || m_elapsed < m_duration) return;
    // Set before replaceScene(), because onExit() takes an unset flag for an interruption and
    // would clean up the incoming scene.
    m_finished = true;
    unschedule(kFadeKey);
    // Only the transition on screen hands over; one that became the outgoing scene of another
    // transition just stops.
    Director* d = Director::getInstance();
    if (d->getRunningScene() == this) d->replaceScene(m_inScene);
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (m_outScene) {
        if (m_outScene->isRunning()) m_outScene->onExit();
        m_outScene->cleanup();
    }
    if (m_finished) {
        m_inScene->onEnterTransitionDidFinish();
    } else {
        // Interrupted by another scene change: the incoming scene never takes over.
        if (m_inScene->isRunning()) m_inScene->onExit();
        m_inScene->cleanup();
    }
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
                           const Color3B& parentColor) {
    if (!isVisible()) return;
    Scene* shown = m_switched ? m_inScene : m_outScene;
    if (shown) shown->visit(renderer, parentTransform, parentOpacity, parentColor);
    if (!renderer) return;
    const float half = m_duration / 2;
    float alpha;
    if (half <= 0) {
        // With no duration there is no ramp, and dividing by half would fail.
        alpha = m_switched ? 0.0f : 1.0f;
    } else {
        // For a duration of 2, alpha is 0.5 at 0.5 s, 1 at the switch and 0.5 again at 1.5 s.
        alpha = m_switched ? 1.0f - (m_elapsed - half) / half : m_elapsed / half;
    }
    // The last tick can overshoot: 2.1 s of 2 gives -0.1, which must become 0 before the cast to a
    // byte.
    alpha = std::clamp(alpha, 0.0f, 1.0f) * parentOpacity;
    const Director* d = Director::getInstance();
    const Vec2 o = d->getVisibleOrigin();
    const Size s = d->getVisibleSize();
    const Color4B c(m_fadeColor, static_cast<uint8_t>(alpha * 255 + 0.5f));
    Quad q;
    const Vec2 corners[4] = {o, {o.x + s.width, o.y}, {o.x, o.y + s.height}, {o.x + s.width, o.y + s.height}};
    for (int i = 0; i < 4; ++i) q.v[i] = QuadVertex{parentTransform.apply(corners[i]), Vec2(), c};
    renderer->drawSolidQuad(q);
}

}  // namespace eng
