#pragma once
// The game started again as a process of its own, with other options: a replay in a window, a
// goal's clip made off screen. Only the game itself does this. Inside a test program the running
// executable is the test program, and starting that again would run its whole suite again, which
// would start it again, and so on.
#include <sys/types.h>

#include <string>
#include <vector>

namespace GameProcess {

// Whether the executable at `path` is the game (its file is named "bootbrawl").
bool IsTheGame(const std::string& path);
// The running executable when it is the game; empty otherwise (a test program, say).
std::string RunningGame();
// Starts the running executable with `options` (and the resource folder this run was given);
// its process id, or -1 (logged) when this program is not the game or it did not start.
pid_t Start(const std::vector<std::string>& options);
// Waits for a process Start made; its exit code, or -1 when it did not exit by itself.
int Wait(pid_t pid);

}  // namespace GameProcess
