#pragma once
// A full-window grouping node. Like a scene, its content size is the win size
// and its position names its bottom-left corner. The touch and key methods are
// there to bind listeners to (they do nothing here; the began handler claims
// nothing).

#include "engine/input/EventKeyboard.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Touch;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onKeyPressed(EventKeyboard::KeyCode code, Event* event);
    virtual void onKeyReleased(EventKeyboard::KeyCode code, Event* event);

protected:
    Layer() = default;
};

}  // namespace engine
