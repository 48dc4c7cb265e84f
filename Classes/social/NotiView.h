#pragma once
// A queued notice view of the notice list. Built so far: the node the UI
// shell puts on screen; its content comes with the notice handling.

#include <cstdint>

#include "engine/scene/Layer.h"
#include "social/NotiViewData.h"

class NotiView : public engine::Layer {
public:
    static NotiView* create();

    // Takes notice `index` of the notice list; an index outside the list
    // leaves the view empty and off the screen. Its images and counters come
    // with the notice handling.
    void initData(int index);
    NotiViewData viewData;
    int32_t index = -1;

protected:
    NotiView() = default;
};
