#pragma once
// The numbers and checks of the banner views and the carousel. Pure.

#include <string>

class BannerLayout {
public:
    static constexpr float kBoxWidth = 937.f;
    static constexpr float kBoxHeight = 652.f;
    static constexpr float kScaleMargin = 0.1f;
    // A huge picture is never shown at a zero or mirrored scale.
    static constexpr float kMinScale = 0.05f;
    static constexpr float kSwipe = 50.f;
    static constexpr float kDotBarHeight = 60.f;
    static constexpr float kDotScale = 1.3f;
    static constexpr float kMinBarWidth = 468.5f;

    // The scale a picture is shown at in the box: never enlarged, a side
    // reaching the box takes box / side - 0.1, the smaller of both counts,
    // at least kMinScale.
    static float scaleFor(float width, float height);
    // x of dot i of n on a bar: centred, 1.5 dot widths apart.
    static float dotX(int i, int n, float barWidth, float dotWidth);
    // The carousel's bar width for its widest view (0 when it has none).
    static float barWidth(float widestView, int viewCount);
    // +1 forward (swipe left), -1 back (swipe right), 0 neither.
    static int swipeStep(float dx);
    // The next position after a step, wrapping at both ends; -1 with no views.
    static int wrapIndex(int index, int step, int count);
    // "action" of a popup banner's event: 1 "close", 2 and 3 "click", else "".
    static std::string popupAction(int kind);
};
