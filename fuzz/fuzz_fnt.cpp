// Bitmap-font files (".fnt" text) from outside bytes: the font loads or is refused, and any text
// lays out with it, never reading past what the file described.
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("fnt");
    bbfuzz::useNullRenderer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + "fuzz.fnt";
    if (!eng::FileUtils::getInstance()->writeDataToFile(std::vector<uint8_t>(data, data + size), path))
        return 0;
    // The file's own last bytes double as the text, so odd glyph ids and UTF-8 get tried too.
    std::string text(reinterpret_cast<const char*>(data) + size - std::min<size_t>(size, 24),
                     std::min<size_t>(size, 24));
    if (eng::ui::TextBMFont* label = eng::ui::TextBMFont::create("0123 Az", path)) {
        label->setString(text);
        label->getContentSize();
    }
    eng::AutoreleasePool::getInstance()->clear();
    return 0;
}
