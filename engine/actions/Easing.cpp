/*
 * Computes eased progress with stateless functions of t. Many of the Out curves are the In curve
 * turned around, 1 - in(1 - t), and the InOut curves double t and join two half-height pieces at
 * 0.5. Curves whose formula misses an exact end value, or would divide by zero, handle those
 * inputs first.
 */
#include "engine/actions/Easing.h"

#include <cmath>

namespace engine {
namespace easing {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;          // about 10 % overshoot
constexpr float kBackInOut = kBack * 1.525f;
}  // namespace

// The guard keeps the start at 0 even for rate 0, where pow(0, 0) would give 1.
float in(float t, float rate) { return t <= 0.f ? 0.f : std::pow(t, rate); }

float out(float t, float rate) {
    if (t <= 0.f) return 0.f;
    return rate == 0.f ? 1.f : std::pow(t, 1.f / rate);
}

float inOut(float t, float rate) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * in(t, rate);
    // Mirrors the first half: t = 0.75 with rate 2 gives 1 - 0.5 * 0.5^2 = 0.875.
    return 1.f - 0.5f * in(2.f - t, rate);
}

// Negative until t reaches kBack / (kBack + 1), about 0.63, which is the pull back before the
// move.
float backIn(float t) { return t * t * ((kBack + 1.f) * t - kBack); }

float backOut(float t) {
    t -= 1.f;
    return t * t * ((kBack + 1.f) * t + kBack) + 1.f;
}

float backInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * ((kBackInOut + 1.f) * t - kBackInOut);
    t -= 2.f;
    return 0.5f * t * t * ((kBackInOut + 1.f) * t + kBackInOut) + 1.f;
}

float elasticIn(float t, float period) {
    if (t <= 0.f || t >= 1.f || !(period > 0.f)) return t <= 0.f ? 0.f : (t >= 1.f ? 1.f : t);
    // A quarter period of shift puts the sine at -1 when t is 1, so the curve meets 1 there. A
    // period that is zero, negative or NaN has already fallen back to linear progress.
    const float shift = period / 4.f;
    t -= 1.f;
    return -std::pow(2.f, 10.f * t) * std::sin((t - shift) * 2.f * kPi / period);
}

float elasticOut(float t, float period) {
    if (t <= 0.f || t >= 1.f || !(period > 0.f)) return t <= 0.f ? 0.f : (t >= 1.f ? 1.f : t);
    const float shift = period / 4.f;
    return std::pow(2.f, -10.f * t) * std::sin((t - shift) * 2.f * kPi / period) + 1.f;
}

float bounceOut(float t) {
    // Four falling arcs, each lower than the last.
    constexpr float k = 7.5625f;
    // k is d squared, so the first arc reaches exactly 1 at t = 1 / d. Later arcs are centred on
    // their lowest point: t = 0.5 becomes about -0.045 and gives 0.7656.
    constexpr float d = 2.75f;
    if (t < 1.f / d) return k * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

float bounceIn(float t) { return 1.f - bounceOut(1.f - t); }

float sineIn(float t) { return 1.f - std::cos(t * kPi / 2.f); }
float sineOut(float t) { return std::sin(t * kPi / 2.f); }
float sineInOut(float t) { return -0.5f * (std::cos(kPi * t) - 1.f); }

float cubicIn(float t) { return t * t * t; }

float cubicOut(float t) {
    t -= 1.f;
    return t * t * t + 1.f;
}

float cubicInOut(float t) {
    t *= 2.f;
    if (t < 1.f) return 0.5f * t * t * t;
    t -= 2.f;
    return 0.5f * (t * t * t + 2.f);
}

// Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
float exponentialIn(float t) { return t <= 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f)); }

float exponentialOut(float t) { return t >= 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t); }

}  // namespace easing
}  // namespace engine
