#include "engine/particles/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/image/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/ui/Quads.h"

namespace eng {

namespace {

// How far above the top edge new particles appear, in points: a flake enters the screen whole.
constexpr float kSpawnAboveTop = 16;

// The picture of untextured particles: a soft round dot, made once and kept by the texture
// cache. Rain streaks use its middle column, so they fade out at both ends.
Texture* softDot() {
    static const char* kKey = "eng:particle-dot";
    TextureCache* cache = Director::getInstance()->getTextureCache();
    if (Texture* t = cache->getTextureForKey(kKey)) return t;
    constexpr int N = 16;
    std::vector<uint8_t> px(N * N * 4);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            float dx = (x + 0.5f - N / 2.0f) / (N / 2.0f), dy = (y + 0.5f - N / 2.0f) / (N / 2.0f);
            float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            uint8_t* p = &px[(y * N + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(255 * std::min(1.0f, a * 1.6f)));
        }
    Image* image = Image::create();
    if (!image->initWithRawData(px.data(), N, N)) return nullptr;
    return cache->addImage(*image, kKey);
}

}  // namespace

ParticleEmitter::~ParticleEmitter() {
    if (m_texture) m_texture->release();
}

void ParticleEmitter::setTexture(Texture* texture) {
    if (texture) texture->retain();
    if (m_texture) m_texture->release();
    m_texture = texture;
}

void ParticleEmitter::setTotalParticles(int n) {
    m_total = std::max(0, n);
    if (static_cast<int>(m_particles.size()) > m_total) m_particles.resize(m_total);
    m_particles.reserve(m_total);
}

void ParticleEmitter::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

float ParticleEmitter::random01() {
    // xorshift32: cheap, and reproducible from the seed.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    return (m_rng & 0xFFFFFF) / static_cast<float>(0x1000000);
}

void ParticleEmitter::initParticle(Particle& p) {
    p.pos = Vec2(m_posVar.x * randomMinus1To1(), m_posVar.y * randomMinus1To1());
    float angle = degreesToRadians(m_angle + m_angleVar * randomMinus1To1());
    float speed = std::max(0.0f, m_speed + m_speedVar * randomMinus1To1());
    p.vel = Vec2(cosf(angle), sinf(angle)) * speed;
    p.life = m_life * (0.75f + 0.25f * random01());
    p.size = std::max(1.0f, m_size + m_sizeVar * randomMinus1To1());
    p.angle = random01() * 360;
    const float turn = degreesToRadians(p.angle);
    p.halfSide = Vec2(cosf(turn), sinf(turn)) * (p.size / 2);
    p.alpha = static_cast<uint8_t>(160 + 95 * random01());
}

void ParticleEmitter::update(float dt) {
    if (dt <= 0) return;
    // Particles that fell past the bottom of the visible area are done, whatever their life.
    const float floor = -(Director::getInstance()->getVisibleSize().height + kSpawnAboveTop + 64);
    for (Particle& p : m_particles) {
        p.vel += m_gravity * dt;
        p.pos += p.vel * dt;
        if (!m_streaks) p.pos.x += sinf(p.life * 1.7f + p.angle) * p.size * 0.6f * dt;  // snow drifts
        p.life -= dt;
    }
    m_particles.erase(std::remove_if(m_particles.begin(), m_particles.end(),
                                     [&](const Particle& p) { return p.life <= 0 || p.pos.y < floor; }),
                      m_particles.end());
    m_accum += m_rate * dt;
    while (m_accum >= 1) {
        m_accum -= 1;
        if (static_cast<int>(m_particles.size()) >= m_total) {
            m_accum = 0;  // a full budget drops the emission instead of saving it up
            break;
        }
        Particle p;
        initParticle(p);
        m_particles.push_back(p);
    }
}

void ParticleEmitter::draw(Renderer* renderer, const AffineTransform& transform, float opacity,
                           const Color3B& color) {
    if (m_particles.empty()) return;
    Texture* tex = m_texture ? m_texture : softDot();
    if (!tex) return;
    std::vector<Quad>& quads = m_quads;  // kept from frame to frame
    quads.resize(m_particles.size());
    if (opacity != m_vertexAlphasOpacity) {
        m_vertexAlphasOpacity = opacity;
        for (int a = 0; a < 256; ++a)
            m_vertexAlphas[a] = detail::vertexAlpha(opacity, static_cast<uint8_t>(a));
    }
    const float u0 = m_streaks && !m_texture ? 0.5f : 0, u1 = m_streaks && !m_texture ? 0.5f : 1;
    for (size_t i = 0; i < m_particles.size(); ++i) {
        const Particle& p = m_particles[i];
        const Color4B c(color, m_vertexAlphas[p.alpha]);
        Vec2 corner[4];
        if (m_streaks) {
            // A thin quad along the velocity, longer the faster the drop.
            float speed = p.vel.length();
            Vec2 dir = speed > 0 ? p.vel / speed : Vec2(0, -1);
            Vec2 side(-dir.y, dir.x);
            float len = std::clamp(speed * 0.03f, 6.0f, 48.0f), half = std::max(0.75f, p.size * 0.1f);
            Vec2 tail = p.pos - dir * len, head = p.pos;
            corner[0] = tail - side * half;
            corner[1] = tail + side * half;
            corner[2] = head - side * half;
            corner[3] = head + side * half;
        } else {
            const Vec2 ux = p.halfSide, uy(-ux.y, ux.x);
            corner[0] = p.pos - ux - uy;
            corner[1] = p.pos + ux - uy;
            corner[2] = p.pos - ux + uy;
            corner[3] = p.pos + ux + uy;
        }
        Quad& q = quads[i];
        q.v[0] = {transform.apply(corner[0]), {u0, 1}, c};
        q.v[1] = {transform.apply(corner[1]), {u1, 1}, c};
        q.v[2] = {transform.apply(corner[2]), {u0, 0}, c};
        q.v[3] = {transform.apply(corner[3]), {u1, 0}, c};
    }
    renderer->drawQuads(tex, quads.data(), quads.size(), BlendMode::ALPHA,
                        m_texture ? std::string_view(m_texture->getPath())
                                  : (m_streaks ? "particles:rain" : "particles:snow"));
}

void ParticleEmitter::applyPreset(const Preset& preset) {
    setTotalParticles(preset.total);
    m_speed = preset.speed;
    m_speedVar = preset.speedVar;
    m_angle = preset.angle;
    m_angleVar = preset.angleVar;
    m_gravity = preset.gravity;
    m_life = preset.life;
    m_rate = preset.rate;
    m_size = preset.size;
    m_sizeVar = preset.sizeVar;
    // Weather falls from just above the visible area across its whole width: the emitter sits
    // over the top edge's middle, and its particles spread half the width (plus the margin) to
    // each side and fall until they pass the bottom edge.
    Director* director = Director::getInstance();
    Size visible = director->getVisibleSize();
    Vec2 origin = director->getVisibleOrigin();
    setPosition(Vec2(origin.x + visible.width / 2, origin.y + visible.height + kSpawnAboveTop));
    m_posVar = Vec2(visible.width / 2 + preset.sideMargin, 0);
    m_streaks = preset.streaks;
}

namespace {

template <class Emitter>
Emitter* createEmitter() {
    auto* e = new Emitter();
    e->init();
    e->autorelease();
    return e;
}

}  // namespace

// Base speeds are small on purpose: the game multiplies them (50x snow, 20x rain).
// Fields: total, speed, speedVar, angle, angleVar, gravity, life, rate, size, sizeVar, sideMargin,
// streaks.
ParticleSnow* ParticleSnow::create() { return createEmitter<ParticleSnow>(); }

bool ParticleSnow::init() {
    applyPreset({500, 2.5f, 0.6f, -90, 8, Vec2(0, -2), 12, 90, 14, 6, 40, false});
    return true;
}

ParticleRain* ParticleRain::create() { return createEmitter<ParticleRain>(); }

bool ParticleRain::init() {
    applyPreset({600, 40, 8, -100, 3, Vec2(10, -10), 3, 350, 14, 4, 120, true});
    return true;
}

}  // namespace eng
