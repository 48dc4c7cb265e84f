/*
 * Creates autoreleased keyboard listeners and holds the one ID string they all point to.
 */
#include "engine/input/EventListenerKeyboard.h"

namespace engine {

const std::string EventListenerKeyboard::LISTENER_ID = "__keyboard";

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* listener = new EventListenerKeyboard();
    listener->autorelease();
    return listener;
}

}  // namespace engine
