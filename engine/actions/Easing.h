#pragma once
// Easing curves: map progress 0..1 to eased progress. Each starts at 0 and
// ends at 1; back and elastic curves leave 0..1 on the way (overshoot).

namespace engine {
namespace easing {

float in(float t, float rate);     // t^rate
float out(float t, float rate);    // t^(1/rate)
float inOut(float t, float rate);  // in over the first half, out over the second

float backIn(float t);
float backOut(float t);
float backInOut(float t);

// period: the length of one oscillation in progress units (0.3 is usual).
float elasticIn(float t, float period);
float elasticOut(float t, float period);

float bounceIn(float t);
float bounceOut(float t);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float cubicIn(float t);
float cubicOut(float t);
float cubicInOut(float t);

float exponentialIn(float t);
float exponentialOut(float t);

}  // namespace easing
}  // namespace engine
