// A match played by a person is recorded into the replays folder and plays back to the same end,
// frame for frame, in the program; the folder keeps the newest 20 and every kept one; files that
// cannot be played end the program with a reason.
#include <gtest/gtest.h>
#include <webp/demux.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "GoalClip.h"
#include "ReplayFile.h"
#include "View/ReplayPanel.h"
#include "game/StartupTestSupport.h"
#include "integration/ProgramRun.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class ReplayTest : public spine::GameHeadless {
  protected:
    // A match as a window starts it: the frame that puts it on comes late, after the frame
    // that built it, and the window measures that frame's time.
    GameScene* startMatchInALateFrame(GameMode mode) {
        ShopSys::getShopSys()->setGameMode(mode);
        eng::Scene* scene = GameScene::CreateScene(mode);
        eng::Director::getInstance()->runWithScene(scene);
        step(1, 0.07f);
        return matchOf(scene);
    }
    void playsBackToTheSameEnd(GameScene* match, const std::string& name);
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string matchOverLine(const std::string& out) {
    const size_t at = out.find("match over:");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

}  // namespace

TEST_F(ReplayTest, APersonsMatchPlaysBackToTheSameEnd) {
    useGameResources();
    // Each side's button held and let go at random moments, sometimes for less than a frame,
    // sometimes both in one frame: two people on the same screen, and one person against the
    // computer in a match put on by a late frame.
    struct Case {
        const char* name;
        GameMode mode;
        bool lateFrame;
    };
    for (const Case& c : {Case{"two-players", GAME_MODE_TWO_PLAYER, false},
                          Case{"one-player-in-a-late-frame", GAME_MODE_ONE_PLAYER, true}}) {
        SCOPED_TRACE(c.name);
        playsBackToTheSameEnd(c.lateFrame ? startMatchInALateFrame(c.mode) : startMatch(c.mode), c.name);
    }
}

void ReplayTest::playsBackToTheSameEnd(GameScene* match, const std::string& name) {
    ASSERT_NE(nullptr, match);
    const std::string savedBefore = Replay::LastSaved();
    std::mt19937 rng(42);
    testing::internal::CaptureStdout();
    bool held[2] = {false, false};
    const uint8_t buttons[2] = {REPLAY_LEFT, REPLAY_RIGHT};
    int frames = 0;
    while (Replay::LastSaved() == savedBefore && frames < 60 * 60 * 15) {
        for (int side = 0; side < 2; ++side) {
            const unsigned roll = rng() % 100;
            if (roll < 6) {
                held[side] = !held[side];
                match->PersonButton(buttons[side], held[side]);
            } else if (roll < 8 && !held[side]) {
                match->PersonButton(buttons[side], true);  // a tap between two frames
                match->PersonButton(buttons[side], false);
            }
        }
        step(1);
        ++frames;
        if (runningMatch() != match) break;  // the result screen is on
    }
    const std::string live = matchOverLine(testing::internal::GetCapturedStdout());
    const std::string saved = Replay::LastSaved();
    ASSERT_NE(savedBefore, saved) << "no match ended in " << frames << " frames";
    ASSERT_FALSE(live.empty());
    const std::string bytes = readAll(saved);
    EXPECT_LT(bytes.size(), 8000u) << "a few kilobytes";
    ReplayFile file;
    std::string error;
    ASSERT_TRUE(Replay::Load(saved, file, error)) << error;
    EXPECT_GT(file.runs.size(), 100u) << "the presses are in it";

    const fs::path dir = fs::path(writablePath()) / ("playback-" + name);
    bbtest::ProgramRun played = bbtest::runProgram("--headless --replay '" + saved + "'", dir);
    EXPECT_EQ(0, played.exitCode) << bbtest::tail(played.err);
    EXPECT_EQ(live, matchOverLine(played.out));
    EXPECT_FALSE(fs::exists(dir / "replays")) << "a replay played back is not recorded again";
}

