// The generated pitch, interface and sound resources: every file the game names is found through
// the start-up search order and is what its name promises; every frame the match and its layouts
// ask for is in a sheet; balls and goals are drawn where their bodies are; sounds have their
// formats, lengths, levels and clean ends; the score font's digits are big and outlined; the four
// match layouts load through the engine's loader with every tag, callback and timeline the game
// relies on.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Constants.h"
#include "GameApp.h"
#include "engine/Engine.h"
#include "myResDecry.h"
#include "support/Headless.h"

namespace {

// Callers detect failure by emptiness: a path that cannot be opened, including the empty one a
// failed lookup gives, makes both iterators equal at once and yields an empty vector, not an
// error.
std::vector<uint8_t> readAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Finds names the way the game does: the start-up search folders, then the resource root.
class SearchOrder {
  public:
    // The engine's FileUtils is one shared instance, so its root and search list are copied before
    // either is changed. The list is emptied before AddSearchPaths runs, so a folder left over
    // from earlier code cannot make a file appear found.
    SearchOrder() {
        auto* files = eng::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        files->setResourceRoot(BB_TEST_RESOURCES);
        files->setSearchPaths({});
        GameApp::AddSearchPaths();
    }
    // Restoring in the destructor also covers a failed ASSERT, which returns early from the test.
    // Objects may nest: matchSheet makes one while a test holds another, and the inner one puts
    // back the outer one's folders.
    ~SearchOrder() {
        auto* files = eng::FileUtils::getInstance();
        files->setResourceRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
    }
    // The lookup goes through the shared instance and uses no member, so its answer depends on
    // this object still being alive. The tests read an empty result as not found.
    std::string find(const std::string& name) const {
        return eng::FileUtils::getInstance()->fullPathForFilename(name);
    }

