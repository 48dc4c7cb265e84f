#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    // Releasing may destroy nodes that call back into this manager; detach first.
    std::vector<Entry> entries;
    entries.swap(_entries);
    _pausedTargets.clear();
    for (Entry& e : entries) e.action->release();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) {
        logOnce("ActionManager.addAction.null", "ActionManager: addAction with a null action or target ignored");
        return;
    }
    for (const Entry& e : _entries) {
        if (e.action == action && !e.removed) {
            logOnce("ActionManager.addAction.twice", "ActionManager: an action that is already running was added again");
            return;
        }
    }
    action->retain();
    action->startWithTarget(target);
    if (!paused) paused = isTargetPaused(target);
    _entries.push_back(Entry{action, target, paused, false, _nextSequence++});
}

void ActionManager::removeEntries(const std::vector<size_t>& indices) {
    if (indices.empty()) return;
    std::vector<Action*> stopped;
    stopped.reserve(indices.size());
    for (size_t i : indices) {
        _entries[i].removed = true;
        stopped.push_back(_entries[i].action);
    }
    // Inside update() the entries stay until the frame's step is over, so an
    // action being stepped is never freed under it; update() releases them.
    if (_updateDepth == 0) takeRemoved();
    for (Action* a : stopped) a->stop();
    if (_updateDepth == 0) {
        for (Action* a : stopped) a->release();
    }
}

std::vector<Action*> ActionManager::takeRemoved() {
    std::vector<Action*> removed;
    auto keep = _entries.begin();
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
        if (it->removed) {
            removed.push_back(it->action);
        } else {
            if (keep != it) *keep = *it;
            ++keep;
        }
    }
    _entries.erase(keep, _entries.end());
    return removed;
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].action == action && !_entries[i].removed) {
            removeEntries({i});
            return;
        }
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (target == nullptr) return;
    std::vector<size_t> indices;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].target == target && !_entries[i].removed) indices.push_back(i);
    }
    removeEntries(indices);
}

void ActionManager::removeAllActions() {
    _pausedTargets.clear();
    std::vector<size_t> indices;
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (!_entries[i].removed) indices.push_back(i);
    }
    removeEntries(indices);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.target == target && !e.removed && e.action->getTag() == tag) {
            removeEntries({i});
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    std::vector<size_t> indices;
    for (size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (e.target == target && !e.removed && e.action->getTag() == tag) indices.push_back(i);
    }
    removeEntries(indices);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& e : _entries) {
        if (e.target == target && !e.removed && e.action->getTag() == tag) return e.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    size_t n = 0;
    for (const Entry& e : _entries) {
        if (e.target == target && !e.removed) ++n;
    }
    return n;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Entry& e : _entries) {
        if (!e.removed) ++n;
    }
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (target == nullptr) return;
    if (!isTargetPaused(target)) _pausedTargets.push_back(target);
    for (Entry& e : _entries) {
        if (e.target == target) e.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    _pausedTargets.erase(std::remove(_pausedTargets.begin(), _pausedTargets.end(), target), _pausedTargets.end());
    for (Entry& e : _entries) {
        if (e.target == target) e.paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    return std::find(_pausedTargets.begin(), _pausedTargets.end(), target) != _pausedTargets.end();
}

void ActionManager::update(float dt) {
    ++_updateDepth;
    // Actions added during this loop are appended and wait for the next frame.
    const size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].removed || _entries[i].paused) continue;
        Action* action = _entries[i].action;
        Node* target = _entries[i].target;
        // The step may remove the node from its parent (RemoveSelf); keep it
        // alive until the step returns.
        target->retain();
        action->step(dt);
        // _entries may have grown (and moved) during the step: index again.
        if (!_entries[i].removed && action->isDone()) {
            _entries[i].removed = true;
            action->stop();
        }
        target->release();
    }
    --_updateDepth;
    if (_updateDepth == 0) {
        // Releasing may destroy nodes that remove more actions; the list is ours.
        for (Action* a : takeRemoved()) a->release();
    }
}

}  // namespace engine
