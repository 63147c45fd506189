/*
 * Makes a goal's clip with two processes. In the live game, Request encodes the match so far, and
 * a background thread writes it to a file and starts the game again off screen. In that second
 * run, Maker captures the wanted frames, writes the clip and ends the program. The exit code and
 * the file's size tell the waiting thread whether to keep the clip, try a coarser one or give up.
 */
#include "GoalClip.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "Autoplay.h"
#include "Constants.h"
#include "GameProcess.h"
#include "Replay.h"
#include "ReplayFile.h"
#include "engine/Engine.h"
#include "engine/image/AnimatedWebP.h"

namespace {
// Numbers the working files, so requests that overlap within one run do not share a name.
std::atomic<int> s_requests{0};

// Multiplies before dividing, so rounding does not add up: frame 2 is at 33 ms, frame 4 at 66,
// frame 180 at 3000.
int64_t frameMillis(uint64_t frames) { return int64_t(frames * 1000 / 60); }
}  // namespace

namespace GoalClip {

bool Wanted() {
    const eng::LaunchOptions& o = eng::getLaunchOptions();
    return !o.headless && !o.offscreen && !Autoplay::IsOn() && o.replay.empty();
}

void ClearLeftovers() {
    // A missing folder only sets the error code, and the loop then does not start.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Replay::Folder() + "clips", ec), end; !ec && it != end;
         it.increment(ec))
        std::filesystem::remove(it->path(), ec);
}

void Request(const ReplayFile& recording, uint64_t goalFrame) {
    const uint64_t to = recording.frameCount();
    // The frames are unsigned: for a goal at frame 100 the subtraction would wrap round, so the
    // clip starts at 0.
    const uint64_t from = goalFrame > kFramesBefore ? goalFrame - kFramesBefore : 0;
    // Only the game itself makes clips (see GameProcess): nothing is written or started otherwise.
    if (to <= from || GameProcess::RunningGame().empty()) return;
    auto* files = eng::FileUtils::getInstance();
    const std::string folder = Replay::Folder() + "clips/";
    const std::string partial = folder + "goal-" + std::to_string(++s_requests) + ".bbreplay";
    const std::string out = files->getWritablePath() + SHARE_CLIP_FILE;
    const std::string made = partial + ".webp";  // renamed into place once it is known to fit
    std::vector<std::string> args = {"--offscreen",   "--fast",
                                     "--window",      std::to_string(kWidth) + "x" + std::to_string(kHeight),
                                     "--replay",      partial,
                                     "--clip",        made,
                                     "--clip-frames", std::to_string(from) + "," + std::to_string(to)};
    // Writing the file and the runs happen on a thread of their own.
    std::thread([bytes = EncodeReplay(recording), folder, partial, made, out, args]() {
        // The recording was encoded before the thread began, and everything used here is the
        // thread's own copy, so the match may end meanwhile.
        auto* files = eng::FileUtils::getInstance();
        if (!files->createDirectories(folder) ||
            !files->writeDataToFile(std::vector<uint8_t>(bytes.begin(), bytes.end()), partial)) {
            eng::logWarning("GoalClip: %s could not be written", partial.c_str());
            return;
        }
        // Snow, rain and a busy crowd code larger: a clip over its size is made again, coarser.
        bool placed = false;
        for (float quality : {kQuality, kCoarserQuality}) {
            std::vector<std::string> run = args;
            run.insert(run.end(), {"--clip-quality", std::to_string(int(quality))});
            // A run that never started also gives -1 here; a failed run is not tried again at the
            // coarser quality.
            if (GameProcess::Wait(GameProcess::Start(run)) != 0) {
                eng::logWarning("GoalClip: the clip's run failed");
                break;
            }
            std::error_code ec;
            if (std::filesystem::file_size(made, ec) <= kMaxBytes && !ec) {
                // Renaming only a finished clip that fits keeps a half-written one from appearing
                // under the shared name.
                placed = files->renameFile(made, out);
                break;
            }
        }
        if (!placed) eng::logWarning("GoalClip: no clip of this goal; the share keeps the still picture");
        std::remove(made.c_str());
        std::remove(partial.c_str());
    }).detach();
}

Maker::Maker(std::string path, uint64_t from, uint64_t to, float quality)
    : m_strPath(std::move(path)),
      m_nFrom(from),
      m_nTo(to),
      m_pClip(std::make_unique<eng::AnimatedWebP>(kWidth, kHeight, quality)) {}

Maker::~Maker() = default;

void Maker::FrameStarts(uint64_t frame) {
    // Finish only asks for the end of the run, so more frames may still arrive; they must not
    // finish the clip twice.
    if (m_bDone) return;
    if (frame >= m_nTo) {
        Finish();
        return;
    }
    // With a start of 120 this takes frames 120, 122, 124 and so on; the end frame itself is not
    // captured.
    if (frame < m_nFrom || (frame - m_nFrom) % kFrameStep != 0) return;
    // The frame now starting is drawn by its end; that picture is the clip's next.
    const int at = int(frameMillis(frame - m_nFrom));
    eng::AnimatedWebP* clip = m_pClip.get();
    eng::Director::getInstance()->captureScreen([clip, at](eng::Image* image) {
        // A failed capture is left out. The later pictures keep their times, since those come from
        // the frame number and not from a count.
        if (image) clip->addFrame(*image, at);
    });
}

void Maker::Finish() {
    m_bDone = true;
    const double seconds = double(frameMillis(m_nTo - m_nFrom)) / 1000;
    const size_t bytes = m_pClip->finish(int(frameMillis(m_nTo - m_nFrom)), m_strPath);
    const int frames = m_pClip->frameCount();
    // Exit code 1 makes the thread in Request give up on this clip.
    if (bytes == 0 || frames == 0) {
        std::fprintf(stderr, "bootbrawl: the clip %s could not be made\n", m_strPath.c_str());
        eng::requestQuit(1);
        return;
    }
    std::printf("clip: %s, %d frames, %.2f s, %zu bytes\n", m_strPath.c_str(), frames, seconds, bytes);
    std::fflush(stdout);
    // A clip that is too large still ends with code 0, because Request checks the size itself and
    // then tries the coarser quality.
    if (bytes > kMaxBytes)
        eng::logWarning("GoalClip: %s is %zu bytes, over its %zu", m_strPath.c_str(), bytes, kMaxBytes);
    eng::requestQuit(0);
}

}  // namespace GoalClip
