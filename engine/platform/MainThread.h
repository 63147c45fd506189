#pragma once
// Work that other threads hand to the main thread (the game's thread: the Java part's services
// report on threads of their own, and the game touches its scenes and stores on the main thread
// only). The host runs the queue at the start of every pass of its loop, before the frame, also
// while the frame loop is stopped.
#include <cstddef>
#include <functional>

namespace eng {

// The calling thread becomes the main thread (by default the thread that started the program).
void setMainThread();
bool isMainThread();

void postToMainThread(std::function<void()> task);  // from any thread
// Runs the task at once on the main thread; from any other thread, posts it.
void runOnMainThread(std::function<void()> task);
// Runs the tasks posted before this call, in order (tasks they post wait for the next call).
// Main thread only. Returns how many ran.
size_t runMainThreadTasks();

}  // namespace eng
