/*
 * Ties one callback to one event name, which the base class copies and returns as the listener ID.
 */
#pragma once
// Listens for custom events of one name (EventDispatcher::dispatchCustomEvent).

#include <functional>
#include <string>

#include "engine/input/EventCustom.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    // An empty name is refused too, since dispatch picks custom listeners by comparing this ID.
    bool checkAvailable() const override { return static_cast<bool>(onEvent) && !getListenerID().empty(); }

    Callback onEvent;

private:
    explicit EventListenerCustom(const std::string& eventName) : EventListener(Type::CUSTOM, eventName) {}
};

}  // namespace engine
