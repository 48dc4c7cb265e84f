#pragma once
// One finger on the screen, in design points (origin bottom-left).

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& point);

    int getID() const { return _id; }
    Vec2 getLocation() const { return _point; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // Movement since the previous location.
    Vec2 getDelta() const { return _point - _previous; }

    // A new touch: start, previous and current all at point.
    void setTouchInfo(int id, const Vec2& point);
    // The finger moved: the current location becomes the previous one.
    void moveTo(const Vec2& point);

private:
    Touch() = default;
    int _id = 0;
    Vec2 _start;
    Vec2 _previous;
    Vec2 _point;
};

}  // namespace engine
