#pragma once
// Steps running actions once per frame, in the order they were started.
// Actions that end in the same frame complete (stop() is called) in start
// order. Adding or removing actions from inside an action's callback is safe:
// removed actions are not stepped again, added ones start stepping next frame.
// Removing a running action calls its stop(), so a container removed from
// inside one of its own callbacks ends there. The target is kept alive while
// its action steps, so an action may remove its own node.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on target (target->retain() is not taken;
    // Node::cleanup / the destructor remove the target's actions).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    // A pause mark stays until resumeTarget (the node's destructor calls it).
    void removeAllActionsFromTarget(Node* target);
    // Every action of every target (Director reset).
    void removeAllActions();
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
        uint64_t sequence;
    };
    // Erases the entries marked removed and hands back their actions.
    std::vector<Action*> takeRemoved();
    void removeEntries(const std::vector<size_t>& indices);

    std::vector<Entry> _entries;
    std::vector<Node*> _pausedTargets;
    uint64_t _nextSequence = 0;
    int _updateDepth = 0;
};

}  // namespace engine
