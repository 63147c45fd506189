#pragma once
// Runs the actions of every target; ticks as a scheduler update, so actions follow the
// scheduler's time scale.
#include <cstddef>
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
    void removeActionByTag(int tag, Node* target);  // the first with that tag
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void update(float dt);

  private:
    // While a target has actions the manager retains it, so a node that removes itself from an
    // action (or whose parent drops it) lives until the pass is over.
    struct Element {
        Node* target = nullptr;        // retained
        std::vector<Action*> actions;  // retained; removal leaves a null entry until compact()
        bool paused = false;
        size_t stepCount = 0;  // actions present when the pass began; later ones wait a frame
    };
    void removeAt(Element& element, size_t index, bool stopIt);
    void compact();  // drops null entries and empty elements once nothing is iterating
    std::map<const Node*, Element> m_targets;
    std::vector<Action*> m_removed;  // still retained until compact(): one may be mid-step
    int m_busy = 0;                  // depth of passes and removals in progress
};

}  // namespace eng
