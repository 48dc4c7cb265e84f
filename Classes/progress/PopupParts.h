#pragma once
// Small builders the progress popups share: labels in the popups' font,
// the content panel of the popup base shown with a picture, icons with a
// text beside them.

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Node;
class Scale9Sprite;
}  // namespace engine
class BasePopup;

namespace popupparts {

// A label in "fonts/Zawgyi_One.ttf".
engine::Label* text(const std::string& s, float size, const engine::Color3B& colour = engine::Color3B::WHITE);
// Replaces the popup base's content panel by a shown nine-slice of `file`
// of that size at that place on the frame; returns it (also as bgContent).
engine::Scale9Sprite* showContent(BasePopup* popup, const std::string& file, const engine::Size& size,
                                  const engine::Vec2& at);
// A nine-slice of `file` sized and placed, added to parent (null when the
// picture is missing).
engine::Scale9Sprite* slice(engine::Node* parent, const std::string& file, const engine::Size& size,
                            const engine::Vec2& at);

}  // namespace popupparts
