#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

// Removal never erases at once: it clears the slot and parks the action in m_removed, and
// compact() tidies up when the outermost call returns. So an update pass, a stop() that runs user
// code, or a call-back that removes its own node never sees a vector shift under it or an action
// freed while it is still stepping.

ActionManager::~ActionManager() { removeAllActions(); }

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        logWarning("ActionManager: an action needs a target");
        return;
    }
    if (action->getTarget()) {
        logWarning("ActionManager: the action is already running; run a clone of it instead");
        return;
    }
    auto it = m_targets.find(target);
    if (it == m_targets.end()) {
        Element element;
        element.target = target;
        element.paused = paused;
        target->retain();
        it = m_targets.emplace(target, std::move(element)).first;
    }
    action->retain();
    it->second.actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAt(Element& element, size_t index, bool stopIt) {
    Action* action = element.actions[index];
    if (!action) return;
    element.actions[index] = nullptr;
    m_removed.push_back(action);
    if (stopIt) action->stop();
}

void ActionManager::compact() {
    std::vector<Node*> targets;
    for (auto it = m_targets.begin(); it != m_targets.end();) {
        std::vector<Action*>& actions = it->second.actions;
        actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
        if (actions.empty()) {
            targets.push_back(it->second.target);
            it = m_targets.erase(it);
        } else {
            ++it;
        }
    }
    // Releasing may delete actions and nodes, whose destructors may call back in; the map is
    // consistent by now.
    std::vector<Action*> removed;
    removed.swap(m_removed);
    for (Action* action : removed) action->release();
    for (Node* target : targets) target->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    ++m_busy;
    bool found = false;
    auto removeFrom = [&](Element& element) {
        for (size_t i = 0; i < element.actions.size() && !found; ++i) {
            if (element.actions[i] == action) {
                removeAt(element, i, true);
                found = true;
            }
        }
    };
    auto it = m_targets.find(action->getOriginalTarget());
    if (it != m_targets.end()) removeFrom(it->second);
    for (auto& kv : m_targets) {
        if (found) break;
        removeFrom(kv.second);
    }
    if (--m_busy == 0) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    ++m_busy;
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        // Only what is there now: a stop() that starts new actions does not make this run forever.
        size_t count = it->second.actions.size();
        for (size_t i = 0; i < count; ++i) removeAt(it->second, i, true);
    }
    if (--m_busy == 0) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    ++m_busy;
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        std::vector<Action*>& actions = it->second.actions;
        for (size_t i = 0; i < actions.size(); ++i) {
            if (actions[i] && actions[i]->getTag() == tag) {
                removeAt(it->second, i, true);
                break;
            }
        }
    }
    if (--m_busy == 0) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    ++m_busy;
    auto it = m_targets.find(target);
    if (it != m_targets.end()) {
        size_t count = it->second.actions.size();
        for (size_t i = 0; i < count; ++i) {
            Action* action = it->second.actions[i];
            if (action && action->getTag() == tag) removeAt(it->second, i, true);
        }
    }
    if (--m_busy == 0) compact();
}

void ActionManager::removeAllActions() {
    ++m_busy;
    for (auto& kv : m_targets) {
        size_t count = kv.second.actions.size();
        for (size_t i = 0; i < count; ++i) removeAt(kv.second, i, true);
    }
    if (--m_busy == 0) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return nullptr;
    for (Action* action : it->second.actions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = m_targets.find(target);
    if (it == m_targets.end()) return 0;
    const std::vector<Action*>& actions = it->second.actions;
    return actions.size() - static_cast<size_t>(std::count(actions.begin(), actions.end(), nullptr));
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& kv : m_targets) n += getNumberOfRunningActionsInTarget(kv.first);
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    auto it = m_targets.find(target);
    if (it != m_targets.end()) it->second.paused = false;
}

void ActionManager::update(float dt) {
    ++m_busy;
    // Actions started during this pass (by a call-back, on any target) begin with the next one.
    for (auto& kv : m_targets) kv.second.stepCount = kv.second.actions.size();
    for (auto it = m_targets.begin(); it != m_targets.end(); ++it) {
        Element& element = it->second;  // map nodes stay put while m_busy holds off erasing
        for (size_t i = 0; i < element.stepCount && !element.paused; ++i) {
            Action* action = element.actions[i];
            if (!action) continue;
            action->step(dt);
            if (element.actions[i] == action && action->isDone()) removeAt(element, i, true);
        }
    }
    if (--m_busy == 0) compact();
}

}  // namespace eng
