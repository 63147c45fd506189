#pragma once
// A goal as a moving picture: about three seconds before it and its slow-motion replay, 568 x 320
// at 30 frames a second, as an animated WebP ("ShareClip.webp" beside the share's picture). The
// clip is made from the match's replay by a second run of the program (off screen, with the
// software renderer), so the live game never waits for it.
#include <cstdint>
#include <memory>
#include <string>

struct ReplayFile;
namespace eng {
class AnimatedWebP;
}

namespace GoalClip {

constexpr int kWidth = 568, kHeight = 320;            // half the design size
constexpr uint64_t kFramesBefore = 180;               // three seconds of frames before the goal
constexpr uint64_t kFrameStep = 2;                    // every second frame of 60: 30 a second
constexpr float kQuality = 45, kCoarserQuality = 20;  // lossy coding; the second when the first is too large
constexpr size_t kMaxBytes = 3u << 20;

// The live game makes clips: a person plays in a window.
bool Wanted();
// Removes the working files a run that ended early left behind (a new match starts).
void ClearLeftovers();
// After a goal's slow-motion replay: `recording` is the match so far, `goalFrame` the frame the
// goal was scored in. Returns at once; the clip is made by a process of its own.
void Request(const ReplayFile& recording, uint64_t goalFrame);

// In the clip's run: takes the frames from..to of the replay played back, then writes the clip
// and ends the run.
class Maker {
  public:
    Maker(std::string path, uint64_t from, uint64_t to, float quality);
    ~Maker();
    // At the start of frame `frame` (counted from the match's first).
    void FrameStarts(uint64_t frame);

  private:
    void Finish();
    std::string m_strPath;
    uint64_t m_nFrom, m_nTo;
    std::unique_ptr<eng::AnimatedWebP> m_pClip;
    bool m_bDone = false;
};

}  // namespace GoalClip