  private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

// Pixels are stored row by row from the top, four bytes each, with alpha last. Width and height
// stay 0 until a decode succeeds, so alpha() answers 0 for any point of a failed picture.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool ok = false;
    // The range test comes before the index, so probes may fall outside the picture. In a picture
    // 100 wide, (5, 2) reads byte (2 * 100 + 5) * 4 + 3 = 823. The cast makes the whole product a
    // size_t.
    int alpha(int x, int y) const {
        return (x < 0 || y < 0 || x >= w || y >= h) ? 0 : rgba[(static_cast<size_t>(y) * w + x) * 4 + 3];
    }
    // Unlike alpha() this checks no range: the caller must keep x and y inside the picture. The
    // pointer leads to the four bytes of one pixel and holds as long as rgba is neither resized
    // nor destroyed.
    const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

// A scrambled picture file, unscrambled with the game's own routine and decoded by the engine.
Picture decodePicture(const std::string& fullPath) {
    Picture p;
    std::vector<uint8_t> bytes = readAll(fullPath);
    // A missing file ends here with ok still false, so the decoder is not handed an empty buffer
    // and the caller sees the same result as for an undecodable picture.
    if (bytes.empty()) return p;
    // Despite its name the call undoes the scrambling here. It works in place on the local copy,
    // so it must come before the decoder reads the bytes, and the file on disk stays as it was.
    myResDecry::scramble(bytes.data(), bytes.size());
    eng::Image* image = eng::Image::create();
    // The image is held for the length of the decode and let go by the matching release below. Its
    // size and pixels have to be taken into p before that release.
    image->retain();
    p.ok = image->initWithBytes(bytes.data(), bytes.size());
    if (p.ok) {
        p.w = image->getWidth();
        p.h = image->getHeight();
        p.rgba = image->getData();
    }
    image->release();
    return p;
}

// A rectangle in texture pixels, with y counted down from the top row of the sheet.
struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

// A sheet's frames as the engine's plist reader sees them, and its decoded texture.
struct Sheet {
    // Holds just the entries whose rectangle could be read, so a malformed entry shows up in the
    // tests as a missing frame.
    std::map<std::string, Frame> frames;
    Picture texture;
    bool has(const std::string& name) const { return frames.count(name) > 0; }
    // Alpha at (x, y) of a frame, counted from the frame's top left; 0 outside it.
    int alpha(const std::string& name, int x, int y) const {
        // An unknown name makes at() throw, so callers check has() first.
        const Frame& f = frames.at(name);
        // The limit is the frame, not the texture. For a frame 30 wide at x = 100, asking for x =
        // 30 would reach texture column 130, which may belong to a neighbouring picture; 0 is
        // returned instead.
        if (x < 0 || y < 0 || x >= f.w || y >= f.h) return 0;
        return texture.alpha(f.x + x, f.y + y);
    }
};

// Both names are resolved through the given search object. Frames and texture fail independently:
// an unreadable picture leaves texture.ok false while the frames are still filled, so a caller has
// to check each of them.
Sheet loadSheet(const SearchOrder& search, const std::string& plistName, const std::string& textureName) {
    Sheet s;
    const std::string plist = search.find(plistName);
    const std::vector<uint8_t> bytes = readAll(plist);
    eng::ValueMap root = eng::FileUtils::parsePlist(bytes.data(), bytes.size(), plistName);
    // Asking with count first matters because operator[] on a map adds a missing key. A plist
    // without this section gives a sheet with no frames.
    if (root.count("frames"))
        for (const auto& [name, value] : root["frames"].asValueMap()) {
            const eng::ValueMap& m = value.asValueMap();
            Frame f;
            // The entry is kept when all four numbers are read: "{{2,3},{40,50}}" gives x = 2, y =
            // 3, w = 40, h = 50. A text that breaks off earlier returns less than 4 and the frame
            // is dropped.
            if (m.count("frame") && std::sscanf(m.at("frame").asString().c_str(), "{{%d,%d},{%d,%d}}", &f.x,
                                                &f.y, &f.w, &f.h) == 4)
                s.frames[name] = f;
        }
    s.texture = decodePicture(search.find(textureName));
    return s;
}

const std::string kBallPlist = std::string(SHEET_BALL) + ".plist";
const std::string kGoalPlist = std::string(SHEET_GOAL) + ".plist";
const std::string kTexttipPlist = std::string(SHEET_TEXTTIP) + ".plist";

// The sheets the match loads, read once for the whole run.
const Sheet& matchSheet(const std::string& plist) {
    // Keyed by the plist name. Entries of a std::map do not move when others are added and nothing
    // is erased here, so references and pointers to a returned sheet hold for the rest of the run.
    // A sheet that failed to load is cached as well.
    static std::map<std::string, Sheet> cache;
    auto it = cache.find(plist);
    if (it == cache.end()) {
        // Made on a miss only, and gone at the end of this block, so the caller's own search
        // folders are back in place before the sheet is returned.
        SearchOrder search;
        // Cuts the six characters of ".plist": "csb/shop.plist" has 14, the first 8 are kept, and
        // the texture becomes "csb/shop.png". The argument must therefore end in that extension.
        std::string texture = plist.substr(0, plist.size() - 6) + ".png";
        it = cache.emplace(plist, loadSheet(search, plist, texture)).first;
    }
    return it->second;
}

// The name the match derives for a ball's shadow.
std::string ballShadow(const std::string& image) {
    // Cuts at the first dot, so "a.b.png" would keep just "a". A name without a dot is kept whole,
    // because substr accepts npos as its length.
    return image.substr(0, image.find('.')) + BALL_SHADOW_SUFFIX;
}

// --- every named file -----------------------------------------------------------------------

enum class Kind { PICTURE, SHEET, WAV, MP3, LAYOUT, TTF, FNT };

// One expected file: the name as it is passed to the search, and the kind that selects the check
// made on its bytes.
struct Named {
    std::string name;
    Kind kind;
    int minWidth = 0, minHeight = 0;  // pictures: at least this big
};

// Builds the list the file test walks through. A new resource the game names belongs here with its
// kind; for a picture the two numbers are the smallest accepted width and height, and for the
// other kinds they stay 0 and are not looked at.
std::vector<Named> namedFiles() {
    std::vector<Named> v;
    for (const char* s : BACKGROUND_BACK_IMAGES) v.push_back({s, Kind::PICTURE, 1136, 640});
    for (const char* s : BACKGROUND_FRONT_IMAGES) v.push_back({s, Kind::PICTURE, 1136, 191});
    v.push_back({TOURNAMENT_BACK_IMAGE, Kind::PICTURE, 1136, 640});
    v.push_back({TOURNAMENT_FRONT_IMAGE, Kind::PICTURE, 1136, 191});
    v.push_back({"snow.png", Kind::PICTURE, 4, 4});
    v.push_back({MARKER_BALL_UP, Kind::PICTURE, 16, 16});
    v.push_back({MARKER_ARROW, Kind::PICTURE, 16, 16});
    v.push_back({MARKER_CHECK, Kind::PICTURE, 16, 16});
    v.push_back({MENU_BACKGROUND_IMAGE, Kind::PICTURE, 1136, 640});
    v.push_back({WIN_BANNER_RED, Kind::PICTURE, 200, 60});
    v.push_back({WIN_BANNER_BLUE, Kind::PICTURE, 200, 60});
    for (const char* s : {"other/3.png", "other/3_1.png", "other/4.png", "other/5_5.png", "other/5.5.1.png"})
        v.push_back({s, Kind::PICTURE, 320, 240});
    for (const char* s :
         {SHEET_BALL, SHEET_GOAL, SHEET_TEXTTIP, "csb/gameplay", "csb/yun", "csb/help", "csb/Layer2"})
        v.push_back({std::string(s) + ".plist", Kind::SHEET});
    for (const char* s : {"csb/gameplay.csb", "csb/yun.csb", "csb/Layer2.csb", "csb/help.csb"})
        v.push_back({s, Kind::LAYOUT});
    for (const char* s : {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf", eng::ui::Text::kDefaultFont})
        v.push_back({s, Kind::TTF});
    v.push_back({"fonts/score.fnt", Kind::FNT});
    // The menu music table may mix formats, so the kind is taken from each name: one containing
    // ".mp3" is checked as MP3, and anything else as WAV.
    for (const char* s : MENU_MUSIC_FILES) v.push_back({s, std::strstr(s, ".mp3") ? Kind::MP3 : Kind::WAV});
    v.push_back({MATCH_MUSIC_FILE, Kind::MP3});
    for (const char* s : GOAL_SOUND_FILES) v.push_back({s, Kind::WAV});
    for (const char* s : {SOUND_BALL_OUT, SOUND_NEW_BALL}) v.push_back({s, Kind::MP3});
    for (const char* s :
         {SOUND_JUMP, SOUND_CLICK, SOUND_KICK, SOUND_OPEN_GIFT, SOUND_COIN, SOUND_NO_GOLD, SOUND_UNLOCK})
        v.push_back({s, Kind::WAV});
    return v;
}

// A fatal ASSERT ends the whole test, so the names after a missing or undecodable file are not
// looked at in that run, whereas a failed EXPECT lets the loop go on. The trace adds the file's
// name to each message.
TEST(AssetsUiFiles, EveryNamedFileIsFoundInTheStartUpSearchOrderAndIsWhatItsNameSays) {
    SearchOrder search;
    for (const Named& n : namedFiles()) {
        SCOPED_TRACE(n.name);
        const std::string path = search.find(n.name);
        ASSERT_FALSE(path.empty()) << "not found through the search folders";
        const std::vector<uint8_t> bytes = readAll(path);
        // Besides catching stub files, this length covers the fixed header bytes read directly in
        // the cases below, which go no further than the fourth.
        ASSERT_GT(bytes.size(), 16u);
        switch (n.kind) {
            case Kind::PICTURE: {
                Picture p = decodePicture(path);
                ASSERT_TRUE(p.ok) << "does not decode once unscrambled: " << path;
                EXPECT_GE(p.w, n.minWidth);
                EXPECT_GE(p.h, n.minHeight);
                break;
            }
            case Kind::SHEET: {
                const std::string texture = n.name.substr(0, n.name.size() - 6) + ".png";
                // Read afresh through this test's search object, not taken from the cache of
                // matchSheet.
                Sheet s = loadSheet(search, n.name, texture);
                EXPECT_FALSE(s.frames.empty());
                EXPECT_TRUE(s.texture.ok) << texture;
                for (const auto& [name, f] : s.frames) {
                    // x + w is one past the frame's last column, so equality means the frame
                    // touches the edge: x = 1000 with w = 24 passes in a texture 1024 wide.
                    EXPECT_LE(f.x + f.w, s.texture.w) << name;
                    EXPECT_LE(f.y + f.h, s.texture.h) << name;
                }
                break;
            }
            case Kind::WAV:
                // Just the container's mark is tested here; sample format, rate and length are
                // judged by the sound tests through readWav.
                EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
                break;
            case Kind::MP3:
                // An MPEG audio frame begins with eleven set bits: a byte of 0xFF and the top
                // three bits of the next, so 0xFB passes because 0xFB & 0xE0 is 0xE0. A file that
                // opens with an ID3 tag fails, as it starts with the letter I.
                EXPECT_TRUE(bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0) << "no MPEG frame at the start";
                break;
            case Kind::LAYOUT:
                EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("bootbrawl-layout"),
                          std::string::npos);
                break;
            case Kind::TTF:
                // TrueType outlines, or OpenType's compact ones ("OTTO").
                EXPECT_TRUE((bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0) ||
                            std::string(bytes.begin(), bytes.begin() + 4) == "OTTO");
                break;
            case Kind::FNT:
                // This phrase occurs in the text form of a bitmap font description, which is the
                // form the score digit test reads its glyph rectangles from.
                EXPECT_NE(std::string(bytes.begin(), bytes.end()).find("common lineHeight="),
                          std::string::npos);
                break;
        }
    }
}

TEST(AssetsUiFiles, BackgroundLayersOfOneIndexHaveOneWidthAndTheFrontCarriesTheGroundLine) {
    SearchOrder search;
    std::vector<std::pair<std::string, std::string>> pairs;
    // The back and front tables are matched by index, so their entries must stay in the same
    // order.
    for (int i = 0; i < BACKGROUND_COUNT; ++i)
        pairs.emplace_back(BACKGROUND_BACK_IMAGES[i], BACKGROUND_FRONT_IMAGES[i]);
    pairs.emplace_back(TOURNAMENT_BACK_IMAGE, TOURNAMENT_FRONT_IMAGE);
    for (const auto& [backName, frontName] : pairs) {
        SCOPED_TRACE(backName + " / " + frontName);
        Picture back = decodePicture(search.find(backName)), front = decodePicture(search.find(frontName));
        // Fatal, because the sizes and the sampled rows below mean nothing for a picture that did
        // not decode.
        ASSERT_TRUE(back.ok && front.ok);
        EXPECT_EQ(back.w, front.w);
        // The back layer is opaque everywhere: nothing of the scene's clear colour shows.
        for (int y = 0; y < back.h; y += 7)
            for (int x = 0; x < back.w; x += 7) ASSERT_EQ(back.alpha(x, y), 255) << x << "," << y;
        // Front layer: ground up to the line 190 points above its bottom edge, nothing much above
        // it but blades or a kerb, and ground that lets the mirrored shadows show through.
        const int line = front.h - static_cast<int>(GROUND_LINE_Y);
        // Image rows count downwards, so line + 20 lies in the ground and line - 16 above it. With
        // GROUND_LINE_Y at 190, a front layer 240 high has its line at row 50 and is sampled in
        // rows 70 and 34, at every third column.
        int coveredBelow = 0, coveredAbove = 0, samples = 0;
        for (int x = 0; x < front.w; x += 3, ++samples) {
            coveredBelow += front.alpha(x, line + 20) > 0;
            coveredAbove += front.alpha(x, line - 16) > 0;
        }
        EXPECT_EQ(coveredBelow, samples) << "the ground has holes";
        // A few blades may stick up, but fewer than a tenth of the columns. A layer 1136 wide
        // gives 379 samples, and 379 / 10 is 37, so at most 36 of them may be covered.
        EXPECT_LT(coveredAbove, samples / 10) << "the front layer reaches up over the players";
        // Painted lines may cross the ground; judge the ground by its typical opacity in a row.
        auto rowMedian = [&](int y) {
            // Copies one row's alpha values and takes the middle one; nth_element puts it in place
            // without sorting the rest. A painted line covering less than half of the row does not
            // shift the result much, as it would an average.
            std::vector<int> a;
            for (int x = 0; x < front.w; ++x) a.push_back(front.alpha(x, y));
            std::nth_element(a.begin(), a.begin() + a.size() / 2, a.end());
            return a[a.size() / 2];
        };
        EXPECT_LT(rowMedian(line + 25), 200) << "the ground next to the line hides the shadows";
        EXPECT_GT(rowMedian(front.h - 3), rowMedian(line + 25)) << "the reflections do not fade with depth";
    }
}

// --- sheets of the match ------------------------------------------------------------------------

TEST(AssetsUiSheets, EveryFrameTheMatchAsksForIsInItsSheet) {
    struct Case {
        std::string sheet, frame;
    };
    std::vector<Case> cases;
    // Each ball needs two frames, its picture and the shadow whose name is derived from it, so
    // adding a ball to the table without drawing its shadow fails here.
    for (const char* b : BALL_IMAGES) {
        cases.push_back({kBallPlist, b});
        cases.push_back({kBallPlist, ballShadow(b)});
    }
    cases.push_back({kBallPlist, OVAL_BALL_IMAGE});
    cases.push_back({kBallPlist, ballShadow(OVAL_BALL_IMAGE)});
    for (int i = 0; i < GOAL_SIZE_COUNT; ++i) {
        cases.push_back({kGoalPlist, GOAL_FRAME_IMAGES[i]});
        cases.push_back({kGoalPlist, GOAL_SKIN_IMAGES[i]});
    }
    for (const char* t : {TEXTTIP_NPC, TEXTTIP_1P, TEXTTIP_2P}) cases.push_back({kTexttipPlist, t});
    for (const char* b : {GOAL_BANNER_RED, GOAL_BANNER_BLUE}) cases.push_back({"csb/gameplay.plist", b});
    for (const Case& c : cases) EXPECT_TRUE(matchSheet(c.sheet).has(c.frame)) << c.sheet << ": " << c.frame;
}

// Every picture a layout names as a frame is in one of the sheets the layout lists.
void collectFrames(const rapidjson::Value& node, std::set<std::string>& out) {
    // The member tests must come first and in this order, since rapidjson's operator[] requires
    // the member to exist. Entries whose "res" is not "frame" are passed over, and the set keeps a
    // frame used by several widgets once.
    for (const char* key : {"image", "normal", "pressed", "disabled", "background"})
        if (node.HasMember(key) && node[key].HasMember("res") &&
            std::string(node[key]["res"].GetString()) == "frame")
            out.insert(node[key]["file"].GetString());
    // Descends through the whole tree with the same output set; a node without children ends that
    // branch.
    if (node.HasMember("children"))
        for (const auto& c : node["children"].GetArray()) collectFrames(c, out);
}

TEST(AssetsUiSheets, EveryFrameALayoutNamesIsInTheSheetsItLoads) {
    SearchOrder search;
    for (const char* layout : {"csb/gameplay.csb", "csb/yun.csb", "csb/Layer2.csb", "csb/help.csb"}) {
        SCOPED_TRACE(layout);
        const std::vector<uint8_t> bytes = readAll(search.find(layout));
        rapidjson::Document doc;
        // The flag admits comments in the layout, which plain JSON does not allow. The length is
        // passed because the byte vector has no terminating zero.
        doc.Parse<rapidjson::kParseCommentsFlag>(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        ASSERT_FALSE(doc.HasParseError());
        std::set<std::string> frames;
        collectFrames(doc["root"], frames);
        // Without this check a layout in which no frame was recognised would pass, as the loop
        // below would have nothing to test.
        ASSERT_FALSE(frames.empty());
        std::vector<const Sheet*> sheets;
        ASSERT_TRUE(doc.HasMember("sheets"));
        // Keeping plain pointers works because matchSheet caches its sheets for the whole run and
        // does not move them.
        for (const auto& s : doc["sheets"].GetArray()) sheets.push_back(&matchSheet(s["plist"].GetString()));
        // A frame may be in any one of the listed sheets; it need not be in a particular one.
        for (const std::string& f : frames)
            EXPECT_TRUE(std::any_of(sheets.begin(), sheets.end(), [&](const Sheet* s) { return s->has(f); }))
                << f;
    }
}

// Every screen's back button is one picture: the same size and the same pixels in each sheet
// that carries it, pressed and not.
TEST(AssetsUiSheets, EveryScreenHasTheSameBackButton) {
    // Each pair holds a sheet and the button's name in it without the ending. The first pair is
    // the reference the loop compares the others with, and it is compared with itself too.
    const std::vector<std::pair<std::string, std::string>> buttons = {
        {"csb/seting.plist", "images_res/set_back"},
        {"csb/coin.plist", "images_res/gift_back"},
        {"csb/shop.plist", "shop/back"},
        {"csb/challenge_1.plist", "images_res/c_back"},
        {"csb/tournament_1.plist", "images_res/T_back"},
    };
    for (const char* suffix : {".png", "_down.png"}) {
        const Sheet& first = matchSheet(buttons[0].first);
        const std::string firstName = buttons[0].second + suffix;
        ASSERT_TRUE(first.has(firstName)) << firstName;
        const Frame& f0 = first.frames.at(firstName);
        for (const auto& [plist, base] : buttons) {
            const std::string name = base + suffix;
            SCOPED_TRACE(plist + " " + name);
            const Sheet& sheet = matchSheet(plist);
            ASSERT_TRUE(sheet.has(name));
            const Frame& f = sheet.frames.at(name);
            // The sizes must be equal before the pixel loop runs: it uses this frame's width and
            // height to walk the reference frame too, and pixel() does not check its range.
            ASSERT_EQ(f0.w, f.w);
            ASSERT_EQ(f0.h, f.h);
            // Counts pixels in which any of the four channels differs. Each sheet is read from its
            // own frame's origin, so the button may lie at a different place in each one.
            int differing = 0;
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x)
                    differing += !std::equal(first.texture.pixel(f0.x + x, f0.y + y),
                                             first.texture.pixel(f0.x + x, f0.y + y) + 4,
                                             sheet.texture.pixel(f.x + x, f.y + y));
            EXPECT_EQ(0, differing);
        }
    }
}

// --- balls and goals -----------------------------------------------------------------------------

TEST(AssetsUiBalls, EachBallIsTheSizeOfItsBodyWithASoftTranslucentShadow) {
    // Radii of the ball kinds in metres, and the oval ball's half axes.
    struct Case {
        std::string image;
        double halfW, halfH;
    };
    const double small = 0.26041666, big = 0.41666666;
    const std::vector<Case> cases = {
        {BALL_IMAGES[0], small, small}, {BALL_IMAGES[1], small, small},
        {BALL_IMAGES[2], small, small}, {BALL_IMAGES[3], big, big},
        {BALL_IMAGES[4], big, big},     {OVAL_BALL_IMAGE, 0.35416666, 0.20833333}};
    const Sheet& sheet = matchSheet(kBallPlist);
    ASSERT_TRUE(sheet.texture.ok);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.image);
        ASSERT_TRUE(sheet.has(c.image));
        const Frame& f = sheet.frames.at(c.image);
        // Rounding matters because the metre values are cut off slightly below their exact size.
        // Were PTM_RATIO 96, a small ball would measure 2 * 0.26041666 * 96 = 49.99999..., which
        // rounds to 50 but would be truncated to 49.
        const int w = static_cast<int>(std::lround(2 * c.halfW * PTM_RATIO)),
                  h = static_cast<int>(std::lround(2 * c.halfH * PTM_RATIO));
        EXPECT_EQ(f.w, w);
        EXPECT_EQ(f.h, h);
        // The drawn rim is the body's rim: solid at the centre and just inside each edge's middle,
        // empty in the corners.
        EXPECT_EQ(sheet.alpha(c.image, w / 2, h / 2), 255);
        EXPECT_GT(sheet.alpha(c.image, 1, h / 2), 128);
        EXPECT_GT(sheet.alpha(c.image, w - 2, h / 2), 128);
        EXPECT_GT(sheet.alpha(c.image, w / 2, 1), 128);
        // The corner lies well outside an inscribed circle: in a picture of 50 by 50 the point (1,
        // 1) is about 34 pixels from the centre, while the radius is 25. A square picture would
        // fail here.
        EXPECT_EQ(sheet.alpha(c.image, 1, 1), 0);
        EXPECT_EQ(sheet.alpha(c.image, w - 2, h - 2), 0);
        // The shadow: larger by its blur, centred the same way, dark and translucent.
        const std::string shadow = ballShadow(c.image);
        ASSERT_TRUE(sheet.has(shadow));
        const Frame& s = sheet.frames.at(shadow);
        EXPECT_GE(s.w, w);
        EXPECT_GE(s.h, h);
        // An even difference lets the blur add the same margin on both sides, so ball and shadow
        // share a centre: 50 and 62 leave 6 pixels on each side, while 63 could not be split
        // equally.
        EXPECT_EQ((s.w - w) % 2, 0);
        // The strongest alpha found anywhere in the shadow. It must lie between the two limits:
        // visible, yet letting the ground show through at its darkest point.
        int peak = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x) peak = std::max(peak, sheet.alpha(shadow, x, y));
        EXPECT_GT(peak, 50);
        EXPECT_LT(peak, 130);
        const Frame& sf = sheet.frames.at(shadow);
        const uint8_t* px = sheet.texture.pixel(sf.x + s.w / 2, sf.y + s.h / 2);
        // The three colour channels are added, so the limit of 180 stands for an average below 60
        // of 255 at the shadow's centre.
        EXPECT_LT(px[0] + px[1] + px[2], 3 * 60) << "the shadow is not dark";
    }
}

