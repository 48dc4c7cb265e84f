#pragma once
// Base of the listeners the EventDispatcher calls. A listener is registered
// once, either with a node's scene-graph priority (front-most node first) or
// with a fixed priority (negative: before every scene-graph listener;
// positive: after them; lower first).

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class Node;

class EventListener : public Ref {
public:
    enum class Type { UNKNOWN, TOUCH_ONE_BY_ONE, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }
    // The custom event name for custom listeners; the type name otherwise.
    const std::string& getListenerID() const { return *_listenerID; }

    // A disabled listener stays registered but is not called.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // False when a required callback is missing (the dispatcher refuses it).
    virtual bool checkAvailable() const = 0;

    bool isRegistered() const { return _registered; }
    int getFixedPriority() const { return _fixedPriority; }
    // The node of a scene-graph listener; nullptr otherwise.
    Node* getAssociatedNode() const { return _node; }

protected:
    EventListener(Type type, const std::string& listenerID)
        : _type(type), _ownListenerID(listenerID), _listenerID(&_ownListenerID) {}
    // A type's own name that lives as long as the program: not copied.
    EventListener(Type type, const std::string* staticListenerID) : _type(type), _listenerID(staticListenerID) {}

private:
    friend class EventDispatcher;

    Type _type;
    std::string _ownListenerID;
    const std::string* _listenerID;
    bool _enabled = true;
    bool _registered = false;
    int _fixedPriority = 0;
    Node* _node = nullptr;
    uint64_t _order = 0;
    size_t _slot = 0;  // index in the dispatcher's list while registered
};

}  // namespace engine
