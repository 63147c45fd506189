#pragma once
// Runs the real program with arguments and a data folder of its own, and keeps what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bbtest {

struct ProgramRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error (the debug log)
};

inline ProgramRun runProgram(const std::string& args, const std::filesystem::path& dataDir,
                             const std::string& exe = BB_BOOTBRAWL_EXE) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path errPath = dataDir / "stderr.txt";
    std::string command = std::string("'") + exe + "' " + args + " --data-dir '" + dataDir.string() +
                          "' 2>'" + errPath.string() + "'";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream errFile(errPath);
    std::stringstream err;
    err << errFile.rdbuf();
    run.err = err.str();
    return run;
}

// The last `n` characters of a long text, for failure messages.
inline std::string tail(const std::string& text, size_t n = 4000) {
    return text.size() > n ? text.substr(text.size() - n) : text;
}

}  // namespace bbtest