// The goal tables in metres (large, medium, small), as the goal bodies are built from them.
struct GoalTable {
    // Lengths run from the body's origin at the foot of the back post. The mouth is at x = depth,
    // the crossbar reaches barLength back from it between barBottom and barTop, and the roof
    // slopes down from there to backHeight at x = 0.
    double barLength, depth, backHeight, barTop, barBottom;
};
// The row index is also the index into the goal picture tables, so the order must match theirs.
const GoalTable kGoalTables[GOAL_SIZE_COUNT] = {
    {0.5729167, 1.5625, 2.0833333, 3.1770833, 3.0729167},
    {0.625, 1.5625, 1.5625, 2.6041667, 2.5},
    {0.6770833, 1.71875, 0.8854167, 1.9270833, 1.8229166},
};

TEST(AssetsUiGoals, TheDrawnGoalLiesOnItsPhysicsEdges) {
    const Sheet& sheet = matchSheet(kGoalPlist);
    ASSERT_TRUE(sheet.texture.ok);
    for (int size = 0; size < GOAL_SIZE_COUNT; ++size) {
        const GoalTable& t = kGoalTables[size];
        // All five measures are turned into picture pixels once, so the probes below can be
        // written as positions on the goal.
        const double D = t.depth * PTM_RATIO, B = t.barLength * PTM_RATIO, P = t.backHeight * PTM_RATIO,
                     T = t.barTop * PTM_RATIO, U = t.barBottom * PTM_RATIO;
        const std::string skin = GOAL_SKIN_IMAGES[size], back = GOAL_FRAME_IMAGES[size];
        SCOPED_TRACE(skin);
        ASSERT_TRUE(sheet.has(skin) && sheet.has(back));
        const Frame& f = sheet.frames.at(skin);
        EXPECT_EQ(f.w, sheet.frames.at(back).w);
        EXPECT_EQ(f.h, sheet.frames.at(back).h);
        // Anchored at (0, 0.5) on the body: the picture's left edge is the body's x and its middle
        // row the body's y, so it spans the goal's depth and twice the bar's height.
        EXPECT_GE(f.w, D);
        EXPECT_LE(f.w, D + 8);
        EXPECT_GE(f.h, 2 * T);
        EXPECT_LE(f.h, 2 * T + 16);
        const double oy = f.h / 2.0;
        // Probes the picture in body terms, with x from the left edge and height upwards from the
        // middle row. In a frame 200 high, a height of 30.5 reads row floor(100 - 30.5) = 69.
        // Points outside the frame give 0 by way of Sheet::alpha.
        auto a = [&](double x, double yUp) {
            return sheet.alpha(skin, static_cast<int>(std::floor(x)), static_cast<int>(std::floor(oy - yUp)));
        };
        // The crossbar fills its box, and nothing is drawn just above it or past the mouth.
        EXPECT_GT(a(D - B / 2, (T + U) / 2), 200);
        EXPECT_GT(a(D - 2, (T + U) / 2), 200);
        // Small leftovers below 30 are accepted, since a smoothed edge may spill a little; past
        // the mouth the next probe demands exactly 0.
        EXPECT_LT(a(D - B / 2, T + 5), 30);
        EXPECT_EQ(a(D + 5, (T + U) / 2), 0);
        // The back post stands on x = 0 up to its height, and ends there.
        EXPECT_GT(a(1.5, P / 2), 200);
        EXPECT_GT(a(1.5, P - 3), 200);
        EXPECT_LT(a(1.5, P + 8), 30);
        // The roof's top follows the sloping edge: drawn just under it, empty just above it.
        for (double s : {0.3, 0.5, 0.7}) {
            // Interpolates along the roof, from the top of the back post at s = 0 to the rear end
            // of the bar at s = 1. With P = 100, T = 160 and s = 0.5 the edge is at height 130,
            // probed at 127.5 and at 135.
            const double x = s * (D - B), yLine = P + s * (T - P);
            EXPECT_GT(a(x, yLine - 2.5), 150) << "under the roof at " << s;
            EXPECT_LT(a(x, yLine + 5), 30) << "over the roof at " << s;
        }
        // Below the ground line (10 points under the body's origin... and lower) nothing is drawn.
        EXPECT_EQ(a(D / 2, -12), 0);
        EXPECT_EQ(a(2, -12), 0);
        // The net: the inside of the goal is partly covered, not solid.
        const int netAlpha = a(D / 2, std::min(P, U) / 2);
        EXPECT_LT(netAlpha, 255);
    }
}

