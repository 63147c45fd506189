#pragma once
// The scheduler: per-frame updates, interval and one-shot callbacks keyed per target, pause and
// resume by target, and a global time scale applied to every dt it hands out (actions and
// timelines included, since the action manager runs as one of its updates).
#include <functional>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // Advances everything by dt * timeScale.
    void update(float dt);

    // `interval` 0 fires every frame; `repeat` is the number of extra fires after the first
    // (REPEAT_FOREVER for no end); `delay` before the first fire. A key already scheduled for the
    // target has its interval updated instead.
    static constexpr unsigned REPEAT_FOREVER = 0xFFFFFFFEu;
    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, void* target) const;

    // Per-frame update of a node (its update(dt)), lower priority first.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(void* target);
    // Any callback scheduled for a target, run every frame, lower priority first (the action
    // manager uses this at a priority below every node).
    void scheduleUpdateFunction(const Callback& callback, void* target, int priority);

    void unscheduleAllForTarget(void* target);
    // Everything except system updates (priority SYSTEM_PRIORITY: the action manager's tick).
    void unscheduleAll();
    static constexpr int SYSTEM_PRIORITY = -2147483647 - 1;
    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

  private:
    struct Timer {
        Callback callback;
        void* target;
        std::string key;
        float interval, delay, elapsed;
        unsigned repeat, fired;
        bool useDelay;
        bool removed;
        bool fresh;  // scheduled during the current pass: runs from the next one
    };
    struct Updater {
        Callback callback;
        void* target;
        int priority;
        bool removed;
        bool fresh;
    };
    bool paused(void* target) const { return !m_paused.empty() && m_paused.count(target) != 0; }
    void purge();
    void runTimer(Timer& t, float dt);
    float m_timeScale = 1;
    std::list<Timer> m_timers;
    std::list<Updater> m_updaters;
    std::map<void*, bool> m_paused;  // paused targets only
    bool m_updating = false;
};

}  // namespace eng
