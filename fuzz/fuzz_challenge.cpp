// The challenge progress parser ("challenge.dat") fed arbitrary plain texts through the real file
// path. Whatever the text, each list holds a value at most once, and what a start loaded survives
// its own save and the next start.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ChallengeSaveData.h"
#include "FuzzSupport.h"
#include "MyUserDefault.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("challenge");
    return 0;
}

namespace {

using Lists = std::vector<std::vector<int>>;

Lists start() {
    ChallengeSaveData::destroyChallengeSaveData();
    eng::Settings::destroyInstance();
    ChallengeSaveData* s = ChallengeSaveData::getChallengeSaveData();
    Lists lists = {s->getEntryIndex(), s->getAwardIndex(), s->getGotAwardIndex(), s->getNotOpenCountry()};
    for (const auto& list : lists)
        for (size_t i = 0; i < list.size(); ++i)
            if (ChallengeSaveData::findIndex(list, list[i]) != int(i)) std::abort();
    return lists;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 2048) return 0;
    const std::string dir = eng::FileUtils::getInstance()->getWritablePath();
    MyUserDefault file;
    if (!file.saveFile(reinterpret_cast<const char*>(data), int(size), dir + CHALLENGE_SAVE_FILE))
        std::abort();

    const Lists first = start();
    ChallengeSaveData::getChallengeSaveData()->saveData();
    if (start() != first) std::abort();
    ChallengeSaveData::destroyChallengeSaveData();
    return 0;
}
