#pragma once
// Open effects of popups.

enum EFFECT_TYPE {
    EFFECT_NONE = 0,
    EFFECT_SCALE = 1,
    EFFECT_SLIDE = 2,
};
