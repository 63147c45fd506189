#include "myResDecry.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Texture.h"

namespace {
// The key as the build gives it: 11 bytes and the terminating zero.
constexpr char kKey[] = BB_IMAGE_KEY;
static_assert(sizeof(kKey) == myResDecry::kKeyLength + 1, "BB_IMAGE_KEY must be exactly 11 bytes");

myResDecry* s_resDecry = nullptr;  // one reference held by the singleton slot
}  // namespace

myResDecry* myResDecry::sharedResDescry() {
    if (!s_resDecry) s_resDecry = new myResDecry();
    return s_resDecry;
}

void myResDecry::purgeSharedResDescry() {
    if (!s_resDecry) return;
    s_resDecry->release();
    s_resDecry = nullptr;
}

void myResDecry::scramble(uint8_t* data, size_t size) {
    size_t n = size < kScrambledLength ? size : kScrambledLength;
    for (size_t i = 0; i < n; ++i) data[i] ^= static_cast<uint8_t>(kKey[i % kKeyLength]);
}

eng::Texture* myResDecry::addImage(const char* path) {
    if (!path || !*path) return nullptr;
    auto* files = eng::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) {
        eng::log("myResDecry: picture not found: %s", path);
        return nullptr;
    }
    auto* cache = eng::Director::getInstance()->getTextureCache();
    if (eng::Texture* cached = cache->getTextureForKey(fullPath)) return cached;

    std::vector<uint8_t> bytes = files->getDataFromFile(fullPath);
    if (bytes.empty()) {
        eng::log("myResDecry: cannot read picture: %s", fullPath.c_str());
        return nullptr;
    }
    scramble(bytes.data(), bytes.size());

    eng::Texture* texture = cache->addImageData(bytes.data(), bytes.size(), fullPath);
    if (!texture) eng::log("myResDecry: cannot decode picture: %s", fullPath.c_str());
    return texture;
}

void myResDecry::installAsTextureLoader() {
    eng::Director::getInstance()->getTextureCache()->setLoader(
        [](const std::string& fileName) { return sharedResDescry()->addImage(fileName.c_str()); });
}
