#pragma once
// Decoded pictures, textures and the texture cache.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {

// RGBA, 8 bits per channel, rows top to bottom, not premultiplied.
class Image : public Ref {
  public:
    static Image* create();
    // PNG, JPEG and whatever else SDL2_image decodes. False (and a log line) on bad bytes.
    bool initWithBytes(const uint8_t* data, size_t size);
    bool initWithRawData(const uint8_t* rgba, int width, int height);
    bool savePNG(const std::string& path) const;
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<uint8_t>& getData() const { return m_data; }
    std::vector<uint8_t>& getData() { return m_data; }

  private:
    int m_width = 0, m_height = 0;
    std::vector<uint8_t> m_data;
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
