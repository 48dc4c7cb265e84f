/*
 * Does the arithmetic behind banner scale, page dots, swipes and wrap-around, from the arguments
 * and the header's constants alone.
 */
#include "ui/BannerLayout.h"

#include <algorithm>

float BannerLayout::scaleFor(float width, float height) {
    float sx = 1.f;
    float sy = 1.f;
    if (kBoxWidth <= width) sx = kBoxWidth / width - kScaleMargin;
    if (kBoxHeight <= height) sy = kBoxHeight / height - kScaleMargin;
    // A picture of 1874 by 652 gives 0.5 - 0.1 = 0.4 and 1 - 0.1 = 0.9, so 0.4 is used.
    return std::max(std::min(sx, sy), kMinScale);
}

float BannerLayout::dotX(int i, int n, float barWidth, float dotWidth) {
    // Three dots get offsets -1, 0, 1; four get -1.5, -0.5, 0.5, 1.5.
    const float offset = static_cast<float>(i - n / 2) + (n % 2 == 0 ? 0.5f : 0.f);
    return barWidth * 0.5f + offset * dotWidth * 1.5f;
}

float BannerLayout::barWidth(float widestView, int viewCount) {
    if (viewCount <= 0) return kBoxWidth;
    return std::max(widestView, kMinBarWidth);
}

int BannerLayout::swipeStep(float dx) {
    if (dx < -kSwipe) return 1;
    if (dx > kSwipe) return -1;
    return 0;
}

int BannerLayout::wrapIndex(int index, int step, int count) {
    if (count <= 0) return -1;
    const int next = (index + step) % count;
    // The remainder keeps its sign: index 0, step -1, count 5 gives -1, then 4.
    return next < 0 ? next + count : next;
}

std::string BannerLayout::popupAction(int kind) {
    if (kind == 1) return "close";
    if (kind == 2 || kind == 3) return "click";
    return "";
}
