// The replay file: what goes in comes out, and damaged, cut, foreign or newer files are refused
// with a reason, never read as a match.
#include <gtest/gtest.h>

#include "Constants.h"
#include "ReplayFile.h"

namespace {

// Builds the one match the tests share. Its fields differ from one another and sit at awkward
// values, so a field that is swapped, narrowed or dropped on the way through the file shows up.
ReplayFile sample() {
    ReplayFile r;
    r.gameVersion = "4.40";
    // The first seed has its top bit set and the clock needs more than 32 bits, so a signed or
    // 32-bit slip in either would change the value.
    r.seeds = {0xDEADBEEFu, 1700000000123456};
    r.mode = GAME_MODE_TOURNAMENT;
    r.red = {36, 0, 15};
    r.blue = {3, 4, 5};
    r.endless = true;
    r.twoButton = true;
    r.challenge = -1;
    r.tournamentTier = TOURNAMENT_SENIOR;
    r.tournamentGame = 2;
    r.demoLevelLeft = 1;
    r.demoLevelRight = 3;
    r.visibleWidth = 1386.6666f;
    r.visibleHeight = 640;
    // Each run is the buttons held, then the frames they were held for. A run of 0 frames is a tap
    // shorter than a frame and must survive; 100000 doesn't fit in 16 bits.
    r.runs = {{0, 30}, {REPLAY_RIGHT, 0}, {0, 12}, {REPLAY_RIGHT | REPLAY_LEFT_F, 100000}, {0, 7}};
    r.scoreRed = 3;
    r.scoreBlue = 5;
    r.winner = TEAM_BLUE;
    return r;
}

// Decodes into a throwaway file and returns only the verdict. Every refusal that goes through here
// is also checked to carry a reason, so callers ask for the message only when its wording matters.
ReplayError decode(const std::string& bytes, std::string* message = nullptr, uint32_t* version = nullptr) {
    ReplayFile out;
    std::string error;
    uint32_t v = 0;
    ReplayError e = DecodeReplay(bytes, out, error, v);
    if (message) *message = error;
    if (version) *version = v;
    if (e != ReplayError::NONE) {
        EXPECT_FALSE(error.empty());
    }
    return e;
}

}  // namespace

TEST(ReplayFile, EveryFieldComesBack) {
    const ReplayFile in = sample();
    ReplayFile out;
    std::string error;
    uint32_t version = 0;
    ASSERT_EQ(ReplayError::NONE, DecodeReplay(EncodeReplay(in), out, error, version)) << error;
    EXPECT_EQ(1u, version);
    EXPECT_EQ(in.gameVersion, out.gameVersion);
    EXPECT_EQ(in.seeds.random, out.seeds.random);
    EXPECT_EQ(in.seeds.clockMicros, out.seeds.clockMicros);
    EXPECT_EQ(in.mode, out.mode);
    EXPECT_EQ(in.red.front, out.red.front);
    EXPECT_EQ(in.red.country, out.red.country);
    EXPECT_EQ(in.blue.back, out.blue.back);
    EXPECT_TRUE(out.endless && out.twoButton);
    EXPECT_EQ(in.challenge, out.challenge);
    EXPECT_EQ(in.tournamentTier, out.tournamentTier);
    EXPECT_EQ(in.tournamentGame, out.tournamentGame);
    EXPECT_EQ(in.demoLevelLeft, out.demoLevelLeft);
    EXPECT_EQ(in.demoLevelRight, out.demoLevelRight);
    EXPECT_EQ(in.visibleWidth, out.visibleWidth);
    EXPECT_EQ(in.visibleHeight, out.visibleHeight);
    // An ASSERT, since the loop below indexes both lists by the size of the first.
    ASSERT_EQ(in.runs.size(), out.runs.size());
    for (size_t i = 0; i < in.runs.size(); ++i) {
        EXPECT_EQ(in.runs[i].buttons, out.runs[i].buttons) << i;
        EXPECT_EQ(in.runs[i].frames, out.runs[i].frames) << i;
    }
    // 30 + 0 + 12 + 100000 + 7: the zero-length run adds nothing to the total.
    EXPECT_EQ(100049u, out.frameCount());
    EXPECT_EQ(3, out.scoreRed);
    EXPECT_EQ(5, out.scoreBlue);
    EXPECT_EQ(TEAM_BLUE, out.winner);
}

