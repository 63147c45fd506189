/*
 * Looks on disk for the resource folder and the jar, starting from the executable's folder, which
 * executableDir takes from SDL. Each is looked up on its own, so one can come from the
 * installation and the other from the build layout.
 */
#include "engine/desktop/ProgramFiles.h"

#include <SDL.h>

#include <filesystem>

namespace eng::desktop {

namespace fs = std::filesystem;

ProgramFiles findProgramFiles(const std::string& programDir, const std::string& installedData) {
    ProgramFiles files;
    if (programDir.empty()) return files;
    const fs::path dir(programDir);
    std::error_code ec;
    // With the error code passed in, a path that cannot be examined counts as absent instead of
    // throwing.
    auto folder = [&](const fs::path& p) {
        return fs::is_directory(p, ec) ? p.lexically_normal().string() : "";
    };
    auto file = [&](const fs::path& p) {
        return fs::is_regular_file(p, ec) ? p.lexically_normal().string() : "";
    };
    if (!installedData.empty()) {
        files.resources = folder(dir / installedData);
        files.javaJar = file(dir / installedData / "bootbrawl.jar");
    }
    if (files.resources.empty()) files.resources = folder(dir / "Resources");
    if (files.javaJar.empty()) files.javaJar = file(dir / "java" / "bootbrawl.jar");
    return files;
}

std::string executableDir() {
    char* base = SDL_GetBasePath();  // needs no SDL_Init
    if (!base) return "";
    std::string dir = base;
    SDL_free(base);
    return dir;
}

}  // namespace eng::desktop
