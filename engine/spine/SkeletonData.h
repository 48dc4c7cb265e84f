#pragma once
// What the skeleton stand-in reads from a skeleton JSON file: the bounds of
// the setup pose, the skins and each animation's name and duration.
//
// An animation's duration is the largest "time" found anywhere inside it (its
// bone, slot, deform, event and draw-order timelines, at any depth); one with
// no key times at all lasts DEFAULT_ANIMATION_DURATION. The bounds come from
// the "skeleton" object ("x", "y", "width", "height"); missing width or height
// fall back to the default size. Every read is checked: a missing or mistyped
// value is a default, never a crash.

#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class SkeletonData {
public:
    static constexpr float DEFAULT_ANIMATION_DURATION = 1.f;
    static constexpr float DEFAULT_SIZE = 100.f;

    struct Animation {
        std::string name;
        float duration = 0.f;
    };

    // Parses skeleton JSON, scaling the bounds. False when the text is not a
    // JSON object; `error` then names the reason (with the offset).
    static bool parse(const std::string& json, float scale, SkeletonData& out, std::string* error = nullptr);
    // The default skeleton: DEFAULT_SIZE square, no animations, skin "default".
    static SkeletonData makeDefault();

    // Bottom-left corner and size of the setup pose, in node space.
    const Rect& getBounds() const { return _bounds; }
    const std::vector<Animation>& getAnimations() const { return _animations; }
    // nullptr when absent.
    const Animation* findAnimation(const std::string& name) const;
    const std::vector<std::string>& getSkins() const { return _skins; }
    bool hasSkin(const std::string& name) const;
    // The "spine" version text of the file ("" when absent).
    const std::string& getVersion() const { return _version; }

private:
    Rect _bounds = Rect(0.f, 0.f, DEFAULT_SIZE, DEFAULT_SIZE);
    std::vector<Animation> _animations;
    std::vector<std::string> _skins;
    std::string _version;
};

}  // namespace engine
