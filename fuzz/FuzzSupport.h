#pragma once
// Set-up the fuzz targets share (each includes this once): the sanitizers' options, a quiet log, and either a
// null renderer for the loaders that build nodes and textures or a fresh writable folder for the save-file
// parsers.
#include <stdlib.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/SanitizerOptions.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/scene/Director.h"

namespace bbfuzz {

inline void useNullRenderer() {
    eng::setLogToStderr(false);
    eng::Director::getInstance()->setRenderer(std::make_unique<eng::NullRenderer>());
}

// Every input is written to disk, so the folder is in memory where the machine has /dev/shm.
inline void useFreshWritableFolder(const std::string& name) {
    std::string shm = "/dev/shm/bb-fuzz-" + name + "-XXXXXX";
    std::string tmp = "/tmp/bb-fuzz-" + name + "-XXXXXX";
    const char* dir = ::mkdtemp(&shm[0]);
    if (!dir) dir = ::mkdtemp(&tmp[0]);
    if (!dir) std::abort();
    eng::FileUtils::getInstance()->setWritablePath(dir);
    eng::setLogToStderr(false);
}

}  // namespace bbfuzz