TEST_F(ReplayTest, TheFolderKeepsTheNewestTwentyAndEveryKeptOne) {
    ReplayFile replay;
    replay.mode = GAME_MODE_ONE_PLAYER;
    replay.visibleWidth = 1136;
    replay.visibleHeight = 640;
    std::vector<std::string> saved;
    for (int i = 0; i < 25; ++i) {
        replay.scoreRed = i;
        clock().advanceMicroseconds(1000000);
        saved.push_back(Replay::Save(replay));
        ASSERT_FALSE(saved.back().empty());
        if (i == 2) {
            ASSERT_TRUE(Replay::Keep(saved.back()));
        }
    }
    size_t unkept = 0;
    for (const auto& entry : fs::directory_iterator(Replay::Folder())) unkept += entry.is_regular_file();
    EXPECT_EQ(20u, unkept);
    EXPECT_FALSE(fs::exists(saved[0])) << "the oldest went";
    EXPECT_TRUE(fs::exists(saved[24]));
    const auto kept = Replay::ListKept();
    ASSERT_EQ(1u, kept.size());
    EXPECT_NE(std::string::npos, kept[0].second.find("1P 2-0")) << kept[0].second;
    ReplayFile back;
    std::string error;
    EXPECT_TRUE(Replay::Load(kept[0].first, back, error)) << error;
    // The newest is the one to keep, while it is there.
    EXPECT_EQ(saved[24], Replay::LastSaved());
    fs::remove(saved[24]);
    EXPECT_EQ("", Replay::LastSaved()) << "a replay that is gone is offered";
}

TEST(ReplayProgram, AFileThatCannotBePlayedEndsWithItsReason) {
    const bbtest::TempDir temp("bootbrawl-replay-bad");
    const fs::path& dir = temp.path();
    fs::create_directories(dir);
    ReplayFile good;
    good.mode = GAME_MODE_ONE_PLAYER;
    good.visibleWidth = 1136;
    good.visibleHeight = 640;
    const std::string bytes = EncodeReplay(good);
    std::string newer = bytes;
    newer[17] = 7;
    struct Case {
        const char* name;
        std::string content;
        const char* says;
    };
    const Case cases[] = {
        {"foreign.bbreplay", "GIF89a not a replay", "not a BootBrawl replay"},
        {"cut.bbreplay", bytes.substr(0, bytes.size() / 2), "cut short"},
        {"newer.bbreplay", newer, "format version 7"},
        {"missing.bbreplay", "", "no such file"},
    };
    for (const Case& c : cases) {
        const fs::path file = dir / c.name;
        if (std::string(c.name) != "missing.bbreplay") std::ofstream(file, std::ios::binary) << c.content;
        bbtest::ProgramRun run =
            bbtest::runProgram("--headless --replay '" + file.string() + "'", dir / "data");
        EXPECT_EQ(Replay::kExitUnplayable, run.exitCode) << c.name;
        EXPECT_NE(std::string::npos, run.err.find(c.says)) << c.name << ": " << bbtest::tail(run.err);
        EXPECT_EQ(std::string::npos, run.out.find("match over")) << c.name;
    }
}

TEST_F(ReplayTest, TheResultScreensKeepButtonKeepsTheMatchAndListsIt) {
    useGameResources();
    ReplayFile replay;
    replay.mode = GAME_MODE_TWO_PLAYER;
    replay.scoreRed = 5;
    replay.scoreBlue = 4;
    replay.visibleWidth = 1136;
    replay.visibleHeight = 640;
    const std::string saved = Replay::Save(replay);
    ASSERT_FALSE(saved.empty());
    eng::RefPtr<ReplayPanel> panel(ReplayPanel::create(saved));
    ASSERT_TRUE(panel);
    auto* keep = dynamic_cast<eng::ui::Button*>(panel->getChildByTag(ReplayPanel::TAG_KEEP));
    ASSERT_NE(nullptr, keep);
    EXPECT_EQ(nullptr, panel->getChildByTag(ReplayPanel::TAG_LIST_FIRST)) << "nothing kept yet";
    panel->keep();
    EXPECT_FALSE(fs::exists(saved));
    EXPECT_TRUE(fs::exists(Replay::KeptFolder() + fs::path(saved).filename().string()));
    EXPECT_FALSE(keep->isTouchEnabled()) << "kept once";
    auto* row = dynamic_cast<eng::ui::Text*>(panel->getChildByTag(ReplayPanel::TAG_LIST_FIRST + 1));
    ASSERT_NE(nullptr, row);
    EXPECT_NE(std::string::npos, row->getString().find("2P 5-4")) << row->getString();
    // Without a written replay there is nothing to keep; the kept ones are still listed.
    eng::RefPtr<ReplayPanel> later(ReplayPanel::create(""));
    EXPECT_EQ(nullptr, later->getChildByTag(ReplayPanel::TAG_KEEP));
    EXPECT_NE(nullptr, later->getChildByTag(ReplayPanel::TAG_LIST_FIRST + 1));
}

