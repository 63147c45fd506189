#pragma once
// Runs the actions of every target; ticks as a scheduler update, so actions follow the
// scheduler's time scale.
#include <map>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ~ActionManager();
    void addAction(Action* action, Node* target, bool paused);  // retains the action
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);      // the first with that tag
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

private:
    struct Element {
        std::vector<Action*> actions;  // retained; null entries are removed after the pass
        bool paused = false;
    };
    std::map<const Node*, Element> m_targets;
    const Node* m_current = nullptr;
    bool m_updating = false;
};

}  // namespace eng
