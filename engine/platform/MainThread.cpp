/*
 * Passes work between threads through one mutex-guarded queue: posting appends a task, and the
 * main thread takes the whole batch and runs it in posting order.
 */
#include "engine/platform/MainThread.h"

#include <deque>
#include <mutex>
#include <thread>

namespace eng {

namespace {
std::mutex& queueMutex() {
    static std::mutex m;
    return m;
}
std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> q;
    return q;
}
// Static initialisation runs on the thread that starts the program.
std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

void setMainThread() { g_mainThread = std::this_thread::get_id(); }
bool isMainThread() { return std::this_thread::get_id() == g_mainThread; }

void postToMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
}

void runOnMainThread(std::function<void()> task) {
    if (!task) return;
    if (isMainThread())
        task();
    else
        postToMainThread(std::move(task));
}

size_t runMainThreadTasks() {
    std::deque<std::function<void()>> tasks;
    {
        // The lock covers only the swap. The tasks then run unlocked, so one that posts again
        // doesn't deadlock on this non-recursive mutex, and its new task lands in the emptied
        // queue.
        std::lock_guard<std::mutex> lock(queueMutex());
        tasks.swap(queue());
    }
    for (auto& task : tasks) task();
    return tasks.size();
}

}  // namespace eng
