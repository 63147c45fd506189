// The generated figure resources: every frame name the skins compose and every shadow the match
// derives exists; each part's picture lies on its physics body when bound at the game's anchor;
// every picture of the output unscrambles and decodes; the flags are there under their names.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Constants.h"
#include "CountryKits.h"
#include "RoleParts.h"
#include "engine/image/Texture.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "myResDecry.h"
#include "support/Headless.h"

namespace {

namespace fs = std::filesystem;

const auto& kFootSuffixes = ROLE_FOOT_SUFFIXES;
const auto& kGoalSuffixes = ROLE_GOAL_SUFFIXES;

// Every country's kit under its name, and its away kit.
const std::vector<std::string>& kKitNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const char* country : COUNTRY_NAMES)
            for (const char* suffix : {"", AWAY_KIT_SUFFIX}) out.push_back(std::string(country) + suffix);
        return out;
    }();
    return names;
}

std::string resourcePath(const std::string& relative) {
    return std::string(BB_TEST_RESOURCES) + "/" + relative;
}

std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void unscramble(std::vector<uint8_t>& bytes) {
    const char key[] = BB_IMAGE_KEY;
    for (size_t i = 0; i < bytes.size() && i < 50; ++i) bytes[i] ^= static_cast<uint8_t>(key[i % 11]);
}

bool startsAsPng(const std::vector<uint8_t>& b) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return b.size() >= 8 && std::equal(sig, sig + 8, b.begin());
}

struct Rect {
    int x, y, w, h;
};

// A sheet as the engine's own plist reader sees it, with its decoded texture.
struct Sheet {
    std::map<std::string, Rect> frames;
    int texW = 0, texH = 0;
    std::vector<uint8_t> rgba;
    bool decoded = false;

    int alpha(const Rect& r, int x, int y) const {
        if (x < 0 || y < 0 || x >= r.w || y >= r.h) return 0;
        return rgba[(static_cast<size_t>(r.y + y) * texW + (r.x + x)) * 4 + 3];
    }
};

Sheet loadSheet(const std::string& name) {
    Sheet sheet;
    std::vector<uint8_t> plist = readAll(resourcePath(name + ".plist"));
    eng::ValueMap root = eng::FileUtils::parsePlist(plist.data(), plist.size(), name);
    for (const auto& [frameName, value] : root["frames"].asValueMap()) {
        Rect r{};
        std::string text = value.asValueMap().count("frame") ? value.asValueMap().at("frame").asString() : "";
        if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &r.x, &r.y, &r.w, &r.h) == 4)
            sheet.frames[frameName] = r;
    }
    std::vector<uint8_t> png = readAll(resourcePath(name + ".png"));
    unscramble(png);
    eng::Image* image = eng::Image::create();
    image->retain();
    sheet.decoded = image->initWithBytes(png.data(), png.size());
    if (sheet.decoded) {
        sheet.texW = image->getWidth();
        sheet.texH = image->getHeight();
        sheet.rgba = image->getData();
    }
    image->release();
    return sheet;
}

// The sheets are generated once per test run; reading them once keeps the suites quick.
const Sheet& sheet(const std::string& name) {
    static std::map<std::string, Sheet> cache;
    auto it = cache.find(name);
    if (it == cache.end()) it = cache.emplace(name, loadSheet(name)).first;
    return it->second;
}

// --- names ------------------------------------------------------------------------------------
// The shadow rule itself (ShadowNameOf, shared with the match and the generator) is checked case by
// case in the pitch tests; here it meets the files the generator wrote.

TEST(AssetsFiguresNames, EverySkinPartOfBothPlayersIsAFrame) {
    for (bool back : {false, true}) {
        const Sheet& s = sheet(back ? "skin/goal_skin" : "skin/foot_skin");
        ASSERT_FALSE(s.frames.empty());
        for (const char* skin : SKIN_NAMES)
            for (const char* suffix : back ? kGoalSuffixes : kFootSuffixes)
                EXPECT_TRUE(s.frames.count(std::string(skin) + suffix)) << skin << suffix;
        EXPECT_EQ(s.frames.size(), static_cast<size_t>(SKIN_COUNT * 6));
    }
}

