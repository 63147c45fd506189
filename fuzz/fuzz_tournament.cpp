// "tournament.dat" fed arbitrary plain texts through the real file path. Whatever the text, the
// bracket holds only countries and -1, a second start loads what the first held, and the bracket
// as read survives its own save.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Constants.h"
#include "FuzzSupport.h"
#include "MyUserDefault.h"
#include "TournamentSaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    bbfuzz::useFreshWritableFolder("tournament");
    return 0;
}

namespace {
TournamentTeamsData start() {
    TournamentSaveData::destroyTournamentSaveData();
    TournamentTeamsData data = TournamentSaveData::getTournamentSaveData()->getTournamentTeamsData();
    for (const auto& tier : data.getTeamsData())
        for (int entry : tier)
            if (entry < -1 || entry >= COUNTRY_COUNT) std::abort();
    return data;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string path = eng::FileUtils::getInstance()->getWritablePath() + TOURNAMENT_SAVE_FILE;
    MyUserDefault file;
    if (!file.saveFile(reinterpret_cast<const char*>(data), int(size), path)) std::abort();

    const TournamentTeamsData first = start();
    if (!(start() == first)) std::abort();
    TournamentSaveData::getTournamentSaveData()->saveTournamentTeamsData(first);
    if (!(start() == first)) std::abort();
    TournamentSaveData::destroyTournamentSaveData();
    return 0;
}
