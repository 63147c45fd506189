/*
 * Runs the game's own executable as a child process. Start returns at once with a process id, and
 * Wait blocks until that child ends and collects its exit code. RunningGame guards every start.
 */
#include "GameProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/Engine.h"

extern char** environ;

namespace GameProcess {

// Without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path is compared.
bool IsTheGame(const std::string& path) { return path.substr(path.find_last_of('/') + 1) == "bootbrawl"; }

std::string RunningGame() {
    char self[4096];
    // readlink writes no closing zero, so one byte is kept free for it.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "";
    self[n] = '\0';
    return IsTheGame(self) ? self : "";
}

pid_t Start(const std::vector<std::string>& options) {
    const std::string self = RunningGame();
    if (self.empty()) {
        eng::logWarning("GameProcess: the running program is not the game; it is not started again");
        return -1;
    }
    std::vector<std::string> args = {self};
    args.insert(args.end(), options.begin(), options.end());
    const std::string& resources = eng::getLaunchOptions().resourcesDir;
    if (!resources.empty()) args.insert(args.end(), {"--resources", resources});
    std::vector<char*> argv;
    // argv points into the strings of args, which must not change from here until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        eng::logWarning("GameProcess: %s did not start", self.c_str());
        return -1;
    }
    return pid;
}

int Wait(pid_t pid) {
    int status = 0;
    // A failed Start hands in -1, which waitpid would take as "any child", so it is refused first.
    if (pid <= 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace GameProcess
