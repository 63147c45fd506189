#pragma once
#include "engine/scene/Scene.h"

namespace eng {

// Fades the outgoing scene to a colour over half the duration, then the incoming scene in from
// it. The incoming scene gets onEnter when the transition starts and onEnterTransitionDidFinish
// at its end, when it replaces the transition as the running scene.
class TransitionFade : public Scene {
  public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    ~TransitionFade() override;
    Scene* getInScene() const { return m_inScene; }
    void onEnter() override;
    void onExit() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, float parentOpacity,
               const Color3B& parentColor) override;

  private:
    friend class Director;  // hands over to the incoming scene once m_finished is set
    void tick(float dt);
    Scene* m_inScene = nullptr;   // retained
    Scene* m_outScene = nullptr;  // retained
    float m_duration = 0, m_elapsed = 0;
    Color3B m_fadeColor;
    bool m_switched = false;  // past the half: the incoming scene is drawn
    bool m_finished = false;  // asked the director to make the incoming scene the running one
};

}  // namespace eng
