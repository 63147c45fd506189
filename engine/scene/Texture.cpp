/*
 * Turns PNG bytes into pixels, uploads them through the renderer and keeps the resulting textures
 * by key. File bytes pass a header check first; when the renderer needs pixels, they then travel
 * in a shared load through a queue to one worker thread. The worker decodes and marks the load
 * done, and the main thread later takes it from its own list, has the renderer make the texture
 * and calls whoever waits. The renderer, the texture map and the load list are touched on the main
 * thread; the queue and the done mark are shared under the decoder's lock. A texture can be handed
 * out with its size before its pixels exist, and asking for its backend handle then completes the
 * load out of turn.
 */
#include "engine/scene/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

// --- Image -----------------------------------------------------------------------------------

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// PNG stores its integers most significant byte first, so the bytes are assembled by hand whatever
// the machine's order: 00 00 01 00 gives 256. Each byte is widened before its shift, so a top byte
// of 0x80 or more cannot overflow a signed int.
uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A PNG is a signature, then chunks (length, type, data, check sum) from "IHDR", which holds the
// size, up to "IEND". Everything that can be refused without decoding is refused here, before the
// decoder allocates anything: other formats (the image library would guess at them and some of
// its readers trust absurd sizes), sizes over kMaxPictureSide, and chunks that run past the end
// (its PNG reader takes a short read for a full one and goes on with stale bytes, which can keep
// it reading the same chunk header for ever, or inflating a gigabyte of nothing).
bool readPngHeader(const uint8_t* data, size_t size, int& width, int& height, std::string& why) {
    if (size < sizeof kPngSignature || std::memcmp(data, kPngSignature, sizeof kPngSignature) != 0) {
        why = "it is not a PNG picture";
        return false;
    }
    // Signature 8, length and type 8, IHDR data 13, check sum 4: 33 bytes. With that many present,
    // the fixed reads at offsets 8 to 23 below stay inside the buffer.
    const size_t ihdrEnd = sizeof kPngSignature + 8 + 13 + 4;
    if (size < ihdrEnd || bigEndian32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
        why = "it has no PNG header";
        return false;
    }
    const uint32_t w = bigEndian32(data + 16), h = bigEndian32(data + 20);
    if (w == 0 || h == 0 || w > uint32_t(kMaxPictureSide) || h > uint32_t(kMaxPictureSide)) {
        why = "its header says " + std::to_string(w) + "x" + std::to_string(h) + " pixels (at most " +
              std::to_string(kMaxPictureSide) + " a side)";
        return false;
    }
    // pos never exceeds size: the length test below leaves room for the whole chunk before pos
    // moves, so the unsigned size - pos cannot wrap. 12 is a chunk without data (length, type,
    // check sum). The first step goes from 8 over IHDR's 12 + 13 bytes to 33.
    for (size_t pos = sizeof kPngSignature; size - pos >= 12;) {
        const uint32_t length = bigEndian32(data + pos);
        const std::string type(reinterpret_cast<const char*>(data + pos + 4), 4);
        // Compared by subtraction, since adding a length near 4 GB to pos could wrap where size_t
        // has 32 bits. The loop condition guarantees that at least 12 bytes are left to subtract.
        if (length > size - pos - 12) {
            why = "chunk \"" + type + "\" at byte " + std::to_string(pos) + " claims " +
                  std::to_string(length) + " bytes, past the end";
            return false;
        }
        // The sizes are written on success alone, so a refused picture leaves the caller's values
        // as they were. Bytes after IEND are not looked at.
        if (type == "IEND") {
            width = int(w);
            height = int(h);
            return true;
        }
        pos += 12 + size_t(length);
    }
    why = "it ends before its last chunk";
    return false;
}