// --- sounds -------------------------------------------------------------------------------------

struct Wav {
    // All fields stay 0 when the data is not a RIFF/WAVE file, which then fails the format checks
    // of the tests.
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;  // interleaved
    // The sample count covers all channels together: 88200 samples in stereo at 44100 Hz last 1
    // second. Missing channels or rate give 0, not a division by zero.
    double seconds() const {
        return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0;
    }
};

// Walks the chunks from byte 12 on, so fmt and data are found even with other chunks before or
// between them. Samples are read as 16-bit values whatever the header says; the format test checks
// the bit depth separately.
Wav readWav(const std::vector<uint8_t>& b) {
    Wav w;
    // Both readers assemble little-endian numbers and check no range, so the conditions below have
    // to make sure the bytes exist first. In u32 the top byte is widened before the shift, which
    // keeps it out of an int's sign bit.
    auto u16 = [&](size_t o) { return static_cast<int>(b[o] | (b[o + 1] << 8)); };
    auto u32 = [&](size_t o) {
        return static_cast<uint32_t>(b[o] | (b[o + 1] << 8) | (b[o + 2] << 16) |
                                     (static_cast<uint32_t>(b[o + 3]) << 24));
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) return w;
    for (size_t o = 12; o + 8 <= b.size();) {
        const uint32_t len = u32(o + 4);
        // Needs 24 bytes from the chunk's start: 8 of chunk header and the 16 of the basic format
        // block, of which the last field read, the bit depth, sits at offset 22.
        if (!std::memcmp(b.data() + o, "fmt ", 4) && o + 24 <= b.size()) {
            w.format = u16(o + 8);
            w.channels = u16(o + 10);
            w.rate = static_cast<int>(u32(o + 12));
            w.bits = u16(o + 22);
        } else if (!std::memcmp(b.data() + o, "data", 4)) {
            // The stated length is limited to the bytes present: a chunk that claims 1000 bytes
            // with 600 left gives 300 samples. An odd last byte is dropped by the division.
            const size_t n = std::min<size_t>(len, b.size() - o - 8) / 2;
            w.samples.resize(n);
            for (size_t i = 0; i < n; ++i) w.samples[i] = static_cast<int16_t>(u16(o + 8 + 2 * i));
        }
        // RIFF chunks start at even offsets, so an odd length is followed by one filler byte: a
        // length of 5 advances 8 + 5 + 1 = 14.
        o += 8 + len + (len & 1);
    }
    return w;
}

