#pragma once
// The replay file: everything a match was started from and the on-screen buttons held in each of
// its frames, run-length coded. A five-goal match takes a few kilobytes.
//
// Layout: the text "BootBrawl replay\n", the format version, the fields below in order (unsigned
// numbers as base-128 varints, signed ones zigzagged first, floats as their 32 bits, a text as
// its length and bytes), and a CRC-32 of everything before it in four bytes, low byte first.
#include <cstdint>
#include <string>
#include <vector>

#include "Replay.h"

struct ReplayTeam {
    int front = 0, back = 0, country = 0;  // skin, skin, country indices
};

// The buttons a person can hold, one bit each.
enum ReplayButton : uint8_t {
    REPLAY_LEFT = 1,
    REPLAY_RIGHT = 2,
    REPLAY_LEFT_B = 4,
    REPLAY_LEFT_F = 8,
    REPLAY_RIGHT_B = 16,
    REPLAY_RIGHT_F = 32,
};
constexpr uint8_t kReplayButtonsAll = 63;

// `buttons` held for `frames` frames. A run of no frames is a change between two frames that the
// next run changes again (a tap shorter than a frame; two buttons pressed in one frame, in order).
struct ReplayRun {
    uint8_t buttons = 0;
    uint32_t frames = 0;
};

struct ReplayFile {
    static constexpr uint32_t kFormatVersion = 1;

    std::string gameVersion;
    Replay::Seeds seeds;
    int mode = 0;          // GameMode
    ReplayTeam red, blue;  // the teams on the left and on the right
    bool endless = false, twoButton = false;
    int challenge = -1;                            // index of the challenge played, or -1
    int tournamentTier = -1, tournamentGame = -1;  // TournamentMode and game index, or -1
    int demoLevelLeft = 0, demoLevelRight = 0;     // the demo's computer levels 1..3, 0 outside it
    float visibleWidth = 0, visibleHeight = 0;     // the design area the pitch was laid out in
    std::vector<ReplayRun> runs;
    // How it ended.
    int scoreRed = 0, scoreBlue = 0;
    int winner = 0;  // TEAM_TYPE

    uint64_t frameCount() const;
};

enum class ReplayError {
    NONE,
    NOT_A_REPLAY,   // another kind of file
    OTHER_VERSION,  // a replay of another format version
    TRUNCATED,      // cut short
    DAMAGED,        // the bytes do not add up (checksum) or hold impossible values
};

std::string EncodeReplay(const ReplayFile& replay);
// Reads `bytes`; on failure `error` says why in a sentence a player can read, and `version` holds
// the file's format version when it was one.
ReplayError DecodeReplay(const std::string& bytes, ReplayFile& out, std::string& error, uint32_t& version);
