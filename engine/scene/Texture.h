#pragma once
// Decoded pictures, textures and the texture cache.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// The largest side, in pixels, of a picture read from a file: anything larger is refused before
// a pixel is allocated (a 16000-pixel square would take a gigabyte).
inline constexpr int kMaxPictureSide = 8192;

// RGBA, 8 bits per channel, rows top to bottom, not premultiplied.
class Image : public Ref {
  public:
    static Image* create();
    // A PNG file (the one format the game's pictures ship in). Its size is read from the header
    // first and checked against kMaxPictureSide. False (and a log line) on anything else.
    bool initWithBytes(const uint8_t* data, size_t size);
    // The same checks, then only the size: no pixels. For backends that keep nothing but sizes.
    bool initWithHeader(const uint8_t* data, size_t size);
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    bool savePNG(const std::string& path) const;
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    bool hasPixels() const { return !m_data.empty(); }
    // Every pixel fully opaque (false without pixels). Counted once, on first asking.
    bool isOpaque() const;
    const std::vector<uint8_t>& getData() const { return m_data; }
    std::vector<uint8_t>& getData() {
        m_opaque = UNKNOWN;  // the caller may change the pixels
        return m_data;
    }

  private:
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_data;
    mutable enum { UNKNOWN, OPAQUE, TRANSLUCENT } m_opaque = UNKNOWN;
};

// A picture uploaded to the renderer. Sizes are in pixels, which are design points.
class Texture : public Ref {
  public:
    static Texture* create(const Image& image);  // null without a renderer or on failure
    ~Texture() override;
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    void* getBackendHandle() const { return m_handle; }    // owned by the renderer backend
    const std::string& getPath() const { return m_path; }  // cache key, for logs and draw lists
    void setPath(const std::string& p) { m_path = p; }

  private:
    friend class TextureCache;
    Texture() = default;
    static Texture* make(const Image& image);  // not autoreleased: the cache holds the only reference
    int m_width = 0, m_height = 0;
    void* m_handle = nullptr;
    std::string m_path;
};

class TextureCache {
  public:
    // The one loading path for pictures opened by file name (sprites, widgets, layouts). With a
    // loader installed, every call goes to it; otherwise: full path through the search paths,
    // cache hit by full path, whole-file read, decode, register under the full path.
    Texture* addImage(const std::string& fileName);
    // Registers an already decoded picture under `key` (returns the cached one if present).
    Texture* addImage(const Image& image, const std::string& key);
    // Registers the picture file in `data` under `key` (the cached one if present): decoded when
    // the renderer needs pixels, only its header read when it keeps sizes alone. Null (and a log
    // line) when it does not decode.
    Texture* addImageData(const uint8_t* data, size_t size, const std::string& key);
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();  // those the cache alone holds
    void removeAllTextures();
    size_t getTextureCount() const { return m_textures.size(); }

    // The game installs its unscrambling loader here.
    using Loader = std::function<Texture*(const std::string& fileName)>;
    void setLoader(Loader loader) { m_loader = std::move(loader); }
    // The default path, which a loader may fall back on.
    Texture* addImagePlain(const std::string& fileName);

    ~TextureCache();

  private:
    std::map<std::string, Texture*> m_textures;  // retained
    Loader m_loader;
};

}  // namespace eng
