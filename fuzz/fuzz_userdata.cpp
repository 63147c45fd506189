// The user data store's loader fed arbitrary plain texts through the real file path: the input is
// enciphered into "Game.dat", then new stores load it, start after start. What a start holds comes
// back at the next start; only the seeded list may grow once more (an odd tail without its comma
// swallows the first item appended to it), and from the second start on nothing changes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "MyUserDefault.h"
#include "UserFileData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("userdata");
    return 0;
}

namespace {
struct Start {
    std::string text, skins;
};
Start start() {
    UserFileData::DestroyInstance();
    UserFileData* store = UserFileData::GetInstance();
    for (const auto& item : store->GetVectorStringForKey("unlock_skin"))
        if (!store->CheckDataFromVectorStringForKey("unlock_skin", item)) std::abort();
    store->GetIntForKey("GoalNum", 0);
    store->GetFloatForKey("GoalNum", 0);
    return {store->Seriasize(), store->GetStringForKey("unlock_skin", "")};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    MyUserDefault file;
    if (!file.saveFile(reinterpret_cast<const char*>(data), int(size), file.getSaveFilePath())) std::abort();

    Start first = start();
    Start second = start();
    if (second.skins.compare(0, first.skins.size(), first.skins) != 0) std::abort();
    if (second.skins == first.skins && second.text != first.text) std::abort();
    if (start().text != second.text) std::abort();
    UserFileData::DestroyInstance();
    return 0;
}
