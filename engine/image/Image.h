#pragma once
// Decoded pictures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace eng {

// The largest side, in pixels, of a picture read from a file: anything larger is refused before
// a pixel is allocated (a 16000-pixel square would take a gigabyte).
inline constexpr int kMaxPictureSide = 8192;

// 8 bits per channel, rows top to bottom, not premultiplied; RGBA unless decoded for a backend's
// textures.
class Image : public Ref {
  public:
    static Image* create();
    // A PNG file (the one format the game's pictures ship in). Its size is read from the header
    // first and checked against kMaxPictureSide. False (and a log line) on anything else.
    bool initWithBytes(const uint8_t* data, size_t size);
    // The same checks, then only the size: no pixels. For backends that keep nothing but sizes.
    bool initWithHeader(const uint8_t* data, size_t size);
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    // A size and no pixels, like initWithHeader: what a text or picture measures for a backend
    // that keeps nothing but sizes.
    bool initWithSize(int width, int height);
    bool savePNG(const std::string& path) const;
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool hasPixels() const { return !m_data.empty(); }
    PixelOrder getPixelOrder() const { return m_order; }
    // Every pixel fully opaque (false without pixels). Counted once, on first asking.
    bool isOpaque() const;
    const std::vector<uint8_t>& getData() const { return m_data; }
    std::vector<uint8_t>& getData() {
        m_opaque = UNKNOWN;  // the caller may change the pixels
        return m_data;
    }

  private:
    friend class TextureCache;
    // initWithBytes without the log line (pictures decoded off the main thread log on it).
    bool decode(const uint8_t* data, size_t size, std::string& why, PixelOrder order = PixelOrder::RGBA);
    int m_width = 0, m_height = 0;
    PixelOrder m_order = PixelOrder::RGBA;
    std::vector<uint8_t> m_data;
    mutable enum { UNKNOWN, OPAQUE, TRANSLUCENT } m_opaque = UNKNOWN;
};

}  // namespace eng
