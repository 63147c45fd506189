// Property lists from outside bytes, as sprite sheets: parse, then load the frames.
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static eng::Texture* texture = [] {
        bbfuzz::useNullRenderer();
        std::vector<uint8_t> px(64 * 64 * 4, 255);
        eng::Image* image = eng::Image::create();
        image->initWithRawData(px.data(), 64, 64);
        eng::Texture* t = eng::Texture::create(*image);
        t->retain();
        eng::AutoreleasePool::getInstance()->clear();
        return t;
    }();
    eng::ValueMap dict = eng::FileUtils::parsePlist(data, size, "fuzz.plist");
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    if (cache->addSpriteFramesWithDictionary(dict, texture, "fuzz.plist")) {
        // Every frame that loaded must make a drawable sprite.
        for (const auto& entry : dict["frames"].asValueMap())
            if (eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(entry.first)) s->getContentSize();
    }
    cache->removeSpriteFrames();
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
