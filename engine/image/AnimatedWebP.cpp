/*
 * Feeds pictures one by one to libwebp's animation encoder and writes the result as one file. The
 * constructor sets the encoder up, addFrame hands over pixels with a start time, and finish
 * closes, assembles and writes. m_encoder is the shared state: it is null when the set-up failed
 * and again after finish, and addFrame and finish then do nothing.
 */
#include "engine/image/AnimatedWebP.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include "engine/base/Log.h"
#include "engine/image/Image.h"
#include "engine/platform/FileUtils.h"

namespace eng {

struct AnimatedWebP::Encoder {
    WebPAnimEncoder* anim = nullptr;
    WebPConfig config;
    ~Encoder() {
        if (anim) WebPAnimEncoderDelete(anim);
    }
};

AnimatedWebP::AnimatedWebP(int width, int height, float quality) : m_width(width), m_height(height) {
    auto encoder = std::make_unique<Encoder>();
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options) || !WebPConfigInit(&encoder->config)) return;
    options.anim_params.loop_count = 0;  // for ever
    // Key frames now and then keep a player's seek cheap; between them only what moved is coded.
    options.kmin = 9;
    options.kmax = 30;
    encoder->config.quality = quality;
    encoder->config.method = 2;  // a quick search: the clip is made while the game goes on
    encoder->anim = WebPAnimEncoderNew(width, height, &options);
    if (!encoder->anim || !WebPValidateConfig(&encoder->config)) {
        logWarning("AnimatedWebP: no encoder for %dx%d", width, height);
        return;
    }
    // Only a complete encoder gets this far, so ok() is false after any failure above.
    m_encoder = std::move(encoder);
}

// Defined here because deleting the unique_ptr needs Encoder's full type, which the header only
// declares.
AnimatedWebP::~AnimatedWebP() = default;

bool AnimatedWebP::addFrame(const Image& frame, int timestampMs) {
    if (!m_encoder) return false;
    if (frame.getWidth() != m_width || frame.getHeight() != m_height || !frame.hasPixels()) {
        logWarning("AnimatedWebP: a %dx%d frame for a %dx%d clip", frame.getWidth(), frame.getHeight(),
                   m_width, m_height);
        return false;
    }
    WebPPicture picture;
    if (!WebPPictureInit(&picture)) return false;
    picture.width = m_width;
    picture.height = m_height;
    picture.use_argb = 1;
    const uint8_t* pixels = frame.getData().data();
    // Rows are packed at four bytes a pixel: a frame 320 wide has a stride of 1280.
    const int stride = m_width * 4;
    const bool imported = frame.getPixelOrder() == PixelOrder::BGRA
                              ? WebPPictureImportBGRA(&picture, pixels, stride)
                              : WebPPictureImportRGBA(&picture, pixels, stride);
    bool added = imported && WebPAnimEncoderAdd(m_encoder->anim, &picture, timestampMs, &m_encoder->config);
    if (!added)
        logWarning("AnimatedWebP: frame %d not taken: %s", m_frames,
                   WebPAnimEncoderGetError(m_encoder->anim));
    WebPPictureFree(&picture);
    if (added) ++m_frames;
    return added;
}

size_t AnimatedWebP::finish(int endMs, const std::string& path) {
    if (!m_encoder) return 0;
    WebPData data;
    WebPDataInit(&data);
    size_t written = 0;
    // A null frame marks the end and gives the last picture its length: with frames at 0 and 40
    // and endMs 100, the second shows for 60 ms.
    if (WebPAnimEncoderAdd(m_encoder->anim, nullptr, endMs, nullptr) &&
        WebPAnimEncoderAssemble(m_encoder->anim, &data)) {
        if (writeFileAtomically(path, data.bytes, data.size)) written = data.size;
    } else {
        logWarning("AnimatedWebP: %s not made: %s", path.c_str(), WebPAnimEncoderGetError(m_encoder->anim));
    }
    WebPDataClear(&data);
    // Dropped on failure too, so a clip can be finished only once.
    m_encoder.reset();
    return written;
}

}  // namespace eng
