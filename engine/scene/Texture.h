#pragma once
// Decoded pictures, textures and the texture cache.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace eng {

class Renderer;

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

// A picture uploaded to the renderer. Sizes are in pixels, which are design points.
class Texture : public Ref {
  public:
    static Texture* create(const Image& image);  // null without a renderer or on failure
    ~Texture() override;
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    // Owned by the renderer backend. A texture is handed out as soon as its picture's size is
    // known; a picture still being decoded is waited for here, where a draw first needs it.
    void* getBackendHandle() const;
    const std::string& getPath() const { return m_path; }  // cache key, for logs and draw lists
    void setPath(const std::string& p) { m_path = p; }

  private:
    friend class TextureCache;
    Texture() = default;
    static Texture* make(const Image& image);  // not autoreleased: the cache holds the only reference
    int m_width = 0, m_height = 0;
    void* m_handle = nullptr;
    bool m_pending = false;  // its pixels are being decoded off the main thread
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
    // Registers the picture file in `data` under `key` (the cached one if present). Its header is
    // read at once, and only the header when the renderer keeps sizes alone; pixels the renderer
    // needs are decoded off the main thread and waited for when the texture is first drawn, so a
    // screen made and never shown costs no decoding on the main thread. Null (and a log line)
    // when the header is refused.
    Texture* addImageData(const uint8_t* data, size_t size, const std::string& key);

    // The same without holding up the frame: the picture is decoded on a worker thread and
    // `done` gets its texture (null when it does not decode) on the main thread, at the start of a
    // later frame. At once when `key` is cached, or when the renderer keeps sizes alone (reading
    // a header costs nothing). A second request for a key on its way waits for the first one's
    // picture (its bytes may be empty). Pictures arrive in the order they were asked for.
    using Done = std::function<void(Texture*)>;
    void addImageDataAsync(std::vector<uint8_t> data, const std::string& key, Done done);
    bool isLoading(const std::string& key) const;
    bool isLoading() const { return !m_loads.empty(); }
    // Registers the pictures decoded since the last call and calls their `done`; the director
    // calls it at the start of every frame.
    void handOverDecoded();
    // Waits for every picture on its way and hands them over, for whoever needs one now.
    void finishLoading();
    // Forgets the pictures on their way without calling anyone back.
    void cancelLoading();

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

    TextureCache();
    ~TextureCache();

  private:
    friend class Texture;
    struct Load;
    class Decoder;
    void startDecoding(std::shared_ptr<Load> load, const Renderer& renderer);
    void handOver(bool wait);
    void deliver(std::shared_ptr<Load> load);
    void waitForPixels(Texture* texture);  // the texture's own load, out of turn
    void forget(Texture* texture);         // a texture going away before its pixels came

    std::map<std::string, Texture*> m_textures;  // retained
    Loader m_loader;
    std::vector<std::shared_ptr<Load>> m_loads;  // in the order asked for; shared with the decoder
    std::unique_ptr<Decoder> m_decoder;          // its thread starts with the first load
};

}  // namespace eng
