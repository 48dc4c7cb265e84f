#pragma once
// Delivers touches, keys and custom events to listeners.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph
// listeners front-most first (the reverse of the draw order over the running
// scene: global z, then local z, then arrival; several listeners of one node
// in the order they were added), then fixed priorities above 0. Fixed
// priorities are ordered by priority, then by when they were added.
//
// Touches are one-by-one: each began goes down that order until a listener
// claims it (began returns true) and swallows; a listener that claims without
// swallowing lets the touch go on to the next ones. The moved, ended and
// cancelled phases go to the listeners that claimed the touch, in claim order.
// A scene-graph touch listener is offered a new touch only when its node is
// in the running scene, running, not paused and visible with every ancestor;
// opacity does not matter. Key and custom listeners of nodes need the node
// running and not paused (hidden nodes still hear keys).
//
// Input from the host or the test driver is queued and delivered in the
// frame's input step, in arrival order. Coordinates are design points.
// Adding or removing listeners from inside a handler is safe: a removed
// listener is not called again, an added one hears the next event.
// While disabled (a scene transition runs) new touches and keys are dropped;
// touches already claimed still get their later phases.

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"
#include "engine/input/EventTouch.h"
#include "engine/input/Touch.h"

namespace engine {

class EventListenerCustom;
class EventCustom;
class Node;

class EventDispatcher {
public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Both retain the listener. A listener registered twice, one without its
    // required callback, or a null node is logged once and refused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to scene-graph listeners; it is logged once and taken as 1.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A fixed-priority (1) custom listener; returns it (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    // Changes a fixed-priority listener's priority.
    void setPriority(EventListener* listener, int fixedPriority);

    size_t getListenerCount() const { return _live; }
    size_t getListenerCount(EventListener::Type type) const;

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // --- queued input (thread-safe; delivered by deliverQueuedInput) ---
    void queueTouchBegan(int id, const Vec2& designPoint);
    void queueTouchMoved(int id, const Vec2& designPoint);
    void queueTouchEnded(int id, const Vec2& designPoint);
    void queueTouchCancelled(int id, const Vec2& designPoint);
    void queueKeyPressed(EventKeyboard::KeyCode code);
    void queueKeyReleased(EventKeyboard::KeyCode code);
    // The frame's input step: delivers what was queued before the call.
    void deliverQueuedInput();
    void discardQueuedInput();
    size_t getQueuedInputCount() const;

    // --- immediate delivery ---
    void dispatchTouch(EventTouch::EventCode code, int id, const Vec2& designPoint);
    void dispatchKey(EventKeyboard::KeyCode code, bool pressed);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // Custom and keyboard events; touches go through dispatchTouch.
    void dispatchEvent(Event* event);

    // Touches between began and ended/cancelled.
    size_t getActiveTouchCount() const { return _touches.size(); }
    // Sends cancelled to every claimed touch and forgets them all.
    void cancelAllTouches();

    // Drops listeners, touches and queued input; enables (Director reset).
    void reset();

private:
    struct QueuedInput {
        enum class Kind { TOUCH, KEY_PRESSED, KEY_RELEASED } kind;
        EventTouch::EventCode touchCode;
        int id;
        Vec2 point;
        EventKeyboard::KeyCode key;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListener>> claims;
    };

    void addListener(EventListener* listener, Node* node, int fixedPriority);
    // Takes a registered listener out of the list and its node's entry (no
    // release yet); unregister then drops the dispatcher's reference.
    void detach(EventListener* listener);
    void unregister(EventListener* listener);
    // Closes the gaps that removals left, once they outnumber the listeners.
    void compactIfSparse();
    // A node's scene-graph listeners (kept in the node, so tearing it down
    // costs only its own).
    static void addToNode(Node* node, EventListener* listener);
    static void removeFromNode(Node* node, EventListener* listener);
    template <class Pick>
    void removeWhere(Pick pick);
    void queueTouch(EventTouch::EventCode code, int id, const Vec2& point);
    void touchBegan(int id, const Vec2& point);
    void touchFollowUp(EventTouch::EventCode code, int id, const Vec2& point);
    // Registered listeners of a type (and custom name) in dispatch order,
    // scene-graph ones filtered by their node's state.
    std::vector<RefPtr<EventListener>> ordered(EventListener::Type type, const std::string* customName,
                                               bool touchRules) const;

    // In registration order, each retained; a removed listener leaves a null
    // gap (closed by compactIfSparse), so a removal costs no scan of the list.
    std::vector<EventListener*> _listeners;
    size_t _live = 0;
    std::map<int, ActiveTouch> _touches;
    mutable std::mutex _queueMutex;
    std::vector<QueuedInput> _queue;
    uint64_t _nextOrder = 0;
    bool _enabled = true;
};

}  // namespace engine
