#pragma once
// Small builders shared by the Boogyi screen's source files. A missing
// picture or font still gives a node (an empty one), so the screen's layout
// and its members exist whatever assets are present.

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

namespace boogyi {

inline engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

inline engine::Scale9Sprite* nineSlice(const std::string& file) {
    if (engine::Scale9Sprite* s = engine::Scale9Sprite::create(file)) return s;
    return engine::Scale9Sprite::create();
}

inline engine::Sprite* sprite(const std::string& file) {
    if (engine::Sprite* s = engine::Sprite::create(file)) return s;
    return engine::Sprite::create();
}

inline engine::Label* bmLabel(const std::string& font, const std::string& text) {
    if (engine::Label* l = engine::Label::createWithBMFont(font, text)) return l;
    engine::Label* l = engine::Label::create();
    if (l != nullptr) l->setString(text);
    return l;
}

inline engine::Label* ttfLabel(const std::string& text, float size, const std::string& font = "fonts/Zawgyi_One.ttf") {
    if (engine::Label* l = engine::Label::createWithTTF(text, font, size)) return l;
    engine::Label* l = engine::Label::create();
    if (l != nullptr) l->setString(text);
    return l;
}

// A nine-slice button of width x its image height (width 0 keeps the image's).
inline engine::ui::Button* button(const std::string& normal, const std::string& pressed, float width,
                                  const std::string& name) {
    engine::ui::Button* b = engine::ui::Button::create(normal, pressed);
    if (b == nullptr) return nullptr;
    b->setName(name);
    if (width > 0.f) {
        b->setScale9Enabled(true);
        b->setContentSize(engine::Size(width, b->getContentSize().height));
    }
    return b;
}

constexpr const char* kPositiveFont = "fonts/positive/font.fnt";
constexpr const char* kNegativeFont = "fonts/negative/font.fnt";
constexpr const char* kZawgyi = "fonts/Zawgyi_One.ttf";
constexpr const char* kClick = "sounds/click.mp3";

}  // namespace boogyi
