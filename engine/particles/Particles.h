#pragma once
// Falling snow and rain: an emitter across the top of the visible area with a fixed particle
// budget. The speed can be multiplied (the game asks for 50x snow and 20x rain, in the scale of
// the engine's base speeds below).
#include <array>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

class ParticleEmitter : public Node {
  public:
    ~ParticleEmitter() override;
    void setTexture(Texture* texture);  // null: soft white dots / streaks
    Texture* getTexture() const { return m_texture; }
    void setSpeed(float s) { m_speed = s; }
    float getSpeed() const { return m_speed; }
    void setSpeedVar(float v) { m_speedVar = v; }
    void setTotalParticles(int n);
    int getTotalParticles() const { return m_total; }
    int getParticleCount() const { return static_cast<int>(m_particles.size()); }
    void setEmissionRate(float perSecond) { m_rate = perSecond; }
    void setLife(float seconds) { m_life = seconds; }
    void setGravity(const Vec2& g) { m_gravity = g; }
    void setPosVar(const Vec2& v) { m_posVar = v; }
    void setSeed(unsigned seed) { m_rng = seed ? seed : 1; }
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, float opacity,
              const Color3B& color) override;
    void onEnter() override;

  protected:
    struct Particle {
        Vec2 pos, vel;
        float life, size, angle;
        Vec2 halfSide;  // a flake's half side along its turned x axis: it never turns further
        uint8_t alpha;
    };
    // What a kind of emitter starts with; `sideMargin` widens the emission line past the visible
    // width on each side, so wind-blown particles also come in from the edges.
    struct Preset {
        int total;
        float speed, speedVar, angle, angleVar;
        Vec2 gravity;
        float life, rate, size, sizeVar, sideMargin;
        bool streaks;
    };
    void applyPreset(const Preset& preset);
    virtual void initParticle(Particle& p);
    float random01();
    float randomMinus1To1() { return random01() * 2 - 1; }
    Texture* m_texture = nullptr;  // retained
    std::vector<Quad> m_quads;     // what draw hands the renderer
    // The vertex alpha of every particle alpha at the opacity of the last draw.
    std::array<uint8_t, 256> m_vertexAlphas{};
    float m_vertexAlphasOpacity = -1;
    std::vector<Particle> m_particles;
    int m_total = 200;
    float m_speed = 5, m_speedVar = 1, m_rate = 10, m_life = 45, m_accum = 0;
    float m_angle = -90, m_angleVar = 5;  // degrees
    float m_size = 10, m_sizeVar = 5;
    Vec2 m_gravity{0, -1}, m_posVar{568, 0};
    bool m_streaks = false;
    unsigned m_rng = 12345;
};

class ParticleSnow : public ParticleEmitter {
  public:
    static ParticleSnow* create();
    bool init() override;
};

class ParticleRain : public ParticleEmitter {
  public:
    static ParticleRain* create();
    bool init() override;
};

}  // namespace eng
