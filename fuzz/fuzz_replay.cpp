// The replay file reader fed arbitrary bytes. Whatever they are it answers, with a reason when it
// refuses; what it accepts is written again and reads back to the very same match.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReplayFile replay;
    std::string error;
    uint32_t version = 0;
    if (DecodeReplay(bytes, replay, error, version) != ReplayError::NONE) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string again = EncodeReplay(replay);
    ReplayFile second;
    if (DecodeReplay(again, second, error, version) != ReplayError::NONE) std::abort();
    if (EncodeReplay(second) != again) std::abort();
    return 0;
}
