#pragma once
// Steps running actions once per frame, in the order they were started.
// Actions that end in the same frame complete (stop() is called) in start
// order. Adding or removing actions from inside an action's callback is safe:
// removed actions are not stepped again, added ones start stepping next frame.
// Removing a running action calls its stop(), so a container removed from
// inside one of its own callbacks ends there. The target is kept alive while
// its action steps, so an action may remove its own node.
//
// Bookkeeping is per target in hashed tables, so adding, counting, pausing and
// removing a target's actions cost the size of that target's own list; the
// start order lives in one linked list: an entry removed outside a frame's
// step leaves it at once, one removed during the step at the step's end.
// Freed entries and table nodes are kept (a bounded number) for the next
// actions, so steady play allocates no bookkeeping.

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/base/PointerFilter.h"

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
    size_t getNumberOfRunningActions() const { return _live; }
    // Entries held in the start order: the running ones plus those removed
    // during the current frame's step.
    size_t getEntryCount() const { return _order.size(); }

    void pauseTarget(Node* target);
    // Pauses the actions target runs; a target with none gets no mark.
    void pauseRunning(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    void update(float dt);

private:
    struct Entry;
    using Order = std::list<Entry>;
    struct Entry {
        Action* action;
        Node* target;
        bool paused;
        bool removed;
        Order::iterator self;
    };
    struct Target {
        std::vector<Entry*> entries;  // live entries in start order
        bool paused = false;
    };

    // Unlinks the entries (marking them removed), then stops them and, outside
    // a frame's step, releases them; inside it the step releases them after.
    void removeEntries(const std::vector<Entry*>& entries);
    void unlink(Entry* entry);
    void dropTargetIfEmpty(const Node* target);
    // Erases the entries removed during a frame's step from the start order.
    void sweep();

    static constexpr size_t kSpares = 256;
    using TargetMap = std::unordered_map<const Node*, Target>;
    using TargetNode = TargetMap::node_type;
    using RunningNode = std::unordered_map<const Action*, Entry*>::node_type;
    Target& targetOf(const Node* target);
    TargetMap::iterator lookup(const Node* target);
    TargetMap::const_iterator lookup(const Node* target) const;
    std::unordered_map<const Node*, Target>::iterator eraseTarget(std::unordered_map<const Node*, Target>::iterator it);
    void keepSpare(RunningNode node);
    // Takes an entry out of the start order.
    void retire(Order::iterator entry);

    Order _order;  // start order; holds removed entries only during a step
    TargetMap _targets;
    PointerFilter _targetFilter;
    std::unordered_map<const Action*, Entry*> _running;
    std::vector<Action*> _releaseAfterUpdate;
    // Freed bookkeeping kept for the next actions.
    Order _spareOrder;
    std::vector<TargetNode> _spareTargets;
    std::vector<RunningNode> _spareRunning;
    size_t _live = 0;
    size_t _removedSlots = 0;
    int _updateDepth = 0;
};

}  // namespace engine
