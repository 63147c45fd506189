#pragma once
// The texture cache: every picture opened by file name, decoded once and kept by full path.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/image/Texture.h"

namespace eng {

class Renderer;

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
    // The same for a picture still to be read: `read` gives its bytes (none: it could not be
    // read) on the worker thread too, so that a disk slow to give a file does not hold up the
    // frame either. It must touch nothing the main thread changes.
    using Read = std::function<std::vector<uint8_t>()>;
    void addImageFileAsync(const std::string& key, Read read, Done done);
    bool isLoading(const std::string& key) const;
    bool isLoading() const { return !m_loads.empty(); }
    // Registers the pictures decoded since the last call and calls their `done`; the director
    // calls it at the start of every frame.
    void handOverDecoded();
    // Waits, until `deadline` at most, for the pictures on their way to be decoded (they are
    // handed over at the start of the next frames); nothing where the decoder has no thread. The
    // director gives it what is left of a short frame: a run that is not paced by the screen
    // would otherwise race through a screen's cheap leaving frames and leave the decoder too
    // little time before the next screen draws the pictures and must decode them there and then.
    void waitForDecoding(std::chrono::steady_clock::time_point deadline);
    // Waits for every picture on its way and hands them over, for whoever needs one now.
    void finishLoading();
    // Waits for this one texture's pixels only (decoding them here if no worker has started):
    // for a picture that must be ready before the first frame that draws it.
    void finishLoading(Texture* texture);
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
