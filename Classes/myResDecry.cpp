#include "myResDecry.h"

#include <string>
#include <vector>

#include "Singletons.h"
#include "engine/base/Log.h"
#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace {
// The key as the build gives it: 11 bytes and the terminating zero.
constexpr char kKey[] = BB_IMAGE_KEY;
// sizeof counts the terminating zero, so 11 key bytes give 12; i % kKeyLength never reaches that
// zero.
static_assert(sizeof(kKey) == myResDecry::kKeyLength + 1, "BB_IMAGE_KEY must be exactly 11 bytes");

myResDecry* s_resDecry = nullptr;  // one reference held by the singleton slot
}  // namespace

myResDecry* myResDecry::sharedResDescry() {
    if (!s_resDecry) {
        s_resDecry = new myResDecry();
        Singletons::Made(purgeSharedResDescry);
    }
    return s_resDecry;
}

void myResDecry::purgeSharedResDescry() {
    if (!s_resDecry) return;
    s_resDecry->release();
    s_resDecry = nullptr;
}

// The key restarts at byte 11, and byte 49 uses key byte 5. With size 0 the data pointer is not
// touched.
void myResDecry::scramble(uint8_t* data, size_t size) {
    size_t n = size < kScrambledLength ? size : kScrambledLength;
    for (size_t i = 0; i < n; ++i) data[i] ^= static_cast<uint8_t>(kKey[i % kKeyLength]);
}

// Steps 1 and 2 of loading: the full path (empty when the file is not found) and the cached texture.
std::string myResDecry::resolve(const char* path, eng::Texture*& cached) {
    // Cleared first, because addImage returns this value as it is when the path comes back empty.
    cached = nullptr;
    if (!path || !*path) return "";
    std::string fullPath = eng::FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        eng::log("myResDecry: picture not found: %s", path);
        return "";
    }
    cached = eng::Director::getInstance()->getTextureCache()->getTextureForKey(fullPath);
    return fullPath;
}

// Steps 3 and 4: the whole file, unscrambled (empty when it cannot be read).
std::vector<uint8_t> myResDecry::readUnscrambled(const std::string& fullPath) {
    std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(fullPath);
    if (bytes.empty()) eng::log("myResDecry: cannot read picture: %s", fullPath.c_str());
    scramble(bytes.data(), bytes.size());
    return bytes;
}

eng::Texture* myResDecry::addImage(const char* path) {
    auto* cache = eng::Director::getInstance()->getTextureCache();
    eng::Texture* cached = nullptr;
    std::string fullPath = resolve(path, cached);
    if (fullPath.empty() || cached) return cached;
    // An asynchronous load of this picture is pending, so it is completed and looked up instead of
    // being read again.
    if (cache->isLoading(fullPath)) {
        cache->finishLoading();
        return cache->getTextureForKey(fullPath);
    }
    std::vector<uint8_t> bytes = readUnscrambled(fullPath);
    if (bytes.empty()) return nullptr;
    eng::Texture* texture = cache->addImageData(bytes.data(), bytes.size(), fullPath);
    if (!texture) eng::log("myResDecry: cannot decode picture: %s", fullPath.c_str());
    return texture;
}

void myResDecry::addImageAsync(const char* path, std::function<void(eng::Texture*)> done) {
    auto* cache = eng::Director::getInstance()->getTextureCache();
    eng::Texture* cached = nullptr;
    std::string fullPath = resolve(path, cached);
    if (fullPath.empty() || cached) {
        if (done) done(cached);
        return;
    }
    // Read on the decoder's thread as well: a full path, so no search-path look-up is shared with
    // the main thread. A picture already on its way is not read a second time.
    cache->addImageFileAsync(
        fullPath, [fullPath] { return readUnscrambled(fullPath); },
        [fullPath, done](eng::Texture* texture) {
            if (!texture) eng::log("myResDecry: cannot decode picture: %s", fullPath.c_str());
            if (done) done(texture);
        });
}

void myResDecry::installAsTextureLoader() {
    // The singleton is looked up on each call, not captured, so a purge leaves no stale pointer
    // here.
    eng::Director::getInstance()->getTextureCache()->setLoader(
        [](const std::string& fileName) { return sharedResDescry()->addImage(fileName.c_str()); });
}
