// Snow and rain emitters, and drawing a node tree into a picture.
#include <algorithm>
#include <string>

#include "engine/Engine.h"
#include "ui_fixture.h"

using namespace eng;

namespace {

// Runs weather emitters through the frames of a UI fixture and judges them by what the renderer
// recorded. A test configures an emitter, shows it alone or under a root node, advances with step
// or run, and compares live particle counts with the draw records of the last frame. A seed, where
// a test sets one, goes in before showing, so the whole run is repeatable. The last test draws
// into an image and reads the separate offscreen records.
class ParticlesTest : public bbtest::UiFixture {
  protected:
    // The emitter at the top centre of the 1136 x 640 screen, as the match places its weather.
    template <class T>
    T* place(T* emitter) {
        emitter->setPosition(568, 640);
        emitter->setSeed(7);
        show(emitter);
        return emitter;
    }
    // The lowest and mean height of what was drawn with `label` in the last frame.
    static float meanY(const std::vector<DrawRecord>& quads) {
        // Averages the centres of the records handed in. An empty vector gives 0 instead of
        // dividing by zero, and 0 is also the height of the screen's bottom edge.
        float sum = 0;
        for (const DrawRecord& r : quads) sum += r.center().y;
        return quads.empty() ? 0 : sum / quads.size();
    }
};

TEST_F(ParticlesTest, EmittersKeepToTheirBudget) {
    struct Case {
        const char* what;
        ParticleEmitter* (*make)();
        int budget;
    };
    // Each lambda casts to the base type because a lambda returning ParticleSnow* does not convert
    // to a function pointer returning ParticleEmitter*.
    const Case cases[] = {{"snow", [] { return static_cast<ParticleEmitter*>(ParticleSnow::create()); }, 60},
                          {"rain", [] { return static_cast<ParticleEmitter*>(ParticleRain::create()); }, 90}};
    for (const Case& c : cases) {
        ParticleEmitter* e = c.make();
        e->setTotalParticles(c.budget);
        e->setEmissionRate(1000);
        e->setLife(100);
        place(e);
        // The peak has to equal the budget exactly: a higher one breaks the cap, a lower one means
        // the emitter never filled up.
        int most = 0;
        for (int i = 0; i < 120; ++i) {
            step(1);
            most = std::max(most, e->getParticleCount());
        }
        EXPECT_EQ(most, c.budget) << c.what;
        EXPECT_EQ(static_cast<int>(renderer()->getLastFrame().size()), e->getParticleCount()) << c.what;
        // Lowering the budget drops the excess at once.
        e->setTotalParticles(10);
        EXPECT_EQ(e->getParticleCount(), 10) << c.what;
        step(5);
        EXPECT_LE(e->getParticleCount(), 10) << c.what;
    }
}

TEST_F(ParticlesTest, FallenParticlesMakeRoomForNewOnes) {
    ParticleRain* rain = place(ParticleRain::create());
    rain->setSpeed(rain->getSpeed() * 20);
    run(5);
    int settled = rain->getParticleCount();
    EXPECT_GT(settled, 0);
    EXPECT_LT(settled, rain->getTotalParticles()) << "drops leave below the screen instead of piling up";
    run(5);
    // The count must hold steady, not just stay below the cap. The tolerance is an integer
    // division, so 50 settled drops allow a change of 16.
    EXPECT_NEAR(rain->getParticleCount(), settled, settled / 3);
    for (const DrawRecord& r : renderer()->getLastFrame()) EXPECT_GT(r.center().y, -200);
}

TEST_F(ParticlesTest, SpeedMultiplierMakesThemFallFaster) {
    ParticleSnow* slow = ParticleSnow::create();
    ParticleSnow* fast = ParticleSnow::create();
    fast->setSpeed(fast->getSpeed() * 50);
    for (ParticleSnow* s : {slow, fast}) {
        s->setPosition(568, 640);
        s->setSeed(3);
    }
    Node* root = Node::create();
    root->addChild(slow);
    root->addChild(fast);
    show(root);
    run(2);
    std::vector<DrawRecord> drawn = renderer()->getLastFrame();
    // Records are split by position: the slow emitter was added first, so its quads come first.
    // This assertion also keeps the iterators below inside the vector.
    ASSERT_EQ(static_cast<int>(drawn.size()), slow->getParticleCount() + fast->getParticleCount());
    std::vector<DrawRecord> slowQuads(drawn.begin(), drawn.begin() + slow->getParticleCount());
    std::vector<DrawRecord> fastQuads(drawn.begin() + slow->getParticleCount(), drawn.end());
    // Falling lowers y from 640, so 640 minus the mean is the mean fall. If the slow flakes fell 4
    // points, the fast ones must exceed 40.
    EXPECT_GT(640 - meanY(fastQuads), 10 * (640 - meanY(slowQuads)));
    // Fifty times the base speed crosses the screen in seconds, as the match wants it to.
    EXPECT_LT(meanY(fastQuads), 640 - 100);
}

TEST_F(ParticlesTest, RainDrawsThinStreaksAndSnowRoundFlakes) {
    ParticleRain* rain = ParticleRain::create();
    rain->setSpeed(rain->getSpeed() * 20);
    ParticleSnow* snow = ParticleSnow::create();
    Texture* flake = Director::getInstance()->getTextureCache()->addImage("pics/snow_16x16.png");
    ASSERT_NE(flake, nullptr);
    snow->setTexture(flake);
    Node* root = Node::create();
    root->addChild(rain);
    root->addChild(snow);
    rain->setPosition(568, 640);
    snow->setPosition(568, 640);
    show(root);
    run(1);
    std::vector<DrawRecord> drops = renderer()->findByLabel("particles:rain");
    ASSERT_FALSE(drops.empty());
    // Lengths are taken between corners, so a tilted streak measures the same as an upright one. A
    // drop 2 wide must be longer than 8.
    for (const DrawRecord& r : drops) {
        float length = r.quad.v[0].position.distance(r.quad.v[2].position);
        float width = r.quad.v[0].position.distance(r.quad.v[1].position);
        EXPECT_GT(length, 4 * width);
    }
    std::vector<DrawRecord> flakes = renderer()->findByLabel("pics/snow_16x16.png");
    ASSERT_FALSE(flakes.empty());
    for (const DrawRecord& r : flakes) {
        EXPECT_EQ(r.texture, flake);
        float a = r.quad.v[0].position.distance(r.quad.v[1].position);
        float b = r.quad.v[0].position.distance(r.quad.v[2].position);
        EXPECT_NEAR(a, b, 1e-3);
    }
}

TEST_F(ParticlesTest, RenderNodeToImageGivesAPictureOfTheAskedSize) {
    Node* root = Node::create();
    Sprite* s = Sprite::create("pics/thing_40x30.png");
    s->setPosition(100, 50);
    root->addChild(s);
    show(root);
    Image* image = renderNodeToImage(root, 320, 180);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 320);
    EXPECT_EQ(image->getHeight(), 180);
    EXPECT_EQ(image->getData().size(), 320u * 180 * 4);
    ASSERT_EQ(renderer()->getLastOffscreen().size(), 1u);
    // The offscreen record keeps the sprite's own position in points, whatever the size of the
    // picture.
    EXPECT_TRUE(renderer()->getLastOffscreen()[0].center().equals(Vec2(100, 50)));
    EXPECT_EQ(renderNodeToImage(root, 0, 10), nullptr);
    EXPECT_TRUE(logContains("render to texture"));
}

}  // namespace
