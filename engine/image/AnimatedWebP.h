#pragma once
// An animated WebP picture built frame by frame (libwebp's animation encoder): the goal clips.
#include <memory>
#include <string>

namespace eng {

class Image;

class AnimatedWebP {
  public:
    // Frames of width x height pixels; quality 0..100 of the lossy coding.
    AnimatedWebP(int width, int height, float quality);
    ~AnimatedWebP();
    bool ok() const { return m_encoder != nullptr; }
    // A frame shown from `timestampMs` on; its size must be the clip's. False when it is not
    // taken (logged).
    bool addFrame(const Image& frame, int timestampMs);
    int frameCount() const { return m_frames; }
    // Closes the clip at `endMs` and writes it whole (or not at all) to `path`; its size in bytes,
    // or 0 on a failure (logged).
    size_t finish(int endMs, const std::string& path);

  private:
    struct Encoder;
    std::unique_ptr<Encoder> m_encoder;
    int m_width, m_height, m_frames = 0;
};

}  // namespace eng