// MPEG-1 Layer III at 44.1 kHz with an encoder tag giving the exact length (the encoder's delay
// and padding are recorded, so playback is gapless).
struct Mp3 {
    bool mpeg1Layer3 = false;
    int rate = 0, channels = 0;
    bool tagged = false;
    double seconds = 0;
};

// Reads the first frame's header and the encoder tag inside that frame; no audio is decoded. Each
// early return leaves tagged false and seconds 0, so an untagged file fails the length check too.
Mp3 readMp3(const std::vector<uint8_t>& b) {
    Mp3 m;
    // 200 bytes cover the furthest read below: the tag starts at 36 at the latest, and its last
    // byte used is at offset 143, which makes 179.
    if (b.size() < 200 || b[0] != 0xFF || (b[1] & 0xE0) != 0xE0) return m;
    // Version bits 3 mean MPEG-1 and layer bits 1 mean Layer III. For a second byte of 0xFB both
    // parts hold.
    m.mpeg1Layer3 = ((b[1] >> 3) & 3) == 3 && ((b[1] >> 1) & 3) == 1;
    const int rates[3] = {44100, 48000, 32000};
    const int rateIndex = (b[2] >> 2) & 3;
    m.rate = rateIndex < 3 ? rates[rateIndex] : 0;
    m.channels = ((b[3] >> 6) & 3) == 3 ? 1 : 2;
    // The tag follows the 4-byte frame header and the side information, which in MPEG-1 takes 17
    // bytes for mono and 32 for stereo, so it starts at 21 or 36.
    const size_t tag = 4 + (m.channels == 1 ? 17 : 32);
    if (std::memcmp(b.data() + tag, "Info", 4) && std::memcmp(b.data() + tag, "Xing", 4)) return m;
    const uint32_t flags = (b[tag + 4] << 24) | (b[tag + 5] << 16) | (b[tag + 6] << 8) | b[tag + 7];
    // Bit 0 of the flags says that a frame count is stored. The encoder's name is at offset 120
    // when all optional fields are present: 8 bytes of mark and flags, 4 of frame count, 4 of
    // size, 100 of seek table and 4 of quality.
    if (!(flags & 1) || std::memcmp(b.data() + tag + 120, "LAME", 4)) return m;
    const uint32_t frames = (b[tag + 8] << 24) | (b[tag + 9] << 16) | (b[tag + 10] << 8) | b[tag + 11];
    // Two 12-bit numbers share three bytes, the middle one split in half. The bytes 0x24 0x04 0x80
    // give a delay of 0x240 = 576 and a padding of 0x480 = 1152.
    const int delay = (b[tag + 141] << 4) | (b[tag + 142] >> 4);
    const int padding = ((b[tag + 142] & 0x0F) << 8) | b[tag + 143];
    m.tagged = true;
    // A Layer III frame of MPEG-1 holds 1152 samples per channel. With 1000 frames, a delay of 576
    // and a padding of 1152, (1152000 - 1728) / 44100 comes to about 26.08 seconds.
    m.seconds = (static_cast<double>(frames) * 1152 - delay - padding) / m.rate;
    return m;
}

// The loop flag marks music: the tests expect stereo for it and mono for the rest, and the
// loudness test leaves it out.
struct SoundCase {
    std::string name;
    double minSeconds, maxSeconds;
    bool loop;
};

// Built on the first call and shared by the sound tests. Single effects must stay under a second,
// goal sounds run from 1.5 to 4.5 seconds, and music from 20 to 40.
const std::vector<SoundCase>& soundCases() {
    static const std::vector<SoundCase> cases = [] {
        std::vector<SoundCase> v;
        for (const char* s : {SOUND_JUMP, SOUND_CLICK, SOUND_KICK, SOUND_OPEN_GIFT, SOUND_COIN, SOUND_NO_GOLD,
                              SOUND_UNLOCK, SOUND_BALL_OUT, SOUND_NEW_BALL})
            v.push_back({s, 0.03, 0.999, false});
        for (const char* s : GOAL_SOUND_FILES) v.push_back({s, 1.5, 4.5, false});
        for (const char* s : MENU_MUSIC_FILES) v.push_back({s, 20, 40, true});
        v.push_back({MATCH_MUSIC_FILE, 20, 40, true});
        return v;
    }();
    return cases;
}

