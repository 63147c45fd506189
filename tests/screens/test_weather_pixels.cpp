// Weather a player can see: real pixels from SDL's software renderer, a second after rain or snow
// has started, compared with the same frame drawn without the particles.
#include <algorithm>
#include <cstdlib>

#include "game/RulesTestSupport.h"
#include "support/SoftwareTarget.h"

namespace {

using rules::challenge;

class WeatherPixels : public rules::MatchTest {
  protected:
    // Half the design size: every design point is half a pixel.
    static constexpr int kW = 568, kH = 320;

    void SetUp() override {
        MatchTest::SetUp();
        m_target.install(kW, kH);
    }
    void TearDown() override {
        MatchTest::TearDown();  // the director and our renderer with it
        m_target.release();
    }

    eng::RefPtr<eng::Image> drawNow() {
        eng::Director::getInstance()->drawFrame();
        return m_target.readBack();
    }

    // Pixels of the upper half, within columns [x0, x1), that the particles changed.
    static int changedInUpperHalf(const eng::Image& with, const eng::Image& without, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < kH / 2; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* a = &with.getData()[(size_t(y) * kW + x) * 4];
                const uint8_t* b = &without.getData()[(size_t(y) * kW + x) * 4];
                int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
                n += d > 40;
            }
        return n;
    }

    bbtest::SoftwareTarget m_target;
};

TEST_F(WeatherPixels, RainAndSnowFallFromAboveAcrossTheWholeWidth) {
    for (Weather weather : {WEATHER_RAIN, WEATHER_SNOW}) {
        SCOPED_TRACE(weather == WEATHER_RAIN ? "rain" : "snow");
        ChallengeDataOnce rules = challenge(-1, -1, -1, -1, -1, {weather});
        GameScene* match = enter(GAME_MODE_CHALLENGE, &rules);
        ASSERT_NE(nullptr, match);
        match->RandSetWeather();
        ASSERT_EQ(weather, match->getWeather());
        run(1.0f);

        eng::Node* particles = match->getChildByTag(GameScene::TAG_WEATHER);
        ASSERT_NE(nullptr, particles);
        eng::RefPtr<eng::Image> with = drawNow();
        particles->setVisible(false);
        eng::RefPtr<eng::Image> without = drawNow();
        particles->setVisible(true);

        // Seen in the upper half, and in each third of the width, not bunched at one side.
        for (int third = 0; third < 3; ++third) {
            int changed = changedInUpperHalf(*with, *without, third * kW / 3, (third + 1) * kW / 3);
            EXPECT_GT(changed, 40) << "third " << third << " of the width";
        }
    }
}

}  // namespace
