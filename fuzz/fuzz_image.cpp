// Picture files from outside bytes, through the game's loading path: the file holds the bytes as
// shipped (scrambled), the loader unscrambles, decodes and caches them. A picture that loads has a
// size and is in the cache; nothing crashes or hangs. The null renderer only reads a picture's
// header, so the same bytes also go through the full decoder, which must agree on the size.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Engine.h"
#include "myResDecry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("image");
    bbfuzz::useNullRenderer();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceRoot(files->getWritablePath());
    // The decoder library keeps its error text in a buffer made on the first failure and kept
    // for good; made here, it is not mistaken for a leak of the first bad input.
    const uint8_t notAPicture[] = {0};
    eng::Image().initWithBytes(notAPicture, sizeof notAPicture);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    // The decoder library takes anything with "<svg" in its first 4 KB for a vector picture, and
    // its SVG reader (SDL2_image 2.6) loses 16 bytes on every malformed one: a fault outside this
    // code, in a format the game never ships, left out so that leaks of our own still show.
    const std::string head(reinterpret_cast<const char*>(data), size < 4096 ? size : 4096);
    if (head.find("<svg") != std::string::npos) return 0;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + "fuzz.png";
    std::vector<uint8_t> shipped(data, data + size);
    myResDecry::scramble(shipped.data(), shipped.size());
    if (!files->writeDataToFile(shipped, path)) std::abort();

    eng::TextureCache* cache = eng::Director::getInstance()->getTextureCache();
    eng::Texture* t = myResDecry::sharedResDescry()->addImage("fuzz.png");
    if (t) {
        if (t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) std::abort();
        if (t->getPixelsWide() > eng::kMaxPictureSide || t->getPixelsHigh() > eng::kMaxPictureSide)
            std::abort();
        if (cache->getTextureForKey(path) != t) std::abort();
    }
    eng::Image decoded;
    if (decoded.initWithBytes(data, size)) {
        if (!t || decoded.getWidth() != t->getPixelsWide() || decoded.getHeight() != t->getPixelsHigh())
            std::abort();
    }
    cache->removeTextureForKey(path);
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