TEST(AssetsUiSounds, EveryFileHasItsFormatAndALengthForItsUse) {
    SearchOrder search;
    for (const SoundCase& c : soundCases()) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = readAll(search.find(c.name));
        ASSERT_FALSE(bytes.empty());
        double seconds = 0;
        // The size test comes first because size() - 4 would wrap around for a shorter name. Names
        // without this ending are read as MP3.
        if (c.name.size() > 4 && c.name.compare(c.name.size() - 4, 4, ".wav") == 0) {
            Wav w = readWav(bytes);
            // Format code 1 is uncompressed PCM, the one layout for which the sample count gives
            // the length directly.
            EXPECT_EQ(w.format, 1);
            EXPECT_EQ(w.bits, 16);
            EXPECT_EQ(w.rate, 44100);
            EXPECT_EQ(w.channels, c.loop ? 2 : 1);
            seconds = w.seconds();
        } else {
            Mp3 m = readMp3(bytes);
            EXPECT_TRUE(m.mpeg1Layer3);
            EXPECT_EQ(m.rate, 44100);
            EXPECT_TRUE(m.tagged) << "no encoder tag with delay and padding: the loop would gain a gap";
            EXPECT_EQ(m.channels, c.loop ? 2 : 1);
            seconds = m.seconds;
        }
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

// Loudness of a short sound: the RMS of its loudest 50 ms, in dBFS.
double loudestWindowDb(const Wav& w) {
    // At 44100 Hz in mono the window is 2205 samples. It moves on by a quarter of that, 551, so a
    // short burst is caught nearly whole by one of the overlapping windows.
    const size_t window = static_cast<size_t>(w.rate / 20) * w.channels;
    double best = 0;
    for (size_t start = 0; start < w.samples.size(); start += window / 4) {
        const size_t end = std::min(w.samples.size(), start + window);
        double sum = 0;
        for (size_t i = start; i < end; ++i) sum += (w.samples[i] / 32768.0) * (w.samples[i] / 32768.0);
        best = std::max(best, std::sqrt(sum / std::max<size_t>(1, end - start)));
        // Stops at the first window that touches the end. Later starts would measure ever shorter
        // remainders, in which a few loud samples could outweigh a full window.
        if (end == w.samples.size()) break;
    }
    // The floor keeps the logarithm finite: complete silence comes out as -180 dB, not as minus
    // infinity.
    return 20 * std::log10(std::max(best, 1e-9));
}

TEST(AssetsUiSounds, EffectsShareOneLoudnessNeverClipAndStartAndEndInSilence) {
    SearchOrder search;
    std::vector<double> levels;
    for (const SoundCase& c : soundCases()) {
        // Loops are left out, and so are MP3 effects, because readMp3 gives a length but no
        // samples to measure.
        if (c.loop || c.name.find(".wav") == std::string::npos) continue;
        SCOPED_TRACE(c.name);
        Wav w = readWav(readAll(search.find(c.name)));
        ASSERT_FALSE(w.samples.empty());
        int peak = 0;
        for (int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The peak is taken as an int, so the most negative sample, -32768, counts as 32768 and
        // fails like a positive one at the limit.
        EXPECT_LT(peak, 32767) << "clipped";
        // 200 of 32768 is about 0.6 percent of full scale. A larger first or last sample would be
        // an audible step from or to silence.
        EXPECT_LT(std::abs(w.samples.front()), 200) << "starts with a click";
        EXPECT_LT(std::abs(w.samples.back()), 200) << "ends with a click";
        levels.push_back(loudestWindowDb(w));
    }
    // Checks that the filter above did not skip most of the effects, and guarantees that lo and hi
    // below point at real elements.
    ASSERT_GE(levels.size(), 8u);
    const auto [lo, hi] = std::minmax_element(levels.begin(), levels.end());
    EXPECT_GT(*lo, -24.0) << "an effect is too quiet to hear over the music";
    EXPECT_LT(*hi - *lo, 6.0) << "effects differ in loudness by more than 6 dB";
}

TEST(AssetsUiSounds, TheWavMusicLoopJoinsWithoutAJump) {
    SearchOrder search;
    for (const char* name : MENU_MUSIC_FILES) {
        if (!std::strstr(name, ".wav")) continue;
        SCOPED_TRACE(name);
        Wav w = readWav(readAll(search.find(name)));
        // Fatal, because the indexing below takes the samples as pairs of left and right.
        ASSERT_EQ(w.channels, 2);
        const size_t frames = w.samples.size() / 2;
        ASSERT_GT(frames, 1000u);
        // The step from the last frame back to the first is no bigger than the steps the music
        // itself makes nearly everywhere.
        std::vector<int> steps;
        // Starts at 1, as each step compares a frame with the one before it, left with left and
        // right with right.
        for (size_t i = 1; i < frames; ++i)
            for (int c = 0; c < 2; ++c)
                steps.push_back(std::abs(w.samples[i * 2 + c] - w.samples[(i - 1) * 2 + c]));
        // Picks the 99.9th percentile: of 10000 steps the one at index 9990, with nine at or above
        // it. The largest step would be a weak limit, since a single hard drum hit could set it.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        const int typical = steps[steps.size() * 999 / 1000];
        for (int c = 0; c < 2; ++c) {
            const int wrap = std::abs(w.samples[c] - w.samples[(frames - 1) * 2 + c]);
            EXPECT_LE(wrap, typical) << "channel " << c;
        }
        // And the loop is music from the first sample: no silent lead-in.
        double head = 0;
        // Looks at the first tenth of a second, 4410 frames or 8820 samples at 44100 Hz. A peak
        // above 0.01, about 328 of 32768, counts as sound.
        for (size_t i = 0; i < static_cast<size_t>(w.rate / 10) * 2; ++i)
            head = std::max(head, std::fabs(w.samples[i] / 32768.0));
        EXPECT_GT(head, 0.01);
    }
}

// --- the score font -----------------------------------------------------------------------------

TEST(AssetsUiFonts, ScoreDigitsAreAtLeast48PointsHighAndOutlined) {
    SearchOrder search;
    const std::vector<uint8_t> fnt = readAll(search.find("fonts/score.fnt"));
    const std::string text(fnt.begin(), fnt.end());
    const size_t page = text.find("file=\"");
    ASSERT_NE(page, std::string::npos);
    // Takes what stands between the quotes; 6 is the length of file=". If that text starts at 10
    // and the closing quote is at 21, the name has 21 - 10 - 6 = 5 characters.
    const std::string pageFile = text.substr(page + 6, text.find('"', page + 6) - page - 6);
    Picture picture = decodePicture(search.find("fonts/" + pageFile));
    ASSERT_TRUE(picture.ok);
    for (char digit = '0'; digit <= '9'; ++digit) {
        SCOPED_TRACE(std::string(1, digit));
        // Glyphs are listed by character code, 48 to 57 for the digits. The space at the end keeps
        // "char id=48" from matching a longer number such as 480.
        const std::string key = "char id=" + std::to_string(static_cast<int>(digit)) + " ";
        const size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos);
        int x = 0, y = 0, w = 0, h = 0;
        // The id is matched but not stored, so a complete line counts 4. A blank in the pattern
        // accepts any run of blanks, which admits padded columns.
        ASSERT_EQ(std::sscanf(text.c_str() + at, "char id=%*d x=%d y=%d width=%d height=%d", &x, &y, &w, &h),
                  4);
        ASSERT_LE(x + w, picture.w);
        ASSERT_LE(y + h, picture.h);
        // The start values are reversed on purpose: a glyph without opaque pixels keeps top = h
        // and bottom = -1, and its height becomes -h, which fails the check below.
        int top = h, bottom = -1, light = 0, dark = 0;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                if (picture.alpha(x + xx, y + yy) < 128) continue;
                top = std::min(top, yy);
                bottom = std::max(bottom, yy);
                const uint8_t* p = picture.pixel(x + xx, y + yy);
                const int sum = p[0] + p[1] + p[2];
                // An average channel above 200 counts as fill and one below 90 as outline; the
                // blended pixels between the two count for neither.
                light += sum > 3 * 200;
                dark += sum < 3 * 90;
            }
        EXPECT_GE(bottom - top + 1, 48) << "digit too small";
        EXPECT_GT(light, 100) << "no light fill (a colour tint needs one)";
        EXPECT_GT(dark, 100) << "no dark outline";
    }
}

// --- layouts through the engine's loader ------------------------------------------------------

// Stands in for the game's control node: a node that hands out a handler for any callback name
// and remembers the names it was asked for.
class RecordingRoot : public eng::Node, public eng::CallbackHandler {
  public:
    static RecordingRoot* create() {
        auto* r = new RecordingRoot();
        r->init();
        r->autorelease();
        return r;
    }
    // Names in the order they were asked for, repeats included. The match layout test searches
    // this list to see which callbacks the loader connected.
    std::vector<std::string> asked;
    // Each of the three lookups returns a callable that does nothing, so any name in a layout
    // finds a handler and a touch has no effect.
    eng::ui::TouchCallback onLocateTouchCallback(const std::string& name) override {
        asked.push_back(name);
        return [](eng::Ref*, eng::ui::TouchEventType) {};
    }
    eng::ui::ClickCallback onLocateClickCallback(const std::string& name) override {
        asked.push_back(name);
        return [](eng::Ref*) {};
    }
    eng::ui::EventCallback onLocateEventCallback(const std::string& name) override {
        asked.push_back(name);
        return [](eng::Ref*, int) {};
    }
};

// Makes a RecordingRoot where a layout asks for the custom node type, and leaves the ordinary node
// properties to the loader's own routine, so the root gets its values the usual way.
class RecordingReader : public eng::NodeReader {
  public:
    eng::Node* createNodeWithOptions(const eng::NodeOptions& options) override {
        RecordingRoot* root = RecordingRoot::create();
        eng::LayoutLoader::applyNodeProperties(root, options);
        return root;
    }
};

