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
    // Two red shirts: the left side takes the blue of its own kit.
    EXPECT_EQ(Readable(COUNTRY_KIT_COLOURS[kCostaRica].shirt2), ForCountries(kCostaRica, kBelgium).left);
    // Two navy shirts: the left side takes its red.
    EXPECT_EQ(Readable(COUNTRY_KIT_COLOURS[kUsa].shirt2), ForCountries(kUsa, kFrance).left);
    // Two white shirts: the left side leaves white for a colour of its kit, brightened if dark.
    uint32_t germany = ForCountries(kGermany, kEngland).left;
    EXPECT_NE(COUNTRY_KIT_COLOURS[kGermany].shirt, germany);
    // A dark shirt is brightened, and keeps its hue: navy becomes a blue, not a grey.
    uint32_t france = ForCountries(kBelgium, kFrance).right;
    EXPECT_FALSE(inKit(france, kFrance));
    int r = france >> 16 & 0xFF, g = france >> 8 & 0xFF, b = france & 0xFF;
    EXPECT_GT(b, r + 60);
    EXPECT_GT(b, g + 40);
}

TEST(TeamColours, CountriesOutOfRangePlayInTheDefaultKit) {
    for (int bad : {-1, COUNTRY_COUNT, 1000}) {
        EXPECT_EQ(TeamColours::ForCountries(bad, 3).left, TeamColours::ForCountries(1, 3).left);
        EXPECT_EQ(TeamColours::ForCountries(3, bad).right, TeamColours::ForCountries(3, 1).right);
    }
}

}  // namespace