TEST(ReplayFile, DamagedCutForeignAndOtherVersionsAreRefusedWithAReason) {
    const std::string good = EncodeReplay(sample());
    // Cut anywhere: never read as a match.
    for (size_t n = 0; n < good.size(); ++n) {
        ReplayError e = decode(good.substr(0, n));
        EXPECT_NE(ReplayError::NONE, e) << "cut at " << n;
        // Nothing at all counts as foreign, as the empty string below shows, so a cut at 0 is left
        // out. A cut inside the opening bytes must still be known as a replay's beginning.
        if (n > 0 && n < good.size() - 4) {
            EXPECT_NE(ReplayError::NOT_A_REPLAY, e) << "cut at " << n;
        }
    }
    // Any one byte changed after the version: the checksum (or a value) gives it away.
    for (size_t i = 18; i < good.size(); ++i) {
        std::string bad = good;
        // XOR with a nonzero mask changes the byte whatever it held, so no round of the loop tests
        // an undamaged file.
        bad[i] = char(bad[i] ^ 0x24);
        EXPECT_NE(ReplayError::NONE, decode(bad)) << "byte " << i;
    }
    std::string message;
    EXPECT_EQ(ReplayError::NOT_A_REPLAY, decode("\x89PNG\r\n\x1a\n....", &message));
    EXPECT_NE(std::string::npos, message.find("not a BootBrawl replay"));
    EXPECT_EQ(ReplayError::NOT_A_REPLAY, decode(""));
    // A newer format: refused by name and version, whatever follows.
    std::string newer = good;
    // Only the version changes and the version 1 body stays whole, so the refusal has to come from
    // the version itself.
    newer[17] = 2;
    uint32_t version = 0;
    EXPECT_EQ(ReplayError::OTHER_VERSION, decode(newer, &message, &version));
    EXPECT_EQ(2u, version);
    EXPECT_NE(std::string::npos, message.find("BootBrawl replay of format version 2")) << message;
    // Ten bytes end before the version at index 17, so the decoder must report the cut without
    // having a version to read.
    EXPECT_EQ(ReplayError::TRUNCATED, decode(good.substr(0, 10), &message));
    EXPECT_NE(std::string::npos, message.find("cut short"));
    // Well-formed and summed, but holding what no match has (a skin past the table).
    ReplayFile impossible = sample();
    // Valid skins end at SKIN_COUNT - 1. The encoder writes the value as given and sums it, so
    // only the decoder's range check can refuse it.
    impossible.red.front = SKIN_COUNT;
    EXPECT_EQ(ReplayError::DAMAGED, decode(EncodeReplay(impossible), &message));
    ReplayFile noPitch = sample();
    // NaN makes every ordered comparison false, so a check written as "refuse if too small or too
    // large" would let it through.
    noPitch.visibleWidth = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ReplayError::DAMAGED, decode(EncodeReplay(noPitch)));
}

TEST(ReplayRecording, PlaysBackEveryChangeInOrderAndAtItsFrame) {
    // The sample comes with runs of its own. The frame count expected below leaves no room for
    // them in the recording.
    ReplayFile header = sample();
    Replay::Recorder recorder(header);
    // Frame 0 with nothing held; before frame 1 a tap shorter than a frame; before frame 3 two
    // presses in one gap (right, then left front); before frame 5 both let go.
    using Change = std::pair<uint8_t, bool>;
    const std::vector<std::vector<Change>> script = {{}, {{REPLAY_RIGHT, true}, {REPLAY_RIGHT, false}},
                                                     {}, {{REPLAY_RIGHT, true}, {REPLAY_LEFT_F, true}},
                                                     {}, {{REPLAY_LEFT_F, false}, {REPLAY_RIGHT, false}},
                                                     {}};
    for (const auto& before : script) {
        for (const Change& c : before) EXPECT_TRUE(recorder.Change(c.first, c.second));
        recorder.FrameStarts();
    }
    // A change to the state a button already has is turned down. The frame count that follows must
    // still match the script.
    EXPECT_FALSE(recorder.Change(REPLAY_RIGHT, false)) << "already up";
    const ReplayFile recorded = recorder.Finish(1, 5, TEAM_BLUE);
    EXPECT_EQ(uint64_t(script.size()), recorded.frameCount());

    ReplayFile read;
    std::string error;
    uint32_t version = 0;
    ASSERT_EQ(ReplayError::NONE, DecodeReplay(EncodeReplay(recorded), read, error, version));
    Replay::Player player(read);
    for (size_t frame = 0; frame < script.size(); ++frame) {
        // Compares the changes as an ordered list, so the tap before frame 1 must come back as
        // press then release, though the buttons held end up the same. A frame with no changes
        // gives an empty list.
        EXPECT_EQ(script[frame], player.FrameStarts()) << "frame " << frame;
        EXPECT_FALSE(player.Ended());
    }
    // The last scripted frame doesn't end playback; it takes one more start, with no frames left,
    // for Ended to turn true.
    player.FrameStarts();
    EXPECT_TRUE(player.Ended());
}
