/*
 * Keeps registered listeners in one slot list and works out the call order afresh for each event.
 * Registration retains a listener, gives it a slot and a rising order number, and links it to its
 * node; removal clears the slot and the node link before releasing, because a release can run code
 * that comes back here. New touches, keys and custom events walk a retained snapshot from
 * ordered(), while later touch phases walk the claims stored for that touch. Queued input waits
 * under a mutex until deliverQueuedInput passes it to the same dispatch calls.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "engine/input/EventCustom.h"
#include "engine/input/EventListenerCustom.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace engine {

namespace {
// NaN and both infinities fail isfinite, so one bad coordinate is enough to reject the point.
bool finitePoint(const Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// A running node that the scheduler holds as paused takes no events. Visibility is not tested
// here; for touches ordered() covers it through the draw-order walk.
bool nodeTakesEvents(Node* node) {
    return node->isRunning() && !Director::getInstance()->getScheduler()->isTargetPaused(node);
}
}  // namespace

// The list holds raw pointers with manual retains, so the references have to be given back by
// hand. This also clears the pointers that nodes keep to these listeners.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// --- registration ---

void EventDispatcher::addListener(EventListener* listener, Node* node, int fixedPriority) {
    if (listener == nullptr) {
        logOnce("EventDispatcher.add.null", "EventDispatcher: a null listener is ignored");
        return;
    }
    // A listener has a single _slot, _node and _order. A second registration would overwrite them
    // and leave the first list entry where removal could not find it.
    if (listener->_registered) {
        logOnce("EventDispatcher.add.twice", "EventDispatcher: a listener that is already registered is ignored");
        return;
    }
    if (!listener->checkAvailable()) {
        logOnce("EventDispatcher.add.incomplete",
                "EventDispatcher: a listener without its required callback is ignored (" +
                    listener->getListenerID() + ")");
        return;
    }
    // Balanced by the release in unregister. All refusals come earlier, so a refused listener is
    // never retained.
    listener->retain();
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = fixedPriority;
    // _order only grows and settles ties in ordered(); _slot is the current index and changes when
    // the list is compacted. The slot is taken before push_back, so the first listener gets 0.
    listener->_order = _nextOrder++;
    listener->_slot = _listeners.size();
    _listeners.push_back(listener);
    ++_live;
    if (node != nullptr) addToNode(node, listener);
}

// Keeps the rule that _firstListener is set whenever the node has a listener:
// removeEventListenersForTarget tests that field alone. The vector is used only from the second
// listener on.
void EventDispatcher::addToNode(Node* node, EventListener* listener) {
    if (node->_firstListener == nullptr)
        node->_firstListener = listener;
    else
        node->_moreListeners.push_back(listener);
}

void EventDispatcher::removeFromNode(Node* node, EventListener* listener) {
    std::vector<EventListener*>& more = node->_moreListeners;
    if (node->_firstListener != listener) {
        auto it = std::find(more.begin(), more.end(), listener);
        if (it != more.end()) more.erase(it);
    } else if (more.empty()) {
        node->_firstListener = nullptr;
    } else {
        // The next listener moves up so that _firstListener is not left null while others remain:
        // with A first and B, C in the vector, removing A leaves B first and only C in the vector.
        node->_firstListener = more.front();
        more.erase(more.begin());
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (node == nullptr) {
        logOnce("EventDispatcher.add.nullNode", "EventDispatcher: a scene-graph listener without a node is ignored");
        return;
    }
    addListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        logOnce("EventDispatcher.add.zero", "EventDispatcher: fixed priority 0 is reserved; taken as 1");
        fixedPriority = 1;
    }
    addListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    // Registration is refused for an empty name or an empty callback, and the caller then gets
    // nullptr. Otherwise the dispatcher's own reference keeps the autoreleased listener alive.
    return listener->isRegistered() ? listener : nullptr;
}

// Needs _slot and _node still valid, so it must run before unregister, which clears the node. The
// slot becomes null instead of being erased, so the other listeners' slots stay correct.
void EventDispatcher::detach(EventListener* listener) {
    _listeners[listener->_slot] = nullptr;
    --_live;
    if (listener->_node == nullptr) return;
    removeFromNode(listener->_node, listener);
}

// The release comes last because it may destroy the listener. Clearing _registered first makes
// dispatch loops that still hold the listener skip it.
void EventDispatcher::unregister(EventListener* listener) {
    listener->_registered = false;
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::compactIfSparse() {
    const size_t gaps = _listeners.size() - _live;
    // Compacts only with at least 64 gaps and no fewer gaps than live listeners. With 100 slots
    // and 30 live there are 70 gaps, so it runs; with 200 slots and 130 live the same 70 gaps are
    // left alone.
    if (gaps < 64 || gaps < _live) return;
    size_t next = 0;
    for (EventListener* l : _listeners) {
        if (l == nullptr) continue;
        // Moving a listener must update its _slot, or removal would look in the wrong place.
        // Writing in place works because next never passes the entry being read.
        l->_slot = next;
        _listeners[next++] = l;
    }
    _listeners.resize(next);
}

// Detaches every listener the predicate picks, then releases them: a release
// that tears down a node may remove more listeners, never while the list is walked.
template <class Pick>
void EventDispatcher::removeWhere(Pick pick) {
    std::vector<EventListener*> removed;
    for (EventListener* l : _listeners)
        if (l != nullptr && pick(l)) removed.push_back(l);
    // The whole group leaves the list before the first release, so code run by a release sees
    // _live, the slots and the node links already consistent.
    for (EventListener* l : removed) detach(l);
    compactIfSparse();
    for (EventListener* l : removed) unregister(l);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener == nullptr || !listener->_registered) return;
    // _registered alone is not enough: during a bulk removal a listener can be detached yet still
    // flagged, when a release calls back in. Its slot is then null, out of range or held by
    // another listener, and returning here prevents a second release.
    if (listener->_slot >= _listeners.size() || _listeners[listener->_slot] != listener) return;
    detach(listener);
    compactIfSparse();
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (node == nullptr) return;
    if (node->_firstListener != nullptr) {
        // The node's listeners are taken over into locals first, so a release that reaches this
        // node again finds nothing left to remove.
        EventListener* const first = node->_firstListener;
        const std::vector<EventListener*> more = std::move(node->_moreListeners);
        node->_firstListener = nullptr;
        node->_moreListeners.clear();
        auto forEach = [&](auto visit) {
            visit(first);
            for (EventListener* l : more) visit(l);
        };
        // Clears the slots directly instead of calling detach: the node's fields are already
        // empty, so there is no entry to search for.
        forEach([this](EventListener* l) {
            _listeners[l->_slot] = nullptr;
            --_live;
        });
        compactIfSparse();
        forEach([this](EventListener* l) { unregister(l); });
    }
    // Runs even when the node itself has no listeners, since its descendants may have some.
    if (recursive) {
        for (Node* child : node->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    removeWhere([type](const EventListener* l) { return l->_type == type; });
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    // The name is compared only while picking, before any release, so the caller may pass a string
    // owned by one of the listeners being removed.
    removeWhere([&eventName](const EventListener* l) {
        return l->_type == EventListener::Type::CUSTOM && l->getListenerID() == eventName;
    });
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> removed;
    // The swap empties the member list up front. A removeEventListener call made during the
    // releases below then fails its slot range check instead of releasing twice.
    removed.swap(_listeners);
    for (EventListener* l : removed) {
        if (l == nullptr || l->_node == nullptr) continue;
        // Node links are cleared in a pass of their own while every listener is still alive;
        // unregister would already have reset _node.
        l->_node->_firstListener = nullptr;
        l->_node->_moreListeners.clear();
    }
    _live = 0;
    for (EventListener* l : removed)
        if (l != nullptr) unregister(l);
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (listener == nullptr || !listener->_registered) return;
    if (listener->_node != nullptr) {
        logOnce("EventDispatcher.setPriority.graph",
                "EventDispatcher: setPriority on a scene-graph listener is ignored");
        return;
    }
    if (fixedPriority == 0) {
        logOnce("EventDispatcher.add.zero", "EventDispatcher: fixed priority 0 is reserved; taken as 1");
        fixedPriority = 1;
    }
    // Nothing is re-sorted here, as ordered() sorts for each event; a dispatch already under way
    // keeps its order. _order is unchanged, so among equal priorities the listener keeps its place
    // by registration.
    listener->_fixedPriority = fixedPriority;
}

// Scans the list and skips the null gaps, unlike the overload without a type, which returns the
// running count.
size_t EventDispatcher::getListenerCount(EventListener::Type type) const {
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(),
                      [type](const EventListener* l) { return l != nullptr && l->_type == type; }));
}

// --- ordering ---

std::vector<RefPtr<EventListener>> EventDispatcher::ordered(EventListener::Type type, const std::string* customName,
                                                            bool touchRules) const {
    std::vector<EventListener*> before, graph, after;
    for (EventListener* l : _listeners) {
        if (l == nullptr || l->_type != type || !l->_registered) continue;
        if (customName && l->getListenerID() != *customName) continue;
        if (l->_node) {
            graph.push_back(l);
        } else if (l->_fixedPriority < 0) {
            before.push_back(l);
        } else {
            // Holds only priorities above 0, because both public entry points turn 0 into 1.
            after.push_back(l);
        }
    }
    // Comparing _order on equal priorities makes the result exact although std::sort is not
    // stable: priorities 5, 1, 5 in order of adding are called as 1, first 5, second 5.
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        if (a->_fixedPriority != b->_fixedPriority) return a->_fixedPriority < b->_fixedPriority;
        return a->_order < b->_order;
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);

    // RefPtr keeps each listener alive for the whole dispatch, even if a handler removes it and
    // the dispatcher drops its reference.
    std::vector<RefPtr<EventListener>> out;
    out.reserve(before.size() + graph.size() + after.size());
    for (EventListener* l : before) out.emplace_back(l);
    if (!graph.empty()) {
        // Touches need the node visible with its ancestors: hidden subtrees are
        // left out of the walk, so their nodes get no index.
        std::vector<Node*> drawOrder;
        Director::getInstance()->listRunningNodesInDrawOrder(touchRules, drawOrder);
        // The draw place of each listener's node, found by one pass over the
        // drawn nodes against the listeners' few nodes (sorted): no entry
        // per drawn node.
        constexpr size_t kUndrawn = static_cast<size_t>(-1);
        std::vector<std::pair<const Node*, size_t>> places;
        places.reserve(graph.size());
        for (const EventListener* l : graph) places.emplace_back(l->_node, kUndrawn);
        const auto byNode = [](const std::pair<const Node*, size_t>& a, const std::pair<const Node*, size_t>& b) {
            // std::less gives a total order for pointers to unrelated objects, which the plain <
            // operator does not guarantee.
            return std::less<const Node*>()(a.first, b.first);
        };
        std::sort(places.begin(), places.end(), byNode);
        // Several listeners may share a node; one entry per node is enough and lets the lookup
        // find a single place.
        places.erase(std::unique(places.begin(), places.end(),
                                 [](const auto& a, const auto& b) { return a.first == b.first; }),
                     places.end());
        const auto placeOf = [&](const Node* node) {
            // byNode compares only the node, so the kUndrawn in the search key is just filler.
            auto it = std::lower_bound(places.begin(), places.end(), std::make_pair(node, kUndrawn), byNode);
            return it != places.end() && it->first == node ? it : places.end();
        };
        for (size_t i = 0; i < drawOrder.size(); ++i) {
            auto it = placeOf(drawOrder[i]);
            if (it != places.end() && it->second == kUndrawn) it->second = i;  // a node's first place
        }
        std::vector<std::pair<size_t, EventListener*>> eligible;
        for (EventListener* l : graph) {
            auto it = placeOf(l->_node);
            // A node missing from the walk still has kUndrawn: it is outside the running scene or,
            // for touches, in a hidden subtree.
            if (it == places.end() || it->second == kUndrawn || !nodeTakesEvents(l->_node)) continue;
            eligible.emplace_back(it->second, l);
        }
        // A higher draw index means drawn later, so in front. With nodes at 2 and 7, both
        // listeners of node 7 come first, in the order they were added, then that of node 2.
        std::sort(eligible.begin(), eligible.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first > b.first;  // front-most first
            return a.second->_order < b.second->_order;
        });
        for (const auto& e : eligible) out.emplace_back(e.second);
    }
    for (EventListener* l : after) out.emplace_back(l);
    return out;
}

// --- touches ---

void EventDispatcher::touchBegan(int id, const Vec2& point) {
    if (_touches.count(id)) {
        logOnce("EventDispatcher.touch.again", "EventDispatcher: a touch began again before it ended; the first is cancelled");
        // Erases the old entry before the new one is stored, so the earlier claimants get their
        // cancelled phase, at the new point, and do not inherit the new touch.
        touchFollowUp(EventTouch::EventCode::CANCELLED, id, point);
    }
    RefPtr<Touch> touch(Touch::create(id, point));
    // Stored before any handler runs, so the touch already counts as active during its began
    // phase. A touch begun while disabled keeps an empty claim list, and its later phases reach
    // nobody even after enabling.
    _touches[id].touch = touch;
    // While disabled the touch is tracked (its later phases are expected) but offered to nobody.
    if (!_enabled) return;

    EventTouch event(EventTouch::EventCode::BEGAN, {touch.get()});
    std::vector<RefPtr<EventListener>> claims;
    for (const RefPtr<EventListener>& l : ordered(EventListener::Type::TOUCH_ONE_BY_ONE, nullptr, true)) {
        if (!l->_registered || !l->_enabled) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        if (l->_node && !nodeTakesEvents(l->_node)) continue;  // an earlier handler changed it
        // A copy, so the handler may replace its own callback.
        EventListenerTouchOneByOne::BeganCallback began = tl->onTouchBegan;
        if (!began) continue;
        event.setCurrentTarget(l->_node);
        const bool claimed = began(touch.get(), &event);
        // A handler that removed its own listener gets no claim, and its swallow setting is
        // ignored. If A claims without swallowing, B claims and swallows, and C follows, the
        // claims are A and B, and C is never asked.
        if (claimed && l->_registered) {
            claims.push_back(l);
            if (tl->isSwallowTouches()) break;
        }
        if (event.isStopped()) break;
    }
    auto it = _touches.find(id);
    // A handler may have ended this touch or begun another with the same id. Comparing the Touch
    // object keeps these claims from landing on the wrong one.
    if (it != _touches.end() && it->second.touch.get() == touch.get()) it->second.claims = std::move(claims);
}

void EventDispatcher::touchFollowUp(EventTouch::EventCode code, int id, const Vec2& point) {
    auto it = _touches.find(id);
    if (it == _touches.end()) {
        logOnce("EventDispatcher.touch.unknown", "EventDispatcher: a touch phase for a touch that never began is ignored");
        return;
    }
    RefPtr<Touch> touch = it->second.touch;
    // Copies of the touch and its claims, because the entry may be erased below or changed by a
    // handler during the loop.
    std::vector<RefPtr<EventListener>> claims = it->second.claims;
    const bool last = code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED;
    // Erased before the callbacks, so a handler that begins a touch with the same id starts fresh
    // instead of triggering a cancel.
    if (last) _touches.erase(it);
    touch->moveTo(point);

    EventTouch event(code, {touch.get()});
    for (const RefPtr<EventListener>& l : claims) {
        if (!l->_registered || !l->_enabled) continue;
        // Only running is required here, not unpaused: a node paused in mid-touch still hears the
        // end of a touch it claimed.
        if (l->_node && !l->_node->isRunning()) continue;
        auto* tl = static_cast<EventListenerTouchOneByOne*>(l.get());
        // A copy, so the handler may replace or clear its own callback while it runs. It stays
        // empty for a phase the listener does not handle, which is then skipped.
        EventListenerTouchOneByOne::Callback callback;
        switch (code) {
            case EventTouch::EventCode::MOVED: callback = tl->onTouchMoved; break;
            case EventTouch::EventCode::ENDED: callback = tl->onTouchEnded; break;
            case EventTouch::EventCode::CANCELLED: callback = tl->onTouchCancelled; break;
            case EventTouch::EventCode::BEGAN: break;
        }
        if (!callback) continue;
        event.setCurrentTarget(l->_node);
        callback(touch.get(), &event);
        if (event.isStopped()) break;
    }
}

void EventDispatcher::dispatchTouch(EventTouch::EventCode code, int id, const Vec2& point) {
    // Checked before any state changes, so a tracked touch never takes a non-finite location from
    // here.
    if (!finitePoint(point)) {
        logOnce("EventDispatcher.touch.badPoint", "EventDispatcher: a touch at a non-finite point is ignored");
        return;
    }
    if (code == EventTouch::EventCode::BEGAN) {
        touchBegan(id, point);
    } else {
        touchFollowUp(code, id, point);
    }
}

void EventDispatcher::cancelAllTouches() {
    // The ids are copied because touchFollowUp erases entries and handlers may alter the map. Each
    // id is looked up again since an earlier handler may already have finished that touch.
    std::vector<int> ids;
    for (const auto& entry : _touches) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it == _touches.end()) continue;
        const Vec2 at = it->second.touch->getLocation();
        touchFollowUp(EventTouch::EventCode::CANCELLED, id, at);
    }
}

// --- keys and custom events ---

void EventDispatcher::dispatchKey(EventKeyboard::KeyCode code, bool pressed) {
    // The enabled test sits here and not in dispatchEvent, so custom events, and keyboard events
    // passed straight to dispatchEvent, are still delivered while disabled.
    if (!_enabled) return;
    EventKeyboard event(code, pressed);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

// The event stays the caller's and is only used during the call. The type decides the static_cast,
// so an event must report the type it really is.
void EventDispatcher::dispatchEvent(Event* event) {
    if (event == nullptr) return;
    if (event->getType() == Event::Type::KEYBOARD) {
        auto* key = static_cast<EventKeyboard*>(event);
        for (const RefPtr<EventListener>& l : ordered(EventListener::Type::KEYBOARD, nullptr, false)) {
            if (!l->_registered || !l->_enabled) continue;
            // ordered() filtered by node state when the snapshot was made; this second test
            // catches nodes that an earlier handler stopped or paused.
            if (l->_node && !nodeTakesEvents(l->_node)) continue;
            auto* kl = static_cast<EventListenerKeyboard*>(l.get());
            // A listener may have only one of the two callbacks; it is then passed over for the
            // other direction.
            EventListenerKeyboard::Callback callback = key->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
            if (!callback) continue;
            event->setCurrentTarget(l->_node);
            callback(key->getKeyCode(), event);
            if (event->isStopped()) break;
        }
        return;
    }
    if (event->getType() == Event::Type::CUSTOM) {
        auto* custom = static_cast<EventCustom*>(event);
        for (const RefPtr<EventListener>& l : ordered(EventListener::Type::CUSTOM, &custom->getEventName(), false)) {
            if (!l->_registered || !l->_enabled) continue;
            if (l->_node && !nodeTakesEvents(l->_node)) continue;
            EventListenerCustom::Callback callback = static_cast<EventListenerCustom*>(l.get())->onEvent;
            if (!callback) continue;
            event->setCurrentTarget(l->_node);
            callback(custom);
            if (event->isStopped()) break;
        }
        return;
    }
    logOnce("EventDispatcher.dispatchEvent.kind",
            "EventDispatcher: dispatchEvent takes keyboard and custom events; others are ignored");
}

// --- queue ---

void EventDispatcher::queueTouch(EventTouch::EventCode code, int id, const Vec2& point) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    // The key field is filler, as delivery reads only the fields that belong to the kind.
    _queue.push_back(QueuedInput{QueuedInput::Kind::TOUCH, code, id, point, EventKeyboard::KeyCode::KEY_NONE});
}

void EventDispatcher::queueTouchBegan(int id, const Vec2& p) { queueTouch(EventTouch::EventCode::BEGAN, id, p); }
void EventDispatcher::queueTouchMoved(int id, const Vec2& p) { queueTouch(EventTouch::EventCode::MOVED, id, p); }
void EventDispatcher::queueTouchEnded(int id, const Vec2& p) { queueTouch(EventTouch::EventCode::ENDED, id, p); }
void EventDispatcher::queueTouchCancelled(int id, const Vec2& p) {
    queueTouch(EventTouch::EventCode::CANCELLED, id, p);
}

void EventDispatcher::queueKeyPressed(EventKeyboard::KeyCode code) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    // The touch code, id and point are filler for a key entry and are never read.
    _queue.push_back(QueuedInput{QueuedInput::Kind::KEY_PRESSED, EventTouch::EventCode::BEGAN, 0, Vec2(), code});
}

void EventDispatcher::queueKeyReleased(EventKeyboard::KeyCode code) {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.push_back(QueuedInput{QueuedInput::Kind::KEY_RELEASED, EventTouch::EventCode::BEGAN, 0, Vec2(), code});
}

void EventDispatcher::deliverQueuedInput() {
    std::vector<QueuedInput> batch;
    {
        std::lock_guard<std::mutex> lock(_queueMutex);
        // The swap keeps the lock short and lets handlers queue input without deadlocking on the
        // non-recursive mutex. What they queue waits for the next call.
        batch.swap(_queue);
    }
    for (const QueuedInput& in : batch) {
        switch (in.kind) {
            case QueuedInput::Kind::TOUCH: dispatchTouch(in.touchCode, in.id, in.point); break;
            case QueuedInput::Kind::KEY_PRESSED: dispatchKey(in.key, true); break;
            case QueuedInput::Kind::KEY_RELEASED: dispatchKey(in.key, false); break;
        }
    }
}

// Affects only input still waiting; a batch already taken by deliverQueuedInput is delivered to
// its end.
void EventDispatcher::discardQueuedInput() {
    std::lock_guard<std::mutex> lock(_queueMutex);
    _queue.clear();
}

size_t EventDispatcher::getQueuedInputCount() const {
    std::lock_guard<std::mutex> lock(_queueMutex);
    return _queue.size();
}

void EventDispatcher::reset() {
    // Active touches are dropped without a cancelled phase; call cancelAllTouches first if
    // listeners have to hear about it.
    _touches.clear();
    discardQueuedInput();
    removeAllEventListeners();
    _enabled = true;
}

}  // namespace engine
