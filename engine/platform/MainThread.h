#pragma once
// Work that other threads hand to the main thread (the Java part's timers and services report
// through it, since the game touches its scenes and stores on the main thread only). The host
// runs the queue once per pass of its loop, also while the frame loop is stopped.
#include <cstddef>
#include <functional>

namespace eng {

void postToMainThread(std::function<void()> task);  // from any thread
// Runs the tasks posted before this call, in order (tasks they post wait for the next call).
// Main thread only. Returns how many ran.
size_t runMainThreadTasks();

}  // namespace eng