TEST(AssetsFiguresNames, EveryKitPartOfBothPlayersIsAFrameButNeverTheHead) {
    for (bool back : {false, true}) {
        const Sheet& s = sheet(back ? "skin/goal_cloth" : "skin/foot_cloth");
        ASSERT_FALSE(s.frames.empty());
        const char* const* suffixes = back ? kGoalSuffixes : kFootSuffixes;
        for (const std::string& kit : kKitNames()) {
            EXPECT_FALSE(s.frames.count(kit + suffixes[0])) << kit << " has head cloth";
            for (int p = 1; p < 6; ++p) EXPECT_TRUE(s.frames.count(kit + suffixes[p])) << kit << suffixes[p];
        }
        EXPECT_EQ(s.frames.size(), static_cast<size_t>(COUNTRY_COUNT * 2 * 5)) << "home and away";
    }
}

TEST(AssetsFiguresNames, EveryShadowTheMatchDerivesIsAFrame) {
    const Sheet& s = sheet("skin/shadow");
    std::set<std::string> wanted;
    for (const char* skin : SKIN_NAMES)
        for (const char* const* suffixes : {kFootSuffixes, kGoalSuffixes})
            for (int p = 0; p < 6; ++p) {
                std::string shadow = ShadowNameOf(std::string(skin) + suffixes[p]);
                ASSERT_FALSE(shadow.empty()) << skin << suffixes[p];
                wanted.insert(shadow);
            }
    for (const std::string& name : wanted) EXPECT_TRUE(s.frames.count(name)) << name;
    // 13 head shadows and the ten limb and trunk shadows of the two players.
    EXPECT_EQ(wanted.size(), 23u);
    EXPECT_EQ(s.frames.size(), wanted.size());
}

TEST(AssetsFiguresNames, EveryFlagIsAPictureAndASheetFrame) {
    const Sheet& s = sheet("res/flags");
    for (const char* flag : COUNTRY_FLAG_IMAGES) {
        ASSERT_TRUE(s.frames.count(flag)) << flag;
        std::vector<uint8_t> bytes = readAll(resourcePath(std::string("res/") + flag));
        unscramble(bytes);
        eng::Image* image = eng::Image::create();
        image->retain();
        EXPECT_TRUE(image->initWithBytes(bytes.data(), bytes.size())) << flag;
        EXPECT_EQ(image->getWidth(), s.frames.at(flag).w) << flag;
        EXPECT_EQ(image->getHeight(), s.frames.at(flag).h) << flag;
        image->release();
    }
}

// --- geometry ---------------------------------------------------------------------------------

// A part as the figure binds it (red team): its anchor point and body box from the figure's table,
// with how far the drawing may reach past the box on each side and how much of it it must cover.
struct PartGeometry {
    RolePart part;
    bool back;
    double reach;     // allowed drawing past the box (hair, gloves, shoes, caps)
    double minCover;  // share of the box the skin picture must cover
    double ax, ay, left, right, bottom, top;

    PartGeometry(RolePart p, bool b, double r, double c) : part(p), back(b), reach(r), minCover(c) {
        const RoleAnchor a = RoleAnchorOf(p, b, false);
        const RolePartShape& s = ROLE_PART_SHAPES[p];
        ax = a.x, ay = a.y, left = s.left, right = s.right, bottom = s.bottom, top = s.top;
    }
};

const PartGeometry kParts[] = {
    {ROLE_PART_HEAD, false, 16, 0.75},       {ROLE_PART_HEAD, true, 16, 0.75},
    {ROLE_PART_BODY, false, 6, 0.97},        {ROLE_PART_BODY, true, 6, 0.97},
    {ROLE_PART_LEFT_HAND, false, 9, 0.9},    {ROLE_PART_RIGHT_HAND, false, 9, 0.9},
    {ROLE_PART_LEFT_HAND, true, 12, 0.9},    {ROLE_PART_RIGHT_HAND, true, 12, 0.9},
    {ROLE_PART_LEG_MOVE, false, 14, 0.9},    {ROLE_PART_LEG_MOVE, true, 14, 0.9},
    {ROLE_PART_LEG_NO_MOVE, false, 14, 0.9}, {ROLE_PART_LEG_NO_MOVE, true, 14, 0.9},
};

struct Extent {
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    double cover = 0;  // share of the body box under opaque pixels
};