bool checkedPngHeader(const uint8_t* data, size_t size, int& width, int& height, std::string& why) {
    if (!data || size == 0) {
        why = "no bytes to decode";
        return false;
    }
    // decode() passes the size to SDL as a signed int, so a larger count would not survive the
    // cast there.
    if (size > static_cast<size_t>(INT32_MAX)) {
        why = std::to_string(size) + " bytes is too large to decode";
        return false;
    }
    if (!readPngHeader(data, size, width, height, why)) {
        why = std::to_string(size) + " bytes refused: " + why;
        return false;
    }
    return true;
}

}  // namespace

Image* Image::create() {
    Image* image = new Image();
    image->autorelease();
    return image;
}

// The members change after the check has passed, so a refused header leaves the image as it was.
// Clearing m_data is what makes hasPixels() false, even when the object held a decoded picture
// before.
bool Image::initWithHeader(const uint8_t* data, size_t size) {
    int w = 0, h = 0;
    std::string why;
    if (!checkedPngHeader(data, size, w, h, why)) {
        logWarning("Image: %s", why.c_str());
        return false;
    }
    m_width = w;
    m_height = h;
    m_data.clear();
    m_order = PixelOrder::RGBA;
    m_opaque = UNKNOWN;
    return true;
}

bool Image::initWithBytes(const uint8_t* data, size_t size) {
    std::string why;
    if (decode(data, size, why)) return true;
    logWarning("Image: %s", why.c_str());
    return false;
}

// Runs on the worker thread as well as the main one, so it reports through `why` and leaves
// logging to the caller. The image's own members are first written once every check has passed; a
// failure before that keeps the old picture.
bool Image::decode(const uint8_t* data, size_t size, std::string& why, PixelOrder order) {
    int headerW = 0, headerH = 0;
    if (!checkedPngHeader(data, size, headerW, headerH, why)) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) {
        why = std::string("cannot read the bytes: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* decoded = IMG_LoadPNG_RW(rw);
    // SDL_RWFromConstMem does not copy the bytes and closing it does not free them; they stay the
    // caller's and must outlive the decoding.
    SDL_RWclose(rw);
    if (!decoded) {
        why = "cannot decode " + std::to_string(size) + " bytes: " + IMG_GetError();
        return false;
    }
    // Converted once, into the order asked for: a backend that keeps BGRA then copies the rows.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(
        decoded, order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        why = std::string("cannot convert the picture to 32-bit pixels: ") + SDL_GetError();
        return false;
    }
    // Textures may already have been handed out with the header's size, so a decoded picture of
    // another size is refused instead of changing it under them.
    if (rgba->w != headerW || rgba->h != headerH) {
        why = "the picture is " + std::to_string(rgba->w) + "x" + std::to_string(rgba->h) +
              ", its header said " + std::to_string(headerW) + "x" + std::to_string(headerH);
        SDL_FreeSurface(rgba);
        return false;
    }
    m_width = rgba->w;
    m_height = rgba->h;
    m_order = order;
    m_opaque = UNKNOWN;
    // The surface's pitch may include padding after each row, while m_data is tightly packed.
    // Copying row by row drops the padding: a picture 3 pixels wide takes 12 bytes a row here
    // whatever the pitch is.
    const size_t row = static_cast<size_t>(m_width) * 4;
    m_data.resize(row * static_cast<size_t>(m_height));
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(m_data.data() + row * static_cast<size_t>(y), src + static_cast<size_t>(rgba->pitch) * y,
                    row);
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool Image::isOpaque() const {
    if (m_opaque == UNKNOWN) {
        bool opaque = !m_data.empty();
        // Alpha is the fourth byte in both RGBA and BGRA, so one loop serves either order. It
        // stops at the first pixel below 255, and an image without pixels starts out false.
        for (size_t i = 3; opaque && i < m_data.size(); i += 4) opaque = m_data[i] == 255;
        m_opaque = opaque ? OPAQUE : TRANSLUCENT;
    }
    return m_opaque == OPAQUE;
}

bool Image::initWithRawData(const uint8_t* rgba, int width, int height) {
    if (!rgba) {
        logWarning("Image: raw picture of %dx%d without pixels refused", width, height);
        return false;
    }
    // Sets the size, resets the order to RGBA and rejects sides of zero or less, so the byte count
    // below is computed from positive numbers. The caller must supply width x height x 4 bytes: 16
    // for a 2x2 picture.
    if (!initWithSize(width, height)) return false;
    m_data.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    return true;
}

bool Image::initWithSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        logWarning("Image: picture of %dx%d refused", width, height);
        return false;
    }
    m_width = width;
    m_height = height;
    m_order = PixelOrder::RGBA;
    m_opaque = UNKNOWN;
    m_data.clear();
    return true;
}

