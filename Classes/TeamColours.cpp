#include "TeamColours.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "CountryKits.h"
#include "ShopSys.h"

namespace TeamColours {

namespace {

constexpr int kDefaultCountry = 1;  // the country of a fresh team

float channel(uint32_t rgb, int shift) { return ((rgb >> shift) & 0xFF) / 255.0f; }

float linear(float c) { return c <= 0.04045f ? c / 12.92f : powf((c + 0.055f) / 1.055f, 2.4f); }

uint32_t pack(float r, float g, float b) {
    auto byte = [](float c) { return uint32_t(std::lround(std::clamp(c, 0.0f, 1.0f) * 255)); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

// Brightened first by raising every channel alike, which keeps the hue and its strength (navy
// becomes a clear blue, not a grey one), then, once a channel is full, by mixing in white.
uint32_t Readable(uint32_t rgb) {
    if (Luminance(rgb) >= kMinLuminance) return rgb;
    const float r = channel(rgb, 16), g = channel(rgb, 8), b = channel(rgb, 0);
    const float top = std::max({r, g, b, 1.0f / 255});
    uint32_t lit = rgb;
    for (int step = 1; step <= 40 && Luminance(lit) < kMinLuminance; ++step) {
        const float t = step / 40.0f;
        const float gain = 1 + (1 / top - 1) * std::min(1.0f, 2 * t);  // full by the halfway step
        const float white = std::max(0.0f, 2 * t - 1);                 // then towards white
        auto mix = [&](float c) { return c * gain + (1 - c * gain) * white; };
        lit = pack(mix(r), mix(g), mix(b));
    }
    return lit;
}

namespace {

const KitColours& kitOf(int country) {
    if (country < 0 || country >= COUNTRY_COUNT) country = kDefaultCountry;
    return COUNTRY_KIT_COLOURS[country];
}

}  // namespace

float Luminance(uint32_t rgb) {
    return 0.2126f * linear(channel(rgb, 16)) + 0.7152f * linear(channel(rgb, 8)) +
           0.0722f * linear(channel(rgb, 0));
}

float Distance(uint32_t a, uint32_t b) {
    float dr = (channel(a, 16) - channel(b, 16)) * 255, dg = (channel(a, 8) - channel(b, 8)) * 255,
          db = (channel(a, 0) - channel(b, 0)) * 255;
    return std::sqrt(dr * dr + dg * dg + db * db);
}

Pair ForCountries(int leftCountry, int rightCountry) {
    const uint32_t right = Readable(kitOf(rightCountry).shirt);
    const KitColours& kit = kitOf(leftCountry);
    uint32_t best = Readable(kit.shirt);
    for (uint32_t c :
         {kit.shirt, kit.shirt2, kit.shorts, kit.trim, kit.socks, kit.shortsTrim, kit.socksTrim}) {
        uint32_t candidate = Readable(c);
        if (Distance(candidate, right) >= kMinDistance) return {candidate, right};
        if (Distance(candidate, right) > Distance(best, right)) best = candidate;
    }
    // The same kit on both sides: the left side takes a plain contrast of its own.
    if (Distance(best, right) < kMinDistance) best = Luminance(right) > 0.5f ? 0x8A94A6 : 0xFFFFFF;
    return {best, right};
}

uint32_t OfSide(TEAM_TYPE side) {
    ShopSys* shop = ShopSys::getShopSys();
    const Pair pair = ForCountries(shop->getTeamData(2).countryId, shop->getTeamData(1).countryId);
    return side == TEAM_RED ? pair.left : pair.right;
}

}  // namespace TeamColours
