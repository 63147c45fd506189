// The settings file from outside bytes: whatever loads is written back in a form that loads again
// to the same file, and a damaged file never crashes the store.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/platform/Settings.h"

namespace {

std::string fileText(const std::string& path) {
    std::vector<uint8_t> bytes = eng::FileUtils::getInstance()->getDataFromFile(path);
    return std::string(bytes.begin(), bytes.end());
}

// A key and value that need every kind of escape.
const std::string kKey = "fuzz=\\key\x01";
const std::string kValue = "line\nnext\r\tend\x7f";

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("settings");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    eng::Settings::destroyInstance();
    const std::string path = eng::Settings::getInstance()->getFilePath();
    eng::Settings::destroyInstance();
    if (!eng::FileUtils::getInstance()->writeDataToFile(std::vector<uint8_t>(data, data + size), path))
        std::abort();

    // Loaded from the input, then saved with one more key: that file must load whole.
    eng::Settings* settings = eng::Settings::getInstance();
    settings->getIntegerForKey("a", 0);
    settings->getFloatForKey("a", 0);
    settings->getBoolForKey("a", false);
    settings->setStringForKey(kKey, kValue);
    const std::string written = fileText(path);
    eng::Settings::destroyInstance();
    settings = eng::Settings::getInstance();
    if (settings->getStringForKey(kKey, "") != kValue) std::abort();
    settings->setStringForKey(kKey, kValue);
    if (fileText(path) != written) std::abort();
    eng::Settings::destroyInstance();
    return 0;
}
