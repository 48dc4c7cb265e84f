/*
 * Keeps the running actions of all nodes, steps them once per update and lets go of them when they
 * finish or are removed. An entry sits in _order, which gives the stepping order, and is also
 * indexed by action in _running and by node in _targets; unlink() takes it out of all three. The
 * manager holds one reference per running action, from addAction() until its release. While
 * _updateDepth is above zero, list slots are only marked as removed and releases are queued, and
 * the outermost update() finishes both.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    // Releasing may destroy nodes that call back into this manager; detach first.
    Order order;
    order.swap(_order);
    std::vector<Action*> pending;
    pending.swap(_releaseAfterUpdate);
    _targets.clear();
    _targetFilter.clear();
    _running.clear();
    _live = 0;
    _removedSlots = 0;
    for (Entry& e : order) {
        // A removed entry no longer owns a reference: that one waits in `pending`, so skipping it
        // here keeps the action from being released twice.
        if (!e.removed) e.action->release();
    }
    for (Action* a : pending) a->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        logOnce("ActionManager.addAction.null", "ActionManager: addAction with a null action or target ignored");
        return;
    }
    if (_running.count(action) != 0) {
        logOnce("ActionManager.addAction.twice", "ActionManager: an action that is already running was added again");
        return;
    }
    // The reference is taken before startWithTarget() runs, so the action is held from its start
    // until it is unlinked and released.
    action->retain();
    action->startWithTarget(target);
    Target& info = targetOf(target);
    // The new entry is paused if the caller asks for it or if the node is already marked paused,
    // even when that node had no actions until now.
    if (!paused) paused = info.paused;
    if (_spareOrder.empty()) {
        _order.push_back(Entry{action, target, paused, false, {}});
    } else {
        // Splicing moves a retired list node over without allocating. Its old contents are then
        // overwritten in full, including the removed flag.
        _order.splice(_order.end(), _spareOrder, _spareOrder.begin());
        _order.back() = Entry{action, target, paused, false, {}};
    }
    Entry* entry = &_order.back();
    // The entry stores its own list position so that unlink() can retire it without searching.
    // List iterators and entry addresses stay valid while other entries come and go, which the two
    // indexes rely on too.
    entry->self = std::prev(_order.end());
    info.entries.push_back(entry);
    if (_spareRunning.empty()) {
        _running.emplace(action, entry);
    } else {
        RunningNode node = std::move(_spareRunning.back());
        _spareRunning.pop_back();
        node.key() = action;
        node.mapped() = entry;
        _running.insert(std::move(node));
    }
    ++_live;
}

// Does not release the action; the caller has to do that, or queue it, after this returns.
void ActionManager::unlink(Entry* entry) {
    entry->removed = true;
    --_live;
    ++_removedSlots;
    keepSpare(_running.extract(entry->action));
    auto it = lookup(entry->target);
    if (it != _targets.end()) {
        auto& v = it->second.entries;
        v.erase(std::remove(v.begin(), v.end(), entry), v.end());
        dropTargetIfEmpty(entry->target);
    }
    // During a step the loop still walks the list: the step's end erases it.
    if (_updateDepth == 0) {
        retire(entry->self);
        // Takes back the count added above, as the slot is already gone. Only slots marked during
        // a step stay counted for sweep().
        --_removedSlots;
    }
}

ActionManager::TargetMap::iterator ActionManager::lookup(const Node* target) {
    // A no from the filter ends the search without a map lookup. Each insertion into _targets must
    // therefore add to the filter and each erasure remove from it, or a present node would go
    // unseen.
    return _targetFilter.mayContain(target) ? _targets.find(target) : _targets.end();
}

ActionManager::TargetMap::const_iterator ActionManager::lookup(const Node* target) const {
    return _targetFilter.mayContain(target) ? _targets.find(target) : _targets.end();
}

void ActionManager::dropTargetIfEmpty(const Node* target) {
    auto it = lookup(target);
    // A paused node keeps its record even without actions, since that record is what makes later
    // actions start paused.
    if (it != _targets.end() && it->second.entries.empty() && !it->second.paused) eraseTarget(it);
}

// Freed bookkeeping is kept for the next actions (up to kSpares of each), so
// a frame that starts as many actions as it ends allocates nothing.
ActionManager::Target& ActionManager::targetOf(const Node* target) {
    auto it = lookup(target);
    if (it != _targets.end()) return it->second;
    _targetFilter.add(target);
    if (_spareTargets.empty()) return _targets[target];
    TargetNode node = std::move(_spareTargets.back());
    _spareTargets.pop_back();
    node.key() = target;
    // clear() keeps the vector's capacity, so a reused record can take new entries without
    // allocating again.
    node.mapped().entries.clear();
    node.mapped().paused = false;
    return _targets.insert(std::move(node)).position->second;
}

std::unordered_map<const Node*, ActionManager::Target>::iterator ActionManager::eraseTarget(
    std::unordered_map<const Node*, Target>::iterator it) {
    // The successor is taken first, because extracting the element leaves `it` unusable for
    // walking the map. The filter likewise needs the key while the element is still there.
    const auto next = std::next(it);
    _targetFilter.remove(it->first);
    TargetNode node = _targets.extract(it);
    if (_spareTargets.size() < kSpares) _spareTargets.push_back(std::move(node));
    return next;
}

void ActionManager::keepSpare(RunningNode node) {
    if (!node.empty() && _spareRunning.size() < kSpares) _spareRunning.push_back(std::move(node));
}

void ActionManager::retire(Order::iterator entry) {
    if (_spareOrder.size() < kSpares) {
        _spareOrder.splice(_spareOrder.begin(), _order, entry);
    } else {
        _order.erase(entry);
    }
}

// The list passed in must not be the target's own vector, because unlink() erases from that one
// during the loop. stop() is called after all entries are unlinked, so code it runs no longer
// finds them here.
void ActionManager::removeEntries(const std::vector<Entry*>& entries) {
    if (entries.empty()) return;
    std::vector<Action*> stopped;
    stopped.reserve(entries.size());
    for (Entry* e : entries) {
        stopped.push_back(e->action);
        unlink(e);
    }
    // Inside update() an action being stepped must not be freed under it:
    // update() releases these after the frame's step.
    const bool inUpdate = _updateDepth > 0;
    if (inUpdate) {
        _releaseAfterUpdate.insert(_releaseAfterUpdate.end(), stopped.begin(), stopped.end());
    } else {
        sweep();
    }
    for (Action* a : stopped) a->stop();
    if (!inUpdate) {
        for (Action* a : stopped) a->release();
    }
}

void ActionManager::sweep() {
    if (_updateDepth > 0 || _removedSlots == 0) return;
    for (Order::iterator it = _order.begin(); it != _order.end();) {
        // retire() may splice the node into the spare list, where stepping on from it would walk
        // the wrong list.
        const Order::iterator next = std::next(it);
        if (it->removed) retire(it);
        it = next;
    }
    _removedSlots = 0;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    auto it = _running.find(action);
    if (it != _running.end()) removeEntries({it->second});
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    auto it = lookup(target);
    if (it == _targets.end()) return;
    // Passes a copy, as unlink() shrinks the original and may drop the whole record.
    removeEntries(std::vector<Entry*>(it->second.entries));
}

void ActionManager::removeAllActions() {
    // Clearing the marks first lets unlink() drop each record as its last action goes; the loop at
    // the end then finds the nodes that were paused without having actions.
    for (auto& [target, info] : _targets) info.paused = false;
    std::vector<Entry*> live;
    live.reserve(_live);
    for (Entry& e : _order) {
        if (!e.removed) live.push_back(&e);
    }
    removeEntries(live);
    // Targets left with nothing but a cleared pause mark.
    for (auto it = _targets.begin(); it != _targets.end();) {
        it = it->second.entries.empty() ? eraseTarget(it) : std::next(it);
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto it = lookup(target);
    if (it == _targets.end()) return;
    for (Entry* e : it->second.entries) {
        if (e->action->getTag() == tag) {
            // Returning at once is required as well as sufficient: the removal changes the vector
            // this loop walks.
            removeEntries({e});
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto it = lookup(target);
    if (it == _targets.end()) return;
    std::vector<Entry*> tagged;
    for (Entry* e : it->second.entries) {
        if (e->action->getTag() == tag) tagged.push_back(e);
    }
    removeEntries(tagged);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    auto it = lookup(target);
    if (it == _targets.end()) return nullptr;
    for (const Entry* e : it->second.entries) {
        if (e->action->getTag() == tag) return e->action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto it = lookup(target);
    return it == _targets.end() ? 0 : it->second.entries.size();
}

void ActionManager::pauseTarget(Node* target) {
    if (target == nullptr) return;
    // Creates a record if there is none, so the pause also holds for actions added later.
    // pauseRunning() avoids that by acting only on nodes already recorded.
    Target& info = targetOf(target);
    info.paused = true;
    for (Entry* e : info.entries) e->paused = true;
}

void ActionManager::pauseRunning(Node* target) {
    if (lookup(target) != _targets.end()) pauseTarget(target);
}

void ActionManager::resumeTarget(Node* target) {
    auto it = lookup(target);
    if (it == _targets.end()) return;
    it->second.paused = false;
    for (Entry* e : it->second.entries) e->paused = false;
    dropTargetIfEmpty(target);
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = lookup(target);
    return it != _targets.end() && it->second.paused;
}

void ActionManager::update(float dt) {
    ++_updateDepth;
    // Actions added during this loop are appended and wait for the next frame.
    // Nothing leaves the list during the loop; the last entry at its start
    // ends it.
    const Order::iterator last = _order.empty() ? _order.end() : std::prev(_order.end());
    for (Order::iterator it = _order.begin(); it != _order.end(); ++it) {
        Entry* entry = &*it;
        const bool atLast = it == last;
        if (entry->removed || entry->paused) {
            // Skipped entries need this test too. If the last one is paused and was passed over,
            // the loop would run on into actions added during this frame.
            if (atLast) break;
            continue;
        }
        Action* action = entry->action;
        Node* target = entry->target;
        // The step may remove the node from its parent (RemoveSelf); keep it
        // alive until the step returns.
        target->retain();
        action->step(dt);
        // The step may have removed its own action, whose reference is then already queued; going
        // on would unlink and release it a second time.
        if (!entry->removed && action->isDone()) {
            unlink(entry);
            _releaseAfterUpdate.push_back(action);
            action->stop();
        }
        target->release();
        if (atLast) break;
    }
    --_updateDepth;
    // Only the outermost update cleans up, since an outer loop may still be standing on an entry
    // that a nested call finished.
    if (_updateDepth == 0) {
        // Releasing may destroy nodes that remove more actions; the list is ours.
        std::vector<Action*> done;
        done.swap(_releaseAfterUpdate);
        sweep();
        for (Action* a : done) a->release();
        // The next frame reuses the storage, unless releases stopped more.
        if (_releaseAfterUpdate.empty()) {
            // clear() keeps the capacity, which the swap hands back to the member. If releases
            // queued more actions, the member is left alone so that none are lost.
            done.clear();
            _releaseAfterUpdate.swap(done);
        }
    }
}

}  // namespace engine