class AssetsUiLayouts : public bbtest::Headless {
  protected:
    // The base fixture goes first and the rest builds on it: the search folders to find layouts,
    // the picture loader to read scrambled textures, and the reader for the custom root node.
    void SetUp() override {
        Headless::SetUp();
        GameApp::AddSearchPaths();
        myResDecry::installAsTextureLoader();
        eng::LayoutLoader::getInstance()->registerReader("CustomPlayNodeReader", &m_reader);
    }
    void TearDown() override {
        // The loader is shared and holds the address of a member of this fixture, so the entry has
        // to be cleared before the fixture is destroyed. The steps before the base TearDown undo
        // what SetUp added.
        eng::LayoutLoader::getInstance()->registerReader("CustomPlayNodeReader", nullptr);
        myResDecry::purgeSharedResDescry();
        Headless::TearDown();
    }
    // Loads a layout, sizes it to `size` and lays it out, as the screens do.
    eng::Node* load(const std::string& file, const eng::Size& size = eng::Size(1136, 640)) {
        eng::Node* n = eng::LayoutLoader::createNode(file);
        if (n) {
            // The size must be set before doLayout, which places the widgets for it. A failed load
            // returns null, which the tests check.
            n->setContentSize(size);
            eng::ui::doLayout(n);
        }
        return n;
    }
    // A bounding box is given in the parent's coordinates, so its origin is converted to world
    // space. Width and height are taken over unchanged, which fits parents that are neither scaled
    // nor rotated.
    static eng::Rect worldBox(eng::Node* n) {
        const eng::Rect b = n->getBoundingBox();
        const eng::Vec2 o = n->getParent() ? n->getParent()->convertToWorldSpace(b.origin) : b.origin;
        return eng::Rect(o.x, o.y, b.size.width, b.size.height);
    }
    RecordingReader m_reader;
};

TEST_F(AssetsUiLayouts, TheMatchLayoutHasEveryTagAndCallbackOnACustomPlayNode) {
    eng::Node* root = load("csb/gameplay.csb");
    ASSERT_NE(root, nullptr);
    auto* custom = dynamic_cast<RecordingRoot*>(root);
    ASSERT_NE(custom, nullptr) << "the root is not built by the CustomPlayNode reader";
    struct Button {
        int tag;
        const char* callback;
    };
    // Several tags share one callback, such as 9 and 11, because the screen carries alternative
    // button layouts; the thumb button test lists which tags belong together.
    const Button buttons[] = {{20, "OnLeftBtnTouch"},   {19, "OnRightBtnTouch"}, {10, "OnLeftBtnTouchB"},
                              {22, "OnLeftBtnTouchF"},  {9, "OnRightBtnTouchB"}, {23, "OnRightBtnTouchF"},
                              {11, "OnRightBtnTouchB"}, {12, "OnRightBtnTouchF"}};
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.tag);
        auto* w = dynamic_cast<eng::ui::Button*>(root->findDescendantByTag(b.tag));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->getCallbackName(), b.callback);
        EXPECT_EQ(w->getCallbackType(), "Touch");
        EXPECT_TRUE(w->isTouchEnabled());
    }
    // Checks what the loader really asked the root for, while the loop above reads just the names
    // stored on the buttons.
    for (const char* name : {"OnLeftBtnTouch", "OnRightBtnTouch", "OnLeftBtnTouchB", "OnLeftBtnTouchF",
                             "OnRightBtnTouchB", "OnRightBtnTouchF", "OnTouchWait", "OnBackBtnTouch"})
        EXPECT_NE(std::find(custom->asked.begin(), custom->asked.end(), name), custom->asked.end()) << name;
    for (int tag : {13, 14})
        EXPECT_NE(dynamic_cast<eng::ui::TextBMFont*>(root->findDescendantByTag(tag)), nullptr) << tag;
    EXPECT_NE(root->findDescendantByTag(41), nullptr);
    eng::Node* holder = root->findDescendantByTag(36);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(dynamic_cast<eng::ui::ImageView*>(holder->getChildByTag(37)), nullptr)
        << "the banner is child 37 of 36";
    eng::Node* limits = root->findDescendantByTag(777);
    ASSERT_NE(limits, nullptr);
    // Searched from the panel, not from the root, so a widget with the same tag elsewhere in the
    // layout does not count.
    for (int tag : {1001, 1002, 1003, 2001, 2002, 2003})
        EXPECT_NE(limits->findDescendantByTag(tag), nullptr) << tag;
    for (int tag : {1002, 1003, 2002, 2003})
        EXPECT_NE(dynamic_cast<eng::ui::Text*>(limits->findDescendantByTag(tag)), nullptr) << tag;
    eng::Node* clock = root->findDescendantByTag(778);
    ASSERT_NE(clock, nullptr);
    EXPECT_NE(dynamic_cast<eng::ui::Text*>(clock->findDescendantByTag(4002)), nullptr);
    // The mark the game hides by tag 2001 at entry is the row icon of panel 777, not another widget.
    EXPECT_EQ(root->findDescendantByTag(2001)->getParent(), limits);
}

TEST_F(AssetsUiLayouts, TheLongestChallengeLineAndItsCountFitTheirRowOfPanel777) {
    eng::Node* root = load("csb/gameplay.csb");
    ASSERT_NE(root, nullptr);
    eng::Node* panel = root->findDescendantByTag(777);
    ASSERT_NE(panel, nullptr);
    for (auto [textTag, countTag] : {std::pair{1002, 1003}, std::pair{2002, 2003}}) {
        auto* text = dynamic_cast<eng::ui::Text*>(panel->findDescendantByTag(textTag));
        auto* count = dynamic_cast<eng::ui::Text*>(panel->findDescendantByTag(countTag));
        ASSERT_TRUE(text && count);
        text->setString("Opponent goals: 1 , 2 or 3");
        count->setString("10");
        // Bounding boxes are relative to the parent, so comparing the two with each other and with
        // the panel's width relies on both texts being placed directly in the panel.
        const eng::Rect t = text->getBoundingBox(), c = count->getBoundingBox();
        // A text that was never measured would have no width and pass the fitting checks below
        // without proving anything.
        ASSERT_GT(t.size.width, 100) << "the text was not measured";
        EXPECT_GE(t.getMinX(), 0);
        EXPECT_LT(t.getMaxX(), c.getMinX()) << "the requirement runs into the count";
        EXPECT_LE(c.getMaxX(), panel->getContentSize().width);
    }
}

TEST_F(AssetsUiLayouts, TheScoreTextsDrawInTheBitmapFont) {
    eng::Node* root = load("csb/gameplay.csb");
    ASSERT_NE(root, nullptr);
    auto* red = dynamic_cast<eng::ui::TextBMFont*>(root->findDescendantByTag(13));
    ASSERT_NE(red, nullptr);
    red->setString("05");
    EXPECT_GE(red->getContentSize().height, 48);
    EXPECT_GT(red->getContentSize().width, 40);
    EXPECT_FALSE(logContains("bitmap font")) << "the font did not load";
}

