#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Node.h"

namespace eng {

namespace {
// Frame times are summed in float; without a little slack a 0.1 s timer stepped at 1/60 s would
// fire one frame late. Ten microseconds is far below any frame.
constexpr float kSlack = 1e-5f;
}  // namespace

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         bool pausedFlag, const std::string& key) {
    if (!callback || !target) return;
    if (pausedFlag) m_paused[target] = true;
    for (Timer& t : m_timers) {
        if (!t.removed && t.target == target && t.key == key) {
            t.interval = std::max(0.0f, interval);
            return;
        }
    }
    Timer t{callback,  target, key,       std::max(0.0f, interval), std::max(0.0f, delay), 0.0f, repeat, 0,
            delay > 0, false,  m_updating};
    m_timers.push_back(std::move(t));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, bool pausedFlag,
                         const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0, pausedFlag, key);
}

void Scheduler::unschedule(const std::string& key, void* target) {
    std::list<Timer> dead;  // destroyed last: a callback's captures may call back in here
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (!it->removed && it->target == target && it->key == key) {
            if (m_updating) {
                it->removed = true;
            } else {
                dead.splice(dead.end(), m_timers, it);
            }
            return;
        }
    }
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    for (const Timer& t : m_timers)
        if (!t.removed && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target, int priority, bool pausedFlag) {
    if (!target) return;
    if (pausedFlag) m_paused[target] = true;
    scheduleUpdateFunction([target](float dt) { target->update(dt); }, target, priority);
}

void Scheduler::scheduleUpdateFunction(const Callback& callback, void* target, int priority) {
    if (!callback || !target) return;
    std::list<Updater> dead;
    // One per-frame update per target: scheduling again only changes the priority.
    for (auto it = m_updaters.begin(); it != m_updaters.end(); ++it) {
        if (!it->removed && it->target == target) {
            if (it->priority == priority) return;
            if (m_updating) {
                it->removed = true;
            } else {
                dead.splice(dead.end(), m_updaters, it);
            }
            break;
        }
    }
    // Equal priorities run in the order they were scheduled.
    auto pos = std::find_if(m_updaters.begin(), m_updaters.end(),
                            [priority](const Updater& u) { return u.priority > priority; });
    m_updaters.insert(pos, Updater{callback, target, priority, false, m_updating});
}

void Scheduler::unscheduleUpdate(void* target) {
    std::list<Updater> dead;
    for (auto it = m_updaters.begin(); it != m_updaters.end(); ++it) {
        if (!it->removed && it->target == target) {
            if (m_updating) {
                it->removed = true;
            } else {
                dead.splice(dead.end(), m_updaters, it);
            }
            return;
        }
    }
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (Timer& t : m_timers)
        if (t.target == target) t.removed = true;
    for (Updater& u : m_updaters)
        if (u.target == target) u.removed = true;
    m_paused.erase(target);
    if (!m_updating) purge();
}

void Scheduler::unscheduleAll() {
    for (Timer& t : m_timers) t.removed = true;
    for (Updater& u : m_updaters)
        if (u.priority != SYSTEM_PRIORITY) u.removed = true;
    if (!m_updating) purge();
}

void Scheduler::pauseTarget(void* target) {
    if (target) m_paused[target] = true;
}

void Scheduler::resumeTarget(void* target) { m_paused.erase(target); }

bool Scheduler::isTargetPaused(void* target) const { return paused(target); }

void Scheduler::runTimer(Timer& t, float dt) {
    const bool forever = t.repeat == REPEAT_FOREVER;
    t.elapsed += dt;
    if (t.useDelay) {
        if (t.elapsed + kSlack < t.delay) return;
        t.elapsed = std::max(0.0f, t.elapsed - t.delay);
        t.useDelay = false;
        t.fired++;
        t.callback(t.delay);
        if (!forever && t.fired > t.repeat) {
            t.removed = true;
            return;
        }
        if (t.removed || paused(t.target)) return;
    }
    // An interval of 0 fires once a frame with the frame's time.
    const float interval = t.interval > 0 ? t.interval : t.elapsed;
    while (t.elapsed + kSlack >= interval) {
        t.elapsed = std::max(0.0f, t.elapsed - interval);
        t.fired++;
        t.callback(interval);
        if (!forever && t.fired > t.repeat) {
            t.removed = true;
            return;
        }
        if (t.removed || paused(t.target) || t.elapsed <= 0) return;
    }
}

void Scheduler::update(float dt) {
    dt *= m_timeScale;
    const bool outer = !m_updating;
    m_updating = true;
    for (Updater& u : m_updaters) {
        if (u.removed || u.fresh || paused(u.target)) continue;
        u.callback(dt);
    }
    // Timers scheduled by a callback of this pass are appended and marked fresh; a std::list keeps
    // every element in place while callbacks add or remove others.
    for (Timer& t : m_timers) {
        if (t.removed || t.fresh || paused(t.target)) continue;
        runTimer(t, dt);
    }
    if (outer) {
        m_updating = false;
        purge();
    }
}

void Scheduler::purge() {
    // Moved out first and destroyed afterwards: a callback's captures may hold the last reference
    // to a node, whose destructor unschedules it from this very scheduler.
    auto sweep = [](auto& entries, auto& dead) {
        for (auto it = entries.begin(); it != entries.end();) {
            auto next = std::next(it);
            if (it->removed)
                dead.splice(dead.end(), entries, it);
            else
                it->fresh = false;
            it = next;
        }
    };
    std::list<Timer> deadTimers;
    std::list<Updater> deadUpdaters;
    sweep(m_timers, deadTimers);
    sweep(m_updaters, deadUpdaters);
}

}  // namespace eng
