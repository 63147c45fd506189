/*
 * Makes a match repeatable and keeps its recordings on disk. StartMatchDraws seeds the generator
 * and starts a clock that moves by counted frames and readings, not by real time. During play
 * Recorder gathers the held buttons as runs, Finish joins them to a copy of the header, and Save
 * writes the result and trims the folder. For a replay, Load fills a ReplayFile and Player hands
 * its button changes back frame by frame. The clock and the last saved path are shared by the
 * whole process, so it holds one match at a time.
 */
#include "Replay.h"

#include <algorithm>
#include <filesystem>

#include "Constants.h"
#include "ReplayFile.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"

namespace {
constexpr int64_t kFrameMicros = 16667;  // the frame interval, 1/60 s
constexpr size_t kKeptUnasked = 20;      // replays not kept by the player stay this many
const char kExtension[] = ".bbreplay";
constexpr size_t kLargestReplay = 4u << 20;  // a day of play is far less
bool s_inMatch = false;
int64_t s_clockStart = 0, s_frames = 0, s_reads = 0;
std::string s_lastSaved;
int s_savedThisSecond = 0;
std::string s_lastStamp;

namespace fs = std::filesystem;

// The replays of a folder, by name (names begin with the time, so oldest first).
std::vector<fs::path> replaysIn(const std::string& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    // A folder that is not there sets ec, so the loop is skipped and the list comes back empty.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == kExtension) found.push_back(it->path());
    // Directory order is unspecified, and both the trimming in Save and the reversed walk in
    // ListKept count on oldest first.
    std::sort(found.begin(), found.end());
    return found;
}

std::string modeName(int mode) {
    switch (mode) {
        case GAME_MODE_ONE_PLAYER:
            return "1P";
        case GAME_MODE_TWO_PLAYER:
            return "2P";
        case GAME_MODE_TOURNAMENT:
            return "Cup";
        case GAME_MODE_CHALLENGE:
            return "Challenge";
        default:
            return "Match";
    }
}
}  // namespace