// The thumb buttons of each button layout: inside the screen, thumb-sized, apart from each other
// and from the top bar, and in the bottom corners at any visible height.
TEST_F(AssetsUiLayouts, ThumbButtonsKeepToTheBottomCornersAtEveryHeight) {
    // Each list runs from left to right: its first button must lie in the left half of the screen
    // and its last in the right half. Buttons are checked for overlap within their own list only.
    const std::vector<std::vector<int>> layouts = {{20, 19}, {10, 22, 9, 23}, {11, 12}};
    for (float height : {640.0f, 524.0f, 852.0f}) {
        SCOPED_TRACE(height);
        eng::Node* root = load("csb/gameplay.csb", eng::Size(1136, height));
        ASSERT_NE(root, nullptr);
        // The lower edge of the score text stands for the lower limit of the top bar, which the
        // buttons must stay under even at the smallest height.
        const eng::Rect top = worldBox(root->findDescendantByTag(13));
        for (const std::vector<int>& tags : layouts) {
            std::vector<eng::Rect> boxes;
            for (int tag : tags) {
                eng::Node* b = root->findDescendantByTag(tag);
                ASSERT_NE(b, nullptr) << tag;
                const eng::Rect r = worldBox(b);
                EXPECT_GE(r.size.width, 120) << tag;
                EXPECT_GE(r.getMinX(), 0) << tag;
                EXPECT_LE(r.getMaxX(), 1136) << tag;
                EXPECT_GE(r.getMinY(), 0) << tag;
                EXPECT_LE(r.getMinY(), 40) << tag << " is not at the bottom";
                EXPECT_LT(r.getMaxY(), top.getMinY()) << tag;
                boxes.push_back(r);
            }
            for (size_t i = 0; i < boxes.size(); ++i)
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << tags[i] << " overlaps " << tags[j];
            // 568 is half of the 1136 points of width.
            EXPECT_LT(worldBox(root->findDescendantByTag(tags.front())).getMidX(), 568);
            EXPECT_GT(worldBox(root->findDescendantByTag(tags.back())).getMidX(), 568);
        }
        // The pause button stays at the top edge.
        eng::Node* pause = nullptr;
        // Found by its callback name among the root's direct children; if several carried that
        // name, the last would be used.
        for (eng::Node* c : root->getChildren())
            if (auto* w = dynamic_cast<eng::ui::Widget*>(c); w && w->getCallbackName() == "OnTouchWait")
                pause = c;
        ASSERT_NE(pause, nullptr);
        EXPECT_NEAR(worldBox(pause).getMaxY(), height, 16);
    }
}

TEST_F(AssetsUiLayouts, TheGoalBannerTimelineAnimatesTheBannerOverSeventyFrames) {
    eng::Node* root = load("csb/gameplay.csb");
    ASSERT_NE(root, nullptr);
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline("csb/gameplay.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->getDuration(), 70);
    // The timeline is attached to the root first; setCurrentFrame then poses the nodes directly,
    // so the test needs no running clock.
    root->runAction(timeline);
    eng::Node* holder = root->findDescendantByTag(36);
    eng::Node* banner = holder->getChildByTag(37);
    timeline->setCurrentFrame(0);
    // Scale and opacity have to be read while frame 0 is set, as the later calls overwrite them on
    // the same nodes.
    const float scale0 = holder->getScale();
    const uint8_t opacity0 = banner->getOpacity();
    timeline->setCurrentFrame(10);
    EXPECT_NE(holder->getScale(), scale0);
    timeline->setCurrentFrame(70);
    EXPECT_NEAR(holder->getScale(), 1.0f, 0.02f) << "the banner does not settle at its size";
    EXPECT_EQ(banner->getOpacity(), 255);
    EXPECT_LT(opacity0, 255);
}

TEST_F(AssetsUiLayouts, CloudsDriftAndTheirLoopFromFrame90BackTo0IsSeamless) {
    eng::Node* root = load("csb/yun.csb");
    ASSERT_NE(root, nullptr);
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline("csb/yun.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->getDuration(), 90);
    root->runAction(timeline);
    std::vector<eng::Sprite*> clouds;
    // Held in a std::function so that the lambda can call itself. It collects the sprites at every
    // depth of the layout.
    std::function<void(eng::Node*)> walk = [&](eng::Node* n) {
        if (auto* s = dynamic_cast<eng::Sprite*>(n)) clouds.push_back(s);
        for (eng::Node* c : n->getChildren()) walk(c);
    };
    walk(root);
    ASSERT_GE(clouds.size(), 2u);
    // What can be seen (with a margin for the widest screens): cloud, place.
    auto visible = [&] {
        // Holds places without saying which cloud is where, so one cloud may end at frame 90 where
        // another stood at frame 0. A multiset is used so that two clouds at the same place still
        // count as two; rounding absorbs tiny differences.
        std::multiset<std::tuple<long, long, long, long>> seen;
        for (eng::Sprite* s : clouds) {
            const eng::Rect r = worldBox(s);
            // Clouds out of view are ignored, because that is where one may jump back to its start
            // without being noticed.
            if (r.getMaxX() < -10 || r.getMinX() > 1500) continue;
            seen.insert({std::lround(r.getMinX()), std::lround(r.getMinY()), std::lround(r.size.width),
                         std::lround(r.size.height)});
        }
        return seen;
    };
    timeline->setCurrentFrame(0);
    const auto first = visible();
    const float x0 = clouds[0]->getPositionX();
    timeline->setCurrentFrame(45);
    EXPECT_NE(clouds[0]->getPositionX(), x0) << "the clouds stand still";
    timeline->setCurrentFrame(90);
    EXPECT_EQ(visible(), first) << "the sky jumps when the loop starts again";
    EXPECT_FALSE(first.empty());
    // A minute-long drift, not a jitter: frame 90 is at least 30 s away at the file's frame rate.
    EXPECT_GE(90 / timeline->getFrameRate(), 30.0f);
}

TEST_F(AssetsUiLayouts, ThePauseOverlayHasItsResumeButtonOverACoverThatTakesEveryTouch) {
    eng::Node* root = load("csb/Layer2.csb", eng::Size(1136, 852));
    ASSERT_NE(root, nullptr);
    auto* resume = dynamic_cast<eng::ui::Button*>(root->findDescendantByTag(75));
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->isTouchEnabled());
    // Something beneath the button covers the whole visible area and swallows touches, so the
    // match's buttons cannot be pressed while the game is paused.
    bool covered = false;
    // Looks through the root's direct children for one touchable, swallowing widget other than the
    // resume button that spans the whole area by itself; several smaller ones together would not
    // do.
    for (eng::Node* c : root->getChildren())
        if (auto* w = dynamic_cast<eng::ui::Widget*>(c);
            w && w != resume && w->isTouchEnabled() && w->isSwallowTouches()) {
            const eng::Rect r = worldBox(w);
            covered = covered ||
                      (r.getMinX() <= 0 && r.getMinY() <= 0 && r.getMaxX() >= 1136 && r.getMaxY() >= 852);
        }
    EXPECT_TRUE(covered);
}

TEST_F(AssetsUiLayouts, TheHelpCardHoldsItsCloseButtonAndItsEntryEndsAtRestByFrame50) {
    eng::Node* root = load("csb/help.csb");
    ASSERT_NE(root, nullptr);
    eng::Node* card = root->findDescendantByTag(102);
    ASSERT_NE(card, nullptr);
    // The button must be a direct child of the card; a deeper descendant with this tag does not
    // count.
    EXPECT_NE(dynamic_cast<eng::ui::Button*>(card->getChildByTag(2001)), nullptr)
        << "no button 2001 in node 102";
    eng::Timeline* timeline = eng::LayoutLoader::createTimeline("csb/help.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_GE(timeline->getDuration(), 50);
    root->runAction(timeline);
    timeline->setCurrentFrame(0);
    const float startScale = card->getScale();
    timeline->setCurrentFrame(50);
    EXPECT_NE(startScale, card->getScale()) << "the card does not move in";
    // At the end of the entry every node stands at full size and full opacity.
    std::function<void(eng::Node*)> check = [&](eng::Node* n) {
        // Each node's own scale is tested, not the product along the tree, so a shrunken child
        // inside an enlarged parent is found as well.
        EXPECT_NEAR(n->getScale(), 1.0f, 1e-3) << n->getName();
        EXPECT_EQ(n->getOpacity(), 255) << n->getName();
        for (eng::Node* c : n->getChildren()) check(c);
    };
    check(card);
}

}  // namespace
