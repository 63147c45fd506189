/*
 * Passes tasks to the main thread through one locked queue, taken over whole on each run.
 */
#include "engine/platform/MainThread.h"

#include <deque>
#include <mutex>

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
}  // namespace

void postToMainThread(std::function<void()> task) {
    if (!task) return;
    std::lock_guard<std::mutex> lock(queueMutex());
    queue().push_back(std::move(task));
}

size_t runMainThreadTasks() {
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(queueMutex());
        // Only the swap happens under the lock: a running task may call postToMainThread, which
        // would otherwise deadlock.
        tasks.swap(queue());
    }
    for (auto& task : tasks) task();
    return tasks.size();
}

}  // namespace eng
