// Arbitrary bytes as skeleton JSON. Byte 0 picks the scale; the rest is the
// text. Whatever parses must give finite, non-negative durations and at
// least one skin.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/spine/SkeletonData.h"

namespace {

const float kScales[] = {1.f, 0.5f, 2.f, 0.f, -1.f, NAN, INFINITY, 1e-6f};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const float scale = kScales[data[0] % (sizeof kScales / sizeof kScales[0])];
    const std::string json(reinterpret_cast<const char*>(data + 1), size - 1);
    engine::SkeletonData skeleton;
    std::string error;
    if (!engine::SkeletonData::parse(json, scale, skeleton, &error)) {
        if (error.empty()) __builtin_trap();
        return 0;
    }
    if (skeleton.getSkins().empty()) __builtin_trap();
    for (const auto& animation : skeleton.getAnimations()) {
        if (!std::isfinite(animation.duration) || animation.duration < 0.f) __builtin_trap();
        if (skeleton.findAnimation(animation.name) == nullptr) __builtin_trap();
    }
    const engine::Rect& bounds = skeleton.getBounds();
    if (!std::isfinite(bounds.size.width) || !std::isfinite(bounds.size.height) || bounds.size.width < 0.f ||
        bounds.size.height < 0.f)
        __builtin_trap();
    return 0;
}
