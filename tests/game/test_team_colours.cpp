// The colours the two sides' interface wears: taken from their kits, readable, and never alike.
#include <gtest/gtest.h>

#include "CountryKits.h"
#include "TeamColours.h"

namespace {

bool inKit(uint32_t colour, int country) {
    const KitColours& k = COUNTRY_KIT_COLOURS[country];
    for (uint32_t c : {k.shirt, k.shirt2, k.trim, k.shorts, k.shortsTrim, k.socks, k.socksTrim})
        if (c == colour) return true;
    return false;
}

TEST(TeamColours, EveryPairOfCountriesGetsTwoReadableColoursThatStandApart) {
    for (int left = 0; left < COUNTRY_COUNT; ++left) {
        for (int right = 0; right < COUNTRY_COUNT; ++right) {
            SCOPED_TRACE(std::string(COUNTRY_NAMES[left]) + " against " + COUNTRY_NAMES[right]);
            TeamColours::Pair pair = TeamColours::ForCountries(left, right);
            EXPECT_GE(TeamColours::Luminance(pair.left), TeamColours::kMinLuminance);
            EXPECT_GE(TeamColours::Luminance(pair.right), TeamColours::kMinLuminance);
            EXPECT_GE(TeamColours::Distance(pair.left, pair.right), TeamColours::kMinDistance);
            // The right side always wears its own shirt, whoever it plays.
            EXPECT_EQ(pair.right, TeamColours::ForCountries(0, right).right);
        }
    }
}

TEST(TeamColours, ASideWearsItsKitAndYieldsOnlyToASimilarOne) {
    using TeamColours::ForCountries;
    using TeamColours::Readable;
    constexpr int kUsa = 0, kBelgium = 3, kGermany = 4, kFrance = 5, kCostaRica = 7, kEngland = 9;
    // Each side wears its shirt; a light one as it is.
    EXPECT_EQ(Readable(COUNTRY_KIT_COLOURS[kBelgium].shirt), ForCountries(kGermany, kBelgium).right);
    EXPECT_EQ(COUNTRY_KIT_COLOURS[kGermany].shirt, ForCountries(kGermany, kBelgium).left);
    // Two red shirts, two navy ones: the left side plays in its away kit and wears its white.
    EXPECT_EQ(COUNTRY_AWAY_KIT_COLOURS[kCostaRica].shirt, ForCountries(kCostaRica, kBelgium).left);
    EXPECT_EQ(COUNTRY_AWAY_KIT_COLOURS[kUsa].shirt, ForCountries(kUsa, kFrance).left);
    // Two white shirts: the left side's away green, brightened for the interface.
    uint32_t germany = ForCountries(kGermany, kEngland).left;
    EXPECT_EQ(Readable(COUNTRY_AWAY_KIT_COLOURS[kGermany].shirt), germany);
    EXPECT_NE(COUNTRY_AWAY_KIT_COLOURS[kGermany].shirt, germany);
    // A dark shirt is brightened, and keeps its hue: navy becomes a blue, not a grey.
    uint32_t france = ForCountries(kBelgium, kFrance).right;
    EXPECT_FALSE(inKit(france, kFrance));
    int r = france >> 16 & 0xFF, g = france >> 8 & 0xFF, b = france & 0xFF;
    EXPECT_GT(b, r + 60);
    EXPECT_GT(b, g + 40);
}

// Kits on the pitch: whenever two home shirts look alike (OKLab distance under the clash
// distance) the left side plays away, and then no pair of countries is left too close, its own
// country included.
TEST(TeamColours, NoPairOfCountriesTakesThePitchInKitsThatLookAlike) {
    using TeamColours::PerceptualDistance;
    int away = 0;
    for (int left = 0; left < COUNTRY_COUNT; ++left) {
        for (int right = 0; right < COUNTRY_COUNT; ++right) {
            SCOPED_TRACE(std::string(COUNTRY_NAMES[left]) + " against " + COUNTRY_NAMES[right]);
            const uint32_t home = COUNTRY_KIT_COLOURS[left].shirt, theirs = COUNTRY_KIT_COLOURS[right].shirt;
            const bool clash = PerceptualDistance(home, theirs) < TeamColours::kKitClashDistance;
            EXPECT_EQ(clash, TeamColours::WearsAwayKit(left, right));
            const uint32_t worn = clash ? COUNTRY_AWAY_KIT_COLOURS[left].shirt : home;
            EXPECT_GE(PerceptualDistance(worn, theirs), TeamColours::kKitClashDistance);
            away += clash;
        }
    }
    EXPECT_GE(away, COUNTRY_COUNT) << "at least every country against itself";
    // The reported clash, and neighbours that only look alike to a plain RGB distance or not at all.
    constexpr int kBrazil = 2, kColombia = 6, kNetherlands = 8, kPlumber = 13, kArgentina = 1;
    EXPECT_TRUE(TeamColours::WearsAwayKit(kColombia, kBrazil));
    EXPECT_TRUE(TeamColours::WearsAwayKit(kNetherlands, kPlumber)) << "orange against red";
    EXPECT_FALSE(TeamColours::WearsAwayKit(kArgentina, kBrazil));
    // The distance itself: black and white about 1, a colour and itself 0, symmetric.
    EXPECT_NEAR(1.0f, PerceptualDistance(0x000000, 0xFFFFFF), 0.001f);
    EXPECT_EQ(0.0f, PerceptualDistance(0x75C6F0, 0x75C6F0));
    EXPECT_FLOAT_EQ(PerceptualDistance(0xFFD91C, 0x1E50C8), PerceptualDistance(0x1E50C8, 0xFFD91C));
}

TEST(TeamColours, CountriesOutOfRangePlayInTheDefaultKit) {
    for (int bad : {-1, COUNTRY_COUNT, 1000}) {
        EXPECT_EQ(TeamColours::ForCountries(bad, 3).left, TeamColours::ForCountries(1, 3).left);
        EXPECT_EQ(TeamColours::ForCountries(3, bad).right, TeamColours::ForCountries(3, 1).right);
    }
}

}  // namespace