// A goal clip as the game makes it: the replay played off screen, a stretch of its frames as an
// animated WebP that a WebP decoder reads back frame by frame at the clip's size and pace.
TEST(ReplayProgram, AClipIsAnAnimatedWebPOfTheFramesAsked) {
    const bbtest::TempDir temp("bootbrawl-replay-clip");
    const fs::path& dir = temp.path();
    bbtest::ProgramRun demo =
        bbtest::runProgram("--headless --autoplay --matches 1 --seed 2 --no-java", dir / "data");
    ASSERT_EQ(0, demo.exitCode) << bbtest::tail(demo.err);
    fs::path replay;
    for (const auto& entry : fs::directory_iterator(dir / "data" / "replays")) replay = entry.path();
    ASSERT_FALSE(replay.empty());
    const fs::path clip = dir / "clip.webp";
    bbtest::ProgramRun made =
        bbtest::runProgram("--offscreen --fast --window 568x320 --replay '" + replay.string() + "' --clip '" +
                               clip.string() + "' --clip-frames 600,660",
                           dir / "clip-data");
    ASSERT_EQ(0, made.exitCode) << bbtest::tail(made.err);
    EXPECT_NE(std::string::npos, made.out.find("30 frames, 1.00 s")) << made.out;

    const std::string bytes = readAll(clip.string());
    ASSERT_FALSE(bytes.empty());
    EXPECT_LE(bytes.size(), GoalClip::kMaxBytes);
    WebPData data = {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    ASSERT_TRUE(WebPAnimDecoderOptionsInit(&options));
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    ASSERT_NE(nullptr, decoder);
    WebPAnimInfo info;
    ASSERT_TRUE(WebPAnimDecoderGetInfo(decoder, &info));
    EXPECT_EQ(568u, info.canvas_width);
    EXPECT_EQ(320u, info.canvas_height);
    EXPECT_EQ(30u, info.frame_count);
    EXPECT_EQ(0u, info.loop_count) << "plays for ever";
    int frames = 0, lastStamp = 0;
    uint8_t* pixels = nullptr;
    int timestamp = 0;
    std::vector<uint8_t> first;
    bool moved = false;
    while (WebPAnimDecoderHasMoreFrames(decoder) && WebPAnimDecoderGetNext(decoder, &pixels, &timestamp)) {
        const std::vector<uint8_t> frame(pixels, pixels + 568 * 320 * 4);
        if (first.empty()) first = frame;
        moved = moved || frame != first;
        EXPECT_GT(timestamp, lastStamp);
        lastStamp = timestamp;
        ++frames;
    }
    WebPAnimDecoderDelete(decoder);
    EXPECT_EQ(30, frames);
    EXPECT_EQ(1000, lastStamp) << "a second of play";
    EXPECT_TRUE(moved) << "a moving picture";

    // The last goal's clip plays to the match's end: the game that asked for it prints its own
    // match over line, the clip's run none.
    ReplayFile recorded;
    std::string error;
    ASSERT_TRUE(Replay::Load(replay.string(), recorded, error)) << error;
    const uint64_t end = recorded.frameCount();
    bbtest::ProgramRun last = bbtest::runProgram(
        "--offscreen --fast --window 568x320 --replay '" + replay.string() + "' --clip '" + clip.string() +
            "' --clip-frames " + std::to_string(end - 30) + "," + std::to_string(end),
        dir / "clip-data");
    ASSERT_EQ(0, last.exitCode) << bbtest::tail(last.err);
    EXPECT_NE(std::string::npos, last.out.find("clip: ")) << last.out;
    EXPECT_EQ(std::string::npos, last.out.find("match over")) << last.out;
}