// The opaque pixels of a frame in body coordinates, placing the anchor on the body's origin.
Extent extentOf(const Sheet& s, const Rect& r, const PartGeometry& g) {
    Extent e;
    int inside = 0, covered = 0;
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) {
            double bx = x + 0.5 - g.ax * r.w, by = (r.h - (y + 0.5)) - g.ay * r.h;
            bool opaque = s.alpha(r, x, y) >= 128;
            if (opaque) {
                e.left = std::min(e.left, bx - 0.5);
                e.right = std::max(e.right, bx + 0.5);
                e.bottom = std::min(e.bottom, by - 0.5);
                e.top = std::max(e.top, by + 0.5);
            }
            if (bx > g.left && bx < g.right && by > g.bottom && by < g.top) {
                ++inside;
                covered += opaque;
            }
        }
    e.cover = inside ? static_cast<double>(covered) / inside : 0;
    return e;
}

TEST(AssetsFiguresGeometry, EverySkinPartCoversItsBodyAtTheGameAnchor) {
    for (const PartGeometry& g : kParts) {
        const Sheet& s = sheet(g.back ? "skin/goal_skin" : "skin/foot_skin");
        ASSERT_TRUE(s.decoded);
        for (const char* skin : SKIN_NAMES) {
            std::string name = std::string(skin) + (g.back ? kGoalSuffixes : kFootSuffixes)[g.part];
            ASSERT_TRUE(s.frames.count(name)) << name;
            Extent e = extentOf(s, s.frames.at(name), g);
            // The picture reaches every side of its body, so neighbouring parts meet...
            EXPECT_LE(e.left, g.left + 1.5) << name;
            EXPECT_GE(e.right, g.right - 1.5) << name;
            EXPECT_LE(e.bottom, g.bottom + 1.5) << name;
            EXPECT_GE(e.top, g.top - 1.5) << name;
            EXPECT_GE(e.cover, g.minCover) << name;
            // ...and does not wander off it.
            EXPECT_GE(e.left, g.left - g.reach) << name;
            EXPECT_LE(e.right, g.right + g.reach) << name;
            EXPECT_GE(e.bottom, g.bottom - g.reach) << name;
            EXPECT_LE(e.top, g.top + g.reach) << name;
        }
    }
}

TEST(AssetsFiguresGeometry, KitPartsLieOnTheirBodiesAndTheShirtCoversTheTrunk) {
    for (const PartGeometry& g : kParts) {
        if (g.part == ROLE_PART_HEAD) continue;
        const Sheet& s = sheet(g.back ? "skin/goal_cloth" : "skin/foot_cloth");
        ASSERT_TRUE(s.decoded);
        for (const std::string& kit : kKitNames()) {
            std::string name = kit + (g.back ? kGoalSuffixes : kFootSuffixes)[g.part];
            ASSERT_TRUE(s.frames.count(name)) << name;
            Extent e = extentOf(s, s.frames.at(name), g);
            if (g.part == ROLE_PART_BODY) {
                EXPECT_GE(e.cover, 0.97) << name;
            }
            EXPECT_GE(e.left, g.left - g.reach) << name;
            EXPECT_LE(e.right, g.right + g.reach) << name;
            EXPECT_GE(e.bottom, g.bottom - g.reach) << name;
            EXPECT_LE(e.top, g.top + g.reach) << name;
        }
    }
}

// The overlay is placed at its parent's lower left corner and shadows are bound with the part's
// anchor, so every picture of one part has one size: skins, kits and the shadow alike.
TEST(AssetsFiguresGeometry, AllPicturesOfOnePartShareTheirSize) {
    const Sheet& shadows = sheet("skin/shadow");
    for (bool back : {false, true}) {
        const Sheet& skins = sheet(back ? "skin/goal_skin" : "skin/foot_skin");
        const Sheet& kits = sheet(back ? "skin/goal_cloth" : "skin/foot_cloth");
        const char* const* suffixes = back ? kGoalSuffixes : kFootSuffixes;
        for (int p = 0; p < 6; ++p) {
            std::string first = std::string(SKIN_NAMES[0]) + suffixes[p];
            ASSERT_TRUE(skins.frames.count(first)) << first;
            const Rect ref = skins.frames.at(first);
            auto same = [&](const Sheet& s, const std::string& name) {
                ASSERT_TRUE(s.frames.count(name)) << name;
                EXPECT_EQ(s.frames.at(name).w, ref.w) << name;
                EXPECT_EQ(s.frames.at(name).h, ref.h) << name;
            };
            for (const char* skin : SKIN_NAMES) {
                same(skins, std::string(skin) + suffixes[p]);
                same(shadows, ShadowNameOf(std::string(skin) + suffixes[p]));
            }
            if (p > 0) {
                for (const std::string& kit : kKitNames()) same(kits, kit + suffixes[p]);
            }
        }
    }
}

