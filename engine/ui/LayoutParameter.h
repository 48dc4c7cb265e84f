#pragma once
// How a vertical or horizontal Layout places one child widget: a margin on
// each side and a gravity across the layout's axis.

#include "engine/base/Ref.h"

namespace engine::ui {

struct Margin {
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;

    constexpr Margin() = default;
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    constexpr bool operator!=(const Margin& o) const { return !(*this == o); }
};

class LinearLayoutParameter : public Ref {
public:
    // Across a vertical layout LEFT, RIGHT and CENTER_HORIZONTAL act; across a
    // horizontal one TOP, BOTTOM and CENTER_VERTICAL. Anything else keeps the
    // start side (left, or top).
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };

    static LinearLayoutParameter* create() {
        auto* p = new LinearLayoutParameter();
        p->autorelease();
        return p;
    }

    void setMargin(const Margin& margin) { _margin = margin; }
    const Margin& getMargin() const { return _margin; }
    void setGravity(LinearGravity gravity) { _gravity = gravity; }
    LinearGravity getGravity() const { return _gravity; }

private:
    LinearLayoutParameter() = default;
    Margin _margin;
    LinearGravity _gravity = LinearGravity::NONE;
};

}  // namespace engine::ui
