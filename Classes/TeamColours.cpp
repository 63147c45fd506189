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

int inRange(int country) { return country < 0 || country >= COUNTRY_COUNT ? kDefaultCountry : country; }

const KitColours& kitOf(int country) { return COUNTRY_KIT_COLOURS[inRange(country)]; }

// The kit the left side wears against the right side's.
const KitColours& leftKitOf(int leftCountry, int rightCountry) {
    return WearsAwayKit(leftCountry, rightCountry) ? COUNTRY_AWAY_KIT_COLOURS[inRange(leftCountry)]
                                                   : kitOf(leftCountry);
}

// OKLab of an sRGB colour (Ottosson's matrices).
struct Lab {
    float l, a, b;
};
Lab oklab(uint32_t rgb) {
    const float r = linear(channel(rgb, 16)), g = linear(channel(rgb, 8)), b = linear(channel(rgb, 0));
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    return {0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s,
            1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s,
            0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s};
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

float PerceptualDistance(uint32_t a, uint32_t b) {
    const Lab p = oklab(a), q = oklab(b);
    return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

bool WearsAwayKit(int leftCountry, int rightCountry) {
    return PerceptualDistance(kitOf(leftCountry).shirt, kitOf(rightCountry).shirt) < kKitClashDistance;
}

Pair ForCountries(int leftCountry, int rightCountry) {
    const uint32_t right = Readable(kitOf(rightCountry).shirt);
    const KitColours& kit = leftKitOf(leftCountry, rightCountry);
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
