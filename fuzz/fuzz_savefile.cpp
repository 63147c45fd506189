// Save files as found on disk, from outside bytes: any length, not enciphered by us (a torn write,
// a file from another build). Every store starts from them, twice, without crashing or reading out
// of bounds; what they make of the bytes is the store targets' business (they feed plain texts).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SaveCheck.h"
#include "engine/platform/FileUtils.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("savefile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 16384) return 0;
    eng::FileUtils* files = eng::FileUtils::getInstance();
    const std::vector<uint8_t> bytes(data, data + size);
    for (const char* name :
         {"Game.dat", "ShopData.dat", "TeamData.dat", "test.dat", "challenge.dat", "tournament.dat"})
        if (!files->writeDataToFile(bytes, files->getWritablePath() + name)) std::abort();
    // A damaged record is reported (and logged), not a crash.
    SaveCheck::ReloadAllStores();
    SaveCheck::ReloadAllStores();
    return 0;
}
