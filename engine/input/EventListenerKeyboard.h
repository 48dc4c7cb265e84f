#pragma once
// Key presses and releases. Every eligible keyboard listener is called in
// priority order (no swallowing) unless one stops the event.

#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    using Callback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static const std::string LISTENER_ID;

    static EventListenerKeyboard* create();
    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    Callback onKeyPressed;
    Callback onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Type::KEYBOARD, &LISTENER_ID) {}
};

}  // namespace engine
