#pragma once
// A queued notice view of the notice list. Built so far: the node the UI
// shell puts on screen; its content comes with the notice handling.

#include "engine/scene/Layer.h"

class NotiView : public engine::Layer {
public:
    static NotiView* create();

protected:
    NotiView() = default;
};
