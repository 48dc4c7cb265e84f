/*
 * Makes the sprites and labels widgets draw with, and maps world points into a node for hit tests.
 * The functions are static and keep no state. One check of the font name's ending picks the TTF or
 * the system-font path, both when a label is made and when its font changes.
 */
#include "engine/ui/UIHelper.h"

#include <cmath>

#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"

namespace engine::ui {

Scale9Sprite* UIHelper::createPicture(const std::string& name, Widget::TextureResType type) {
    Scale9Sprite* sprite = nullptr;
    if (name.empty()) {
        sprite = Scale9Sprite::create();
    } else if (type == Widget::TextureResType::PLIST) {
        sprite = Scale9Sprite::createWithSpriteFrameName(name);
    } else {
        sprite = Scale9Sprite::create(name);
    }
    if (sprite) sprite->setScale9Enabled(false);
    return sprite;
}

bool UIHelper::toNodeSpace(const Node* node, const Vec2& worldPoint, Vec2& out) {
    if (node == nullptr) return false;
    const AffineTransform t = node->getNodeToWorldTransform();
    const float det = t.a * t.d - t.b * t.c;
    // Inverting divides by the determinant, so zero must stop here: scale (0, 1) gives 0 * 1 - 0 *
    // 0 = 0. NaN is not equal to 0, hence the separate finite test.
    if (!std::isfinite(det) || det == 0.f) return false;
    out = t.inverted().apply(worldPoint);
    // A tiny determinant can still overflow the inverse. By now out is written, so callers may use
    // it only on true.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

bool UIHelper::isFontFile(const std::string& fontName) {
    auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        if (fontName.size() < e.size()) return false;
        for (size_t i = 0; i < e.size(); ++i) {
            char c = fontName[fontName.size() - e.size() + i];
            // Only the name is lowered, so ext must be given in lowercase.
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != e[i]) return false;
        }
        return true;
    };
    return endsWith(".ttf") || endsWith(".otf");
}

Label* UIHelper::createLabel(const std::string& text, const std::string& fontName, float fontSize) {
    if (isFontFile(fontName)) return Label::createWithTTF(text, fontName, fontSize);
    return Label::createWithSystemFont(text, fontName, fontSize);
}

void UIHelper::setLabelFont(Label* label, const std::string& fontName, float fontSize) {
    if (label == nullptr) return;
    if (isFontFile(fontName)) {
        // Starting from the label's current config keeps its other fields.
        TTFConfig config = label->getTTFConfig();
        config.fontFilePath = fontName;
        config.fontSize = fontSize;
        label->setTTFConfig(config);
    } else {
        label->setSystemFontName(fontName);
        label->setFontSize(fontSize);
    }
}

}  // namespace engine::ui
