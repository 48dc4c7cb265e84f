/*
 * Creates autoreleased touch listeners with no callbacks set; onTouchBegan must be assigned before
 * registration succeeds.
 */
#include "engine/input/EventListenerTouchOneByOne.h"

namespace engine {

const std::string EventListenerTouchOneByOne::LISTENER_ID = "__touch_one_by_one";

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->autorelease();
    return listener;
}

}  // namespace engine
