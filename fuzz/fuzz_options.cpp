// The command line from outside bytes (NUL-separated arguments): it parses, or is refused with a
// message, and the help text is always there.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/SanitizerOptions.h"
#include "engine/desktop/Options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    eng::LaunchOptions options;
    eng::desktop::ParseResult result = eng::desktop::parseOptions(args, options);
    if (result.kind == eng::desktop::ParseResult::ERROR && result.message.empty()) std::abort();
    if (result.kind == eng::desktop::ParseResult::RUN) {
        if (options.headless && options.offscreen) std::abort();
        if (options.windowWidth < 1 || options.windowHeight < 1) std::abort();
        if (options.levelLeft < 1 || options.levelLeft > 3 || options.levelRight < 1 ||
            options.levelRight > 3)
            std::abort();
    }
    return 0;
}