namespace Replay {

Seeds NewSeeds() {
    const eng::TimeOfDay now = eng::getTimeOfDay();
    Seeds seeds;
    seeds.clockMicros = now.seconds * 1000000 + now.microseconds;
    seeds.random = uint32_t(eng::nextRandom()) ^ uint32_t(now.microseconds);
    return seeds;
}

// Both counters go back to zero, since a reading is built from them: a replay must begin at the
// same count as the recording.
void StartMatchDraws(const Seeds& seeds) {
    eng::seedRandom(seeds.random);
    s_inMatch = true;
    s_clockStart = seeds.clockMicros;
    s_frames = s_reads = 0;
}

void StopMatchDraws() { s_inMatch = false; }

void AdvanceMatchClock() { ++s_frames; }

// Leaves the argument alone outside a match. Readings are counted over the whole match, so two in
// one frame still differ: after two frames the first reading is start + 33334 + 1 and the next
// start + 33334 + 2. One reading more or less in a replay would shift those that follow.
bool ReadMatchClock(int64_t& microseconds) {
    if (!s_inMatch) return false;
    microseconds = s_clockStart + s_frames * kFrameMicros + ++s_reads;
    return true;
}

// --- recording -------------------------------------------------------------------------------------

Recorder::Recorder(const ReplayFile& header) : m_pHeader(std::make_unique<ReplayFile>(header)) {
    // Finish appends the recorded runs to a copy of the header, so runs left in it would come out
    // ahead of them.
    m_pHeader->runs.clear();
}

// Defined here because unique_ptr needs the whole ReplayFile to delete it, and the header only
// declares it.
Recorder::~Recorder() = default;

// A frame belongs to the newest run. With no change before the first frame, a run of no buttons is
// opened here.
void Recorder::FrameStarts() {
    if (m_runs.empty()) m_runs.emplace_back(m_held, 0);
    ++m_runs.back().second;
    ++m_nFrames;
}

// Opens a run of no frames, which the next FrameStarts begins to count. Pressing 2 while 1 is held
// adds {3, 0}; releasing 2 before a frame starts adds {1, 0}, so the short tap stays in the
// recording.
bool Recorder::Change(uint8_t button, bool down) {
    const uint8_t held = down ? uint8_t(m_held | button) : uint8_t(m_held & ~button);
    if (held == m_held) return false;
    m_held = held;
    m_runs.emplace_back(held, 0);
    return true;
}

ReplayFile Recorder::Finish(int scoreRed, int scoreBlue, int winner) {
    ReplayFile file = *m_pHeader;
    for (const auto& [buttons, frames] : m_runs) file.runs.push_back({buttons, frames});
    file.scoreRed = scoreRed;
    file.scoreBlue = scoreBlue;
    file.winner = winner;
    return file;
}

// --- playing back ----------------------------------------------------------------------------------

Player::Player(const ReplayFile& replay) : m_pFile(std::make_unique<ReplayFile>(replay)) {}

Player::~Player() = default;

// Runs {1, 2}, {3, 0}, {1, 5} play as follows: the first call presses 1, the second returns
// nothing, the third presses 2 and releases it at once, then begins to count down the five frames.
std::vector<std::pair<uint8_t, bool>> Player::FrameStarts() {
    std::vector<std::pair<uint8_t, bool>> changes;
    const std::vector<ReplayRun>& runs = m_pFile->runs;
    while (m_nLeft == 0 && m_nNext < runs.size()) {
        const uint8_t next = runs[m_nNext].buttons;
        // Releases before presses: a recorded run changes one button, so the order is its own.
        for (uint8_t bit = 1; bit <= kReplayButtonsAll && bit != 0; bit <<= 1)
            if ((m_held & bit) && !(next & bit)) changes.emplace_back(bit, false);
        for (uint8_t bit = 1; bit <= kReplayButtonsAll && bit != 0; bit <<= 1)
            if (!(m_held & bit) && (next & bit)) changes.emplace_back(bit, true);
        m_held = next;
        m_nLeft = runs[m_nNext].frames;
        ++m_nNext;
    }
    // After five recorded frames the sixth call finds nothing left and sets the end mark.
    if (m_nLeft > 0)
        --m_nLeft;
    else
        m_bEnded = true;
    return changes;
}

// --- the folder ------------------------------------------------------------------------------------

std::string Folder() { return eng::FileUtils::getInstance()->getWritablePath() + "replays/"; }

std::string KeptFolder() { return Folder() + "kept/"; }

std::string Save(const ReplayFile& replay) {
    auto* files = eng::FileUtils::getInstance();
    const std::string folder = Folder();
    if (!files->createDirectories(folder)) {
        eng::logWarning("Replay: cannot make the folder %s; the match is not kept", folder.c_str());
        return "";
    }
    // Named by the time it ended (so names sort by age), two in one second told apart by a count.
    const std::string stamp = eng::formatLocalTime("%Y%m%d-%H%M%S");
    s_savedThisSecond = stamp == s_lastStamp ? s_savedThisSecond + 1 : 0;
    s_lastStamp = stamp;
    char name[96];
    std::snprintf(name, sizeof name, "%s-%02d-%s-%d-%d%s", stamp.c_str(), s_savedThisSecond,
                  modeName(replay.mode).c_str(), replay.scoreRed, replay.scoreBlue, kExtension);
    const std::string path = folder + name;
    const std::string bytes = EncodeReplay(replay);
    if (!eng::writeFileAtomically(path, bytes.data(), bytes.size())) {
        eng::logWarning("Replay: %s could not be written", path.c_str());
        return "";
    }
    // The new file is already in this list, so it counts among the 20. The kept folder is not a
    // regular file and is passed over.
    std::vector<fs::path> unkept = replaysIn(folder);
    // Adding on the left keeps the unsigned sizes from wrapping when there are fewer than 20. With
    // 23 files the indices 0 to 2 go, the oldest three.
    for (size_t i = 0; i + kKeptUnasked < unkept.size(); ++i) {
        std::error_code ec;
        fs::remove(unkept[i], ec);
    }
    eng::log("Replay: %s (%zu bytes, %llu frames)", path.c_str(), bytes.size(),
             (unsigned long long)replay.frameCount());
    s_lastSaved = path;
    return path;
}

std::string LastSaved() {
    // One removed since (or left behind in another writable folder) is not offered to be kept.
    std::error_code ec;
    return !s_lastSaved.empty() && fs::is_regular_file(s_lastSaved, ec) ? s_lastSaved : "";
}

// A name already in the kept folder counts as success, so asking twice for the same replay gives
// true although the first call moved the file away.
bool Keep(const std::string& path) {
    if (path.empty()) return false;
    const std::string kept = KeptFolder();
    auto* files = eng::FileUtils::getInstance();
    const std::string target = kept + fs::path(path).filename().string();
    std::error_code ec;
    if (fs::exists(target, ec)) return true;
    if (!files->createDirectories(kept) || !files->renameFile(path, target)) {
        eng::logWarning("Replay: %s could not be kept", path.c_str());
        return false;
    }
    // Without this LastSaved would look for the file at its old place and return an empty string.
    if (s_lastSaved == path) s_lastSaved = target;
    return true;
}

std::vector<std::pair<std::string, std::string>> ListKept() {
    std::vector<std::pair<std::string, std::string>> list;
    std::vector<fs::path> kept = replaysIn(KeptFolder());
    for (auto it = kept.rbegin(); it != kept.rend(); ++it) {
        ReplayFile replay;
        std::string error;
        if (!Load(it->string(), replay, error)) continue;  // logged
        const std::string name = it->filename().string();
        // "20270104-123000-..." gives "04.01 12:30".
        std::string when = name.size() > 13 ? name.substr(6, 2) + "." + name.substr(4, 2) + " " +
                                                  name.substr(9, 2) + ":" + name.substr(11, 2)
                                            : name;
        list.emplace_back(it->string(), modeName(replay.mode) + " " + std::to_string(replay.scoreRed) + "-" +
                                            std::to_string(replay.scoreBlue) + ", " + when);
    }
    return list;
}

// Leaves out untouched on failure, since DecodeReplay assigns it last.
bool Load(const std::string& path, ReplayFile& out, std::string& error) {
    std::string bytes;
    bool tooLong = false;
    const eng::FileRead read = eng::readRegularFile(path, kLargestReplay, bytes, &tooLong);
    if (read != eng::FileRead::Read || tooLong) {
        error = read == eng::FileRead::Missing ? "no such file"
                : tooLong                      ? "far too large for a replay"
                                               : "cannot be read";
        eng::logWarning("Replay: %s: %s", path.c_str(), error.c_str());
        return false;
    }
    uint32_t version = 0;
    if (DecodeReplay(bytes, out, error, version) != ReplayError::NONE) {
        eng::logWarning("Replay: %s: %s", path.c_str(), error.c_str());
        return false;
    }
    return true;
}

}  // namespace Replay
