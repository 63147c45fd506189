#pragma once
// Replays. A match is chance (two seeds), what shapes it and the on-screen buttons held in each of
// its frames; the same three give the same match, frame for frame, on every machine. Every match
// is recorded into "replays/" of the writable folder: the last 20 stay, and those the player keeps
// (moved into "replays/kept/") are never removed.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ReplayFile;

namespace Replay {

// Exit codes of a replay played back: a file that cannot be played, and a match that ended other
// than it was recorded.
constexpr int kExitUnplayable = 3;
constexpr int kExitDiffers = 4;

// The match's two sources of chance: the game's generator and the clock that ShopSys::getRand
// reads.
struct Seeds {
    uint32_t random = 1;
    int64_t clockMicros = 0;  // since the epoch
};

// New seeds for a match about to start (from the generator and the wall clock, so a --seed run
// stays reproducible).
Seeds NewSeeds();

// From the start of a match to its end: the generator starts from the seed, and the clock of
// ShopSys::getRand is the match's own (its start, a frame interval a frame and a microsecond a
// reading), so that it gives the same draws in a replay.
void StartMatchDraws(const Seeds& seeds);
void StopMatchDraws();
void AdvanceMatchClock();                    // one frame of the match
bool ReadMatchClock(int64_t& microseconds);  // false outside a match

// The held buttons of a match being played, as runs.
class Recorder {
  public:
    explicit Recorder(const ReplayFile& header);
    ~Recorder();
    void FrameStarts();
    uint64_t Frames() const { return m_nFrames; }  // frames started so far
    // A person pressed (down) or released a button between frames; false when it was already so.
    bool Change(uint8_t button, bool down);
    // The finished recording.
    ReplayFile Finish(int scoreRed, int scoreBlue, int winner);

  private:
    std::vector<std::pair<uint8_t, uint32_t>> m_runs;  // buttons, frames
    std::unique_ptr<ReplayFile> m_pHeader;
    uint8_t m_held = 0;
    uint64_t m_nFrames = 0;
};

// Feeds a recording back: at the start of each frame, the presses and releases due before it.
class Player {
  public:
    explicit Player(const ReplayFile& replay);
    ~Player();
    const ReplayFile& File() const { return *m_pFile; }
    // The changes due at this frame's start, in order: (button, down).
    std::vector<std::pair<uint8_t, bool>> FrameStarts();
    bool Ended() const { return m_bEnded; }  // more frames than were recorded

  private:
    std::unique_ptr<ReplayFile> m_pFile;
    size_t m_nNext = 0;
    uint32_t m_nLeft = 0;
    uint8_t m_held = 0;
    bool m_bEnded = false;
};

// The replays folder ("replays/" of the writable folder, made when missing).
std::string Folder();
std::string KeptFolder();
// Writes a finished match's replay (whole or not at all) and removes all but the newest 20 of
// those not kept. Returns the file's path, "" when it could not be written (logged).
std::string Save(const ReplayFile& replay);
// The newest replay written by this process, while its file is there ("" when none).
std::string LastSaved();
// Moves a saved replay into the kept folder; true when it is there.
bool Keep(const std::string& path);
// The kept replays, newest first: path and a line saying what it was ("1P 3-5, 04 Jan 12:30").
std::vector<std::pair<std::string, std::string>> ListKept();

// Reads a replay file; false with a sentence in `error` when it cannot be played.
bool Load(const std::string& path, ReplayFile& out, std::string& error);

}  // namespace Replay
