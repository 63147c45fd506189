// The desktop program. The game's factory is named here so that the linker takes the game's
// application from its library.
#include "engine/base/SanitizerOptions.h"
#include "engine/desktop/Host.h"

int main(int argc, char** argv) {
    return eng::desktop::runProgram(argc, argv, &eng::createApplication, {BB_VERSION, BB_INSTALLED_DATA});
}