// A part drawn past its canvas would show a straight cut; every figure picture keeps a clear rim.
TEST(AssetsFiguresGeometry, NoFigurePictureIsCutAtItsEdge) {
    for (const char* name :
         {"skin/foot_skin", "skin/goal_skin", "skin/foot_cloth", "skin/goal_cloth", "skin/shadow"}) {
        const Sheet& s = sheet(name);
        ASSERT_TRUE(s.decoded) << name;
        for (const auto& [frame, r] : s.frames) {
            int worst = 0;
            for (int x = 0; x < r.w; ++x) worst = std::max({worst, s.alpha(r, x, 0), s.alpha(r, x, r.h - 1)});
            for (int y = 0; y < r.h; ++y) worst = std::max({worst, s.alpha(r, 0, y), s.alpha(r, r.w - 1, y)});
            EXPECT_LT(worst, 8) << name << ": " << frame;
        }
    }
}

// --- pictures -----------------------------------------------------------------------------------

TEST(AssetsFiguresPictures, EveryPictureIsScrambledAndDecodesOnceUnscrambled) {
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(BB_TEST_RESOURCES)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        ++pictures;
        std::vector<uint8_t> bytes = readAll(entry.path().string());
        EXPECT_FALSE(startsAsPng(bytes)) << entry.path() << " is not scrambled";
        unscramble(bytes);
        EXPECT_TRUE(startsAsPng(bytes)) << entry.path();
        eng::Image* image = eng::Image::create();
        image->retain();
        EXPECT_TRUE(image->initWithBytes(bytes.data(), bytes.size())) << entry.path();
        EXPECT_GT(image->getWidth(), 0) << entry.path();
        image->release();
    }
    EXPECT_GT(pictures, 0);
}

TEST(AssetsFiguresPictures, EverySheetFrameLiesInsideItsTexture) {
    for (const auto& entry : fs::recursive_directory_iterator(BB_TEST_RESOURCES)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".plist") continue;
        std::string rel = fs::relative(entry.path(), BB_TEST_RESOURCES).replace_extension().string();
        if (!fs::exists(resourcePath(rel + ".png"))) continue;  // not a sprite sheet
        const Sheet& s = sheet(rel);
        ASSERT_TRUE(s.decoded) << rel;
        EXPECT_FALSE(s.frames.empty()) << rel;
        EXPECT_LE(s.texW, 2048) << rel;
        EXPECT_LE(s.texH, 2048) << rel;
        for (const auto& [name, r] : s.frames) {
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s.texW &&
                        r.y + r.h <= s.texH)
                << rel << ": " << name;
        }
    }
}

// The skin manager's way in: the five sheets through the engine's frame cache with the game's
// picture loader, after which every composed name resolves to a frame of the right size.
class AssetsFiguresLoading : public bbtest::Headless {};

TEST_F(AssetsFiguresLoading, TheFiveSkinSheetsLoadThroughTheGamesPictureLoader) {
    myResDecry::installAsTextureLoader();
    auto* frames = eng::SpriteFrameCache::getInstance();
    for (const char* name :
         {"skin/foot_cloth", "skin/foot_skin", "skin/goal_cloth", "skin/goal_skin", "skin/shadow"}) {
        eng::Texture* texture = myResDecry::sharedResDescry()->addImage((std::string(name) + ".png").c_str());
        ASSERT_NE(texture, nullptr) << name;
        ASSERT_TRUE(frames->addSpriteFramesWithFile(std::string(name) + ".plist", texture)) << name;
    }
    for (const char* skin : SKIN_NAMES)
        for (const char* const* suffixes : {kFootSuffixes, kGoalSuffixes})
            for (int p = 0; p < 6; ++p) {
                std::string image = std::string(skin) + suffixes[p];
                eng::SpriteFrame* f = frames->getSpriteFrameByName(image);
                ASSERT_NE(f, nullptr) << image;
                EXPECT_EQ(f->getOriginalSize().width, f->getRect().size.width) << image;
                EXPECT_NE(frames->getSpriteFrameByName(ShadowNameOf(image)), nullptr) << image;
            }
    for (const char* country : COUNTRY_NAMES)
        EXPECT_NE(frames->getSpriteFrameByName(std::string(country) + "_bodyB.png"), nullptr) << country;
    myResDecry::purgeSharedResDescry();
}

}  // namespace
