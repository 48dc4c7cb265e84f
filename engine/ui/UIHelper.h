#pragma once
// Small pieces the widgets share: making their picture and text renderers.

#include <string>

#include "engine/base/Types.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine

namespace engine::ui {

class UIHelper {
public:
    // A nine-slice renderer of a file or a sprite frame. Never nullptr: an
    // empty name gives an empty renderer silently, a missing picture an empty
    // one the texture or frame cache logs once. Scale9 starts off.
    static Scale9Sprite* createPicture(const std::string& name, Widget::TextureResType type);
    // A TTF label when the font names a .ttf/.otf file, a system-font label
    // otherwise (also for an empty name).
    static Label* createLabel(const std::string& text, const std::string& fontName, float fontSize);
    // Points a label at another font the same way.
    static void setLabelFont(Label* label, const std::string& fontName, float fontSize);
    static bool isFontFile(const std::string& fontName);
    // The world point in the node's space; false when the node is squashed
    // flat (an ancestor scaled to 0), so hit tests never see a bogus point.
    static bool toNodeSpace(const Node* node, const Vec2& worldPoint, Vec2& out);
};

}  // namespace engine::ui
