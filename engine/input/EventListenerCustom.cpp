/*
 * Builds an autoreleased custom listener with its callback already set; registering it adds the
 * dispatcher's own reference.
 */
#include "engine/input/EventListenerCustom.h"

namespace engine {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, const Callback& callback) {
    auto* listener = new EventListenerCustom(eventName);
    listener->onEvent = callback;
    listener->autorelease();
    return listener;
}

}  // namespace engine
