#pragma once
// The loader of the game's pictures. Picture files ship with their first 50 bytes XOR-ed with an
// 11-byte key (the build setting BB_IMAGE_KEY, shared with the resource generator); this loader
// reads a file, unscrambles it in memory, decodes it and registers the texture in the engine's
// texture cache under the file's full path, so later requests come from the cache.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace eng {
class Texture;
}

class myResDecry : public eng::Ref {
  public:
    static constexpr size_t kScrambledLength = 50;
    static constexpr size_t kKeyLength = 11;

    static myResDecry* sharedResDescry();  // created on first use
    static void purgeSharedResDescry();    // a later sharedResDescry makes a new one

    // The texture of the picture `path` (found through the search paths), or null when the file
    // is missing, unreadable or does not decode (each logged). The cache owns the texture.
    eng::Texture* addImage(const char* path);
    // The same without holding up the frame (for pictures wanted while something moves): the
    // file is read, unscrambled and decoded off the main thread, and `done` gets the texture (or
    // null) at the start of a later frame; at once when it is cached or when the renderer only
    // keeps sizes.
    void addImageAsync(const char* path, std::function<void(eng::Texture*)> done);

    // XOR the first min(size, 50) bytes with the key. Its own inverse: it scrambles a plain
    // file and unscrambles a scrambled one.
    static void scramble(uint8_t* data, size_t size);

    // Makes this loader the engine texture cache's loading path, so that sprites, widgets,
    // layouts and sprite sheets opening pictures by name all go through it.
    static void installAsTextureLoader();

  private:
    myResDecry() = default;
    static std::string resolve(const char* path, eng::Texture*& cached);
    static std::vector<uint8_t> readUnscrambled(const std::string& fullPath);
};
