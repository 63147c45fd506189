#pragma once
// A picture uploaded to the renderer.
#include <string>

#include "engine/base/Ref.h"
#include "engine/image/Image.h"

namespace eng {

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

}  // namespace eng
