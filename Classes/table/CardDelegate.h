#pragma once
// What a card reports about the touches on it; every report does nothing
// unless a listener overrides it.

#include "engine/base/Types.h"

class CardDelegate {
public:
    virtual ~CardDelegate() = default;
    // A tap on the card.
    virtual void onClick(int code) { (void)code; }
    // A drag step.
    virtual void onMove(int code, engine::Vec2 location) {
        (void)code;
        (void)location;
    }
    // A drag that ended away from where it started.
    virtual void onMoveDone(int code, engine::Vec2 location) {
        (void)code;
        (void)location;
    }
    // A touch began on the card.
    virtual void onBegan() {}
};
