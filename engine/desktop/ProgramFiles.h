#pragma once
// Where the program finds what it ships with, the resource root and the Java part's jar: from the
// folder of its own executable, so that a build, an installation under any prefix and a package
// unpacked anywhere all run as they stand.
#include <string>

namespace eng::desktop {

struct ProgramFiles {
    std::string resources;  // the resource root; empty when there is none
    std::string javaJar;    // the Java part; empty when there is none
};

// An installation keeps both in `installedData`, a path relative to the executable's folder
// `programDir` ("../share/games/bootbrawl": the resource folders and bootbrawl.jar); a build keeps
// Resources/ and java/bootbrawl.jar beside its executable. The installation's are taken first.
ProgramFiles findProgramFiles(const std::string& programDir, const std::string& installedData);

// The folder of the running executable; empty when the system does not say.
std::string executableDir();

}  // namespace eng::desktop
