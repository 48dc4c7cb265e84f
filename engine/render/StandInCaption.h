#pragma once
// The caption of the renderer's skeleton stand-in (apart from the painter so
// it can be used without cairo's headers).

#include <string>

namespace engine {
namespace painter {

// The animation playing on track 0, named after its file when the animation
// has the generic name "animation" (or none): "win" for
// animation/thang/win.json, the folder for a file named "skeleton.json"
// (animation/maubinh/win/skeleton.json is "win").
std::string skeletonCaption(const std::string& animation, const std::string& jsonFile);

}  // namespace painter
}  // namespace engine