bool Image::savePNG(const std::string& path) const {
    // Also turns away images that carry a size alone, whose m_data is empty. SDL would otherwise
    // read width x height x 4 bytes from a buffer that does not hold them.
    if (m_width <= 0 || m_height <= 0 || m_data.size() < static_cast<size_t>(m_width) * m_height * 4) {
        logWarning("Image: nothing to save to %s", path.c_str());
        return false;
    }
    // The surface borrows m_data without copying it, so freeing the surface leaves the pixels
    // alone. The const_cast is there because SDL takes a mutable pointer; saving only reads
    // through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(m_data.data()), m_width, m_height, 32, m_width * 4,
        m_order == PixelOrder::BGRA ? SDL_PIXELFORMAT_BGRA32 : SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        logWarning("Image: cannot wrap the picture for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) logWarning("Image: cannot write %s: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

// --- Texture ---------------------------------------------------------------------------------

Texture* Texture::make(const Image& image) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) {
        logWarning("Texture: no renderer to create a texture with");
        return nullptr;
    }
    if (image.getWidth() <= 0 || image.getHeight() <= 0) {
        logWarning("Texture: empty picture");
        return nullptr;
    }
    // An image with a size and no pixels gets this far too, which is how renderers that keep sizes
    // alone obtain their textures. The Texture object is made after the handle, so a refusal
    // leaves nothing to clean up.
    void* handle = renderer->createTexture(image);
    if (!handle) {
        logWarning("Texture: the renderer refused a %dx%d picture", image.getWidth(), image.getHeight());
        return nullptr;
    }
    auto* t = new Texture();
    t->m_width = image.getWidth();
    t->m_height = image.getHeight();
    t->m_handle = handle;
    return t;
}

// Gives the creation reference to the autorelease pool, so a caller who wants to keep the texture
// must retain it. The cache calls make() instead and keeps that reference itself.
Texture* Texture::create(const Image& image) {
    Texture* t = make(image);
    if (t) t->autorelease();
    return t;
}

Texture::~Texture() {
    Director* d = Director::peekInstance();
    // The load holds a plain pointer to this texture. It has to be dropped before the object goes,
    // or a later hand-over would write the handle into freed memory.
    if (m_pending && d) d->getTextureCache()->forget(this);
    if (!m_handle) return;
    // After the director is gone the backend went with it, and its textures too.
    if (d)
        if (Renderer* r = d->getRenderer()) r->destroyTexture(m_handle);
}

// Const for its callers, yet the first call on a pending texture may block on decoding and fills
// in m_handle, hence the const_cast. The handle can still be null afterwards, when decoding
// failed, the renderer refused the picture or loading was cancelled.
void* Texture::getBackendHandle() const {
    if (m_pending)
        if (Director* d = Director::peekInstance())
            d->getTextureCache()->waitForPixels(const_cast<Texture*>(this));
    return m_handle;
}

// --- TextureCache ----------------------------------------------------------------------------

// A picture on its way. The main thread owns `key` and `done`; the decoder fills the rest and
// then sets `decoded`, under its lock.
struct TextureCache::Load {
    std::string key;
    Texture* texture = nullptr;  // not owned: the texture waiting for these pixels, if any
    std::vector<Done> done;
    std::vector<uint8_t> bytes;  // freed once decoded
    Image image;
    PixelOrder order = PixelOrder::RGBA;  // the renderer's, read when asked for
    std::string why;                      // when it did not decode
    bool ok = false;
    // Once this is seen true under the lock, the worker has finished writing ok, why and image,
    // and the main thread may read them without locking.
    bool decoded = false;
};

