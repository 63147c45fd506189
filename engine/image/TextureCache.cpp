#include "engine/image/TextureCache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HostServices.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

// A picture on its way. The main thread owns `key` and `done`; the decoder fills the rest and
// then sets `decoded`, under its lock.
struct TextureCache::Load {
    std::string key;
    Texture* texture = nullptr;  // not owned: the texture waiting for these pixels, if any
    std::vector<Done> done;
    Read read;                   // the bytes still to be read, by the decoder
    std::vector<uint8_t> bytes;  // freed once decoded
    Image image;
    PixelOrder order = PixelOrder::RGBA;  // the renderer's, read when asked for
    std::string why;                      // when it did not decode
    bool ok = false;
    bool decoded = false;
};

// One worker thread that decodes pictures in the order they come. Where the host has no threads
// (the browser) the same queue is decoded on the main thread, as late as possible: a picture when
// it is asked whether it is ready (one a frame) or waited for.
class TextureCache::Decoder {
  public:
    Decoder() {
        if (host::canStartThreads()) m_thread = std::thread([this] { run(); });
    }
    ~Decoder() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
            m_queue.clear();
        }
        m_wake.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }
    void push(std::shared_ptr<Load> load) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(load));
        }
        m_wake.notify_one();
    }
    void waitFor(const Load& load) {
        if (!m_thread.joinable()) decodeHereUpTo(load);
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait(lock, [&] { return load.decoded; });
    }
    bool isDecoded(const Load& load) {
        if (!m_thread.joinable()) decodeHereUpTo(load);
        std::lock_guard<std::mutex> lock(m_mutex);
        return load.decoded;
    }
    // The same until `deadline` at most, on the worker only (without one, nothing is waited for).
    void waitFor(const Load& load, std::chrono::steady_clock::time_point deadline) {
        if (!m_thread.joinable()) return;
        std::unique_lock<std::mutex> lock(m_mutex);
        m_finished.wait_until(lock, deadline, [&] { return load.decoded; });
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

    // Reads (when still to be read) and decodes, on whichever thread calls it.
    static void decode(Load& load) {
        if (load.read) {
            load.bytes = load.read();
            load.read = nullptr;
            if (load.bytes.empty()) {
                load.why = "the file could not be read";
                return;
            }
        }
        load.ok = load.image.decode(load.bytes.data(), load.bytes.size(), load.why, load.order);
        if (load.ok) load.image.isOpaque();  // counted here rather than on the main thread
        std::vector<uint8_t>().swap(load.bytes);
    }

  private:
    void run() {
        for (;;) {
            std::shared_ptr<Load> load;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
                if (m_stop) return;
                load = std::move(m_queue.front());
                m_queue.pop_front();
            }
            decode(*load);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                load->decoded = true;
            }
            m_finished.notify_all();
        }
    }
    // Without a thread: the queue in order, as far as `load`.
    void decodeHereUpTo(const Load& load) {
        while (!load.decoded && !m_queue.empty()) {
            std::shared_ptr<Load> next = std::move(m_queue.front());
            m_queue.pop_front();
            decode(*next);
            next->decoded = true;
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake, m_finished;
    std::deque<std::shared_ptr<Load>> m_queue;
    bool m_stop = false;
    std::thread m_thread;  // last: it starts once the rest is made
};

TextureCache::TextureCache() = default;

TextureCache::~TextureCache() {
    cancelLoading();
    m_decoder.reset();
    removeAllTextures();
}

void TextureCache::addImageDataAsync(std::vector<uint8_t> data, const std::string& key, Done done) {
    addImageFileAsync(
        key, [data = std::move(data)]() mutable { return std::move(data); }, std::move(done));
}

void TextureCache::addImageFileAsync(const std::string& key, Read read, Done done) {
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
        const std::vector<uint8_t> data = read();
        Texture* t = addImageData(data.data(), data.size(), key);
        if (done) done(t);
        return;
    }
    auto load = std::make_shared<Load>();
    load->key = key;
    if (done) load->done.push_back(std::move(done));
    load->read = std::move(read);
    startDecoding(std::move(load), *renderer);
}

void TextureCache::startDecoding(std::shared_ptr<Load> load, const Renderer& renderer) {
    load->order = renderer.getTexturePixelOrder();
    if (!m_decoder) m_decoder = std::make_unique<Decoder>();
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

void TextureCache::waitForDecoding(std::chrono::steady_clock::time_point deadline) {
    if (!m_loads.empty()) m_decoder->waitFor(*m_loads.back(), deadline);
}

void TextureCache::finishLoading(Texture* texture) {
    if (texture && texture->m_pending) waitForPixels(texture);
}

void TextureCache::handOver(bool wait) {
    if (m_loads.empty()) return;
    // Making a texture of a big picture costs a millisecond or more: a frame that does not wait
    // takes one picture, so that even a sheet and two backgrounds at once spread over frames.
    size_t ready = 0;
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

void TextureCache::deliver(std::shared_ptr<Load> load) {
    Texture* t = nullptr;
    if (load->texture) {
        // A texture handed out already gets its pixels (or stays empty).
        t = load->texture;
        t->m_pending = false;
        Renderer* renderer = Director::getInstance()->getRenderer();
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
            Decoder::decode(load);
            load.decoded = true;
        } else {
            m_decoder->waitFor(load);
        }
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
        m_decoder->takeBack(**it);
        m_loads.erase(it);
        return;
    }
}

void TextureCache::cancelLoading() {
    if (m_decoder) m_decoder->dropQueued();
    m_loads.clear();
}

Texture* TextureCache::addImage(const std::string& fileName) {
    if (m_loader) return m_loader(fileName);
    return addImagePlain(fileName);
}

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
    m_textures[key] = t;
    auto load = std::make_shared<Load>();
    load->key = key;
    load->texture = t;
    load->bytes.assign(data, data + size);
    startDecoding(std::move(load), *renderer);
    return t;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    auto it = m_textures.find(key);
    if (it != m_textures.end()) return it->second;
    Texture* t = Texture::make(image);
    if (!t) return nullptr;
    t->setPath(key);
    m_textures[key] = t;
    return t;
}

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
    m_textures.erase(it);
    t->release();
}

void TextureCache::removeUnusedTextures() {
    for (auto it = m_textures.begin(); it != m_textures.end();) {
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
    textures.swap(m_textures);
    for (auto& entry : textures) entry.second->release();
}
}  // namespace eng
