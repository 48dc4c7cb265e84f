/*
 * Builds autoreleased touches with start, previous and current locations equal, so the delta stays
 * zero until moveTo shifts current into previous.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& point) {
    auto* touch = new Touch();
    touch->setTouchInfo(id, point);
    touch->autorelease();
    return touch;
}

void Touch::setTouchInfo(int id, const Vec2& point) {
    _id = id;
    _start = _previous = _point = point;
}

void Touch::moveTo(const Vec2& point) {
    _previous = _point;
    _point = point;
}

}  // namespace engine