// One worker thread that decodes pictures in the order they come.
class TextureCache::Decoder {
  public:
    Decoder() : m_thread([this] { run(); }) {}
    // Queued loads are discarded, but a decode in progress is not interrupted: join() waits for it
    // to end. Without the join, destroying a running std::thread would terminate the program.
    ~Decoder() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void push(std::shared_ptr<Load> load) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(load));
        }
        m_wake.notify_one();
    }
    bool isDecoded(const Load& load) {
        std::lock_guard<std::mutex> lock(m_mutex);
        return load.decoded;
    }
    // Blocks until the worker marks this load. The load must be queued or in progress: one that
    // was taken back or dropped would never be marked, and the wait would not end.
    void waitFor(const Load& load) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&] { return load.decoded; });
    }
    // Takes `load` back if it has not been started: its waiter decodes it then.
    bool takeBack(const Load& load) {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto it = m_queue.begin(); it != m_queue.end(); ++it) {
            if (it->get() != &load) continue;
            m_queue.erase(it);
            return true;
        }
        return false;
    }
    // The one being decoded still finishes, for nobody.
    void dropQueued() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.clear();
    }

  private:
    // The lock is held to take a load and to mark it, not while decoding, so the main thread can
    // push or poll during a long decode. The local shared_ptr keeps the load alive even if the
    // cache forgets it meanwhile.
    void run() {
        for (;;) {
            std::shared_ptr<Load> load;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
                // Stop is tested before the queue is used: the destructor empties the queue, so
                // front() would have nothing to return.
                if (m_stop) return;
                load = std::move(m_queue.front());
                m_queue.pop_front();
            }
            load->ok = load->image.decode(load->bytes.data(), load->bytes.size(), load->why, load->order);
            if (load->ok) load->image.isOpaque();  // counted here rather than on the main thread
            // Swapping with an empty vector gives the memory back at once; clear() would keep the
            // capacity for as long as the load waits to be handed over.
            std::vector<uint8_t>().swap(load->bytes);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                load->decoded = true;
            }
            m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<std::shared_ptr<Load>> m_queue;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the rest is made
};

// Defined here, where Load and Decoder are complete types; the header only declares them, and
// destroying the unique_ptr to Decoder needs the full definition.
TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    // The order matters. Emptying m_loads first means that a pending texture destroyed by the last
    // step finds no load in forget(), which would otherwise go through the decoder pointer already
    // reset.
    cancelLoading();
    m_decoder.reset();
    removeAllTextures();
}

// `done` may run before this returns: for a cached key, or when the renderer needs no pixels.
// Otherwise it is stored in the load. A repeated key adds its callback to the existing load and
// ignores the new bytes, so one decode serves all of its requests.
void TextureCache::addImageDataAsync(std::vector<uint8_t> data, const std::string& key, Done done) {
    auto cached = m_textures.find(key);
    if (cached != m_textures.end()) {
        if (done) done(cached->second);
        return;
    }
    for (const auto& load : m_loads) {
        if (load->key != key) continue;
        if (done) load->done.push_back(std::move(done));
        return;
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !renderer->needsPixels()) {
        Texture* t = addImageData(data.data(), data.size(), key);
        if (done) done(t);
        return;
    }
    auto load = std::make_shared<Load>();
    load->key = key;
    if (done) load->done.push_back(std::move(done));
    load->bytes = std::move(data);
    startDecoding(std::move(load), *renderer);
}

void TextureCache::startDecoding(std::shared_ptr<Load> load, const Renderer& renderer) {
    // Read here on the main thread and stored in the load, so the worker has no need to touch the
    // renderer.
    load->order = renderer.getTexturePixelOrder();
    if (!m_decoder) m_decoder = std::make_unique<Decoder>();
    // The list and the decoder's queue receive loads in the same order, which lets handOver()
    // judge by the front load alone. The list takes its copy before the pointer is moved into the
    // queue.
    m_loads.push_back(load);
    m_decoder->push(std::move(load));
}

