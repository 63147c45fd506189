// The browser's answers to the engine's host questions (see engine/platform/HostServices.h).
#include <emscripten.h>
#include <unistd.h>

#include <string>

#include "engine/platform/HostServices.h"

namespace eng::host {

bool canStartThreads() { return false; }

// The data folder lives in memory and is mirrored in IndexedDB (web/bootbrawl.js). IndexedDB
// writes every changed file of a sync in one transaction: a closed tab keeps the folder as it was
// at the end of the last completed sync, and the saves' own atomic rename keeps each file whole.
void persistSave(const std::string&, const std::string&, int replaced) {
    if (replaced >= 0) ::close(replaced);
    EM_ASM({
        if (Module.persistData) Module.persistData();
    });
}

}  // namespace eng::host