bool TextureCache::isLoading(const std::string& key) const {
    for (const auto& load : m_loads)
        if (load->key == key) return true;
    return false;
}

void TextureCache::handOverDecoded() { handOver(false); }

void TextureCache::finishLoading() { handOver(true); }

void TextureCache::handOver(bool wait) {
    if (m_loads.empty()) return;
    // Making a texture of a big picture costs a millisecond or more: a frame that does not wait
    // takes one picture, so that even a sheet and two backgrounds at once spread over frames.
    size_t ready = 0;
    // A non-empty list implies that the decoder exists, since startDecoding() creates it first.
    // With three loads on their way and the first decoded, a waiting call delivers all three and a
    // normal frame one; if the first is not ready, a normal frame delivers none.
    if (wait) {
        for (; ready < m_loads.size(); ++ready) m_decoder->waitFor(*m_loads[ready]);
    } else if (m_decoder->isDecoded(*m_loads.front())) {
        ready = 1;
    }
    // Taken out before anyone is called: a callback may ask for more pictures.
    std::vector<std::shared_ptr<Load>> arrived(m_loads.begin(), m_loads.begin() + ready);
    m_loads.erase(m_loads.begin(), m_loads.begin() + ready);
    for (auto& load : arrived) deliver(std::move(load));
}

// Main thread only, with the load already out of m_loads. A load from addImageData() carries its
// texture and fills it in; one from addImageDataAsync() has none, so a texture is made and
// registered here, and its callbacks get null on failure.
void TextureCache::deliver(std::shared_ptr<Load> load) {
    Texture* t = nullptr;
    if (load->texture) {
        // A texture handed out already gets its pixels (or stays empty).
        t = load->texture;
        t->m_pending = false;
        Renderer* renderer = Director::getInstance()->getRenderer();
        // On failure the texture keeps its size and its place in the cache with a null handle.
        // Clearing m_pending above stops later draws from waiting again.
        if (load->ok && renderer) t->m_handle = renderer->createTexture(load->image);
        if (!t->m_handle)
            logWarning("TextureCache: cannot decode %s: %s", load->key.c_str(),
                       load->ok ? "the renderer refused it" : load->why.c_str());
    } else if (load->ok) {
        t = addImage(load->image, load->key);
    } else {
        logWarning("TextureCache: cannot decode %s: %s", load->key.c_str(), load->why.c_str());
    }
    std::vector<Done> done;
    // Moved to a local so that the load, with its pixels, can be let go before callbacks of
    // unknown length run.
    done.swap(load->done);
    load.reset();  // the pixels go as soon as the texture holds its own copy
    for (auto& d : done) d(t);
}

void TextureCache::waitForPixels(Texture* texture) {
    for (auto it = m_loads.begin(); it != m_loads.end(); ++it) {
        Load& load = **it;
        if (load.texture != texture) continue;
        // Not started: decoded here and now rather than after the pictures ahead of it.
        if (m_decoder->takeBack(load)) {
            load.ok = load.image.decode(load.bytes.data(), load.bytes.size(), load.why, load.order);
            load.decoded = true;
        } else {
            m_decoder->waitFor(load);
        }
        // The list gives the load up before delivery because a callback may start more loads and
        // so invalidate the iterator. `mine` keeps the object alive in between.
        std::shared_ptr<Load> mine = std::move(*it);
        m_loads.erase(it);
        deliver(std::move(mine));
        return;
    }
    texture->m_pending = false;  // nothing on its way (cancelled): it stays empty
}

void TextureCache::forget(Texture* texture) {
    for (auto it = m_loads.begin(); it != m_loads.end(); ++it) {
        if ((*it)->texture != texture) continue;
        // The result does not matter: a load already started cannot be taken back, but the worker
        // holds its own reference, finishes and drops it. Removing it from the list is what
        // prevents delivery.
        m_decoder->takeBack(**it);
        m_loads.erase(it);
        return;
    }
}

void TextureCache::cancelLoading() {
    // Both sides are emptied together. A load left in the list but dropped from the queue would
    // never be marked decoded, and finishLoading() would wait on it for ever.
    if (m_decoder) m_decoder->dropQueued();
    m_loads.clear();
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (m_loader) return m_loader(fileName);
    return addImagePlain(fileName);
}

// The full path is the key, so different names that resolve to one file share a texture. The
// result belongs to the cache; null means that the file was not found, could not be read or was
// refused.
Texture* TextureCache::addImagePlain(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(fileName);
    if (full.empty()) {
        logWarning("TextureCache: picture not found: %s", fileName.c_str());
        return nullptr;
    }
    auto it = m_textures.find(full);
    if (it != m_textures.end()) return it->second;
    if (isLoading(full)) {  // asked for without waiting a moment ago; now it is needed
        // Waits for everything on its way, not just this picture, and runs the callbacks of those
        // requests before returning. A failed decode registers nothing, so the second lookup can
        // miss.
        finishLoading();
        it = m_textures.find(full);
        return it != m_textures.end() ? it->second : nullptr;
    }
    const std::vector<uint8_t> bytes = files->getDataFromFile(full);
    if (bytes.empty()) {
        logWarning("TextureCache: cannot read %s", full.c_str());
        return nullptr;
    }
    return addImageData(bytes.data(), bytes.size(), full);
}

// Succeeds or fails on the header alone. Damage found later in the pixel data is logged at
// delivery, and the caller is left holding a texture with a size but no handle.
Texture* TextureCache::addImageData(const uint8_t* data, size_t size, const std::string& key) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    Renderer* renderer = Director::getInstance()->getRenderer();
    Image header;
    if (!header.initWithHeader(data, size)) {
        logWarning("TextureCache: cannot decode %s", key.c_str());
        return nullptr;
    }
    if (!renderer || !renderer->needsPixels()) return addImage(header, key);
    auto* t = new Texture();
    t->m_width = header.getWidth();
    t->m_height = header.getHeight();
    t->m_pending = true;
    t->setPath(key);
    // Registered before decoding starts, so a second request for the key gets this same pending
    // texture and no second decode. The map keeps the reference that came with new.
    m_textures[key] = t;
    auto load = std::make_shared<Load>();
    load->key = key;
    load->texture = t;
    // Copied because the caller's buffer may be gone before the worker reads it; in
    // addImagePlain() it is a local vector.
    load->bytes.assign(data, data + size);
    startDecoding(std::move(load), *renderer);
    return t;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    Texture* t = Texture::make(image);
    // A failure is not remembered under the key, so the next request tries again.
    if (!t) return nullptr;
    t->setPath(key);
    m_textures[key] = t;
    return t;
}

// Looks up and never loads. The key is tried as given first, because pictures registered from
// memory may use keys that are not file names; then as a file name resolved to its full path. The
// caller gets no reference of its own.
Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty()) return nullptr;
    it = m_textures.find(full);
    return it != m_textures.end() ? it->second : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = m_textures.find(key);
    if (it == m_textures.end()) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(key);
        if (full.empty()) return;
        it = m_textures.find(full);
        if (it == m_textures.end()) return;
    }
    Texture* t = it->second;
    // Erased before the release, which may destroy the texture, so the map never holds a dangling
    // pointer. If someone else retains it the texture lives on, but a later request for the key
    // makes a new one.
    m_textures.erase(it);
    t->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
        // One reference is the cache's own. A texture still waiting for its pixels can go this way
        // too; its destructor then withdraws the load.
        if (it->second->getReferenceCount() == 1) {
            Texture* t = it->second;
            it = m_textures.erase(it);
            t->release();
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture*> textures;
    // The map is already empty while the textures are released, so code run by a destructor cannot
    // find a half-released entry in it.
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}

}  // namespace eng
